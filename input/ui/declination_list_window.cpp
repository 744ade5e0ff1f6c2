#include "input/ui/declination_list_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "input/date_lists.h"
#include "windowkit/app_state.h"
#include "windowkit/field_exit.h"

namespace umbrix {

namespace {
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}
}  // namespace

Tchoose2::Tchoose2(AppState& app, QWidget* parent) : ListWindow(app, "choose2", "choose2", parent) {
    Label1 = MakeLabel(this, "Label1", "enter declination");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(80);
    Edit1->setToolTip("-90 <= d <= 90");
    Label1->setBuddy(Edit1);
    Label2 = MakeLabel(this, "Label2", "double click to add to list");
    Label3 = MakeLabel(this, "Label3", "lines to draw");

    auto* column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addWidget(Edit1);
    column->addWidget(Label2);
    column->addSpacing(8);
    column->addWidget(Label3);
    column->addLayout(ListWithButtons(), 1);
    Label3->setBuddy(ListBox1);

    connect(Edit1, &QLineEdit::textChanged, this, &Tchoose2::Edit1Change);
    OnExit(Edit1, [this] { Edit1Exit(); });
    OnDoubleClick(Edit1, [this] { Edit1DblClick(); });
    // Return adds too, so the list can be filled from the keyboard.
    OnReturn(Edit1, [this] { Edit1DblClick(); });
}

void Tchoose2::Edit1Change() {
    const int language = Language();
    const FieldCheck c =
        CheckDeclinationChange(Edit1->text().toStdString(), language, DeclinationEntryName(language));
    const QString text = QString::fromStdString(c.text);
    // Put back before the message box takes the focus; the change this causes passes quietly.
    if (text != Edit1->text()) Edit1->setText(text);
    ShowMessage(c.message);
}

void Tchoose2::Edit1Exit() {
    const QString text = QString::fromStdString(CheckDeclinationExit(Edit1->text().toStdString()));
    if (text != Edit1->text()) Edit1->setText(text);
}

void Tchoose2::Edit1DblClick() {
    if (app_.dataInput.declinations.Add(Edit1->text().toStdString())) ShowList();
}

void Tchoose2::ClearEntry() { Edit1->clear(); }

const std::vector<std::string>& Tchoose2::Entries() const {
    return app_.dataInput.declinations.entries();
}
QWidget* Tchoose2::EntryField() const { return Edit1; }
void Tchoose2::RemoveLast() { app_.dataInput.declinations.RemoveLast(); }
void Tchoose2::Clear() { app_.dataInput.declinations.Clear(); }

}  // namespace umbrix

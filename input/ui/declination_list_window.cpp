/*
 * Lets the user type declinations one at a time and collects them in app_.dataInput.declinations.
 * Each change of the text is checked at once, and leaving the field completes what was left
 * unfinished. A double click or Return offers the text to the list, and the list box is then
 * refilled from the model. The window keeps no copy of the entries: the overrides at the end give
 * the base class direct access to the model's list.
 */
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

DeclinationListWindow::DeclinationListWindow(AppState& app, QWidget* parent)
    : ListWindow(app, "choose2", "choose2", parent) {
    entryCaption = MakeLabel(this, "Label1", "enter declination");
    declinationEdit = new QLineEdit(this);
    declinationEdit->setObjectName("Edit1");
    declinationEdit->setMaxLength(80);
    declinationEdit->setToolTip("-90 <= d <= 90");
    entryCaption->setBuddy(declinationEdit);
    addHint = MakeLabel(this, "Label2", "double click to add to list");
    listCaption = MakeLabel(this, "Label3", "lines to draw");

    auto* column = new QVBoxLayout(this);
    column->addWidget(entryCaption);
    column->addWidget(declinationEdit);
    column->addWidget(addHint);
    column->addSpacing(8);
    column->addWidget(listCaption);
    column->addLayout(ListWithButtons(), 1);
    listCaption->setBuddy(entryList);

    connect(declinationEdit, &QLineEdit::textChanged, this, &DeclinationListWindow::CheckTypedDeclination);
    OnExit(declinationEdit, [this] { CompleteDeclination(); });
    OnDoubleClick(declinationEdit, [this] { AddDeclination(); });
    // Return adds too, so the list can be filled from the keyboard.
    OnReturn(declinationEdit, [this] { AddDeclination(); });
}

// textChanged also fires for setText and clear, so ClearEntry and the correction made below pass
// through this check as well.
void DeclinationListWindow::CheckTypedDeclination() {
    const int language = Language();
    const FieldCheck c =
        CheckDeclinationChange(declinationEdit->text().toStdString(), language, DeclinationEntryName(language));
    // The corrected text goes back only when it differs, which ends the recursion: the nested call
    // finds nothing more to change. Its message waits in c until the field is right.
    const QString text = QString::fromStdString(c.text);
    // Put back before the message box takes the focus; the change this causes passes quietly.
    if (text != declinationEdit->text()) declinationEdit->setText(text);
    ShowMessage(c.message);
}

void DeclinationListWindow::CompleteDeclination() {
    const QString text = QString::fromStdString(CheckDeclinationExit(declinationEdit->text().toStdString()));
    if (text != declinationEdit->text()) declinationEdit->setText(text);
}

void DeclinationListWindow::AddDeclination() {
    // When Add refuses the text, the list box is left as it was and no message appears.
    if (app_.dataInput.declinations.Add(declinationEdit->text().toStdString())) ShowList();
}

void DeclinationListWindow::ClearEntry() { declinationEdit->clear(); }

const std::vector<std::string>& DeclinationListWindow::Entries() const {
    // A reference into the model, so ShowList sees the entries as they stand at that moment.
    return app_.dataInput.declinations.entries();
}
QWidget* DeclinationListWindow::EntryField() const { return declinationEdit; }
void DeclinationListWindow::RemoveLast() { app_.dataInput.declinations.RemoveLast(); }
void DeclinationListWindow::Clear() { app_.dataInput.declinations.Clear(); }

}  // namespace umbrix

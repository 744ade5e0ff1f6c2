#include "input/ui/date_list_window.h"

#include <QGridLayout>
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

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// A day or month entry with its label; the range hint is on both.
QLineEdit* MakeEntry(QWidget* parent, const char* name, QLabel* label, const char* hint) {
    auto* e = new QLineEdit("1", parent);
    e->setObjectName(name);
    e->setMaxLength(80);
    label->setBuddy(e);
    label->setToolTip(hint);
    e->setToolTip(hint);
    return e;
}

}  // namespace

Tchoose1::Tchoose1(AppState& app, QWidget* parent) : ListWindow(app, "choose1", "choose1", parent) {
    Label2 = MakeLabel(this, "Label2", "year");
    Label3 = MakeLabel(this, "Label3", QString());
    Label8 = MakeLabel(this, "Label8", "day");
    Edit_Day = MakeEntry(this, "Edit_Day", Label8, "1 <= d <= 31");
    Label9 = MakeLabel(this, "Label9", "month");
    Edit_Month = MakeEntry(this, "Edit_Month", Label9, "1 <= m <= 12");
    Button3 = new QPushButton("add to list", this);
    Button3->setObjectName("Button3");
    Label7 = MakeLabel(this, "Label7", "lines to draw");
    Label4 = MakeLabel(this, "Label4", "day / month");
    BuildLayout();
    Label7->setBuddy(ListBox1);

    OnExit(Edit_Day, [this] { Edit_DayExit(); });
    OnExit(Edit_Month, [this] { Edit_MonthExit(); });
    // Return in an entry adds the date typed there; elsewhere it accepts the list.
    OnReturn(Edit_Day, [this] { Button3Click(); });
    OnReturn(Edit_Month, [this] { Button3Click(); });
    connect(Button3, &QPushButton::clicked, this, &Tchoose1::Button3Click);
}

void Tchoose1::BuildLayout() {
    auto* entries = new QGridLayout;
    entries->addWidget(Label2, 0, 0);
    entries->addWidget(Label3, 0, 1);
    entries->addWidget(Label8, 1, 0);
    entries->addWidget(Edit_Day, 1, 1);
    entries->addWidget(Label9, 2, 0);
    entries->addWidget(Edit_Month, 2, 1);
    entries->addWidget(Button3, 3, 0, 1, 2);
    auto* column = new QVBoxLayout(this);
    column->addLayout(entries);
    column->addSpacing(8);
    column->addWidget(Label7);
    column->addWidget(Label4);
    column->addLayout(ListWithButtons(), 1);
}

void Tchoose1::FormActivate() {
    Label3->setText(QString::fromStdString(app_.dataInput.Text("Edit_jaar")));
    ListWindow::FormActivate();
}

bool Tchoose1::CheckEntry(QLineEdit* entry, const QLabel* label, EntryCheck check) {
    const FieldCheck c = check(entry->text().toStdString(), Language(), label->text().toStdString());
    const QString text = QString::fromStdString(c.text);
    if (text != entry->text()) entry->setText(text);
    ShowMessage(c.message);
    return !c.message;
}

void Tchoose1::Edit_DayExit() { CheckEntry(Edit_Day, Label8, CheckDayEntry); }
void Tchoose1::Edit_MonthExit() { CheckEntry(Edit_Month, Label9, CheckMonthEntry); }

void Tchoose1::Button3Click() {
    // Return in an entry comes here without the entry losing the focus: check both first, and
    // add nothing the dial maker has just been told was wrong.
    const bool dayOk = CheckEntry(Edit_Day, Label8, CheckDayEntry);
    if (!dayOk || !CheckEntry(Edit_Month, Label9, CheckMonthEntry)) return;
    ShowMessage(app_.dataInput.dates.Add(Edit_Day->text().toStdString(),
                                         Edit_Month->text().toStdString()));
    ShowList();
}

const std::vector<std::string>& Tchoose1::Entries() const { return app_.dataInput.dates.entries(); }
QWidget* Tchoose1::EntryField() const { return Edit_Day; }
void Tchoose1::RemoveLast() { app_.dataInput.dates.RemoveLast(); }
void Tchoose1::Clear() { app_.dataInput.dates.Clear(); }

}  // namespace umbrix

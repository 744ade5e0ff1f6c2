/*
 * Lets the dial maker build the list of dates for which lines are drawn, from a day and a month
 * typed in two entries. Leaving an entry checks it; Return or the add button checks both and
 * passes them to app_.dataInput.dates, after which the list is shown again. The window keeps no
 * dates of its own: adding, removing and clearing all act directly on that shared model. The list
 * handling common to such windows comes from ListWindow, which this class supplies with the
 * entries and the operations on them.
 */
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
    // Both entries start at "1", so adding without typing submits day 1, month 1.
    auto* e = new QLineEdit("1", parent);
    e->setObjectName(name);
    e->setMaxLength(80);
    label->setBuddy(e);
    label->setToolTip(hint);
    e->setToolTip(hint);
    return e;
}

}  // namespace

DateListWindow::DateListWindow(AppState& app, QWidget* parent) : ListWindow(app, "choose1", "choose1", parent) {
    yearCaption = MakeLabel(this, "Label2", "year");
    yearLabel = MakeLabel(this, "Label3", QString());
    dayLabel = MakeLabel(this, "Label8", "day");
    dayEdit = MakeEntry(this, "Edit_Day", dayLabel, "1 <= d <= 31");
    monthLabel = MakeLabel(this, "Label9", "month");
    monthEdit = MakeEntry(this, "Edit_Month", monthLabel, "1 <= m <= 12");
    addButton = new QPushButton("add to list", this);
    addButton->setObjectName("Button3");
    listCaption = MakeLabel(this, "Label7", "lines to draw");
    listHeading = MakeLabel(this, "Label4", "day / month");
    BuildLayout();
    listCaption->setBuddy(entryList);

    OnExit(dayEdit, [this] { CheckDay(); });
    OnExit(monthEdit, [this] { CheckMonth(); });
    // Return in an entry adds the date typed there; elsewhere it accepts the list.
    OnReturn(dayEdit, [this] { AddDate(); });
    OnReturn(monthEdit, [this] { AddDate(); });
    connect(addButton, &QPushButton::clicked, this, &DateListWindow::AddDate);
}

void DateListWindow::BuildLayout() {
    auto* entries = new QGridLayout;
    entries->addWidget(yearCaption, 0, 0);
    entries->addWidget(yearLabel, 0, 1);
    entries->addWidget(dayLabel, 1, 0);
    entries->addWidget(dayEdit, 1, 1);
    entries->addWidget(monthLabel, 2, 0);
    entries->addWidget(monthEdit, 2, 1);
    entries->addWidget(addButton, 3, 0, 1, 2);
    auto* column = new QVBoxLayout(this);
    column->addLayout(entries);
    column->addSpacing(8);
    column->addWidget(listCaption);
    column->addWidget(listHeading);
    // The stretch factor of 1 gives spare height to the list, while the entries above keep theirs.
    column->addLayout(ListWithButtons(), 1);
}

void DateListWindow::RefreshFromModel() {
    // The year is only displayed here; it comes from the Edit_jaar text in the model, so it must
    // be read again on each refresh.
    yearLabel->setText(QString::fromStdString(app_.dataInput.Text("Edit_jaar")));
    ListWindow::RefreshFromModel();
}

// Runs the given check on the entry and returns true when it yields no message. The label's
// current caption goes along as the field's name. The checked text is written back only if it
// differs, because setText moves the cursor and clears the undo history.
bool DateListWindow::CheckEntry(QLineEdit* entry, const QLabel* label, EntryCheck check) {
    const FieldCheck c = check(entry->text().toStdString(), Language(), label->text().toStdString());
    const QString text = QString::fromStdString(c.text);
    if (text != entry->text()) entry->setText(text);
    ShowMessage(c.message);
    return !c.message;
}

// On exit the result is dropped: the entry is corrected and reported on, but only AddDate refuses
// to go on.
void DateListWindow::CheckDay() { CheckEntry(dayEdit, dayLabel, CheckDayEntry); }
void DateListWindow::CheckMonth() { CheckEntry(monthEdit, monthLabel, CheckMonthEntry); }

void DateListWindow::AddDate() {
    // Return in an entry comes here without the entry losing the focus: check both first, and
    // add nothing the dial maker has just been told was wrong.
    const bool dayOk = CheckEntry(dayEdit, dayLabel, CheckDayEntry);
    // A failed day skips the month check, whose own ShowMessage call would otherwise follow the
    // day's message.
    if (!dayOk || !CheckEntry(monthEdit, monthLabel, CheckMonthEntry)) return;
    // The texts are read from the widgets after the checks, so any correction is what gets added.
    ShowMessage(app_.dataInput.dates.Add(dayEdit->text().toStdString(),
                                         monthEdit->text().toStdString()));
    ShowList();
}

const std::vector<std::string>& DateListWindow::Entries() const { return app_.dataInput.dates.entries(); }
QWidget* DateListWindow::EntryField() const { return dayEdit; }
void DateListWindow::RemoveLast() { app_.dataInput.dates.RemoveLast(); }
void DateListWindow::Clear() { app_.dataInput.dates.Clear(); }

}  // namespace umbrix

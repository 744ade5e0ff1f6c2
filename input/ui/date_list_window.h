#pragma once
// The date-list window: the dial maker's own dates for the date lines (family K), drawn after
// the dates of the chosen preset, each "day/month" as entered.
#include "input/ui/list_window.h"

class QLabel;

namespace umbrix {

struct FieldCheck;

class Tchoose1 : public ListWindow {
    Q_OBJECT
public:
    Tchoose1(AppState& app, QWidget* parent = nullptr);

    // Also shows the year of the data-input window, the year whose date lines will be drawn.
    void FormActivate() override;
    // The day or month entry loses the focus: checked against 1..31 or 1..12, reset to 1.
    void Edit_DayExit();
    void Edit_MonthExit();
    // "add to list": appends day "/" month; both entries keep their texts.
    void Button3Click();

    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label8;
    QLineEdit* Edit_Day;
    QLabel* Label9;
    QLineEdit* Edit_Month;
    QPushButton* Button3;
    QLabel* Label7;
    QLabel* Label4;

protected:
    const std::vector<std::string>& Entries() const override;
    QWidget* EntryField() const override;
    void RemoveLast() override;
    void Clear() override;

private:
    using EntryCheck = FieldCheck (*)(std::string_view text, int language, std::string_view name);
    // Runs an entry's check with its label's caption as the name, puts the text back and shows
    // the message; false when there was a message.
    bool CheckEntry(QLineEdit* entry, const QLabel* label, EntryCheck check);
    void BuildLayout();
};

}  // namespace umbrix

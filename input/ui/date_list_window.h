#pragma once
// The date-list window: the dial maker's own dates for the date lines (family K), drawn after
// the dates of the chosen preset, each "day/month" as entered.
#include "input/ui/list_window.h"

class QLabel;

namespace umbrix {

struct FieldCheck;

class DateListWindow : public ListWindow {
    Q_OBJECT
public:
    DateListWindow(AppState& app, QWidget* parent = nullptr);

    // Also shows the year of the data-input window, the year whose date lines will be drawn.
    void RefreshFromModel() override;
    // The day or month entry loses the focus: checked against 1..31 or 1..12, reset to 1.
    void CheckDay();
    void CheckMonth();
    // "add to list": appends day "/" month; both entries keep their texts.
    void AddDate();

    QLabel* yearCaption;
    QLabel* yearLabel;
    QLabel* dayLabel;
    QLineEdit* dayEdit;
    QLabel* monthLabel;
    QLineEdit* monthEdit;
    QPushButton* addButton;
    QLabel* listCaption;
    QLabel* listHeading;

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

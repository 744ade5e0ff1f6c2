#pragma once
// The declination-list window: the dial maker's own declinations of the sun, degrees, for the
// declination lines (family L), drawn after the chosen preset, each as typed.
#include "input/ui/list_window.h"

class QLabel;

namespace umbrix {

class DeclinationListWindow : public ListWindow {
    Q_OBJECT
public:
    DeclinationListWindow(AppState& app, QWidget* parent = nullptr);

    // The declination entry changes: -90..90, a wrong character empties it, a value out of range
    // becomes 0.
    void CheckTypedDeclination();
    // The entry loses the focus: an entry left incomplete becomes 0.
    void CompleteDeclination();
    // A double click on the entry (or Return in it) appends its text when it holds a value; the
    // text stays for the next one.
    void AddDeclination();
    // A new sundial starts with an empty entry.
    void ClearEntry();

    QLabel* entryCaption;
    QLineEdit* declinationEdit;
    QLabel* addHint;
    QLabel* listCaption;

protected:
    const std::vector<std::string>& Entries() const override;
    QWidget* EntryField() const override;
    void RemoveLast() override;
    void Clear() override;
};

}  // namespace umbrix

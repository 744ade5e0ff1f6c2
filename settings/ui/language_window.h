#pragma once
// The language window and the language command of the data-input window.
#include <QDialog>
#include <string>

class QGroupBox;
class QPushButton;

namespace umbrix {

class LanguageSwitch;
class Platform;

// Five languages in a radio group whose captions never change: each name is written in its own
// language, so a dial maker finds his language whatever the program shows.
class LanguageWindow : public QDialog {
    Q_OBJECT
public:
    explicit LanguageWindow(QWidget* parent = nullptr);

    int SelectedItem() const;
    void SelectItem(int i);

    QGroupBox* languageGroup;
    QPushButton* exitButton;  // "E&xit"
};

// The language command (the data-input window's "taal language sprache" button): offers the
// language window with the current language selected, takes whatever is selected when it
// closes (0 when nothing is), applies it, renames the data-input window's CheckBox27 after the
// dial kind (substyle for a flat dial, threads for a bifilar one) and saves the choice into
// `startDir`. `dataInputWindow` may be null. A failure to save is shown as a message.
void RunLanguageCommand(LanguageWindow& window, Platform& platform, LanguageSwitch& language,
                        const std::string& startDir, QWidget* dataInputWindow);

// The caption rule of the data-input window's CheckBox27 for the selected dial kind: item 0
// gives msgDrawSubstyle, items 1 and 4 msgDrawThreads, the others leave it.
void SetSubstyleCheckCaption(QWidget* dataInputWindow, const LanguageSwitch& language);

}  // namespace umbrix

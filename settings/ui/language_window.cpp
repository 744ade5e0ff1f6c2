/*
 * Shows the language window and carries out the language command. RunLanguageCommand selects the
 * current language, runs the window modally, stores and applies the selection through
 * LanguageSwitch, corrects one caption and saves the index. Radio items count from 0 and languages
 * from 1, so the command shifts by one in both directions.
 */
#include "settings/ui/language_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "settings/ui/language_switch.h"
#include "windowkit/platform.h"
#include "windowkit/radio_group.h"

namespace umbrix {

LanguageWindow::LanguageWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("taalform");
    setWindowTitle("Language");
    auto* layout = new QVBoxLayout(this);
    languageGroup = MakeRadioGroup(this, "RadioGroup1", "Taal Language Sprache Langue",
                                 {"&Nederlands", "&English", "&Deutsch", QString::fromUtf8("&Français"),
                                  QString::fromUtf8("&Castellano (Español)")});
    layout->addWidget(languageGroup);
    exitButton = new QPushButton("E&xit", this);
    exitButton->setObjectName("BitBtn1");
    layout->addWidget(exitButton);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);
    // The captions here stay the same in each language, so the size can be fixed once.
    setFixedSize(sizeHint());
}

int LanguageWindow::SelectedItem() const { return RadioItemIndex(languageGroup); }
void LanguageWindow::SelectItem(int i) { SetRadioItemIndex(languageGroup, i); }

void SetSubstyleCheckCaption(QWidget* dataInputWindow, const LanguageSwitch& language) {
    if (!dataInputWindow) return;
    auto* kind = dataInputWindow->findChild<QGroupBox*>("RadioGroup3");
    auto* check = dataInputWindow->findChild<QCheckBox*>("CheckBox27");
    if (!kind || !check) return;
    const int item = RadioItemIndex(kind);
    // Reads the messages in force, so the new language must be applied before this is called.
    const Messages& m = language.State().Current;
    if (item == 0) check->setText(QString::fromStdString(m.msgDrawSubstyle));
    if (item == 1 || item == 4) check->setText(QString::fromStdString(m.msgDrawThreads));
}

void RunLanguageCommand(LanguageWindow& window, Platform& platform, LanguageSwitch& language,
                        const std::string& startDir, QWidget* dataInputWindow) {
    window.SelectItem(language.LanguageIndex() - 1);
    platform.RunModal(&window);
    // With nothing selected the item is -1 and the index 0, for which SetLanguage writes no texts.
    language.State().LanguageIndex = window.SelectedItem() + 1;
    language.ApplyCurrentLanguage();
    // Comes after the general captions, which could otherwise overwrite the one for CheckBox27.
    SetSubstyleCheckCaption(dataInputWindow, language);
    try {
        SaveLanguage(language.LanguageIndex(), startDir);
    } catch (const std::exception& e) {
        // The language is already applied here, so a failed save does not undo it for this run.
        platform.ShowWarning(&window, QString::fromStdString(e.what()));
    }
}

}  // namespace umbrix

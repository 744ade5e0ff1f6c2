#pragma once
// Puts the texts of a language into the windows: the element captions of the catalogue by
// objectName, the message variables, and the few captions that follow from others.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "settings/language.h"

namespace umbrix {

class Platform;

// The name a window's captions are filed under ("TDataform"): its designed class name, given by
// the class info "DesignedClass", or else its class name without the namespace.
QString WindowClassName(const QWidget* window);

// Sets the captions of the window's elements from the catalogue for a language 1..5: labels,
// check boxes, buttons and group-box titles by objectName, radio items "RadioGroupN_i". An element
// the window lacks is skipped; a language outside 1..5 changes nothing. The window is found in the
// catalogue by its class name, or else by its objectName. Returns how many texts were set.
int ApplyCaptions(QWidget* window, int languageIndex);

class LanguageSwitch {
public:
    explicit LanguageSwitch(LanguageState& state) : state_(state) {}

    LanguageState& State() { return state_; }
    const LanguageState& State() const { return state_; }
    int LanguageIndex() const { return state_.LanguageIndex; }

    // Windows whose captions follow the language (the data-input window, the lists, the beads
    // window, ..., and the drawing window for its scale button).
    void AddWindow(QWidget* window);
    // Where the data-input window's analemma point interval (3 or 1 days) is read; without it
    // Label61 is left as it is.
    void SetDaysPerPointGetter(std::function<int()> getter) { daysPerPoint_ = std::move(getter); }
    // Called with the language after every applied language, for captions kept elsewhere.
    void AddAfterApply(std::function<void(int)> f) { afterApply_.push_back(std::move(f)); }

    // Writes the message variables and the captions of every registered window for a language
    // 1..5; any other index writes nothing. Then: the data-input window's Button5 takes the
    // caption of Label57; Label61 shows the interval text; for Dutch the drawing window's scale
    // button becomes "&Scale".
    void SetLanguage(int languageIndex);
    // SetLanguage(LanguageIndex).
    void ApplyCurrentLanguage() { SetLanguage(state_.LanguageIndex); }
    // Reads "umbrix_1.ini" from `dir` ("" = the current directory) into LanguageIndex under the
    // hourglass cursor. Throws IoError (the cursor is restored first).
    void LoadLanguage(Platform& platform, const std::string& dir = "");

private:
    LanguageState& state_;
    QList<QPointer<QWidget>> windows_;
    std::function<int()> daysPerPoint_;
    std::vector<std::function<void(int)>> afterApply_;
};

}  // namespace umbrix

#pragma once
// Puts the texts of a language into the windows: the element captions of the catalogue by
// objectName, the message variables, and the few captions that follow from others.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "settings/language.h"

namespace umbrix {

class Platform;

// The designed form name a window's texts are keyed by in the catalogue: "T" and the window's
// objectName ("TDataform" for the data-input window, named "Dataform"). The C++ class plays no
// part, so a window keeps its texts whatever its class is called.
QString FormName(const QWidget* window);

// Sets the captions of the window's elements from the catalogue for a language 1..5: labels,
// check boxes, buttons and group-box titles by objectName, radio items "RadioGroupN_i". An element
// the window lacks is skipped; a language outside 1..5 changes nothing. The window is found in the
// catalogue by its form name, or else by an objectName that is the form name itself. Returns how
// many texts were set.
int ApplyCaptions(QWidget* window, int languageIndex);

class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    explicit LanguageSwitch(LanguageState& state) : state_(state) {}

    LanguageState& State() { return state_; }
    const LanguageState& State() const { return state_; }
    int LanguageIndex() const { return state_.LanguageIndex; }

    // Windows whose captions follow the language (the data-input window, the lists, the beads
    // window, ..., and the drawing window for its scale button).
    void AddWindow(QWidget* window);
    // Where the data-input window's analemma point interval (3 or 1 days) is read, asked only
    // while `context` (the window that answers) exists; without it Label61 is left as it is.
    void SetDaysPerPointGetter(QObject* context, std::function<int()> getter);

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

signals:
    // After every applied language, with its index, for the captions kept elsewhere. Connect with
    // the window as context: a window that is gone is no longer called.
    void languageApplied(int languageIndex);

private:
    LanguageState& state_;
    QList<QPointer<QWidget>> windows_;
    QPointer<QObject> daysPerPointContext_;
    std::function<int()> daysPerPoint_;
};

}  // namespace umbrix

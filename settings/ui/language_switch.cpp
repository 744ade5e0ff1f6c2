/*
 * Writes the texts of the chosen language into the registered windows. SetLanguage first fills the
 * message variables, then goes through the windows: ApplyCaptions matches catalogue rows to
 * elements by object name, and a few captions that depend on other elements or on the day interval
 * are set on top. Windows are held as QPointer, so one that was destroyed is skipped. LoadLanguage
 * only changes the stored index; the windows follow at the next SetLanguage or
 * ApplyCurrentLanguage.
 */
#include "settings/ui/language_switch.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMetaClassInfo>

#include "settings/captions.h"
#include "windowkit/platform.h"

namespace umbrix {

namespace {

// Sets the text of whatever kind of element carries the caption.
bool SetElementText(QObject* element, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(element)) {
        label->setText(text);
        return true;
    }
    // Covers push buttons, check boxes and radio buttons alike, as they all derive from
    // QAbstractButton.
    if (auto* button = qobject_cast<QAbstractButton*>(element)) {
        button->setText(text);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(element)) {
        group->setTitle(text);
        return true;
    }
    return false;
}

// The element of this window with the name: a dialog parented to the window (a list window
// under the data-input window, say) is another window, and its elements are not this one's.
QObject* OwnElement(QWidget* window, const QString& name) {
    const QWidget* top = window->window();
    // findChildren searches the whole tree below the window, child dialogs included, so a name
    // such as "Label1" can turn up several times. The loop climbs from each hit to the nearest
    // widget and compares its top-level window.
    for (QObject* o : window->findChildren<QObject*>(name)) {
        QObject* p = o;
        while (p && !p->isWidgetType()) p = p->parent();
        if (p && static_cast<QWidget*>(p)->window() == top) return o;
    }
    return nullptr;
}

QString ElementText(const QObject* element) {
    if (auto* label = qobject_cast<const QLabel*>(element)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(element)) return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(element)) return group->title();
    return {};
}

}  // namespace

QString FormName(const QWidget* window) { return QLatin1String("T") + window->objectName(); }

int ApplyCaptions(QWidget* window, int languageIndex) {
    if (!window || !IsLanguage(languageIndex)) return 0;
    const QString form = FormName(window);
    const QString obj = window->objectName();
    // The guard above makes this 0 to 4, the column in the rows of all three tables.
    const size_t lang = static_cast<size_t>(languageIndex - 1);
    int set = 0;
    for (const CaptionRow& r : CaptionTable()) {
        const QString w = QString::fromLatin1(r.window);
        if (w != form && w != obj) continue;
        QString name = QString::fromLatin1(r.element);
        // A row with an item number means a radio button inside the group: element "RadioGroup1"
        // with item 2 looks for "RadioGroup1_2".
        if (r.item != kTitle) name += "_" + QString::number(r.item);
        QObject* element = OwnElement(window, name);
        if (element && SetElementText(element, QString::fromUtf8(r.text[lang]))) ++set;
    }
    // Tool tips and accessible names suit any widget, so these loops skip SetElementText, and they
    // do not add to the returned count.
    for (const CaptionRow& r : HintTable()) {
        const QString w = QString::fromLatin1(r.window);
        if (w != form && w != obj) continue;
        if (auto* element = qobject_cast<QWidget*>(OwnElement(window, QString::fromLatin1(r.element))))
            element->setToolTip(QString::fromUtf8(r.text[lang]));
    }
    for (const CaptionRow& r : NameTable()) {
        const QString w = QString::fromLatin1(r.window);
        if (w != form && w != obj) continue;
        if (auto* element = qobject_cast<QWidget*>(OwnElement(window, QString::fromLatin1(r.element))))
            element->setAccessibleName(QString::fromUtf8(r.text[lang]));
    }
    return set;
}

void LanguageSwitch::LoadLanguage(Platform& platform, const std::string& dir) {
    platform.SetBusy(true);
    try {
        // The qualifier is needed: inside the class the plain name would find this member function
        // and not the free one.
        state_.LanguageIndex = umbrix::LoadLanguage(state_.LanguageIndex, dir);
    } catch (...) {
        platform.SetBusy(false);
        throw;
    }
    platform.SetBusy(false);
}

void LanguageSwitch::AddWindow(QWidget* window) {
    // Adding a window twice has no effect, and adding it does not word it; that waits for the next
    // SetLanguage.
    if (window && !windows_.contains(window)) windows_.append(window);
}

void LanguageSwitch::SetLanguage(int languageIndex) {
    if (!state_.SetMessages(languageIndex)) return;
    for (const QPointer<QWidget>& w : windows_) {
        if (!w) continue;
        // Must come first, because the special cases below read or overwrite captions that it
        // sets; Button5 copies the text Label57 has just received.
        ApplyCaptions(w, languageIndex);
        const QString form = FormName(w);
        if (form == QLatin1String("TDataform")) {
            QObject* label57 = OwnElement(w, "Label57");
            if (QObject* button5 = OwnElement(w, "Button5"); button5 && label57)
                SetElementText(button5, ElementText(label57));
            if (QObject* label61 = OwnElement(w, "Label61"); label61 && daysPerPoint_ && daysPerPointContext_) {
                // An interval other than 3 or 1 leaves Label61 with the caption it already has.
                const int days = daysPerPoint_();
                if (days == 3) SetElementText(label61, QString::fromStdString(state_.Current.msgPoints3Days));
                if (days == 1) SetElementText(label61, QString::fromStdString(state_.Current.msgPoints1Day));
            }
        } else if (form == QLatin1String("TDrawform") && languageIndex == kDutch) {
            if (QObject* scale = OwnElement(w, "Button5")) SetElementText(scale, "&Scale");
        }
    }
    // Sent last, when messages and windows are already in the new language, so a receiver can read
    // both.
    emit languageApplied(languageIndex);
}

void LanguageSwitch::SetDaysPerPointGetter(QObject* context, std::function<int()> getter) {
    daysPerPointContext_ = context;
    daysPerPoint_ = std::move(getter);
}

}  // namespace umbrix

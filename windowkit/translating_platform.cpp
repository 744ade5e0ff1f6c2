/*
 * Translates a text through TranslateProblem, asking for the language anew on each call; without a
 * callback it passes 0.
 */
#include "windowkit/translating_platform.h"

#include "settings/problem_texts.h"

namespace umbrix {

QString TranslatingPlatform::InLanguage(const QString& text) const {
    const int language = language_ ? language_() : 0;
    return QString::fromStdString(TranslateProblem(text.toStdString(), language));
}

}  // namespace umbrix

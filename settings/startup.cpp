#include "settings/startup.h"

#include <clocale>

namespace umbrix {

void FixDecimalPoint() { std::setlocale(LC_NUMERIC, "C"); }

void StartupSettings(LanguageState& language, ViewSettings& view, LayerStyle& layers,
                     const std::string& readDir) {
    FixDecimalPoint();
    language.LanguageIndex = LoadLanguage(language.LanguageIndex, readDir);
    ReadViewSettings(view, readDir);
    layers.Reset();
}

}  // namespace umbrix

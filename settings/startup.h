#pragma once
// The plain part of the start-up settings routine: the decimal point, the language, the view
// settings and the layer start state. The windows' own start values (the data-input fields, the
// start picture, the drawing state) are set by the application around this call.
#include <string>

#include "settings/language.h"
#include "settings/layer_style.h"
#include "settings/view_settings.h"

namespace umbrix {

// Makes "." the decimal point of the C library's number conversions, whatever the system's
// regional settings (a toolkit may have switched LC_NUMERIC to the user's locale).
void FixDecimalPoint();

// In order: the decimal point, LoadLanguage, ReadViewSettings and the paint size, and the layer
// start state (all black, all absent, clip window 220 x 160 and hidden). Settings are read from
// `readDir` ("" = the current directory). A settings file that cannot be used must not keep the
// dial maker from the program: a language file that cannot be read (a folder, unreadable) or
// names no language gives English; a view-settings file that cannot be read gives the built-in
// view settings. The returned text says what is wrong with each, naming the file with its
// folder, and what the program does instead; "" when all was well.
std::string StartupSettings(LanguageState& language, ViewSettings& view, LayerStyle& layers,
                            const std::string& readDir = "");

}  // namespace umbrix

#include "settings/startup.h"

#include <clocale>
#include <filesystem>
#include <system_error>

namespace umbrix {

void FixDecimalPoint() { std::setlocale(LC_NUMERIC, "C"); }

std::string StartupSettings(LanguageState& language, ViewSettings& view, LayerStyle& layers,
                            const std::string& readDir) {
    FixDecimalPoint();
    // The folder in full, so a message says which settings file is meant.
    std::error_code ec;
    const std::string dir = readDir.empty() ? std::filesystem::current_path(ec).string() : readDir;
    // The language only words the windows: a file that cannot give one must not keep the dial
    // maker from the program. It goes on in English, as without the file, and says why.
    std::string problem;
    try {
        language.LanguageIndex = LoadLanguage(language.LanguageIndex, dir);
        problem = DamagedLanguageFile(dir, kEnglish);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        language.LanguageIndex = kEnglish;
        problem += "\n";
        problem += StartsInEnglishNote(kEnglish);
    }
    try {
        ReadViewSettings(view, dir);
    } catch (const std::exception& e) {
        if (!problem.empty()) problem += "\n\n";
        problem += std::string(e.what()) + "\nThe program starts with the built-in view settings.";
        view = ViewSettings{};
        view.ComputePaintSize();
    }
    layers.Reset();
    return problem;
}

}  // namespace umbrix

#include "settings/startup.h"

#include <clocale>
#include <filesystem>
#include <system_error>

namespace umbrix {

void FixDecimalPoint() { std::setlocale(LC_NUMERIC, "C"); }

std::string StartupSettings(LanguageState& language, ViewSettings& view, LayerStyle& layers,
                            const std::string& readDir) {
    FixDecimalPoint();
    language.LanguageIndex = LoadLanguage(language.LanguageIndex, readDir);
    std::string problem;
    try {
        // The folder in full, so the message says which umbrix_0.ini is meant.
        std::error_code ec;
        const std::string dir = readDir.empty() ? std::filesystem::current_path(ec).string() : readDir;
        ReadViewSettings(view, dir);
    } catch (const std::exception& e) {
        problem = std::string(e.what()) + "\nThe program starts with the built-in view settings.";
        view = ViewSettings{};
        view.ComputePaintSize();
    }
    layers.Reset();
    return problem;
}

}  // namespace umbrix

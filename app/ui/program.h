#pragma once
// The program: its shared state and its twenty windows, created in their fixed order, and the
// start-up settings that bring them into their first state.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/drawing_window.h"
#include "settings/ui/language_switch.h"
#include "windowkit/app_state.h"
#include "windowkit/toolkit_translations.h"
#include "windowkit/translating_platform.h"

namespace umbrix {

class Program {
public:
    explicit Program(Platform& platform);
    ~Program();

    // Creates the twenty windows, the drawing window first.
    void Create();
    // Fixes the decimal point, reads the language and the view settings (from the start
    // folder), sizes the drawing area and resets the drawing and layer state. A language file
    // that cannot be used gives English, a view-settings file that cannot be read the built-in
    // view settings, each with a warning shown by Show.
    void StartupSettings();
    // Shows the main window maximised, then the start-up warning if there was one.
    void Show();
    // `umbrix FILE`: shows the line file as the Load command would, and makes its folder the
    // working folder. A file that cannot be read is reported and the start picture stays.
    bool LoadStartFile(const QString& path);

    AppState& App() { return app_; }
    LanguageSwitch& Language() { return language_; }
    DrawingWindow* MainWindow() { return mainWindow_.get(); }
    // Every window in creation order (the drawing window first).
    std::vector<QWidget*> Windows() const;

private:
    TranslatingPlatform platform_;  // the given platform, speaking the chosen language
    AppState app_;
    ToolkitTranslations toolkitTexts_;
    LanguageSwitch language_;
    std::unique_ptr<DrawingWindow> mainWindow_;
    std::vector<QDialog*> dialogs_;  // owned by the drawing window as their parent
    std::string startupProblem_;     // what was wrong with the view settings, shown by Show
};

}  // namespace umbrix

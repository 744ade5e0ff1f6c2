#include "app/ui/program.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>

#include "app/ui/multiply_window.h"
#include "app/ui/view_windows.h"
#include "graphs/ui/definitions_window.h"
#include "graphs/ui/graph_windows.h"
#include "graphs/ui/print_window.h"
#include "input/data_file.h"
#include "input/ui/data_input_window.h"
#include "input/ui/date_list_window.h"
#include "input/ui/declination_list_window.h"
#include "input/ui/default_values_window.h"
#include "input/ui/overwrite_question.h"
#include "settings/fit_on_load.h"
#include "settings/startup.h"
#include "settings/ui/beads_window.h"
#include "settings/ui/language_window.h"
#include "settings/ui/layer_windows.h"
#include "settings/ui/preferences_window.h"
#include "settings/ui/startup_windows.h"
#include "windowkit/desktop.h"

namespace umbrix {

Program::Program(Platform& platform)
    : platform_(platform, [this] { return app_.language.LanguageIndex; }), app_(platform_), language_(app_.language) {}

Program::~Program() = default;

void Program::Create() {
    mainWindow_ = std::make_unique<DrawingWindow>(app_);
    DrawingWindow* main = mainWindow_.get();
    AppWindows& w = app_.windows;
    // Every other window is a modal dialog owned by the main window, created in this order.
    auto add = [&](auto* d) {
        d->setModal(true);
        dialogs_.push_back(d);
        return d;
    };
    auto languageIndex = [this] { return app_.language.LanguageIndex; };
    w.about = add(new AboutWindow(main));
    auto* dataform = add(new DataInputWindow(app_, language_, main));
    w.dataInput = dataform;
    auto* languageWindow = add(new LanguageWindow(main));
    w.language = languageWindow;
    w.defaultValues = add(new DefaultValuesWindow(app_, main));
    w.dateList = add(new DateListWindow(app_, main));
    w.overwriteQuestion = add(new OverwriteQuestion(main));
    auto* declinations = add(new DeclinationListWindow(app_, main));
    w.declinationList = declinations;
    w.equationOfTime = add(new EotGraphWindow(main));
    w.definitions = add(new DefinitionsWindow(app_, main));
    w.print = add(new PrintWindow(app_, main));
    w.timeLimits = add(new TimeLimitGraphWindow(main));
    auto* aspect = add(new AspectRatioWindow(app_, main));
    w.aspectRatio = aspect;
    auto* colours = add(new ColourChoiceWindow(languageIndex, main));
    w.colours = colours;
    auto* layers = add(new LayerWindow(app_.layers, app_.platform, languageIndex, main, colours));
    w.layers = layers;
    w.multiply = add(new MultiplyWindow(app_.platform, main));
    auto* pref = add(new PreferencesWindow(main));
    w.preferences = pref;
    w.screenResolution = add(new ScreenResolutionWindow(app_, main));
    w.footpoint = add(new FootpointWindow(app_.platform, main));
    auto* beads = add(new BeadsWindow(app_.platform, main));
    w.beads = beads;

    for (QWidget* window : Windows()) {
        language_.AddWindow(window);
        KeepControlsNamed(window);
    }
    // The view commands word themselves; before the names below, which follow the captions.
    QObject::connect(&language_, &LanguageSwitch::languageApplied, main, [this, pref](int language) {
        mainWindow_->WordViewTexts(language);
        pref->WordViewTexts(language);
    });
    // The sun panel, open or not, speaks the language in force.
    QObject::connect(&language_, &LanguageSwitch::languageApplied, main,
                     [this](int language) { mainWindow_->FollowLanguage(language); });
    // Captions and hints may change with the language; the names a screen reader hears follow.
    QObject::connect(&language_, &LanguageSwitch::languageApplied, main, [this](int language) {
        toolkitTexts_.Use(language);
        for (QWidget* window : Windows()) NameControls(window);
    });

    // Each request is answered by the window connected here, which is also the receiver: a
    // window that is gone takes its connections with it.
    const AppEvents* events = &app_.events;
    using E = AppEvents;
    QObject::connect(events, &E::closeRequested, main, &QWidget::close);
    QObject::connect(events, &E::languageCommandRequested, languageWindow, [this, languageWindow](QWidget* over) {
        RunLanguageCommand(*languageWindow, app_.platform, language_, app_.StartDir, over);
    });
    QObject::connect(events, &E::beadsChoiceRequested, beads,
                     [beads](BeadsChoice* choice) { *choice = beads->ShowBeadsWindow(); });
    QObject::connect(events, &E::applyLanguageRequested, main, [this] { language_.ApplyCurrentLanguage(); });
    // The data-input window opens on the last-used data ("umbrix_2.ini" of the start folder).
    QObject::connect(events, &E::newSundialRequested, dataform, [this, main, dataform, declinations] {
        try {
            declinations->ClearEntry();
            dataform->OpenNewSundial();
        } catch (const std::exception& e) {
            app_.platform.ShowWarning(main, QString::fromStdString(e.what()));
        }
    });
    QObject::connect(events, &E::showLineFileRequested, main, &DrawingWindow::LoadLineFile);
    QObject::connect(events, &E::layerPresenceReset, layers, [layers] { layers->ResetLayerPresence(); });
    QObject::connect(events, &E::layerPresent, layers, [layers](char c) { layers->MarkLayerPresent(c); });
    QObject::connect(events, &E::fileKindShown, layers, [layers](bool clipped) { layers->SetClippedFile(clipped); });
    QObject::connect(events, &E::clipWindowCheckCleared, layers,
                     [layers] { layers->clipVisibleCheck->setChecked(false); });
    QObject::connect(events, &E::settingsRequested, layers, [layers] { layers->SettingsCommand(); });
    QObject::connect(events, &E::labelsLoaded, layers, [layers](bool present) { layers->SetLabelsPresent(present); });
    QObject::connect(layers, &LayerWindow::labelsToggled, main, [this] { mainWindow_->Redraw(); });
    QObject::connect(pref, &PreferencesWindow::aspectRequested, aspect, [this, aspect] {
        aspect->Prepare(app_.view.AspectX, app_.view.AspectY);
        app_.platform.RunModal(aspect);
    });
    QObject::connect(pref, &PreferencesWindow::fitOnLoadChanged, pref, [this, pref](bool on) {
        app_.FitOnLoad = on;
        try {
            WriteFitOnLoad(app_.StartDir, on);
        } catch (const std::exception& e) {
            app_.platform.ShowWarning(pref, QString::fromStdString(e.what()));
        }
    });
    QObject::connect(pref, &PreferencesWindow::resolutionRequested, pref,
                     [this] { app_.platform.RunModal(app_.windows.screenResolution); });
    beads->SetPointsCheckedGetter(dataform, [this] { return app_.dataInput.Checked(28); });
}

void Program::StartupSettings() {
    startupProblem_ = umbrix::StartupSettings(app_.language, app_.view, app_.layers, app_.StartDir);
    // The first file dialog may come before any window applies the language.
    toolkitTexts_.Use(app_.language.LanguageIndex);
    for (const char* field : {"Edit_phi", "Edit_incl", "Edit_decl"}) app_.dataInput.SetText(field, "0");
    app_.dataInput.SetText("Edit_gnomon", "1");
    StartupSettingsWindows(app_.windows.dataInput, qobject_cast<LayerWindow*>(app_.windows.layers));
    app_.geometry = ViewGeometry::FromAspect(app_.view.AspectX, app_.view.AspectY);
    mainWindow_->ApplyGeometry();
    app_.drawing = DrawingState{};
    // The preference of our own beside the view settings: a damaged file is told like theirs,
    // and the loads start at 1 : 1.
    try {
        app_.FitOnLoad = ReadFitOnLoad(app_.StartDir);
    } catch (const std::exception& e) {
        app_.FitOnLoad = false;
        if (!startupProblem_.empty()) startupProblem_ += "\n\n";
        startupProblem_ += std::string(e.what()) + "\nEvery file is loaded at 1 : 1.";
    }
    if (auto* pref = qobject_cast<PreferencesWindow*>(app_.windows.preferences)) pref->SetFitOnLoad(app_.FitOnLoad);
}

void Program::Show() {
    mainWindow_->showMaximized();
    // A window manager maximises the window with its frame inside the screen. Without one a
    // maximised window keeps its size: then, and only then, take the screen ourselves.
    if (!WindowManagerPresent())
        if (QScreen* screen = mainWindow_->screen()) mainWindow_->setGeometry(screen->availableGeometry());
    mainWindow_->activateWindow();
    if (!startupProblem_.empty()) {
        app_.platform.ShowWarning(mainWindow_.get(), QString::fromStdString(startupProblem_));
        startupProblem_.clear();
    }
}

bool Program::LoadStartFile(const QString& path) { return mainWindow_->OpenFile(path); }

std::vector<QWidget*> Program::Windows() const {
    std::vector<QWidget*> all{mainWindow_.get()};
    all.insert(all.end(), dialogs_.begin(), dialogs_.end());
    return all;
}

}  // namespace umbrix

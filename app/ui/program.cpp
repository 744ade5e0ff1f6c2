#include "app/ui/program.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>

#include "app/ui/multiply_form.h"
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
    drawform_ = std::make_unique<TDrawform>(app_);
    TDrawform* main = drawform_.get();
    AppWindows& w = app_.windows;
    // Every other window is a modal dialog owned by the main window, created in this order.
    auto add = [&](auto* d) {
        d->setModal(true);
        dialogs_.push_back(d);
        return d;
    };
    auto languageIndex = [this] { return app_.language.LanguageIndex; };
    w.Aboutbox = add(new TAboutbox(main));
    auto* dataform = add(new DataInputWindow(app_, language_, main));
    w.Dataform = dataform;
    w.taalform = add(new LanguageWindow(main));
    w.defaultform = add(new DefaultValuesWindow(app_, main));
    w.choose1 = add(new DateListWindow(app_, main));
    w.fileexist = add(new OverwriteQuestion(main));
    auto* declinations = add(new DeclinationListWindow(app_, main));
    w.choose2 = declinations;
    w.graph1 = add(new EotGraphWindow(main));
    w.definitions = add(new DefinitionsWindow(app_, main));
    w.printform = add(new PrintWindow(app_, main));
    w.graph2 = add(new TimeLimitGraphWindow(main));
    auto* aspect = add(new TAsp_form(app_, main));
    w.Asp_form = aspect;
    auto* colours = add(new ColourChoiceWindow(languageIndex, main));
    w.Kleur_stijl = colours;
    auto* layers = add(new LayerWindow(app_.layers, app_.platform, languageIndex, main, colours));
    w.Lay_Col = layers;
    w.Multiply = add(new TMultiply(app_.platform, main));
    auto* pref = add(new PreferencesWindow(main));
    w.PrefForm = pref;
    w.Resolut = add(new TResolut(app_, main));
    w.Schuifform = add(new TSchuifform(app_.platform, main));
    auto* beads = add(new BeadsWindow(app_.platform, main));
    w.Beads = beads;

    for (QWidget* window : Windows()) {
        language_.AddWindow(window);
        KeepControlsNamed(window);
    }
    // The view commands word themselves; before the names below, which follow the captions.
    QObject::connect(&language_, &LanguageSwitch::languageApplied, main, [this, pref](int language) {
        drawform_->WordViewTexts(language);
        pref->WordViewTexts(language);
    });
    // The sun panel, open or not, speaks the language in force.
    QObject::connect(&language_, &LanguageSwitch::languageApplied, main,
                     [this](int language) { drawform_->FollowLanguage(language); });
    // Captions and hints may change with the language; the names a screen reader hears follow.
    QObject::connect(&language_, &LanguageSwitch::languageApplied, main, [this](int language) {
        toolkitTexts_.Use(language);
        for (QWidget* window : Windows()) NameControls(window);
    });

    app_.CloseMainWindow = [main] { main->close(); };
    AppHooks& h = app_.hooks;
    h.ApplyCurrentLanguage = [this] { language_.ApplyCurrentLanguage(); };
    // The data-input window opens on the last-used data ("umbrix_2.ini" of the start folder).
    h.OpenNewSundial = [dataform, declinations] {
        declinations->ClearEntry();
        dataform->OpenNewSundial();
    };
    h.LoadLineFile = [this] { drawform_->LoadLineFile(); };
    h.ResetLayerPresence = [layers] { layers->ResetLayerPresence(); };
    h.MarkLayerPresent = [layers](char letter) { layers->MarkLayerPresent(letter); };
    h.ShowClipElements = [layers](bool clipped) { layers->SetClippedFile(clipped); };
    h.ClearClipWindowCheck = [layers] { layers->clipVisibleCheck->setChecked(false); };
    h.SettingsCommand = [layers] { layers->SettingsCommand(); };
    h.LabelsLoaded = [layers](bool present) { layers->SetLabelsPresent(present); };
    QObject::connect(layers, &LayerWindow::labelsToggled, main, [this] { drawform_->Redraw(); });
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
                     [this] { app_.platform.RunModal(app_.windows.Resolut); });
    beads->SetPointsCheckedGetter(dataform, [this] { return app_.dataInput.Checked(28); });
}

void Program::StartupSettings() {
    startupProblem_ = umbrix::StartupSettings(app_.language, app_.view, app_.layers, app_.StartDir);
    // The first file dialog may come before any window applies the language.
    toolkitTexts_.Use(app_.language.LanguageIndex);
    for (const char* field : {"Edit_phi", "Edit_incl", "Edit_decl"}) app_.dataInput.SetText(field, "0");
    app_.dataInput.SetText("Edit_gnomon", "1");
    StartupSettingsWindows(app_.windows.Dataform, qobject_cast<LayerWindow*>(app_.windows.Lay_Col));
    app_.geometry = ViewGeometry::FromAspect(app_.view.AspectX, app_.view.AspectY);
    drawform_->ApplyGeometry();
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
    if (auto* pref = qobject_cast<PreferencesWindow*>(app_.windows.PrefForm)) pref->SetFitOnLoad(app_.FitOnLoad);
}

void Program::Show() {
    drawform_->showMaximized();
    // A window manager maximises the window with its frame inside the screen. Without one a
    // maximised window keeps its size: then, and only then, take the screen ourselves.
    if (!WindowManagerPresent())
        if (QScreen* screen = drawform_->screen()) drawform_->setGeometry(screen->availableGeometry());
    drawform_->activateWindow();
    if (!startupProblem_.empty()) {
        app_.platform.ShowWarning(drawform_.get(), QString::fromStdString(startupProblem_));
        startupProblem_.clear();
    }
}

bool Program::LoadStartFile(const QString& path) { return drawform_->OpenFile(path); }

std::vector<QWidget*> Program::Windows() const {
    std::vector<QWidget*> all{drawform_.get()};
    all.insert(all.end(), dialogs_.begin(), dialogs_.end());
    return all;
}

}  // namespace umbrix

#pragma once
// The program's shared state, one object that every window receives: the drawing state and the
// drawing geometry, the layer styles the drawing pass reads, the view settings, the start
// directory and the Platform through which everything blocking goes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/data_input.h"
#include "render/drawing.h"
#include "settings/language.h"
#include "settings/layer_style.h"
#include "settings/view_settings.h"
#include "windowkit/platform.h"

class QWidget;
class QDialog;

namespace umbrix {

// The windows other than the drawing window, in the order they are created at start-up.
// A window that is not there (a test that builds only the drawing window) is null.
struct AppWindows {
    QDialog* Aboutbox = nullptr;
    QDialog* Dataform = nullptr;
    QDialog* taalform = nullptr;
    QDialog* defaultform = nullptr;
    QDialog* choose1 = nullptr;
    QDialog* fileexist = nullptr;
    QDialog* choose2 = nullptr;
    QDialog* graph1 = nullptr;
    QDialog* definitions = nullptr;
    QDialog* printform = nullptr;
    QDialog* graph2 = nullptr;
    QDialog* Asp_form = nullptr;
    QDialog* Kleur_stijl = nullptr;
    QDialog* Lay_Col = nullptr;
    QDialog* Multiply = nullptr;
    QDialog* PrefForm = nullptr;
    QDialog* Resolut = nullptr;
    QDialog* Schuifform = nullptr;
    QDialog* Beads = nullptr;
};

// What the drawing window asks of the windows built elsewhere (the data-input window, the layer
// window, the language routine, the exporters). Each has a harmless default so the drawing window
// works on its own; start-up connects them to the real windows.
struct AppHooks {
    // SetLanguage(LanguageIndex) for every window.
    std::function<void()> ApplyCurrentLanguage = [] {};
    // Prepares the data-input window for a new sundial (date and declination lists cleared).
    std::function<void()> OpenNewSundial = [] {};
    // The layer window's labels follow the presence of the layers in the shown file, and its
    // clip-window elements are hidden for a clipped file.
    std::function<void()> ResetLayerPresence = [] {};
    std::function<void(char letter)> MarkLayerPresent = [](char) {};
    std::function<void(bool clipped)> ShowClipElements = [](bool) {};
    // Every load clears the layer window's "Clip Window Visible" check box.
    std::function<void()> ClearClipWindowCheck = [] {};
    // Every load tells the layer window whether the drawing came with usable labels: its "show
    // labels" check box is offered (and set) only then.
    std::function<void(bool present)> LabelsLoaded = [](bool) {};
    // Runs the layer window (colours, visibility, clip window); the drawing is redrawn after it.
    std::function<void()> SettingsCommand = [] {};
    // The drawing window shows the file named by CurrentFileName (after a calculation).
    std::function<void()> LoadLineFile = [] {};
};

struct AppState {
    explicit AppState(Platform& p) : platform(p) {}

    Platform& platform;
    DrawingState drawing;
    // The drawing area: 678 x AspectX by 508 x AspectY pixels for 240 x 180 paper millimetres.
    ViewGeometry geometry;
    // The view settings: the lines of "umbrix_0.ini", the aspect factors, the foot shift.
    ViewSettings view;
    // "fit on load": every load fits the drawing to the window instead of starting at 1 : 1. Its
    // own file in the start folder ("umbrix_fit.ini"), so the view settings keep their format.
    bool FitOnLoad = false;
    LayerStyle layers;
    LanguageState language;
    // The folder the program started in. All four settings files live here, whatever folder
    // the file dialogs have made the working one since: the last-used data and the defaults must
    // not follow the dial maker's browsing.
    std::string StartDir;
    // The data-input window's fields and lists: companion files are read into it and written
    // from it.
    DataInput dataInput;
    AppWindows windows;
    AppHooks hooks;
    // The message variables of the language applied last; English before any.
    const Messages& Msgs() const;
    // What the drawing pass needs of the layer styles.
    RenderStyle RenderStyleNow() const;
    // A settings file ("umbrix_2.ini") in the start folder; the bare name while no start
    // folder is known (a window built on its own in a test).
    std::string SettingsFile(std::string_view name) const;

    // Ends the program (the drawing window closes).
    std::function<void()> CloseMainWindow = [] {};
};

}  // namespace umbrix

#pragma once
// The program's shared state, one object that every window receives: the drawing state and the
// drawing geometry, the layer styles the drawing pass reads, the view settings, the start
// directory and the Platform through which everything blocking goes.
#include <string>
#include <string_view>
#include <vector>

#include "input/data_input.h"
#include "render/drawing.h"
#include "settings/language.h"
#include "settings/layer_style.h"
#include "settings/view_settings.h"
#include "windowkit/app_events.h"
#include "windowkit/platform.h"

class QWidget;
class QDialog;

namespace umbrix {

// The windows other than the drawing window, in the order they are created at start-up.
// A window that is not there (a test that builds only the drawing window) is null.
struct AppWindows {
    QDialog* about = nullptr;
    QDialog* dataInput = nullptr;
    QDialog* language = nullptr;
    QDialog* defaultValues = nullptr;
    QDialog* dateList = nullptr;
    QDialog* overwriteQuestion = nullptr;
    QDialog* declinationList = nullptr;
    QDialog* equationOfTime = nullptr;
    QDialog* definitions = nullptr;
    QDialog* print = nullptr;
    QDialog* timeLimits = nullptr;
    QDialog* aspectRatio = nullptr;
    QDialog* colours = nullptr;
    QDialog* layers = nullptr;
    QDialog* multiply = nullptr;
    QDialog* preferences = nullptr;
    QDialog* screenResolution = nullptr;
    QDialog* footpoint = nullptr;
    QDialog* beads = nullptr;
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
    // The requests and news that pass between the windows.
    AppEvents events;
    // The message variables of the language applied last; English before any.
    const Messages& Msgs() const;
    // What the drawing pass needs of the layer styles.
    RenderStyle RenderStyleNow() const;
    // A settings file ("umbrix_2.ini") in the start folder; the bare name while no start
    // folder is known (a window built on its own in a test).
    std::string SettingsFile(std::string_view name) const;
};

}  // namespace umbrix

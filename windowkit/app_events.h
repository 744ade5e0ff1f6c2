#pragma once
// What one window asks of another, or tells it, through the shared state: the window that
// speaks does not know which window answers. Start-up connects each signal to the window that
// answers it, with that window as the receiver, so a window that is gone hears nothing more.
// Every connection is direct: when the emit returns, the answer has been given, in the order
// the signals were sent.
#include <QObject>

#include "engine/engine.h"

class QWidget;

namespace umbrix {

class AppEvents : public QObject {
    Q_OBJECT
signals:
    // Every window is to speak the language in force again (the drawing window names the
    // thread heights in it, a graph window its texts).
    void applyLanguageRequested();
    // The data-input window is to prepare a new sundial on the last-used data (date and
    // declination lists cleared).
    void newSundialRequested();
    // A file is being loaded: the layer window's labels follow the presence of the layers in
    // it (all reset first, then each layer found), and its clip-window elements are hidden for
    // a clipped file.
    void layerPresenceReset();
    void layerPresent(char letter);
    void fileKindShown(bool clipped);
    // Every load clears the layer window's "Clip Window Visible" check box.
    void clipWindowCheckCleared();
    // Every load says whether the drawing came with usable labels: the layer window offers its
    // "show labels" check box (and sets it) only then.
    void labelsLoaded(bool present);
    // The layer window is to run (colours, visibility, clip window); the drawing is redrawn after.
    void settingsRequested();
    // A sundial was calculated: the drawing window is to show the file named by CurrentFileName.
    void showLineFileRequested();
    // The program is to end (the drawing window closes).
    void closeRequested();
    // The language window is to run over `over` (the data-input window's language command).
    void languageCommandRequested(QWidget* over);
    // A calculation with the polar families asks for the beads: the beads window runs and puts
    // the dial maker's choice into *choice. Unanswered, *choice stays as it was.
    void beadsChoiceRequested(BeadsChoice* choice);
};

}  // namespace umbrix

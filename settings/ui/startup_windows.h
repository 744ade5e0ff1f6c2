#pragma once
// The window side of the start-up settings routine, after the plain StartupSettings: the
// data-input window's start values and the layer window's neutral labels.
class QWidget;

namespace umbrix {

class LayerWindow;

// Puts "0" into the data-input window's Edit_phi, Edit_incl and Edit_decl and "1" into
// Edit_gnomon (fields it lacks are skipped), and brings the layer window in line with its
// LayerStyle (all labels neutral, black swatches, the clip fields). Either window may be null.
void StartupSettingsWindows(QWidget* dataInputWindow, LayerWindow* layers);

}  // namespace umbrix

#pragma once
// The export driver: a sundial file is clipped, an already clipped file is plotted.
#include <string>

#include "files/export_view.h"

namespace umbrix {

// The design's export driver: reads the header of `source`, then writes the clipped file (a sundial
// file) or the pen-plotter file (an already clipped file) to `target`. Returns true when it plotted.
bool ExportDriver(const std::string& source, const std::string& target, const DrawingView& view);

}  // namespace umbrix

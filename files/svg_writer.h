#pragma once
// SVG of a line file at true scale: the page is in millimetres (width, height and viewBox), one
// group per layer named "L_A".. and drawn in the layer's colour, so a print at 100 % or a cutter
// gets the dial at the chosen scale. Opens as layers in Inkscape.
#include <string>
#include <vector>

#include "files/export_view.h"
#include "files/label_file.h"
#include "files/true_scale.h"

namespace umbrix {

// Writes the SVG of `source` to `target`, atomically. Reads the source twice (bounds, then the
// drawing) and never holds more than one record of it. `labels` (in the source's millimetres)
// are written as <text> in their layers' groups, page.labelHeightMm high (0: from the gnomon);
// the labels of hidden layers are left out with their lines. Returns how many labels of the shown
// layers the page had no room for.
std::size_t SvgExport(const std::string& source, const std::string& target, const DrawingView& view,
               const PageOptions& page = {}, const std::vector<Label>& labels = {});

}  // namespace umbrix

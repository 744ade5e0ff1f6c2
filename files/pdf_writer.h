#pragma once
// PDF of a line file at true scale: one page the size of the drawing plus a margin, lines in
// the layers' colours, each layer an optional-content group that PDF viewers can switch off.
// Written as plain PDF 1.5 text with an exact cross-reference table.
#include <string>
#include <vector>

#include "files/export_view.h"
#include "files/label_file.h"
#include "files/true_scale.h"

namespace umbrix {

// Writes the PDF of `source` to `target`, atomically, reading the source twice and holding
// none of it. `labels` (in the source's millimetres) are written as text in Courier inside their
// layers' groups, page.labelHeightMm high (0: from the gnomon); hidden layers' labels are left out.
// Returns how many labels of the shown layers the page had no room for.
std::size_t PdfExport(const std::string& source, const std::string& target, const DrawingView& view,
               const PageOptions& page = {}, const std::vector<Label>& labels = {});

}  // namespace umbrix

#pragma once
// The sheets of a drawing at true size (files/tiling.h) as one PDF: the overview first, then
// every printed sheet, each page the paper's size, so a printer at 100 % prints the drawing at
// its scale.
#include <string>

#include "files/tiling.h"

namespace umbrix {

// Writes the pages to `target` atomically. Throws IoError, FormatError.
void TilesPdfExport(const TileDrawing& drawing, const TilePlan& plan, const TileDocument& doc,
                    const std::string& target);

// The whole road from a line file to the PDF, as the command line and the drawing window take
// it: the file read once at the view's scale with its labels, the grid planned, the pages
// written. Throws TileError, IoError, FormatError.
struct TileJob {
    std::string source;
    DrawingView view;
    std::vector<Label> labels;
    double labelHeightMm = 0;  // 0: from the gnomon
    SheetLayout sheet;
    TileDocument doc;
};
TilePlan PlanTileJob(const TileJob& job, TileDrawing& drawing);

}  // namespace umbrix

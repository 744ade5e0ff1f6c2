#pragma once
// A drawing at true size on ordinary paper: the drawing at its scale is cut into a grid of
// sheets that overlap a little, so the dial maker can lay them together and tape them into a
// full-size template. Row letters run down from A, column numbers right from 1 ("A1" is the
// top-left sheet); a sheet with nothing on it is not printed, and the others keep their names.
//
// Every sheet has a frame band around its part of the drawing with the furniture: its name, the
// names of the neighbours it joins ("B2 →"), crosses at the corners of the overlaps (the crosses
// of two neighbours lie on top of each other when the sheets are laid together), a scale bar of
// exactly 100 mm, the dial's name, the scale and "page k of N". An overview page comes first: the
// whole drawing with the grid and the sheets' names.
//
// Everything here is in paper millimetres, y up; page coordinates have their origin at the
// sheet's bottom-left corner.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/export_view.h"
#include "files/label_file.h"
#include "files/true_scale.h"

namespace umbrix {

// The sheet: its paper as it lies in the printer (landscape already turned), the edge the
// printer cannot print on, and how far neighbouring sheets overlap.
struct SheetLayout {
    double paperWidthMm = 210;
    double paperHeightMm = 297;
    double marginMm = 5;     // unprintable edge on each side
    double overlapMm = 10;
};

// The band between the printable edge and the sheet's part of the drawing, where the names,
// marks, scale bar and page number go.
inline constexpr double kTileFrameMm = 12;
// Smaller paper leaves no room for the drawing beside the furniture.
inline constexpr double kMinPaperMm = 50;
// More sheets than this is no template any more: a smaller scale is wanted.
inline constexpr int kMaxTilePages = 1000;
// The length of the scale bar on every sheet.
inline constexpr double kScaleBarMm = 100;

// Why a drawing cannot be tiled; TileProblemText words each.
enum class TileProblem {
    none,
    paperTooSmall,      // a side below kMinPaperMm
    overlapTooLarge,    // the overlap is not smaller than the sheet's part of the drawing
    emptyDrawing,       // nothing is drawn
    tooManyPages,       // more than kMaxTilePages sheets
};

// Thrown by PlanTiles; what() says what is wrong in English.
class TileError : public std::runtime_error {
public:
    TileError(TileProblem p, const std::string& message, std::int64_t pages = 0, double suggestedScale = 0)
        : std::runtime_error(message), problem(p), pages(pages), suggestedScale(suggestedScale) {}
    TileProblem problem;
    std::int64_t pages;       // tooManyPages: how many pages the drawing would need
    double suggestedScale;    // tooManyPages: a scale 1 : n at which it fits (0: none found)
};

// The grid of sheets over a drawing.
struct TileGrid {
    int rows = 0, cols = 0;
    double partWidth = 0, partHeight = 0;  // the drawing each sheet carries
    double stepX = 0, stepY = 0;           // from one sheet's part to its neighbour's
    double left = 0, top = 0;              // drawing coordinates of A1's top-left corner
    SheetLayout sheet;

    // The part of the drawing on sheet (row, col): x0 <= x <= x1, y0 <= y <= y1.
    struct Rect {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    Rect Part(int row, int col) const;
    // Where the part lies on the sheet.
    Rect PartOnPage() const;
    // A point of the drawing on sheet (row, col), in page coordinates.
    PlanePoint OnPage(int row, int col, PlanePoint p) const;
};

// "A".."Z", "AA".."AZ", "BA"... for rows 0, 1, ...
std::string TileRowName(int row);
// "A1" for row 0, column 0.
std::string TileName(int row, int col);

// Everything drawn, in paper millimetres, held once so that each sheet takes its part.
struct TileDrawing {
    struct Path {
        Rgb colour;
        std::vector<PlanePoint> points;
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    };
    struct Text {
        Rgb colour;
        LabelBox box;
        std::string text;  // UTF-8
    };
    std::vector<Path> paths;
    std::vector<Text> texts;
    BoundsCanvas bounds;
    std::size_t labelsLeftOut = 0;  // labels of the shown layers with no room at the paper's text height
};

// Reads `source` once as the true-scale exports draw it (layers, colours, hidden layers left out,
// the labels through WalkTrueScale). Throws as WalkTrueScale.
TileDrawing RecordDrawing(const std::string& source, const DrawingView& view, TrueScaleLabels labels = {});

// Which sheets are printed, in reading order (row by row, left to right).
struct TilePlan {
    TileGrid grid;
    struct Sheet {
        int row = 0, col = 0;
    };
    std::vector<Sheet> sheets;
    std::vector<bool> printed;  // rows x cols, row by row
    bool Printed(int row, int col) const;
    // The overview and the printed sheets.
    int PageCount() const { return static_cast<int>(sheets.size()) + 1; }
};

// Checks the layout alone: TileProblem::none, paperTooSmall or overlapTooLarge.
TileProblem CheckSheetLayout(const SheetLayout& sheet);

// Lays the grid over the drawing, centred on it, and finds the sheets that carry something.
// `scale` is the n of the drawing's 1 : n, for the suggestion when there are too many pages.
// Throws TileError.
TilePlan PlanTiles(const TileDrawing& drawing, const SheetLayout& sheet, double scale = 1);

// What the pages say besides the drawing.
struct TileDocument {
    std::string dialName;   // the file's name without its folder
    double scale = 1;       // n of 1 : n
    std::string paperName;  // "A4 portrait", for the overview
    double lineWidthMm = 0.2;
};

// What the pages are drawn on. Page coordinates in millimetres, y up.
class TilePageCanvas {
public:
    enum class Align { left, centre, right };
    virtual ~TilePageCanvas() = default;
    virtual void BeginPage(double widthMm, double heightMm) = 0;
    virtual void EndPage() = 0;
    // Everything up to EndClip is cut off outside the rectangle.
    virtual void BeginClip(const TileGrid::Rect& r) = 0;
    virtual void EndClip() = 0;
    virtual void Stroke(const std::vector<PlanePoint>& points, Rgb colour, double widthMm) = 0;
    // One line of text `size` millimetres high, its baseline at y, anchored at x as `align` says.
    virtual void Text(PlanePoint at, double size, Align align, bool bold, std::string_view utf8, Rgb colour) = 0;
    // A label of the drawing, centred on its box, as the true-scale exports place it.
    virtual void Label(const LabelBox& box, std::string_view utf8, Rgb colour) = 0;
};

// Draws the overview and every printed sheet, in order.
void DrawTilePages(const TileDrawing& drawing, const TilePlan& plan, const TileDocument& doc,
                   TilePageCanvas& canvas);

// The width of a furniture text on the page: Courier's 0.6 of the size for every character, the
// arrows "←↑→↓" as the Symbol font sets them.
double TileTextWidth(std::string_view utf8, double size);

// Draws the overview page alone: the picture of the grid over the drawing.
void DrawTileOverview(const TileDrawing& drawing, const TilePlan& plan, const TileDocument& doc,
                      TilePageCanvas& canvas);

// "page 3 of 12".
std::string PageOfText(int k, int n);
// "1 : 20" for a scale n.
std::string TileScaleText(double scale);

}  // namespace umbrix

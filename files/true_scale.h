#pragma once
// Drawing a line file at true scale for print and cutting: one unit of the file is one paper
// millimetre divided by the drawing scale. The walker below turns the records into layers, paths,
// arcs and circles in paper millimetres (x right, y up); the SVG and PDF writers draw them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formules.h"
#include "files/export_view.h"
#include "files/label_file.h"
#include "files/line_file.h"

namespace umbrix {

struct TrueScaleLayer {
    std::string id;     // unique, usable as an XML id: "L_A", "L_A_2", "L_36", "gnomon", "foot"
    std::string label;  // what the dial maker sees: "L_A", "L_$", "0"
    LayerColourIndex colour = LayerColourIndex::black;
};

// What the walker draws on. Coordinates are paper millimetres.
class TrueScaleCanvas {
public:
    virtual ~TrueScaleCanvas() = default;
    virtual void BeginLayer(const TrueScaleLayer& layer) = 0;
    virtual void EndLayer() = 0;
    virtual void MoveTo(PlanePoint p) = 0;
    virtual void LineTo(PlanePoint p) = 0;
    virtual void EndPath() = 0;
    // A circle; by default a closed path of 180 chords.
    virtual void Circle(PlanePoint centre, double r);
    // An arc from angle a0 (radians, from the x axis) over `sweep` radians, positive anticlockwise;
    // by default a path of chords every 2 degrees.
    virtual void Arc(PlanePoint centre, double r, double a0, double sweep);
    // A label's text, upright, centred on the box, in the layer's colour; by default not drawn.
    virtual void Text(const LabelBox& /*box*/, std::string_view /*text*/) {}
};

// The smallest rectangle around everything drawn.
class BoundsCanvas : public TrueScaleCanvas {
public:
    void BeginLayer(const TrueScaleLayer&) override {}
    void EndLayer() override {}
    void MoveTo(PlanePoint p) override { Add(p); }
    void LineTo(PlanePoint p) override { Add(p); }
    void EndPath() override {}
    void Circle(PlanePoint c, double r) override;
    // The whole box, so a label at the edge of the drawing stays on the page.
    void Text(const LabelBox& box, std::string_view text) override;
    void Add(PlanePoint p);
    bool empty = true;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Paper coordinates beyond this many millimetres from the gnomon foot (a kilometre) cannot be
// printed or cut; a file that holds them is refused rather than drawn on a page of that size.
inline constexpr double kMaxPaperMillimetres = 1e6;

// The numbers on the lines of a true-scale drawing: the labels in the drawing's own millimetres
// and the text height on paper; a height of 0 takes LabelHeightOfDrawing of the drawing's gnomon
// at the view's scale.
struct TrueScaleLabels {
    const std::vector<Label>* labels = nullptr;
    double heightMm = 0;
    std::size_t* leftOut = nullptr;  // when set: the shown layers' labels the page has no room for
};

// Reads `source` record by record and draws it at the view's scale: the gnomon bar (and the
// second thread's bar) 85 and 84 millimetres above the foot, the foot cross for files that are not
// clipped yet, then every visible layer in its colour; hidden layers are left out, "$" and
// layers outside A..Z always show. The labels of a layer are drawn inside its first group, after
// its lines. Returns the number of records read.
// Throws IoError (unreadable), FormatError (ends inside an arc group, coordinates beyond a
// kilometre on paper).
std::uint64_t WalkTrueScale(const std::string& source, const DrawingView& view,
                            TrueScaleCanvas& canvas, TrueScaleLabels labels = {});

// A number for SVG and PDF: fixed point with at most 3 decimals, trailing zeros dropped.
std::string PaperNumber(double v);

struct PageOptions {
    double marginMm = 10;     // blank paper around the drawing
    double lineWidthMm = 0.2;
    double labelHeightMm = 0;  // the labels' text height on paper; 0: from the gnomon
};

// The page around a drawing: its bounds plus the margin, at least 1 millimetre wide and high.
struct PageBox {
    double x0 = 0, y0 = 0, width = 0, height = 0;  // paper millimetres, y up from the bottom
};
PageBox PageAround(const BoundsCanvas& b, double marginMm);

}  // namespace umbrix

#pragma once
// The DXF drawing: the whole line file for CAD programs, as one ENTITIES section of POLYLINE,
// ARC, CIRCLE and LINE entities, one DXF layer per line letter, the gnomon length as a short bar
// and a small cross at the gnomon foot. CR LF after every line.
#include <string>
#include <string_view>
#include <vector>

#include "files/label_file.h"
#include "files/line_file.h"

namespace umbrix {

// The width factor of the labels' text: the fonts of CAD programs advance up to one text
// height a character, so at 0.6 a label keeps within the width every output gives it.
inline constexpr double kDxfLabelWidthFactor = 0.6;

// A number right-aligned in 12 characters with 4 decimals: "     12.3456", "    -85.0000".
// A number too wide for 15 characters is written in exponent form so it keeps its value.
std::string DxfNumber(double v);

// The DXF layer of a layer record: "L_" and the character of Round(x) ("L_A", "L_$").
std::string DxfLayerName(double x);

// Writes DXF groups into a text buffer.
class DxfText {
public:
    explicit DxfText(std::string& out) : out_(out) {}
    void Line(std::string_view text);
    void Group(std::string_view code, std::string_view value);
    void Group(std::string_view code, double value);
    void DxfLine(std::string_view layer, double x1, double y1, double x2, double y2);
    void DxfVertex(std::string_view layer, double x, double y);
    // One TEXT entity on the label's layer, `height` drawing units high with the width factor
    // kDxfLabelWidthFactor, centred on its LabelTextBox (horizontal alignment centre, vertical
    // middle).
    void DxfLabel(const Label& label, double height);

private:
    std::string& out_;
};

// Streams the records of a line file into DXF entities. Feed every record, then Finish.
class DxfEntityWriter {
public:
    explicit DxfEntityWriter(std::string& out) : dxf_(out) {}
    void Feed(const LineRecord& r);
    // Throws FormatError when the file ended inside an arc or circle group.
    void Finish();

private:
    void EndPolyline();
    void WriteArcGroup();

    DxfText dxf_;
    std::string layer_ = "L";
    bool haveStart_ = false;  // a code-1 point waits to see whether a code-2 follows
    bool inPolyline_ = false;
    LineRecord start_{};
    int groupPending_ = 0;
    LineRecord group_[3]{};
};

// Writes the DXF drawing of `source` to `target`, atomically and streaming. `labels` (in the
// source's units) follow the lines as TEXT entities on their layers, LabelHeightOfDrawing high.
// A label that would touch an earlier one or the gnomon bar at that height is left out
// (LabelsClear); returns how many were.
// Throws IoError when the source cannot be read, FormatError when it ends inside an arc group or
// an arc's radius or angle is not a finite number; the old target is then left as it was.
std::size_t DxfExport(const std::string& source, const std::string& target,
               const std::vector<Label>& labels = {});

}  // namespace umbrix

#pragma once
// The numbers on the lines. A label file sits beside a drawing (NAME.rll beside NAME.rlt,
// NAME.cll beside NAME.clt) and holds one label per drawn line: its layer letter, its text
// ("15", "21/6", "+23.44°", a prayer's name), an anchor point on the line in the drawing's own
// millimetres (dial millimetres for a sundial file, paper millimetres for a clipped file) and
// the line's direction there.
//
// The file is plain UTF-8 text that a dial maker may read and edit: the header line
//   layer<TAB>text<TAB>x<TAB>y<TAB>direction
// then one label per line, x and y with round-trip precision, the direction in degrees
// counter-clockwise from the x axis, pointing from the line's body out past its labelled end.
// Lines end in LF; CR LF and a byte-order mark are accepted when read.
#include <string>
#include <string_view>
#include <vector>

#include "files/line_file.h"

namespace umbrix {

struct Label {
    char layer = 'A';       // 'A'..'Z'
    std::string text;       // UTF-8, no control characters, not empty
    double x = 0, y = 0;    // the anchor, on the line
    double direction = 0;   // degrees
    // The line of the label file it was read from (counted from 1), for messages; 0 when it was
    // made, not read. Not part of what a label is.
    std::size_t line = 0;
    bool operator==(const Label& o) const {
        return layer == o.layer && text == o.text && x == o.x && y == o.y && direction == o.direction;
    }
};

inline constexpr std::string_view kLabelHeader = "layer\ttext\tx\ty\tdirection";

// Anchors farther out than this (millimetres) belong to no drawing: the engine never writes a
// point beyond 25 gnomon lengths, and no dial is kilometres wide.
inline constexpr double kLabelCoordinateLimit = 1e7;

// The height of the labels' text in the drawing's millimetres, for a drawing whose gnomon (or
// thread height) is `gnomonLength` long: the engine keeps labels apart at this height, and the
// outputs draw them at it unless asked for another.
inline constexpr double kLabelHeightPerGnomon = 0.3;
inline double LabelHeightFor(double gnomonLength) { return kLabelHeightPerGnomon * gnomonLength; }

// The label file of a drawing: the last letter of the extension becomes "l", in the case of the
// letter it replaces ("garden.rlt" -> "garden.rll", "WALL.CLT" -> "WALL.CLL"). A name without a
// three-letter extension gets ".rll" appended.
std::string LabelPathFor(const std::string& drawingPath);

// Whether `path` holds the label file of an earlier drawing: a regular file that begins with the
// label header (after a UTF-8 byte order mark, if any). Never blocks: a FIFO, device, folder or
// symbolic link of that name is no label file, and neither is a file that cannot be read.
bool IsLabelFile(const std::string& path);

// What a drawing written without labels must take away with it: {labelPath} when an earlier
// drawing's label file lies there (IsLabelFile), which would otherwise be shown with the new
// drawing; else nothing. A file of the dial maker's own that happens to carry the name stays.
// Compute, dial and clip, in the window and in umbrix-cli, pass this to the set they commit.
std::vector<std::string> StaleLabelFile(const std::string& labelPath);

// The whole file as text: the header line and one line per label.
std::string FormatLabelFile(const std::vector<Label>& labels);

// Reads the text of a label file. Throws FormatError "PATH: line N: reason" at the first line
// that does not hold a label: a wrong header, a wrong number of fields, a layer that is not one
// letter A..Z, an empty text, a text with a control character or bytes that are not UTF-8, a
// coordinate or direction that is not a finite number or an anchor beyond
// kLabelCoordinateLimit. Empty lines are skipped.
std::vector<Label> ParseLabelFile(std::string_view content, const std::string& path);

// Throws IoError when the file cannot be read or is no regular file (InputFile), FormatError as
// ParseLabelFile.
std::vector<Label> ReadLabelFile(const std::string& path);

// Writes the file atomically (the old file stays as it was after any failure). Throws IoError,
// or FormatError for a label that ParseLabelFile would refuse (nothing is written then).
void WriteLabelFile(const std::string& path, const std::vector<Label>& labels);

// The distance from (px, py) to the segment from (ax, ay) to (bx, by); a segment of length 0 is
// its point.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by);

// Checks the labels against the drawing they are to be shown with: every label's anchor must
// lie within `tolerance` millimetres of a polyline of its own layer in `records`. A label file
// of another dial, or one whose layers the drawing does not hold, fails here with FormatError
// "LABELPATH: line N: the label "15" of layer A lies on no line of layer A in DRAWINGPATH"
// (N is the label's line in its file, the header being line 1; for labels not read from a file,
// its place in the list plus one).
void CheckLabelsBelong(const std::vector<Label>& labels, const std::vector<LineRecord>& records,
                       const std::string& labelPath, const std::string& drawingPath,
                       double tolerance = 0.5);
// The same rule without the error: for each label, whether it lies on a line of its layer.
std::vector<bool> LabelsOnLines(const std::vector<Label>& labels, const std::vector<LineRecord>& records,
                                double tolerance = 0.5);

// Where every output puts a label's text, so that the drawing window, the plot, the DXF, the SVG
// and the PDF agree: upright text `height` high, centred on (cx, cy) just beyond the anchor in
// the label's direction, so that it continues the line past its end without covering it.
// Units are those of the anchor.
struct LabelBox {
    double cx = 0, cy = 0;
    double width = 0, height = 0;
};
// The width the outputs reserve for a text: 0.6 height per character (UTF-8 code point).
double LabelTextWidth(std::string_view text, double height);
LabelBox LabelTextBox(const Label& label, double height);
// The same for a text `width` wide, as an output measures it.
LabelBox LabelTextBox(const Label& label, double height, double width);

}  // namespace umbrix

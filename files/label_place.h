#pragma once
// Where a label goes along its line: keeping the numbers of a drawing from covering each other,
// and finding the line a label was put on. The calculation places the labels of a new dial with
// these, and the clipped export places them again, in paper millimetres, after the clip.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formules.h"
#include "files/label_file.h"

namespace umbrix {

// Degrees counter-clockwise from +x of the direction from `from` to `to`.
double DirectionDegrees(PlanePoint from, PlanePoint to);

// How wide an output sets a label's text, in text heights. The placement asks it for every
// label, so each output keeps its own texts apart at their true widths.
class TextWidths {
public:
    virtual ~TextWidths() = default;
    virtual double Width(std::string_view text) const = 0;
};

// A fixed advance for every character (UTF-8 code point): Courier's 0.6 em, as the SVG and PDF
// set the labels, is the default.
class MonospaceWidths : public TextWidths {
public:
    explicit MonospaceWidths(double advance = 0.6) : advance_(advance) {}
    double Width(std::string_view text) const override;

private:
    double advance_;
};

// A piece of a line of the drawing (a polyline, or what shows of one), which the numbers of other
// lines would rather not stand on.
struct DrawnPiece {
    std::span<const PlanePoint> points;
    // The line it belongs to, as its place in the list PlaceLabels is given; kNoOwner for a line
    // that carries no number there.
    std::size_t owner = kNoOwner;
    static constexpr std::size_t kNoOwner = static_cast<std::size_t>(-1);
};

// What the placement keeps the texts clear of, and how far.
struct LabelRoom {
    double height = 0;                   // the text height, in the drawing's units
    const TextWidths* widths = nullptr;  // nullptr: MonospaceWidths()
    double clearance = 0.3;              // the gap kept between two texts, in text heights
    std::vector<LabelBox> keepClear;     // the gnomon bar, and whatever else no text may cover
    // The lines of the drawing: a text keeps `clearance` from those other than its own where it
    // can. The points are not copied; they must outlive the placement. Empty: texts are kept
    // clear of each other only.
    std::vector<DrawnPiece> drawn;
};

// A label and the line it names: `path` is the whole line (or the piece of it that shows),
// beginning at the end the label would rather stand at.
struct LabelLine {
    Label label;
    std::vector<PlanePoint> path;
};

struct PlacedLabels {
    std::vector<Label> labels;  // in the order of the lines; a shared label where its first line was
    std::size_t leftOut = 0;    // lines whose number found no place
};

// How far along its line, in text heights from either end, a number looks for a place clear of
// the other lines before it settles for one clear of the texts only: a number farther in would
// no longer read as its line's end.
inline constexpr double kLineClearReach = 4;

// The joint text of lines that lie on each other: their texts in order, each once, joined by
// a middle dot ("1/12 \u00B7 1/1").
std::string JointLabelText(const std::vector<std::string>& texts);

// One placement for all the labels of a drawing, whatever their layer. Each label stands at the
// first place along its line, walking from its end in steps of half a text height, where its
// box (LabelTextBox at the output's true width) keeps `clearance` from every box placed before
// it and from `keepClear`; failing that, the same from the line's other end; failing that, it is
// left out and counted, never set over another. Where `drawn` is given, a place within
// kLineClearReach text heights of either end whose box also keeps `clearance` from every line
// but its own (and those lying on it) comes first: the near end, then the far one; only where
// neither has such a place does the label take the first place clear of the texts. Lines of one layer that lie on each other (every
// point of each within a text height of the other: one curve at the size the numbers are set)
// share: the first half of their numbers at one end (one joint label, JointLabelText, when more
// than one), the rest at the other, each within its half of the curve; where only one end has
// room, one joint label of them all there. Labels with an empty path are left out.
PlacedLabels PlaceLabels(const std::vector<LabelLine>& lines, const LabelRoom& room);

// For labels already placed: which of them an output can show without any two texts touching,
// at `height` and the output's widths, in the order of the list (an earlier label keeps its
// place). The texts keep `clearance` text heights apart and clear of `keepClear`.
std::vector<bool> LabelsClear(const std::vector<Label>& labels, const LabelRoom& room);

// The gnomon bars every drawing carries above its lines: x of the first two code-0 records as
// bars centred on x = 0 at y = 85 and y = 84 (of the drawing's units); 0 for none.
std::vector<LabelBox> GnomonBarBoxes(double first, double second);

// For each label, the line of its own layer in the line file `source` that its anchor lies on
// (within `tolerance` millimetres; the nearest when several do), as a path from the anchor inward:
// the anchor itself, then the line's points in the direction opposite to the label's. Empty for a
// label that lies on no line. Lines are the file's polylines (codes 1 and 2); arc groups carry no
// labels. Throws IoError when the file cannot be read.
std::vector<std::vector<PlanePoint>> LabelPathsInward(const std::string& source,
                                                      const std::vector<Label>& labels,
                                                      double tolerance = 0.5);
// The same, but the whole line each time, from the end the label names (the end its direction
// points out of) to the other.
// `fileLines`, when given, receives for each label the number of its line among the file's
// polylines (counting every code-1 record from 0), or DrawnPiece::kNoOwner.
std::vector<std::vector<PlanePoint>> LabelLinesFromEnd(const std::string& source,
                                                       const std::vector<Label>& labels,
                                                       double tolerance = 0.5,
                                                       std::vector<std::size_t>* fileLines = nullptr);

}  // namespace umbrix

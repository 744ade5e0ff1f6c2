#pragma once
// The numbers on the lines: while the families run, a LabelMaker follows each line and, when it
// ends, gives it one label — its text ("15", "21/6", "+23.44°", "Asr", "Leo"), an anchor at the
// line's outer end (the end farthest from the gnomon foot, the origin of the plane) and the
// line's direction there, pointing outward. When the dial is done, all its labels are placed
// together (PlaceLabels): a label whose text would cover another, of any layer, or the gnomon
// bar, walks inward along its own line, then tries the line's other end, and is left out where
// neither has room.
#include <span>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "files/label_file.h"
#include "files/label_place.h"

namespace umbrix {

// A time in hours as a dial shows it: whole hours "6", "15"; otherwise hours and minutes, the
// minutes rounded ("12:30", "9:15"). A time that rounds to a whole hour is shown as one
// (0.9999999999999999 is "1"). Negative times keep their sign ("-0:30").
std::string HourText(double hours);

// A declination in degrees with its sign and two decimals, rounded half away from zero:
// "+23.44°", "-11.50°", "0.00°" (no sign for a value that rounds to zero).
std::string DeclinationText(double degrees);

// The text of a line's label, words in `language` (LanguageIndex 1..5; others give English):
// A..J the hour (HourText), K the date "D/M", L the declination (DeclinationText), M and N the
// altitude or azimuth in degrees ("30°", "-45°"), O, P, Q, S, T, W the line's number ("20"),
// R the prayer's name, U and V the sign of the zodiac the boundary begins (for a boundary that
// is not a whole number, its ecliptic longitude: "45°"). Other letters: the parameter.
std::string LabelText(const LineIdentity& line, int language);

// The length the labels' height is taken from: x of the sundial file's first code-0 record,
// which is the gnomon (or the mirror's distance), or the height of the x thread on bifilar dials.
double LabelGnomonLength(const DialParameters& dial);

// The gnomon bars the drawing of `dial` carries (GnomonBarBoxes of its code-0 records): the
// thread heights of a bifilar dial, else the gnomon.
std::vector<LabelBox> GnomonBarsOf(const DialParameters& dial);

// How closely a label keeps to its line: the numbering follows each line through fewer points
// than the engine writes, leaving out those that lie within this of the straight segment that
// replaces them, so an anchor between two points kept may lie this far from the line drawn. A
// sixty-fourth of the text height, and never more than kMostLabelLineTolerance.
inline constexpr double kMostLabelLineTolerance = 0.1;  // the width of a fine pen, in millimetres
double LabelLineTolerance(double labelHeight);

class LabelMaker : public LineObserver {
public:
    // `labelHeight`: the height of the text in the drawing's millimetres, at which labels are
    // kept apart (LabelHeightFor the gnomon length). A height that is not a positive number keeps
    // every label at its line's outer end.
    LabelMaker(double labelHeight, int language);

    // What no text may cover besides the other texts: the gnomon bars (GnomonBarBoxes).
    void KeepClearOf(std::vector<LabelBox> boxes);

    void BeginLine(const LineIdentity& line) override;
    // LabelLineTolerance of the text height: the engine hands over each line through the points
    // that keep the numbers that close to it.
    double LineTolerance() const override { return thinning_; }
    void EndLine(std::span<const PlanePoint> points, std::span<const std::size_t> starts) override;

    // The labels of the lines drawn so far, placed together, in the order the lines were drawn.
    const std::vector<Label>& labels() const;
    // How many lines' numbers found no place.
    std::size_t leftOut() const;

private:
    using Point = PlanePoint;

    // The outer end of the line `points` (its polylines beginning at starts_) and the points of
    // its polyline from there inward; `outerFirst` gets where that polyline begins.
    std::vector<Point> PathFromOuterEnd(std::span<const Point> points, std::size_t& outerFirst) const;

    int language_;
    LineIdentity line_;
    bool inLine_ = false;
    std::vector<std::size_t> starts_;  // where each polyline of the line in hand begins
    double thinning_ = 0;  // LabelLineTolerance of the text height
    std::vector<LabelLine> lines_;
    // The polylines of the lines beyond the one each label stands on: where they begin in
    // extraPoints_, how many points, and the line they belong to.
    struct Piece {
        std::size_t first, count, line;
    };
    std::vector<Point> extraPoints_;
    std::vector<Piece> extraPieces_;
    LabelRoom room_;
    mutable PlacedLabels placed_;
    mutable bool placedCurrent_ = true;
};

}  // namespace umbrix

#pragma once
// The numbers on the lines: while the families run, a LabelMaker follows each line and, when it
// ends, gives it one label — its text ("15", "21/6", "+23.44°", "Asr", "Leo"), an anchor at the
// line's outer end (the end farthest from the gnomon foot, the origin of the plane) and the
// line's direction there, pointing outward. A label whose text would cover an earlier label of
// the same layer slides inward along its own line to the first place where it stands free; when
// there is none it stays at the outer end.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "files/label_file.h"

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

class LabelMaker : public LineObserver {
public:
    // `labelHeight`: the height of the text in the drawing's millimetres, at which labels are
    // kept apart (LabelHeightFor the gnomon length). A height that is not a positive number keeps
    // every label at its line's outer end.
    LabelMaker(double labelHeight, int language);

    void BeginLine(const LineIdentity& line) override;
    void LinePoint(bool start, double x, double y) override;
    void EndLine() override;

    // The labels made so far, in the order the lines were drawn.
    const std::vector<Label>& labels() const { return labels_; }

private:
    struct Point {
        double x, y;
    };
    // The text boxes placed in one layer, found by the grid cells they cover.
    struct LayerBoxes {
        std::vector<LabelBox> boxes;
        std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells;
    };

    // The outer end of the line and the points of its polyline from there inward.
    const std::vector<Point>& PathFromOuterEnd();
    // Puts `label` at the first free place on `path`, walking inward from the outer end.
    void Place(Label& label, const std::vector<Point>& path, LayerBoxes& layer) const;
    bool Crowded(const LayerBoxes& layer, const LabelBox& box) const;
    void Keep(LayerBoxes& layer, const LabelBox& box) const;
    template <class Visit>
    void ForCells(const LabelBox& box, Visit&& visit) const;

    double height_;
    int language_;
    LineIdentity line_;
    bool inLine_ = false;
    std::vector<Point> points_;
    std::vector<std::size_t> starts_;  // where each polyline of the line begins in points_
    std::vector<Point> path_;          // PathFromOuterEnd's, kept for its room
    std::vector<Label> labels_;
    std::array<LayerBoxes, 26> layers_;
};

}  // namespace umbrix

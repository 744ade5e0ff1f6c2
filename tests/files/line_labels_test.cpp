// The numbers on the lines: their texts, where they sit on the lines the engine draws, and how
// they keep out of each other's way.
#include "files/line_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/formules.h"
#include "../engine/engine_fixture.h"
#include "settings/messages.h"

namespace umbrix {
namespace {

using testing::DialSpec;
using testing::DialOf;

struct Polyline {
    std::vector<LineRecord> points;
};

// Follows the lines as the label maker does, keeping each line's polylines for the checks.
class RecordingObserver : public LineObserver {
public:
    explicit RecordingObserver(LabelMaker& maker) : maker_(maker) {}
    void BeginLine(const LineIdentity& line) override {
        lines.emplace_back();
        maker_.BeginLine(line);
    }
    void EndLine(std::span<const PlanePoint> points, std::span<const std::size_t> starts) override {
        for (std::size_t i = 0, k = 0; i < points.size(); ++i) {
            const bool start = k < starts.size() && starts[k] == i;
            if (start) lines.back().emplace_back(), ++k;
            lines.back().back().points.push_back({start ? kStart : kNext, points[i].x, points[i].y});
        }
        maker_.EndLine(points, starts);
    }
    // The lines that have at least one point, each as its polylines.
    std::vector<std::vector<Polyline>> DrawnLines() const {
        std::vector<std::vector<Polyline>> out;
        for (const auto& l : lines)
            if (!l.empty()) out.push_back(l);
        return out;
    }
    std::vector<std::vector<Polyline>> lines;

private:
    LabelMaker& maker_;
};

double SegmentDistance(double px, double py, const LineRecord& a, const LineRecord& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// How far the anchor lies from the nearest segment of the line.
double DistanceToLine(const Label& l, const std::vector<Polyline>& line) {
    double best = INFINITY;
    for (const auto& p : line)
        for (std::size_t i = 0; i < p.points.size(); ++i)
            best = std::min(best, SegmentDistance(l.x, l.y, p.points[i],
                                                  p.points[i + 1 < p.points.size() ? i + 1 : i]));
    return best;
}

bool Overlap(const LabelBox& a, const LabelBox& b) {
    return std::fabs(a.cx - b.cx) < (a.width + b.width) / 2 &&
           std::fabs(a.cy - b.cy) < (a.height + b.height) / 2;
}

// One line of a family as the engine draws it: one polyline through `pts`.
void DrawLine(LabelMaker& maker, char letter, double param, const std::vector<std::pair<double, double>>& pts) {
    maker.BeginLine({letter, param});
    std::vector<PlanePoint> points;
    for (const auto& [x, y] : pts) points.push_back({x, y});
    const std::size_t start = 0;
    maker.EndLine(points, points.empty() ? std::span<const std::size_t>() : std::span(&start, 1));
}

// No two texts meet, whatever their layers.
void ExpectApart(const std::vector<Label>& labels, double height) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(LabelTextBox(labels[i], height), LabelTextBox(labels[j], height)))
                << labels[j].text << " and " << labels[i].text;
}

// "15" -> 15, "12:30" -> 12.5
double HoursOf(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return std::stod(text);
    return std::stod(text.substr(0, colon)) + std::stod(text.substr(colon + 1)) / 60;
}

TEST(LabelText, ShowsEachFamilyAsTheDialMakerReadsIt) {
    struct Case {
        LineIdentity line;
        int language;
        const char* want;
    } cases[] = {
        {{'A', 15}, kEnglish, "15"},
        {{'E', 12.5}, kEnglish, "12:30"},
        {{'B', 9.25}, kEnglish, "9:15"},
        {{'A', 6.1 + 0.2}, kEnglish, "6:18"},
        {{'A', 0.9999999999999999}, kEnglish, "1"},  // ten steps of 0.1
        {{'C', 11.9999}, kEnglish, "12"},            // rounds to the whole hour
        {{'I', 7.75}, kEnglish, "7:45"},
        {{'K', 0, 6, 21}, kEnglish, "21/6"},
        {{'K', 0, 12, 1}, kEnglish, "1/12"},
        {{'L', 0, 1, 1, 23.44 * rad}, kEnglish, "+23.44°"},
        {{'L', 0, 1, 1, -11.5 * rad}, kEnglish, "-11.50°"},
        {{'L', 0, 1, 1, 0}, kEnglish, "0.00°"},
        {{'L', 0, 1, 1, -0.001 * rad}, kEnglish, "0.00°"},
        {{'M', 30}, kEnglish, "30°"},
        {{'N', -45}, kEnglish, "-45°"},
        {{'N', 22.5}, kEnglish, "22.5°"},
        {{'O', 20}, kEnglish, "20"},
        {{'P', 0.1 + 0.2}, kEnglish, "0.3"},
        {{'W', 9}, kEnglish, "9"},
        {{'R', 0}, kEnglish, "Dhuhr"},
        {{'R', 1}, kEnglish, "Asr"},
        {{'R', 2}, kDutch, "Asr II"},
        {{'R', 0}, kDutch, "Dhoehr"},
        {{'U', 0}, kEnglish, "Aries"},
        {{'U', 4}, kGerman, "Löwe"},
        {{'V', 12}, kEnglish, "Aries"},  // 360 degrees: the year's first sign again
        {{'V', 8}, kFrench, "Sagittaire"},
        {{'U', 7}, kSpanish, "Escorpio"},
        {{'U', 1}, kDutch, "Stier"},
        {{'U', 1.5}, kEnglish, "45°"},  // no sign begins there
        {{'U', 3}, 0, "Cancer"},        // no language chosen yet: English
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelText(c.line, c.language), c.want) << c.line.letter << " " << c.line.param;
}

// The hour lines of a horizontal dial run from where the style meets the plane; the angle of
// the line for hour angle H there obeys tan(angle) = sin(latitude) * tan(H).
TEST(Labels, HourLinesOfAHorizontalDialCarryTheirHourOnTheirLine) {
    const double phi = 52, g = 10;
    Engine e(DialOf(DialSpec{.phi = phi, .gnomon = g}));
    MemorySink sink;
    e.SetSink(&sink);
    LabelMaker maker(LabelHeightFor(g), kEnglish);
    RecordingObserver rec(maker);
    e.SetLineObserver(&rec);
    e.CalcLetter("A", "3", "21", "0.5");
    const auto lines = rec.DrawnLines();
    const auto& labels = maker.labels();
    ASSERT_EQ(labels.size(), lines.size());
    ASSERT_GE(labels.size(), 25u);  // about 4 h to 20 h in half hours
    const double xp = e.dial().xstyleperf, yp = e.dial().ystyleperf;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        SCOPED_TRACE(l.text);
        EXPECT_EQ(l.layer, 'A');
        EXPECT_LT(DistanceToLine(l, lines[i]), 1e-9);
        // The line's angle at the style's foot, counted from the noon line (+y) toward the
        // afternoon.
        const double dx = l.x - xp, dy = l.y - yp;
        ASSERT_GT(std::hypot(dx, dy), g);
        const double angle = std::atan2(dx, dy);
        const double H = (HoursOf(l.text) - 12) * 15 * rad;
        const double want = std::atan2(std::sin(phi * rad) * std::sin(H), std::cos(H));
        EXPECT_NEAR(std::remainder(angle - want, 2 * Pi), 0, 1e-9);
        // The direction runs along the line, away from the style's foot.
        const double a = l.direction * rad;
        EXPECT_NEAR((std::cos(a) * dx + std::sin(a) * dy) / std::hypot(dx, dy), 1, 1e-9);
    }
    // The whole hours sit at their lines' outer ends, on the records written.
    for (std::size_t i = 0; i < labels.size(); i += 2) {
        const auto& end = lines[i][0].points;
        const LineRecord& far = std::hypot(end[0].x, end[0].y) > std::hypot(end[1].x, end[1].y) ? end[0] : end[1];
        EXPECT_EQ(labels[i].x, far.x) << labels[i].text;
        EXPECT_EQ(labels[i].y, far.y) << labels[i].text;
    }
    ExpectApart(labels, LabelHeightFor(g));
}

TEST(Labels, DateLinesCarryTheirDateOnTheirLine) {
    Engine e(DialOf(DialSpec{.phi = 52, .incl = 90, .decl = -20, .gnomon = 10}));
    MemorySink sink;
    e.SetSink(&sink);
    LabelMaker maker(LabelHeightFor(10), kEnglish);
    RecordingObserver rec(maker);
    e.SetLineObserver(&rec);
    const std::pair<int, int> dates[] = {{21, 6}, {21, 5}, {21, 4}, {21, 3}, {23, 9}, {21, 11}, {21, 12}};
    for (const auto& [day, month] : dates) e.RunDateLine(month, day);
    const auto lines = rec.DrawnLines();
    ASSERT_EQ(lines.size(), std::size(dates));
    ASSERT_EQ(maker.labels().size(), std::size(dates));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Label& l = maker.labels()[i];
        EXPECT_EQ(l.layer, 'K');
        EXPECT_EQ(l.text, std::to_string(dates[i].first) + "/" + std::to_string(dates[i].second));
        EXPECT_LT(DistanceToLine(l, lines[i]), 1e-9) << l.text;
    }
    // 21 March and 23 September draw almost the same line: the later label moves along it.
    ExpectApart(maker.labels(), LabelHeightFor(10));
}

// A line that leaves the plotting limit and comes back is written as several polylines, and
// is still one line with one label.
TEST(Labels, ALineInPiecesGetsOneLabel) {
    Engine e(DialOf(DialSpec{.phi = 52, .incl = 90, .decl = 60, .gnomon = 10}));
    MemorySink sink;
    e.SetSink(&sink);
    LabelMaker maker(LabelHeightFor(10), kEnglish);
    RecordingObserver rec(maker);
    e.SetLineObserver(&rec);
    e.CalcLetter("B", "6", "18", "1");
    const auto lines = rec.DrawnLines();
    ASSERT_EQ(maker.labels().size(), lines.size());
    bool inPieces = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        inPieces = inPieces || lines[i].size() > 1;
        EXPECT_LE(DistanceToLine(maker.labels()[i], lines[i]), LabelLineTolerance(LabelHeightFor(10)));
    }
    EXPECT_TRUE(inPieces) << "no analemma of this dial leaves the limit and comes back";
}

// Lines whose outer ends crowd together, of one layer or of two: a later label walks inward along
// its own line until it stands clear; a line with no room at either end loses its number, and the
// loss is counted. A date line zigzags over the lines' inner ends, so no place near either end is
// clear of the other lines and the texts alone decide, as they would on a face with no room.
TEST(Labels, CrowdedEndsMoveInwardAlongTheirLineWhateverTheLayer) {
    const double h = 3;
    LabelMaker maker(h, kEnglish);
    auto line = [&](char letter, double param, const std::vector<std::pair<double, double>>& pts) {
        DrawLine(maker, letter, param, pts);
    };
    line('A', 15, {{0, 0}, {100, 0}});
    line('A', 16, {{0, -40}, {60, 0.5}, {100, 1}});  // a bend: the label walks over it
    line('E', 15, {{0, 40}, {100, 1}});              // another layer: walks in as well
    line('A', 17, {{99, 1}, {100, 1}});              // too short to get clear at either end
    std::vector<std::pair<double, double>> zigzag;
    for (int y = -50; y <= 50; ++y) zigzag.push_back({y % 2 ? 15.0 : -5.0, static_cast<double>(y)});
    line('K', 0, zigzag);
    const auto& l = maker.labels();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[3].layer, 'K');
    EXPECT_EQ(maker.leftOut(), 1u);
    EXPECT_EQ(l[0].text, "15");
    EXPECT_EQ(l[0].x, 100);
    EXPECT_EQ(l[0].direction, 0);
    EXPECT_EQ(l[1].text, "16");
    EXPECT_LT(l[1].x, 100 - LabelTextBox(l[0], h).width);
    // on its own line, with that line's direction where it now stands
    const double slope = l[1].x <= 60 ? 40.5 / 60 : 0.5 / 40;
    EXPECT_NEAR(l[1].y, l[1].x <= 60 ? -40 + l[1].x * slope : 0.5 + (l[1].x - 60) * slope, 1e-9);
    EXPECT_NEAR(l[1].direction, std::atan(slope) / rad, 1e-9);
    EXPECT_EQ(l[2].layer, 'E');
    EXPECT_NEAR(l[2].y, 40 - 0.39 * l[2].x, 1e-9);
    EXPECT_LT(l[2].x, 100);
    ExpectApart(l, h);
}

// The lines the engine draws are the lines the numbers keep clear of: an hour line's number
// steps in off a date line drawn across its end, while a number whose line lies under another
// nearly all along keeps its end, as without the clearance.
TEST(Labels, ANumberStepsOffAnotherLineDrawnAcrossItsEnd) {
    const double h = 2;
    LabelMaker maker(h, kEnglish);
    auto line = [&](char letter, double param, const std::vector<std::pair<double, double>>& pts) {
        DrawLine(maker, letter, param, pts);
    };
    line('A', 15, {{0, 0}, {100, 0}});
    line('K', 0, {{102, -30}, {102, 30}});
    line('A', 16, {{0, 50}, {100, 50}});
    line('M', 10, {{-5, 50.5}, {105, 50.5}});
    const auto& l = maker.labels();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].text, "15");
    EXPECT_EQ(l[0].y, 0);
    EXPECT_LT(l[0].x, 100);
    EXPECT_GT(l[0].x, 100 - kLineClearReach * h);
    EXPECT_LT(LabelTextBox(l[0], h).cx + LabelTextBox(l[0], h).width / 2 + 0.3 * h, 102) << "the text meets the date line";
    EXPECT_EQ(l[2].text, "16");
    EXPECT_EQ(l[2].x, 100);
    EXPECT_EQ(l[2].y, 50);
}

TEST(Labels, TheOuterEndIsTheEndFarthestFromTheGnomonFoot) {
    LabelMaker maker(1, kEnglish);
    // Two pieces of one line: the far end is the first point of the second piece.
    const std::vector<PlanePoint> pieces{{10, 0}, {20, 0}, {-50, -40}, {-30, -30}};
    const std::vector<std::size_t> starts{0, 2};
    maker.BeginLine({'M', 30});
    maker.EndLine(pieces, starts);
    // A line of one point runs out from the foot.
    const std::vector<PlanePoint> one{{0, -7}};
    const std::vector<std::size_t> first{0};
    maker.BeginLine({'N', 0});
    maker.EndLine(one, first);
    maker.BeginLine({'N', 10});  // no point: no label
    maker.EndLine({}, {});
    ASSERT_EQ(maker.labels().size(), 2u);
    const Label& m = maker.labels()[0];
    EXPECT_EQ(m.text, "30°");
    EXPECT_EQ(m.x, -50);
    EXPECT_EQ(m.y, -40);
    EXPECT_NEAR(m.direction, std::atan2(-10, -20) / rad, 1e-12);
    EXPECT_NEAR(maker.labels()[1].direction, -90, 1e-12);
}

// The furniture and the marks on half analemmas are no lines of a family: they get no label.
TEST(Labels, FurnitureAndMarksGetNone) {
    Engine e(DialOf(DialSpec{}));
    MemorySink sink;
    e.SetSink(&sink);
    LabelMaker maker(3, kEnglish);
    e.SetLineObserver(&maker);
    e.WriteFurniture(true);
    Engine::MarkedFamily families[4] = {{true, "12", "12", "1"}, {}, {}, {}};
    e.DrawHalfAnalemmaMarks(BeadsChoice{}, families);
    EXPECT_GT(sink.records.size(), 10u);
    EXPECT_TRUE(maker.labels().empty());
}

}  // namespace
}  // namespace umbrix

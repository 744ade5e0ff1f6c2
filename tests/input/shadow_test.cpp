// The dial telling the time: the shadow at a moment lies on the dial's own lines, goes off at
// night and behind the plane, and summer time is the same sun an hour later on the clock.
#include "input/shadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/numeric.h"
#include "input/calculate.h"

namespace umbrix {
namespace {

struct DialRow {
    const char* name;
    int kind;  // 0..5: flat, bifilar, mirror, and the three submerged
    const char* phi;
    const char* incl;
    const char* decl;
    const char* inclMirror = "0";
    const char* declMirror = "0";
};

DataInput MakeDial(const DialRow& row, const std::string& plMer, const std::string& stMer = "0") {
    DataInput in;
    in.SetDialDefaults();
    in.SetLineDefaults();
    in.dialKind = row.kind;
    in.SetText("Edit_jaar", "2026");
    in.SetText("Edit_phi", row.phi);
    in.SetText("Edit_incl", row.incl);
    in.SetText("Edit_decl", row.decl);
    in.SetText("Edit_gnomon", "100");
    in.SetText("Edit_xdraad", "80");
    in.SetText("Edit_ydraad", "100");
    in.SetText("Edit_rotatie", "10");
    in.SetText("Edit_incl_mirror", row.inclMirror);
    in.SetText("Edit_decl_mirror", row.declMirror);
    in.SetText("Edit_brekingsindex", "1.33");
    in.SetText("Edit_st_mer", stMer);
    in.SetText("Edit_pl_mer", plMer);
    return in;
}

// Every polyline of the lines the engine draws for one letter.
class Polylines : public LineObserver {
public:
    void BeginLine(const LineIdentity&) override {}
    void EndLine(std::span<const PlanePoint> points, std::span<const std::size_t> starts) override {
        for (std::size_t k = 0; k < starts.size(); ++k)
            lines.emplace_back(points.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                               k + 1 < starts.size() ? points.begin() + static_cast<std::ptrdiff_t>(starts[k + 1])
                                                     : points.end());
    }
    // The distance from a point to the nearest segment.
    double DistanceTo(double x, double y) const {
        double best = std::numeric_limits<double>::infinity();
        for (const auto& l : lines)
            for (std::size_t i = 0; i + 1 < l.size(); ++i) {
                const double ax = l[i].x, ay = l[i].y, bx = l[i + 1].x, by = l[i + 1].y;
                const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
                double u = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
                u = std::clamp(u, 0.0, 1.0);
                best = std::min(best, std::hypot(ax + u * dx - x, ay + u * dy - y));
            }
        return best;
    }
    std::vector<std::vector<PlanePoint>> lines;
};

// The lines of one hour of local apparent time (A) or one date (K), as the calculation draws them.
Polylines DrawnLine(const DataInput& in, char letter, double hour, int month, int day) {
    PointSpacing fine;
    SetFineSpacing(fine);
    Engine e(ReadDial(in), fine);
    MemorySink sink;
    Polylines lines;
    e.SetSink(&sink);
    e.SetLineObserver(&lines);
    const std::string h = FormatReal(hour);
    if (letter == 'A')
        e.CalcLetter("A", h, h, "1");
    else
        e.RunDateLine(month, day);
    return lines;
}

const DialRow kDials[] = {
    {"horizontal", 0, "52", "0", "0"},
    {"vertical declining 20 west", 0, "48.85", "90", "20"},
    {"reclining, declining 15 east", 0, "40", "60", "-15"},
    {"bifilar", 1, "45", "0", "0"},
    {"mirror below a south wall", 2, "50", "90", "0", "0", "0"},
    {"submerged flat", 3, "52", "0", "0"},
    {"submerged bifilar", 4, "45", "0", "0"},
    {"submerged mirror", 5, "50", "90", "0", "0", "0"},
};

// At noon by the clock of Greenwich, on a meridian chosen so that the sun stands exactly on an
// hour of local apparent time, the declination is the one of the day's date line and the hour
// angle the one of the hour line: the point must lie on both lines the dial draws.
TEST(ShadowTest, ThePointLiesOnTheHourLineAndTheDateLineOfTheMoment) {
    const struct {
        int month, day;
    } dates[] = {{6, 21}, {5, 3}, {3, 20}, {12, 21}};
    for (const DialRow& dial : kDials) {
        int checked = 0;
        for (const auto& date : dates)
            for (const double hour : {9.0, 10.0, 14.0, 16.0}) {
                SunYearCoefficients sun;
                PrepareSunYear(sun, 2026);
                const double t = DayOfYear(2026, date.month, date.day, 12, 0);
                const double plMer = EquationOfTime(sun, t) / rad - (hour - 12) * 15;
                const DataInput in = MakeDial(dial, FormatReal(plMer));
                ShadowCaster caster(in);
                const DialShadow s = caster.At({2026, date.month, date.day, 12, false});
                if (!s.lit() || std::fabs(s.x) > 2000 || std::fabs(s.y) > 2000) continue;
                SCOPED_TRACE(std::string(dial.name) + " " + std::to_string(date.month) + "-" +
                             std::to_string(date.day) + " " + FormatReal(hour) + " h");
                EXPECT_LT(DrawnLine(in, 'A', hour, 0, 0).DistanceTo(s.x, s.y), 0.01);
                EXPECT_LT(DrawnLine(in, 'K', 0, date.month, date.day).DistanceTo(s.x, s.y), 0.01);
                ++checked;
            }
        EXPECT_GE(checked, 6) << dial.name << ": too few moments in the sun to tell";
    }
}

// A pin gnomon's shadow runs from its foot to the tip; the style's from where it meets the plane,
// along the hour line of the moment (the style points to the pole).
TEST(ShadowTest, TheGnomonAndStyleShadowsEndAtTheTip) {
    SunYearCoefficients sun;
    PrepareSunYear(sun, 2026);
    const double plMer = EquationOfTime(sun, DayOfYear(2026, 5, 3, 12, 0)) / rad + 30;  // 10 h
    const DataInput in = MakeDial(kDials[1], FormatReal(plMer));
    ShadowCaster caster(in);
    const DialShadow s = caster.At({2026, 5, 3, 12, false});
    ASSERT_TRUE(s.lit());
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].x1, 0);
    EXPECT_EQ(s.lines[0].y1, 0);
    EXPECT_EQ(s.lines[0].x2, s.x);
    EXPECT_EQ(s.lines[1].x1, caster.dial().xstyleperf);
    EXPECT_EQ(s.lines[1].y1, caster.dial().ystyleperf);
    EXPECT_EQ(s.lines[1].y2, s.y);
    // the style's shadow lies along the 10 o'clock line: its middle is on that line too
    const Polylines ten = DrawnLine(in, 'A', 10, 0, 0);
    EXPECT_LT(ten.DistanceTo((s.lines[1].x1 + s.x) / 2, (s.lines[1].y1 + s.y) / 2), 0.01);
}

// The two thread shadows of a bifilar dial cross at the point it shows, along the threads.
TEST(ShadowTest, TheThreadShadowsCrossAtThePoint) {
    ShadowCaster caster(MakeDial(kDials[3], "0"));
    const DialShadow s = caster.At({2026, 5, 3, 10.5, false});
    ASSERT_TRUE(s.lit());
    ASSERT_EQ(s.lines.size(), 2u);
    for (const ShadowSegment& l : s.lines) {
        EXPECT_NEAR((l.x1 + l.x2) / 2, s.x, 1e-9);
        EXPECT_NEAR((l.y1 + l.y2) / 2, s.y, 1e-9);
    }
    // at 10 degrees to the axes of the drawing, square to each other
    EXPECT_NEAR(std::atan2(s.lines[0].y2 - s.lines[0].y1, s.lines[0].x2 - s.lines[0].x1) / rad, 10, 1e-9);
    EXPECT_NEAR((s.lines[0].x2 - s.lines[0].x1) * (s.lines[1].x2 - s.lines[1].x1) +
                    (s.lines[0].y2 - s.lines[0].y1) * (s.lines[1].y2 - s.lines[1].y1),
                0, 1e-9);
}

TEST(ShadowTest, NotLitAtNightBehindThePlaneAndBehindTheMirror) {
    const struct {
        DialRow dial;
        int month, day;
        double clock;
        NotLitReason reason;
    } rows[] = {
        // midnight in June at 52 N
        {kDials[0], 6, 21, 0, NotLitReason::BelowHorizon},
        {kDials[3], 12, 21, 23.5, NotLitReason::BelowHorizon},
        // a south wall: on a June morning the sun rises in the north-east, behind it
        {{"south wall", 0, "52", "90", "0"}, 6, 21, 5.5, NotLitReason::BehindPlane},
        // a north wall at noon
        {{"north wall", 0, "52", "90", "180"}, 6, 21, 12, NotLitReason::BehindPlane},
        // a mirror facing north at noon: lit from behind
        {{"mirror facing north", 2, "50", "90", "180", "60", "180"}, 3, 20, 12, NotLitReason::BehindMirror},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dial.name);
        ShadowCaster caster(MakeDial(r.dial, "0"));
        const DialShadow s = caster.At({2026, r.month, r.day, r.clock, false});
        EXPECT_EQ(s.reason, r.reason);
        EXPECT_FALSE(s.lit());
        EXPECT_TRUE(s.lines.empty());
        EXPECT_FALSE(NotLitText(s.reason, kEnglish).empty());
    }
    // the same north wall is lit on a June evening, the sun in the north-west
    ShadowCaster north(MakeDial({"north wall", 0, "52", "90", "180"}, "0"));
    EXPECT_TRUE(north.At({2026, 6, 21, 19, false}).lit());
}

TEST(ShadowTest, SummerTimeIsTheSameSunOneHourLaterOnTheClock) {
    ShadowCaster caster(MakeDial(kDials[1], "-2.35", "-15"));
    const DialShadow summer = caster.At({2026, 7, 1, 15.25, true});
    const DialShadow standard = caster.At({2026, 7, 1, 14.25, false});
    const DialShadow clockSame = caster.At({2026, 7, 1, 15.25, false});
    ASSERT_TRUE(summer.lit());
    EXPECT_EQ(summer.x, standard.x);
    EXPECT_EQ(summer.y, standard.y);
    EXPECT_EQ(summer.sun.azimuth, standard.sun.azimuth);
    // an hour apart the sun has moved about 15 degrees of hour angle: far apart on the dial
    EXPECT_GT(std::hypot(clockSame.x - summer.x, clockSame.y - summer.y), 20);
}

TEST(ShadowTest, RefusesAMomentThatDoesNotExist) {
    ShadowCaster caster(MakeDial(kDials[0], "0"));
    const struct {
        ShadowMoment m;
        WallProblem problem;
    } rows[] = {
        {{2026, 2, 29, 12, false}, WallProblem::NoSuchDate},
        {{2026, 13, 1, 12, false}, WallProblem::NoSuchDate},
        {{1899, 12, 31, 12, false}, WallProblem::NoSuchDate},  // before the sun's tables
        {{2201, 1, 1, 12, false}, WallProblem::NoSuchDate},
        {{2026, 5, 3, -0.5, false}, WallProblem::BadTime},
        {{2026, 5, 3, 24.01, false}, WallProblem::BadTime},
        {{2026, 5, 3, std::nan(""), false}, WallProblem::BadTime},
    };
    for (const auto& r : rows) {
        try {
            caster.At(r.m);
            ADD_FAILURE() << r.m.year << "-" << r.m.month << "-" << r.m.day << " " << r.m.clockHours;
        } catch (const WallMeasureError& e) {
            EXPECT_EQ(e.problem, r.problem);
        }
    }
    EXPECT_TRUE(caster.At({2028, 2, 29, 24, false}).reason == NotLitReason::BelowHorizon);
}

// The computer's clock on the dial's clock: back to universal time by the zone's offset, on to
// the dial's standard meridian, an hour on in summer time, the date following across midnight.
TEST(ShadowTest, TheComputersClockIsReadOnTheDialsStandardMeridian) {
    const struct {
        const char* what;
        ComputerClock now;  // year, month, day, seconds of the day, offset, summer
        double stMer;
        ShadowMoment dial;  // year, month, day, clock hours, summer
    } rows[] = {
        {"Paris in summer, dial at 15 E", {2026, 7, 1, 14 * 3600 + 20 * 60 + 30, 7200, true}, -15,
         {2026, 7, 1, 14 + 20 / 60.0 + 30 / 3600.0, true}},
        {"Paris in winter", {2026, 12, 1, 9 * 3600 + 5 * 60, 3600, false}, -15, {2026, 12, 1, 9 + 5 / 60.0, false}},
        {"New York evening, dial at 15 E: next day", {2026, 1, 10, 20.5 * 3600, -5 * 3600, false}, -15,
         {2026, 1, 11, 2.5, false}},
        {"Tokyo early morning, dial at Greenwich: day before, month before", {2026, 3, 1, 3 * 3600, 9 * 3600, false},
         0, {2026, 2, 28, 18, false}},
        {"Tokyo, leap day", {2028, 3, 1, 5 * 3600, 9 * 3600, false}, 0, {2028, 2, 29, 20, false}},
        {"London summer, dial at 75 W", {2026, 6, 30, 23.5 * 3600, 3600, true}, 75, {2026, 6, 30, 18.5, true}},
        {"summer hour across midnight, dial at 30 E", {2026, 6, 30, 23 * 3600 + 40 * 60, 7200, true}, -30,
         {2026, 7, 1, 40 / 60.0, true}},
        {"year end in universal time, dial at 15 E", {2026, 12, 31, 23.5 * 3600, 0, false}, -15,
         {2027, 1, 1, 0.5, false}},
        {"half-hour meridian", {2026, 5, 3, 12 * 3600, 0, false}, -7.5, {2026, 5, 3, 12.5, false}},
    };
    for (const auto& r : rows) {
        const ShadowMoment m = DialMomentOf(r.now, r.stMer);
        EXPECT_EQ(m.year, r.dial.year) << r.what;
        EXPECT_EQ(m.month, r.dial.month) << r.what;
        EXPECT_EQ(m.day, r.dial.day) << r.what;
        EXPECT_NEAR(m.clockHours, r.dial.clockHours, 1e-9) << r.what;
        EXPECT_EQ(m.summerTime, r.dial.summerTime) << r.what;
    }
    // The moment taken is the computer's own: a dial at 15 E sees the same sun as a dial at
    // Greenwich reading universal time.
    ShadowCaster east(MakeDial(kDials[1], "-2.35", "-15"));
    ShadowCaster greenwich(MakeDial(kDials[1], "-2.35", "0"));
    const ComputerClock newYork{2026, 6, 20, 23.75 * 3600, -4 * 3600, true};
    const DialShadow a = east.At(DialMomentOf(newYork, east.standardMeridian()));
    const DialShadow b = greenwich.At({2026, 6, 21, 3.75, false});
    EXPECT_NEAR(a.sun.azimuth, b.sun.azimuth, 1e-9);
    EXPECT_NEAR(a.sun.altitude, b.sun.altitude, 1e-9);
}

// On a clipped file the shadow is where the clip put the dial's lines: divided by its scale,
// moved by its foot, cut to its window.
TEST(ShadowTest, OnAClippedFileTheShadowIsScaledMovedAndCutToTheWindow) {
    DialShadow dial;
    dial.x = 40;
    dial.y = 20;
    dial.lines = {{0, 0, 40, 20}};
    const struct {
        const char* what;
        ClipView view;  // scale, foot x, foot y, window width, height
        double x, y;
        bool shown;
        std::vector<ShadowSegment> lines;
    } rows[] = {
        {"inside", {2, 10, -5, 100, 60}, 30, 5, true, {{10, -5, 30, 5}}},
        {"moved left", {1, -20, 0, 100, 60}, 20, 20, true, {{-20, 0, 20, 20}}},
        {"cut at the right edge", {1, 20, -10, 100, 60}, 60, 10, false, {{20, -10, 50, 5}}},
        {"all outside", {1, 200, 0, 100, 60}, 240, 20, false, {}},
    };
    for (const auto& r : rows) {
        const DialShadow s = ShadowOnClippedFile(dial, r.view);
        EXPECT_DOUBLE_EQ(s.x, r.x) << r.what;
        EXPECT_DOUBLE_EQ(s.y, r.y) << r.what;
        EXPECT_EQ(s.pointShown, r.shown) << r.what;
        ASSERT_EQ(s.lines.size(), r.lines.size()) << r.what;
        for (std::size_t i = 0; i < s.lines.size(); ++i) {
            EXPECT_NEAR(s.lines[i].x1, r.lines[i].x1, 1e-12) << r.what;
            EXPECT_NEAR(s.lines[i].y1, r.lines[i].y1, 1e-12) << r.what;
            EXPECT_NEAR(s.lines[i].x2, r.lines[i].x2, 1e-12) << r.what;
            EXPECT_NEAR(s.lines[i].y2, r.lines[i].y2, 1e-12) << r.what;
        }
    }
    DialShadow night;
    night.reason = NotLitReason::BelowHorizon;
    EXPECT_FALSE(ShadowOnClippedFile(night, {2, 10, -5, 100, 60}).lit());
}

// A day's track: one shadow per step from midnight to midnight, the same as asked one by one.
TEST(ShadowTest, TheDayTrackStepsThroughTheDay) {
    ShadowCaster caster(MakeDial(kDials[1], "-2.35", "-15"));
    const std::vector<DialShadow> track = caster.Day({2026, 6, 21, 0, true}, 5);
    ASSERT_EQ(track.size(), 289u);
    const DialShadow at1030 = caster.At({2026, 6, 21, 10.5, true});
    EXPECT_EQ(track[126].x, at1030.x);
    EXPECT_EQ(track[126].y, at1030.y);
    EXPECT_FALSE(track.front().lit());
    EXPECT_FALSE(track.back().lit());
    EXPECT_THROW(caster.Day({2026, 6, 21, 0, false}, 0), WallMeasureError);
}

}  // namespace
}  // namespace umbrix

/*
 * Draws whole line families and checks the records that reach a memory sink, where a record is a
 * code with an x and a y. A drawing opens with one code 9 record for the letter, so a count of 1
 * means that nothing was drawn and a count of 3 means a straight line of two ends. Most tests draw
 * each letter on a fresh engine and compare counts, or match the points of two drawings that must
 * coincide. The others plant working state through a probe and call one preparation step, or ask
 * the engine for its furniture or marks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace umbrix {
namespace {

using testing::DialOf;
using testing::DialSpec;

struct Result {
    std::vector<LineRecord> records;
    std::uint64_t lines = 0;
};

// State is planted before CalcLetter, which reads it. NAN for the declination and 0 for the month
// mean "leave the engine's own value"; day is ignored without a month.
Result RunLetter(const DialSpec& dial, const char* letter, const char* b, const char* e, const char* s,
                 double lineDeclDeg = NAN, int month = 0, int day = 0) {
    Engine eng(DialOf(dial));
    MemorySink sink;
    eng.SetSink(&sink);
    EngineProbe p(eng);
    // Zero cannot stand for "not given" here, because a declination of 0 is the equinox line that
    // a test below draws.
    if (!std::isnan(lineDeclDeg)) p.state().SunDecl = lineDeclDeg * rad;
    if (month) {
        p.state().Month = month;
        p.state().Day = day;
    }
    eng.CalcLetter(letter, b, e, s);
    return {sink.records, eng.lines_run()};
}

// Dropping the code 9 record lets lines of different letters be compared, since its x holds the
// letter itself.
std::vector<LineRecord> PointsOf(const std::vector<LineRecord>& r) {
    std::vector<LineRecord> p;
    for (const auto& x : r)
        if (x.code == 1 || x.code == 2) p.push_back(x);
    return p;
}

void ExpectSameLine(const std::vector<LineRecord>& a, const std::vector<LineRecord>& b, double tol,
                    const char* what) {
    // The sizes must agree before the loop indexes both lists, and two empty lines would otherwise
    // count as equal. A failing ASSERT leaves this helper only; the calling test goes on.
    const auto pa = PointsOf(a), pb = PointsOf(b);
    ASSERT_EQ(pa.size(), pb.size()) << what;
    ASSERT_FALSE(pa.empty()) << what;
    for (size_t i = 0; i < pa.size(); ++i) {
        EXPECT_NEAR(pa[i].x, pb[i].x, tol) << what << " point " << i;
        EXPECT_NEAR(pa[i].y, pb[i].y, tol) << what << " point " << i;
    }
}

TEST(DateLines, HourSpanOfTheDay) {
    struct Case { const char* name; double phi, declDeg, begin, end; };
    // The span is widened outward to steps of 0.2 hour. At 52 degrees the solstice sun rises near
    // 3.75 and sets near 20.25, which gives 3.6 and 20.4. At 70 degrees it does not set, and the
    // whole day is taken with a margin of 0.00001 hour at both ends.
    const Case cases[] = {
        {"summer solstice at 52", 52, 23.44, 3.6, 20.4},
        {"polar day", 70, 23.44, -0.00001, 24.00001},
    };
    for (const auto& c : cases) {
        Engine e(DialOf({.phi = c.phi}));
        EngineProbe p(e);
        p.state().LineLetter = 'L';
        p.state().SunDecl = c.declDeg * rad;
        p.PrepareDateLineRange(true);
        EXPECT_NEAR(p.state().HourBegin, c.begin, 1e-12) << c.name;
        EXPECT_NEAR(p.state().HourEnd, c.end, 1e-12) << c.name;
        EXPECT_EQ(p.state().HourStep, 0.2) << c.name;
    }
}

TEST(DateLines, PolarNightEquatorAndDates) {
    // At 70 degrees the noon sun of this date stands at 90 - 70 - 23.44 = -3.44 degrees, below the
    // horizon all day.
    EXPECT_EQ(RunLetter({.phi = 70}, "L", "0", "0", "1", -23.44).records.size(), 1u);
    // the equinox line is straight on a dry dial and traced hour by hour under water
    EXPECT_EQ(RunLetter({}, "L", "0", "0", "1", 0).records.size(), 3u);
    EXPECT_GT(RunLetter({.kind = '4'}, "L", "0", "0", "1", 0).records.size(), 10u);
    // the date line of 21 June passes the meridian where the noon sun of the solstice points:
    // 10 tan(52 - 23.44) from the foot
    const auto k = PointsOf(RunLetter({}, "K", "0", "0", "1", NAN, 6, 21).records);
    EXPECT_GT(k.size(), 40u);
    // If no point falls on the meridian this stays 0 and fails the check below, which expects
    // about 5.44.
    double noonY = 0;
    for (const auto& p : k)
        if (std::fabs(p.x) < 1e-9) noonY = p.y;
    EXPECT_NEAR(noonY, 10 * std::tan((52 - 23.44) * rad), 0.01);
}

TEST(AltitudeLines, FullCircleAndHorizon) {
    Engine e(DialOf({.phi = -30}));
    EngineProbe p(e);
    p.state().LineLetter = 'M';
    p.state().LineParam = 60;  // the equator crosses the northern meridian at altitude 60 here
    p.PrepareAltitudeRange();
    EXPECT_EQ(p.state().AzimuthBegin, -180);
    EXPECT_EQ(p.state().AzimuthEnd, 180);
    // the horizon circle on a horizontal dial: the sun grazes the plane, no light spot
    EXPECT_EQ(RunLetter({}, "M", "0", "0", "1").records.size(), 1u);
    EXPECT_GT(RunLetter({}, "M", "30", "30", "1").records.size(), 10u);
}

// The vertical plane through the sun at one azimuth cuts the dial plane in a straight line, so two
// ends are enough for each azimuth. The loop also covers azimuth 0, so the indexing of the south
// line after it rests on a count already checked.
TEST(AzimuthLines, AlwaysStraight) {
    for (const char* az : {"-60", "0", "45"}) {
        const auto r = RunLetter({.incl = 90}, "N", az, az, "1").records;
        ASSERT_EQ(r.size(), 3u) << az;
        EXPECT_EQ(r[1].code, 1);
        EXPECT_EQ(r[2].code, 2);
    }
    // due south on a south wall: the vertical through the foot
    const auto south = RunLetter({.incl = 90}, "N", "0", "0", "1").records;
    EXPECT_NEAR(south[1].x, 0, 1e-9);
    EXPECT_NEAR(south[2].x, 0, 1e-9);
}

TEST(UnequalHours, WrapAroundAndNoon) {
    const DialSpec wall{.kind = '4', .incl = 90, .decl = -90};  // east wall under water: traced
    ExpectSameLine(RunLetter(wall, "O", "0", "0", "1").records, RunLetter(wall, "O", "24", "24", "1").records,
                   1e-9, "Babylonian 0 and 24");
    // Italian hour 0 is sunset, so the wall has to face west to catch it, as the east wall catches
    // sunrise for the Babylonian hour.
    const DialSpec westWall{.kind = '4', .incl = 90, .decl = 90};
    ExpectSameLine(RunLetter(westWall, "P", "0", "0", "1").records,
                   RunLetter(westWall, "P", "24", "24", "1").records, 1e-9, "Italian 0 and 24");
    // antique hour 6 is noon: the meridian of a horizontal dial
    const auto q6 = PointsOf(RunLetter({}, "Q", "6", "6", "1").records);
    // Without this an empty line would pass the loop below unchecked.
    ASSERT_FALSE(q6.empty());
    for (const auto& p : q6) EXPECT_NEAR(p.x, 0, 1e-12);
    // straight on a dry dial
    EXPECT_EQ(RunLetter({.incl = 90}, "O", "8", "8", "1").records.size(), 3u);
}

// On the equator the sun is up from 6 to 18 on every date, so an antique hour is as long as a
// local one and antique 3 falls at 6 + 3 = 9.
TEST(UnequalHours, AntiqueHoursOnTheEquatorAreLocalHours) {
    const DialSpec equator{.phi = 0};
    ExpectSameLine(RunLetter(equator, "Q", "3", "3", "1").records, RunLetter(equator, "A", "9", "9", "1").records,
                   1e-9, "antique 3 = local 9");
    Engine e(DialOf(equator));
    EngineProbe p(e);
    p.state().LineLetter = 'Q';
    p.state().LineParam = 3;
    // The range step must hand back the letter and parameter as it found them, even here where the
    // line coincides with one of another letter.
    p.PrepareAntiqueRange();
    EXPECT_EQ(p.state().LineLetter, 'Q');
    EXPECT_EQ(p.state().LineParam, 3);
}

// Read as begin, end and step, these fields would ask for 9 lines (5, 5.5 up to 9). The letter R
// has to ignore them and run its own three.
TEST(PrayerLines, ThreeAfternoonLinesWhateverTheFields) {
    const auto r = RunLetter({}, "R", "5", "9", "0.5");
    EXPECT_EQ(r.lines, 3u);
    const auto pts = PointsOf(r.records);
    ASSERT_GT(pts.size(), 100u);
    for (const auto& p : pts) EXPECT_GE(p.x, 0) << "the sun stands in the west in the afternoon";
}

// Hour 0 is checked on an east wall and hour 12 on a west wall, because each faces the sun at that
// moment. Both are under water, so the lines are traced and compared point by point rather than by
// two ends.
TEST(PlanetaryHours, HourZeroIsSunriseAndTwelveSunset) {
    const DialSpec east{.kind = '4', .incl = 90, .decl = -90};
    ExpectSameLine(RunLetter(east, "T", "0", "0", "1").records, RunLetter(east, "O", "0", "0", "1").records,
                   1e-6, "planetary 0 = sunrise");
    const DialSpec west{.kind = '4', .incl = 90, .decl = 90};
    ExpectSameLine(RunLetter(west, "T", "12", "12", "1").records, RunLetter(west, "P", "0", "0", "1").records,
                   1e-6, "planetary 12 = sunset");
}

// House 9 lies on the meridian, so both of its ends have x = 0. At the equator the line of house
// 10 has to coincide with that of local hour 10.
TEST(Houses, MeridianAndEquator) {
    const auto w9 = PointsOf(RunLetter({}, "W", "9", "9", "1").records);
    ASSERT_EQ(w9.size(), 2u);
    for (const auto& p : w9) EXPECT_NEAR(p.x, 0, 1e-12);
    const DialSpec equator{.phi = 0};
    ExpectSameLine(RunLetter(equator, "W", "10", "10", "1").records,
                   RunLetter(equator, "A", "10", "10", "1").records, 1e-9, "house 10 = local hour 10");
}

TEST(Ascendants, SignZeroAndTwelveAndSubmergedSpan) {
    // Signs run round a circle of twelve, so 12 must draw the same line as 0.
    const DialSpec wall{.kind = '4', .incl = 90, .decl = -60};
    ExpectSameLine(RunLetter(wall, "U", "0", "0", "1").records, RunLetter(wall, "U", "12", "12", "1").records,
                   1e-3, "ascendant 0 and 12");
    const auto u = PointsOf(RunLetter({.kind = '4'}, "U", "2", "2", "1").records);
    EXPECT_GT(u.size(), 2u);
    // From day 355 to 538 in steps of 3 there are 183 / 3 + 1 = 62 days, which makes 62 the
    // ceiling; fewer points are accepted.
    EXPECT_LE(u.size(), 62u) << "days 355 to 538 every 3 days";
    // straight on a dry dial: the two end points of each visible line
    int straight = 0;
    for (const char* p : {"0", "2", "4", "6", "8", "10"}) {
        const auto r = RunLetter({}, "V", p, p, "1").records;
        // Either the opening record alone or a complete line: a single end point without its
        // partner would give 2.
        EXPECT_TRUE(r.size() == 1 || r.size() == 3) << "sign " << p << ": " << r.size();
        straight += r.size() == 3;
    }
    // Guards against a run in which every sign comes out empty, which the check inside the loop
    // would accept.
    EXPECT_GE(straight, 3);
}

TEST(Furniture, GnomonSubstyleAndThreads) {
    struct Case { const char* name; DialSpec dial; std::vector<LineRecord> want; };
    // In the first case the substyle starts at the perforation, -10 / tan 52 = -7.81. With a
    // gnomon of 1 at latitude 1 it would lie 57.3 away, beyond the sheet's 50, so the line runs
    // from -50 to 50 instead. The threads give both heights first and then a line each. The 90 in
    // the code 9 records is the character code of Z.
    const Case cases[] = {
        {"substyle through the perforation", {},
         {{0, 10, 0}, {9, 90, 0}, {1, 0, -7.812856265067153}, {2, 0, 50}}},
        {"perforation too far: centred substyle", {.phi = 1, .gnomon = 1},
         {{0, 1, 0}, {9, 90, 0}, {1, 0, -50}, {2, 0, 50}}},
        {"threads", {.kind = '2', .xdraad = 15, .ydraad = 12.5},
         {{0, 15, 0}, {0, 12.5, 0}, {9, 90, 0}, {1, 50, 0}, {2, -50, 0}, {9, 90, 0}, {1, 0, -50}, {2, 0, 50}}},
        {"mirror: only its distance", {.kind = '3'}, {{0, 10, 0}}},
    };
    for (const auto& c : cases) {
        Engine e(DialOf(c.dial));
        MemorySink sink;
        e.SetSink(&sink);
        e.WriteFurniture(true);
        ASSERT_EQ(sink.records.size(), c.want.size()) << c.name;
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(sink.records[i].code, c.want[i].code) << c.name << " " << i;
            EXPECT_NEAR(sink.records[i].x, c.want[i].x, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(sink.records[i].y, c.want[i].y, 1e-9) << c.name << " " << i;
        }
    }
}

TEST(Marks, DaysOfTheBeadSteps) {
    // on the D noon line at 52 degrees: the 1st (star, 12 records) and 15th (cross, 4 records)
    // of July to December
    Engine e;
    MemorySink sink;
    e.SetSink(&sink);
    Engine::MarkedFamily fam[4];
    // Slot 1 of the four is the D family, as the first record confirms; the other slots stay off.
    fam[1] = {true, "12", "12", "1"};
    e.DrawHalfAnalemmaMarks({1, 14, false}, fam);
    EXPECT_EQ(sink.records.size(), 1u + 6 * (12 + 4));
    EXPECT_EQ(sink.records[0], (LineRecord{9, 'D', 0}));

    // every step of the beads window on a fully lit half year (days 172 to 356): a star on the
    // 1st of July to December, a cross on each other chosen day; June 20 (day 172 in 2000) and
    // 21 fall inside, December 25 and 26 outside
    struct Case { int step; size_t records; };
    // Step 30 leaves the stars alone: 1 + 6 * 12 = 73. Step 10 adds 13 crosses, two in each month
    // from July and one in June: 73 + 13 * 4 = 125. Step 5 has 31 crosses: 73 + 31 * 4 = 197.
    for (const Case c : {Case{30, 73}, {15, 97}, {14, 97}, {10, 125}, {9, 125}, {5, 197}, {4, 197}}) {
        Engine m;
        MemorySink s2;
        m.SetSink(&s2);
        Engine::MarkedFamily f[4];
        f[1] = {true, "12", "12", "1"};
        m.DrawHalfAnalemmaMarks({1, c.step, true}, f);
        EXPECT_EQ(s2.records.size(), c.records) << "step " << c.step;
    }
}

TEST(Marks, LayerZHoldsTheMarksOfCAndG) {
    Engine e;
    MemorySink sink;
    e.SetSink(&sink);
    Engine::MarkedFamily fam[4];
    fam[0] = {true, "12", "12", "1"};
    fam[2] = {true, "12", "12", "1"};
    // Two families are switched on, yet they must share a single opening record instead of writing
    // one each.
    e.DrawHalfAnalemmaMarks({2, 30, true}, fam);
    int layers = 0;
    for (const auto& r : sink.records) layers += r.code == 9;
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(sink.records[0], (LineRecord{9, 'Z', 0}));
    // the arms of a mark are the factor long on either side
    EXPECT_NEAR(sink.records[2].x - sink.records[1].x, 4, 1e-12);
}

}  // namespace
}  // namespace umbrix

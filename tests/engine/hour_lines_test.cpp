/*
 * Draws hour lines and checks how many points they have, where they run and that a file gives them
 * back unchanged. Straight lines on dry dials are two ends, while analemmas and lines under water
 * are traced day by day at a coarse or fine spacing. Each drawing uses an engine of its own, with
 * its records collected in memory. Two tests go below that level and call a single step through a
 * probe to see the state it leaves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "engine_fixture.h"
#include "files/line_file.h"

namespace umbrix {
namespace {

using testing::DialOf;
using testing::DialSpec;

std::vector<LineRecord> RunDial(const DialSpec& dial, const char* letter, const char* b, const char* e,
                            const char* s, bool fine = false) {
    PointSpacing spacing;
    // The spacing has to be settled before the engine is built, because it is handed over in the
    // constructor.
    if (fine) SetFineSpacing(spacing);
    Engine eng(DialOf(dial), spacing);
    MemorySink sink;
    eng.SetSink(&sink);
    eng.CalcLetter(letter, b, e, s);
    return sink.records;
}

// Counts the start and continuation records only, so the code 9 record that opens a letter does
// not add to the total.
size_t Points(const std::vector<LineRecord>& r) {
    size_t n = 0;
    for (const auto& x : r) n += (x.code == 1 || x.code == 2);
    return n;
}

TEST(HourLines, AnalemmaPointCounts) {
    struct Case { const char* letter; bool fine; size_t points; };
    // noon on a horizontal dial at 52 degrees: every day of the year is inside
    const Case cases[] = {{"B", false, 123}, {"B", true, 367}, {"C", false, 62},
                          {"F", false, 123}, {"D", false, 62}, {"H", true, 184}};
    for (const auto& c : cases) {
        const auto recs = RunDial({}, c.letter, "12", "12", "1", c.fine);
        EXPECT_EQ(Points(recs), c.points) << c.letter << (c.fine ? " fine" : " coarse");
        // The opening record carries the letter as its character code, 66 for B.
        EXPECT_EQ(recs[0], (LineRecord{9, double(c.letter[0]), 0}));
        EXPECT_EQ(recs[1].code, 1);
    }
    // day 367 is day 1 again: the full analemma closes on its first point
    const auto b = RunDial({}, "B", "12", "12", "1");
    EXPECT_EQ(b[1].x, b.back().x);
    EXPECT_EQ(b[1].y, b.back().y);
}

TEST(HourLines, StraightLinesAreTwoRecordsOnDryKinds) {
    // Through a dry dial an hour plane cuts the surface in a straight line, so the same two ends
    // must suffice whatever the letter, the tilt or the kind.
    const DialSpec dials[] = {{.kind = '1'}, {.kind = '1', .incl = 90, .decl = 20},
                              {.kind = '2', .xdraad = 10, .ydraad = 15},
                              {.kind = '3', .incl = 180}};
    for (const auto& d : dials)
        for (const char* letter : {"A", "E", "I", "J"}) {
            const auto recs = RunDial(d, letter, "11", "11", "1");
            ASSERT_EQ(recs.size(), 3u) << d.kind << letter;
            EXPECT_EQ(recs[1].code, 1);
            EXPECT_EQ(recs[2].code, 2);
        }
}

TEST(HourLines, LocalNoonLineIsTheMeridian) {
    const auto recs = RunDial({}, "A", "12", "12", "1");
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[1].x, 0);
    EXPECT_EQ(recs[2].x, 0);
    // on a flat dial the line runs through the style's perforation, y = -7.81 for 52 degrees
    EXPECT_LT(std::min(recs[1].y, recs[2].y), -7.81);
    EXPECT_GT(std::max(recs[1].y, recs[2].y), 12.8);
}

TEST(HourLines, HourWithoutSunOnThePlaneWritesNothing) {
    // a south wall at 52 degrees never sees the sun at 3 in the morning
    EXPECT_EQ(RunDial({.incl = 90}, "A", "3", "3", "1").size(), 1u);
    Engine e(DialOf({.incl = 90}));
    EngineProbe p(e);
    p.state().LineLetter = 'A';
    EXPECT_FALSE(p.HourLineLit(3));
    EXPECT_TRUE(p.HourLineLit(9));
    // HourLineLit changes the state besides answering: it leaves its day range behind, and a later
    // step depends on finding it.
    EXPECT_EQ(p.state().DayStep, 5) << "the day range left behind for the antique hours";
}

TEST(HourLines, SubmergedKindsTraceTheHalfYear) {
    const DialSpec flatUnderWater{.kind = '4'};
    // Refraction bends the line, so it is traced over the half year at the same spacing as an
    // analemma half: 62 points coarse, 184 fine.
    EXPECT_EQ(Points(RunDial(flatUnderWater, "A", "12", "12", "1")), 62u);
    EXPECT_EQ(Points(RunDial(flatUnderWater, "A", "12", "12", "1", true)), 184u);
    EXPECT_EQ(Points(RunDial(flatUnderWater, "I", "6", "6", "1")) > 2, true);
}

TEST(HourLines, StandardTimeShiftsByTheLongitude) {
    // a place 7.5 degrees east of its standard meridian reads noon half an hour early
    const auto local = RunDial({}, "A", "11.5", "11.5", "1");
    const auto standard = RunDial({.st_mer = 0, .pl_mer = 7.5}, "E", "12", "12", "1");
    ASSERT_EQ(local.size(), standard.size());
    // Starts at 1 because record 0 holds the letter, which differs between A and E. The shift
    // itself is 7.5 / 15 = 0.5 hour.
    for (size_t i = 1; i < local.size(); ++i) {
        EXPECT_NEAR(local[i].x, standard[i].x, 1e-9);
        EXPECT_NEAR(local[i].y, standard[i].y, 1e-9);
    }
}

TEST(HourLines, SiderealRightAscensionIsClampedAtTheSolstice) {
    Engine e;
    EngineProbe p(e);
    p.state().LineLetter = 'I';
    p.state().LineParam = 6;
    // At the solstice the right ascension is exactly Pi / 2, so sidereal hour 6 gives 90 - 90
    // degrees. J covers the other half of the year and uses Pi minus that value, which is the same
    // angle on this day.
    p.SiderealHourAngle(172);
    EXPECT_EQ(p.state().HourAngle, 6 * 15 * rad - Pi / 2);
    p.state().LineLetter = 'J';
    p.SiderealHourAngle(172);
    EXPECT_EQ(p.state().HourAngle, 6 * 15 * rad - (Pi - Pi / 2));
}

TEST(HourLines, FlatDialWithFamiliesAAndBThroughAFile) {
    // The process number in the name keeps runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("umbrix-hl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "sun.rlt").string();
    Engine e;
    LineFileWriter file(path);
    e.SetSink(&file);
    e.WriteLineRecord(0, e.dial().gnomon, 0);
    e.CalcLetter("A", "6", "18", "1");
    e.CalcLetter("B", "8", "16", "2");
    // The file must be closed before it is read back, so that its last records are on disk.
    file.Close();

    Engine m;
    MemorySink sink;
    m.SetSink(&sink);
    m.WriteLineRecord(0, m.dial().gnomon, 0);
    m.CalcLetter("A", "6", "18", "1");
    m.CalcLetter("B", "8", "16", "2");

    const auto back = ReadLineFile(path);
    // Each record takes 24 bytes and nothing else is stored, so the size alone gives the count.
    EXPECT_EQ(std::filesystem::file_size(path), 24 * back.size());
    ASSERT_EQ(back.size(), sink.records.size());
    for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], sink.records[i]) << "record " << i;
    EXPECT_EQ(back[0], (LineRecord{0, 10, 0}));
    EXPECT_EQ(back[1], (LineRecord{9, 65, 0}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace umbrix

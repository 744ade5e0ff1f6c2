/*
 * Checks the text coordinate list built from line records, first as lines in memory and then as a
 * file on disk. Body cuts off the fixed head, so the tests that use it compare just what the
 * records add. The file tests export records from a temporary folder, and the streamed output must
 * equal BuildCoordinateList line by line.
 */
#include "files/coordinate_list.h"

#include <gtest/gtest.h>

#include "engine/errors.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The lines after the twelve head lines.
Lines Body(const std::vector<LineRecord>& recs, double factor) {
    Lines all = BuildCoordinateList(recs, factor);
    EXPECT_GE(all.size(), 12u);
    return Lines(all.begin() + 12, all.end());
}

TEST(CoordinateListTest, HeadLines) {
    const Lines head = BuildCoordinateList({}, 1);
    ASSERT_EQ(head.size(), 12u);
    EXPECT_NE(head[0].find("Umbrix"), std::string::npos);
    EXPECT_EQ(head[2], "All coordinates are related to the");
    EXPECT_EQ(head[7], "2 : succesive points of a line");
    EXPECT_EQ(head[10], std::string(46, '_'));
    EXPECT_EQ(head[11], "");
}

TEST(CoordinateListTest, ClippedFileWithFactorTwo) {
    // The factor scales gnomon and points alike: 7.5 becomes 15.00 and -1 becomes -2.00. The same
    // {9, 36, 0} record gives the cross title first and the unknown title after the points, so its
    // place matters as well as its code.
    EXPECT_EQ(Body({{0, 7.5, 1.0}, {9, 36, 0}, {1, -1, 0}, {2, 1, 0}, {9, 36, 0}}, 2),
              (Lines{"Length of gnomon =        15.00", "", "", "Cross at the footpoint of the gnomon",
                     "1         -2.00          0.00", "2          2.00          0.00", "",
                     "Type of lines unknown"}));
}

TEST(CoordinateListTest, GnomonEntriesAndFamilyTitles) {
    EXPECT_EQ(Body({{0, 0, 1}, {0, -3, 4}, {8, 0, 0}, {9, 65, 0}, {9, 72.9, 0}, {9, 88, 0},
                    {9, 90, 0}, {9, 50, 0}, {9, 87, 0}},
                   1),
              (Lines{"Length of gnomon is not known", "", "0         -3.00          4.00", "", "",
                     "Local suntime", "", "Standard time + EoT curve, period 21/6 - 21/12", "",
                     "Unknown", "", "Unknown", "", "kop lijnsoort", "", "Astrological houses"}));
}

TEST(CoordinateListTest, WideNumbersTakeTheRoomTheyNeed) {
    EXPECT_EQ(FixedField(123456789012.345, 14), "123456789012.35");
    EXPECT_EQ(FixedField(-0.004, 14), "         -0.00");
    // Numbers are padded to 14 characters but never cut, and no separator stands between them, so
    // 1e12 with its 16 characters runs straight into the code 2.
    EXPECT_EQ(Body({{2, 1e12, -1e12}}, 1), (Lines{"21000000000000.00-1000000000000.00"}));
}

class CoordinateListFileTest : public TempDirTest {};

TEST_F(CoordinateListFileTest, StreamedFileEqualsTheList) {
    std::vector<LineRecord> recs = {{0, 7.5, 1}, {9, 65, 0}};
    for (int k = 0; k < 10000; ++k) recs.push_back({k ? kNext : kStart, k * 0.01, -k * 0.02});
    const std::string src = Write("in.clt", recs);
    CoordinateListExport(src, P("out.txt"), 2.5);
    std::string want;
    for (const auto& l : BuildCoordinateList(recs, 2.5)) want += l + "\n";
    EXPECT_EQ(ReadText(P("out.txt")), want);
}

TEST_F(CoordinateListFileTest, FactorBelowTheMinimumIsRefused) {
    const std::string src = Write("in.clt", {{0, 7.5, 1}});
    // 0.005 throws and 0.01 passes, so the smallest accepted factor lies above 0.005 and no higher
    // than 0.01. A refusal leaves no output file.
    EXPECT_THROW(CoordinateListExport(src, P("out.txt"), 0.005), FormatError);
    EXPECT_FALSE(fs::exists(P("out.txt")));
    EXPECT_NO_THROW(CoordinateListExport(src, P("out.txt"), 0.01));
}

}  // namespace
}  // namespace umbrix

/*
 * Checks the records of the yearly graph: the equation of time on layer 88, the declination on
 * layer 89 and the month axis on layer 90. A MemorySink collects what WriteEotDeclGraph emits,
 * Curve cuts one layer's curve out of it, and chosen days are compared with values computed from
 * the same sun coefficients. The x axis runs 0.4 mm a day from -72.4, and the overload that writes
 * a file is checked by its size.
 */
#include "graphs/eot_decl_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/formules.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

// The records of one layer's curve: the run of 366 points after the layer record's axis and ticks.
std::vector<LineRecord> Curve(const std::vector<LineRecord>& recs, double layer) {
    auto it = std::find_if(recs.begin(), recs.end(),
                           [&](const LineRecord& r) { return r.code == kLayer && r.x == layer; });
    EXPECT_NE(it, recs.end());
    std::vector<LineRecord> out;
    for (++it; it != recs.end() && it->code != kLayer; ++it) out.push_back(*it);
    // Axis and ticks come first in a layer, so its last 366 records are the curve. The layer must
    // hold at least that many.
    return std::vector<LineRecord>(out.end() - 366, out.end());
}

TEST(EotDeclGraphTest, RecordsForAnyYear) {
    // Common and leap years are mixed: the number of records must not depend on the length of the
    // year.
    for (int year : {1900, 2024, 2026, 2200}) {
        MemorySink sink;
        WriteEotDeclGraph(sink, year);
        ASSERT_EQ(sink.records.size(), 803u) << year;
        EXPECT_EQ(sink.records[0], (LineRecord{0, 0, 1.0}));
        EXPECT_EQ(sink.records[1], (LineRecord{8, 0, 0}));
        EXPECT_EQ(sink.records[2], (LineRecord{9, 90, 0}));
    }
}

TEST(EotDeclGraphTest, CurvesRunFromDayOneToDay366) {
    MemorySink sink;
    WriteEotDeclGraph(sink, 2026);
    SunYearCoefficients sun;
    PrepareSunYear(sun, 2026);
    for (double layer : {88.0, 89.0}) {
        const auto c = Curve(sink.records, layer);
        EXPECT_EQ(c.front().code, kStart);
        EXPECT_NEAR(c.front().x, -72.4, 1e-12);
        EXPECT_NEAR(c.back().x, 73.6, 1e-12);
        for (std::size_t i = 1; i < c.size(); ++i) ASSERT_EQ(c[i].code, kNext);
    }
    const auto eot = Curve(sink.records, 88);
    // Index 99 is day 100. The scale is 4 mm to a minute, so 16.4 minutes reach 65.6 mm.
    EXPECT_DOUBLE_EQ(eot[99].y, 4 * EquationOfTime(sun, 100) * 229.1831180523293);
    // The largest equation of time, about +16.4 minutes in early November, lies just above the
    // end of its axis at 64 mm.
    const auto top = std::max_element(eot.begin(), eot.end(),
                                      [](const LineRecord& a, const LineRecord& b) { return a.y < b.y; });
    EXPECT_NEAR(top->y, 65.6, 0.4);
    // Turns x back into a day: x 50 gives 122.4 / 0.4 = 306 steps, which is day 307. Rounding
    // absorbs the floating point error.
    const int day = static_cast<int>(std::lround((top->x + 72.4) / 0.4)) + 1;
    EXPECT_GE(day, 300);
    EXPECT_LE(day, 312);
    const auto decl = Curve(sink.records, 89);
    // Declination is drawn at 2 mm to a degree, and day 172 is June 21 in a common year.
    EXPECT_DOUBLE_EQ(decl[171].y, 2 * SunDeclination(sun, 172) / rad);
    EXPECT_NEAR(decl[171].y, 2 * 23.44, 0.05) << "the June solstice";
}

TEST(EotDeclGraphTest, MonthMarksAndAxes) {
    MemorySink sink;
    WriteEotDeclGraph(sink, 2026);
    const auto& r = sink.records;
    EXPECT_EQ(r[3], (LineRecord{1, -72.4, 0}));
    EXPECT_NEAR(r[4].x, 73.6, 1e-12);
    EXPECT_NEAR(r[5].x, 0.4 * 31 - 72.4, 1e-12);  // February 1
    EXPECT_EQ(r[5].y, 2.0);
    EXPECT_EQ(r[6].y, -2.4);
    EXPECT_EQ(r[29], (LineRecord{9, 88, 0}));
    EXPECT_EQ(r[30], (LineRecord{1, -72.4, -64}));
    // The first tick lies at -60 mm, which is -15 minutes, and points 2 mm to the left of the
    // axis.
    EXPECT_EQ(r[32], (LineRecord{1, -72.4, -60}));
    EXPECT_EQ(r[33], (LineRecord{2, -74.4, -60}));
}

class EotDeclFileTest : public testing::TempDirTest {};

TEST_F(EotDeclFileTest, WritesALineFile) {
    WriteEotDeclGraph(P(kEotDeclGraphFileName), 2022);
    // The file is bare records of 24 bytes, without a header.
    EXPECT_EQ(std::filesystem::file_size(P("eot_decl.clt")), 803u * 24u);
}

}  // namespace
}  // namespace umbrix

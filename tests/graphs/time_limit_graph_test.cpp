#include "graphs/time_limit_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

struct Segment {
    PlanePoint P, Q;
};

// The graph cut into its sections: every layer record starts a new one.
struct Sections {
    std::vector<double> layers;
    std::vector<std::vector<Segment>> segments;
};

Sections Graph(const TimeLimitPlane& plane) {
    MemorySink sink;
    WriteTimeLimitGraph(sink, plane);
    const auto& r = sink.records;
    EXPECT_EQ(r.at(0), (LineRecord{0, 0, 1.0}));
    EXPECT_EQ(r.at(1), (LineRecord{8, 0, 0}));
    Sections s;
    for (std::size_t i = 2; i < r.size(); ++i) {
        if (r[i].code == kLayer) {
            s.layers.push_back(r[i].x);
            s.segments.emplace_back();
            continue;
        }
        // Every line of this graph is a separate two-record segment.
        EXPECT_EQ(r[i].code, kStart) << "record " << i;
        EXPECT_EQ(r.at(i + 1).code, kNext) << "record " << i + 1;
        s.segments.back().push_back({{r[i].x, r[i].y}, {r[i + 1].x, r[i + 1].y}});
        ++i;
    }
    return s;
}

bool SameSegments(const std::vector<Segment>& a, const std::vector<Segment>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].P.x - b[i].P.x) > 1e-9 || a[i].P.y != b[i].P.y ||
            std::fabs(a[i].Q.x - b[i].Q.x) > 1e-9 || a[i].Q.y != b[i].Q.y)
            return false;
    return true;
}

TEST(TimeLimitTableTest, RowsAndPlaneConstants) {
    const TimeLimitTable t = MakeTimeLimitTable({51.5, 0, 0});
    EXPECT_EQ(t.rows[0].delta, -23.5);
    EXPECT_EQ(t.rows[1].delta, -23);
    EXPECT_EQ(t.rows[24].delta, 0);
    EXPECT_EQ(t.rows[48].delta, 23.5);
    EXPECT_EQ(t.tn, 0);
    EXPECT_NEAR(t.v, 51.5 * rad, 1e-12) << "a horizontal plane is the horizon of the place";
    EXPECT_NEAR(t.rows[24].set, Pi / 2, 1e-12) << "equinox: six hours either side of noon";
    EXPECT_EQ(t.rows[24].rise, -t.rows[24].set);

    // A vertical wall facing south at 51.5: its normal points at noon, the polar axis stands
    // 38.5 degrees above it.
    const TimeLimitTable south = MakeTimeLimitTable({51.5, 90, 0});
    EXPECT_EQ(south.tn, 0);
    EXPECT_NEAR(std::fabs(south.v), 38.5 * rad, 1e-9);
    // Facing north: the normal points at midnight and the lit span wraps round it.
    const TimeLimitTable north = MakeTimeLimitTable({51.5, 90, 180});
    EXPECT_EQ(north.tn, Pi);
    EXPECT_GT(north.rows[45].begin, north.rows[45].end);
}

TEST(TimeLimitGraphTest, HorizontalPlaneRepeatsThePlace) {
    const Sections g = Graph({51.5, 0, 0});
    ASSERT_EQ(g.layers, (std::vector<double>{36, 88, 36, 89, 36}));
    EXPECT_EQ(g.segments[0].size(), 6u + 2u * 25u + 11u + 12u + 1u) << "the grid";
    EXPECT_EQ(g.segments[1].size(), 2u * 48u);
    EXPECT_TRUE(SameSegments(g.segments[1], g.segments[3])) << "blue curves on the red ones";
    EXPECT_TRUE(SameSegments(g.segments[2], g.segments[4])) << "shade repeats the night";
    // Night strokes at whole millimetres: declination 21 -> Trunc(33.96) = 33.
    EXPECT_EQ(g.segments[2][0].P.x, -80);
    EXPECT_EQ(g.segments[2][0].P.y, 33);
    EXPECT_EQ(g.segments[2].back().P.y, -33);
}

TEST(TimeLimitGraphTest, PolesAndPolarCircles) {
    // At the pole there are no red curves and the horizontal plane has no blue ones: only the
    // grid, the night hatching and the shade hatching.
    const Sections pole = Graph({90, 0, 0});
    EXPECT_EQ(pole.layers, (std::vector<double>{36, 36, 36}));

    // Beyond the polar circle the rise and set curves leave out their vertical runs along the
    // frame (polar day) and on the noon line (polar night), except for the last segment.
    const Sections north = Graph({70, 0, 0});
    ASSERT_EQ(north.layers.at(1), 88);
    const auto& red = north.segments[1];
    EXPECT_LT(red.size(), 2u * 48u);
    for (std::size_t i = 0; i < red.size(); ++i) {
        if (red[i].Q.y == -38) continue;
        EXPECT_NE(red[i].P.x, red[i].Q.x) << "vertical run kept at segment " << i;
    }

    // Lit all day in high summer: no shade stroke in those rows; never lit in deep winter: a
    // full-width stroke.
    const auto& shade = north.segments.back();
    std::map<double, int> perRow;
    for (const auto& s : shade) ++perRow[s.P.y];
    EXPECT_EQ(perRow.count(33), 0u) << "declination 21: the sun never sets at 70";
    ASSERT_EQ(perRow.count(-33), 1u);
    EXPECT_EQ(perRow[-33], 1);
    for (const auto& s : shade)
        if (s.P.y == -33) {
            EXPECT_EQ(s.P.x, -80);
            EXPECT_EQ(s.Q.x, 80);
        }
}

TEST(TimeLimitGraphTest, ShadeWrappingRoundMidnightIsOneStroke) {
    // A north wall is lit in the early morning and late evening: the shade lies round noon.
    const Sections g = Graph({51.5, 90, 180});
    const auto& shade = g.segments.back();
    ASSERT_EQ(shade.size(), 15u);
    for (const auto& s : shade) {
        EXPECT_LT(s.P.x, 0);
        EXPECT_GT(s.Q.x, 0);
        EXPECT_NEAR(s.P.x, -s.Q.x, 1e-9);
    }
    // The blue curves never cross the noon line.
    for (const auto& s : g.segments.at(3)) EXPECT_EQ(Sgn(s.P.x), Sgn(s.Q.x));
}

class TimeLimitFileTest : public testing::TempDirTest {};

TEST_F(TimeLimitFileTest, WritesALineFile) {
    WriteTimeLimitGraph(P(kTimeLimitGraphFileName), {51.5, 0, 0});
    const auto recs = ReadLineFile(P("time_lim.clt"));
    MemorySink sink;
    WriteTimeLimitGraph(sink, {51.5, 0, 0});
    EXPECT_EQ(recs, sink.records);
}

}  // namespace
}  // namespace umbrix

// Following a line through fewer points: nothing left out strays farther than the tolerance from
// what replaces it, and the ends of every polyline stay where they were written.
#include "engine/line_thinner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace umbrix {
namespace {

double SegmentDistance(PlanePoint p, PlanePoint a, PlanePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double DistanceToPolyline(PlanePoint p, const std::vector<PlanePoint>& line) {
    if (line.size() == 1) return std::hypot(p.x - line[0].x, p.y - line[0].y);
    double best = INFINITY;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) best = std::min(best, SegmentDistance(p, line[i], line[i + 1]));
    return best;
}

struct Shape {
    std::string name;
    std::vector<PlanePoint> points;
};

// Curves as the engine writes them, densely, and lines with corners and turns.
std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    Shape arc{"arc of radius 10, 2000 points", {}};
    for (int i = 0; i <= 2000; ++i) arc.points.push_back({10 * std::cos(i * 0.001), 10 * std::sin(i * 0.001)});
    shapes.push_back(arc);
    Shape zigzag{"zigzag of amplitude 0.3 every 0.5", {}};
    for (int i = 0; i <= 400; ++i) zigzag.points.push_back({i * 0.05, (i / 10) % 2 ? 0.3 - (i % 10) * 0.03 : (i % 10) * 0.03});
    shapes.push_back(zigzag);
    Shape hairpin{"straight out and straight back", {}};
    for (int i = 0; i <= 100; ++i) hairpin.points.push_back({i * 0.1, 0});
    for (int i = 100; i >= 0; --i) hairpin.points.push_back({i * 0.1, 0.02});
    shapes.push_back(hairpin);
    Shape still{"points all in one place", {}};
    for (int i = 0; i < 5; ++i) still.points.push_back({3, 4});
    shapes.push_back(still);
    Shape loop{"a loop of an analemma, 730 points", {}};
    for (int i = 0; i < 730; ++i) {
        const double t = i * 2 * 3.141592653589793 / 729;
        loop.points.push_back({3 * std::sin(2 * t), 20 * std::sin(t)});
    }
    shapes.push_back(loop);
    return shapes;
}

TEST(LineThinner, NoPointLeftOutStraysBeyondTheToleranceAndTheEndsStay) {
    for (const Shape& shape : Shapes())
        for (const double tolerance : {0.01, 0.05, 0.1}) {
            SCOPED_TRACE(shape.name + ", tolerance " + std::to_string(tolerance));
            LineThinner thinner;
            thinner.Reset(tolerance);
            thinner.Add(shape.points[0], true);
            for (std::size_t i = 1; i < shape.points.size(); ++i) thinner.Add(shape.points[i], false);
            thinner.Finish();
            const std::vector<PlanePoint> kept(thinner.points().begin(), thinner.points().end());
            ASSERT_EQ(thinner.starts().size(), 1u);
            EXPECT_EQ(thinner.starts()[0], 0u);
            ASSERT_FALSE(kept.empty());
            EXPECT_EQ(kept.front().x, shape.points.front().x);
            EXPECT_EQ(kept.front().y, shape.points.front().y);
            EXPECT_EQ(kept.back().x, shape.points.back().x);
            EXPECT_EQ(kept.back().y, shape.points.back().y);
            double worst = 0;
            for (const PlanePoint& p : shape.points) worst = std::max(worst, DistanceToPolyline(p, kept));
            EXPECT_LE(worst, tolerance);
            // Every point kept is one that was written, in the order written.
            std::size_t at = 0;
            for (const PlanePoint& k : kept) {
                while (at < shape.points.size() && (shape.points[at].x != k.x || shape.points[at].y != k.y)) ++at;
                EXPECT_LT(at, shape.points.size()) << "a point kept that was not written, or out of order";
            }
        }
}

TEST(LineThinner, ADenseCurveKeepsFewPointsAndNoToleranceKeepsThemAll) {
    const std::vector<PlanePoint> arc = Shapes()[0].points;
    LineThinner thinner;
    thinner.Reset(0.05);
    thinner.Add(arc[0], true);
    for (std::size_t i = 1; i < arc.size(); ++i) thinner.Add(arc[i], false);
    thinner.Finish();
    // A chord of radius 10 strays 0.025 from its arc over about 1.4 of its length: about 15
    // points for the 20 of the arc, where the engine wrote 2001.
    EXPECT_LT(thinner.points().size(), 40u);

    thinner.Reset(0);
    thinner.Add(arc[0], true);
    for (std::size_t i = 1; i < arc.size(); ++i) thinner.Add(arc[i], false);
    thinner.Finish();
    EXPECT_EQ(thinner.points().size(), arc.size());
}

TEST(LineThinner, EachPolylineOfALineKeepsItsOwnEnds) {
    LineThinner thinner;
    thinner.Reset(0.1);
    // A point before any start begins a polyline of its own.
    thinner.Add({5, 5}, false);
    thinner.Add({5.01, 5}, false);
    thinner.Add({9, 5}, false);
    thinner.Add({0, 0}, true);
    for (int i = 1; i <= 50; ++i) thinner.Add({i * 0.1, 0}, false);
    thinner.Add({-3, -3}, true);
    thinner.Finish();
    const std::vector<std::size_t> starts(thinner.starts().begin(), thinner.starts().end());
    ASSERT_EQ(starts, (std::vector<std::size_t>{0, 2, 4}));
    const auto p = thinner.points();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].x, 5);
    EXPECT_EQ(p[1].x, 9);
    EXPECT_EQ(p[2].x, 0);
    EXPECT_DOUBLE_EQ(p[3].x, 5);
    EXPECT_EQ(p[4].x, -3);

    // Reset starts the next line empty.
    thinner.Reset(0.1);
    thinner.Finish();
    EXPECT_TRUE(thinner.points().empty());
    EXPECT_TRUE(thinner.starts().empty());
}

// The engine may be copied with a line half written: each copy writes on in its own room, past the
// first growth of it too.
TEST(LineThinner, ACopyWritesOnInItsOwnRoom) {
    LineThinner original;
    original.Reset(0);
    for (int i = 0; i < 1500; ++i) original.Add({static_cast<double>(i), 0}, i == 0);
    LineThinner copy = original;
    for (int i = 0; i < 1500; ++i) copy.Add({static_cast<double>(i), 1}, false);
    original.Add({-1, -1}, false);
    LineThinner assigned;
    assigned = copy;
    assigned.Add({-2, -2}, false);
    for (LineThinner* t : {&original, &copy, &assigned}) t->Finish();
    ASSERT_EQ(original.points().size(), 1501u);
    EXPECT_EQ(original.points()[1499].x, 1499);
    EXPECT_EQ(original.points().back().x, -1);
    ASSERT_EQ(copy.points().size(), 3000u);
    EXPECT_EQ(copy.points()[1499].y, 0);
    EXPECT_EQ(copy.points()[1500].y, 1);
    ASSERT_EQ(assigned.points().size(), 3001u);
    EXPECT_EQ(assigned.points().back().x, -2);
}

}  // namespace
}  // namespace umbrix

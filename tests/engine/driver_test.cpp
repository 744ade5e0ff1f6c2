/*
 * Runs the engine's calculation of line families into a MemorySink and compares the records, loop
 * counts and working state it leaves. CalcLetter takes begin, end and step as text and drives the
 * whole loop, while EngineProbe sets the state and calls single steps such as EmitPoint. Further
 * tests cover the search for the visible part of a line, the sun's values for a year and the
 * projection of the sun's direction. Many comparisons are exact on purpose, so a reordered
 * floating-point sum can fail them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/errors.h"
#include "engine_fixture.h"

namespace umbrix {
namespace {

using testing::DialOf;

// The column after is the parameter once the loop has ended, one step past the last line: 6 to 18
// by 1 runs 13 lines and stops at 19.
TEST(Driver, ParameterLoopCounts) {
    struct Case { const char* b; const char* e; const char* s; unsigned lines; double after; };
    const Case cases[] = {
        {"6", "18", "1", 13, 19},
        {"0", "1", "0.1", 11, 0.9999999999999999 + 0.1},  // the eleventh line runs at 0.9999999999999999
        {"10", "8", "1", 1, 11},                          // begin beyond end: one line
    };
    for (const auto& c : cases) {
        Engine e;
        MemorySink sink;
        e.SetSink(&sink);
        e.CalcLetter("A", c.b, c.e, c.s);
        EXPECT_EQ(e.lines_run(), c.lines) << c.b << ".." << c.e;
        // Exact equality pins the parameter to repeated addition; begin plus 11 times 0.1 would
        // round differently.
        EXPECT_EQ(EngineProbe(e).state().LineParam, c.after) << c.b << ".." << c.e;
    }
}

// The limit is 25 times a height: the higher thread for kind 2, 50 * 25 = 1250, and the gnomon for
// the flat dial, 40 * 25 = 1000.
TEST(Driver, PlotLimitFollowsTheGnomonOrTheHigherThread) {
    Engine bif(DialOf({.kind = '2', .xdraad = 30, .ydraad = 50})), flat(DialOf({.gnomon = 40}));
    MemorySink s1, s2;
    bif.SetSink(&s1);
    flat.SetSink(&s2);
    bif.CalcLetter("B", "12", "12", "1");
    flat.CalcLetter("B", "12", "12", "1");
    EXPECT_EQ(EngineProbe(bif).state().PlotLimit, 1250);
    EXPECT_EQ(EngineProbe(flat).state().PlotLimit, 1000);
}

TEST(Driver, StepsThatCannotEndAreRefused) {
    Engine e;
    MemorySink sink;
    e.SetSink(&sink);
    // A step of 0 would never reach the end, and at the size of 1e300 adding 1 no longer changes a
    // double. A step that is not a number is a different error, ConversionError.
    EXPECT_THROW(e.CalcLetter("A", "0", "24", "0"), std::invalid_argument);
    EXPECT_THROW(e.CalcLetter("A", "0", "1e300", "1"), std::invalid_argument);
    EXPECT_THROW(e.CalcLetter("A", "0", "24", "x"), ConversionError);
}

TEST(Driver, EmitPointBreaksThePolylineOutsideTheLimit) {
    Engine e;
    MemorySink sink;
    e.SetSink(&sink);
    EngineProbe p(e);
    p.state().PlotLimit = 100;
    p.state().PenState = 1;
    // The limit itself still counts as inside, on both sides. 100.0001 and NoPoint are dropped,
    // and the next good point, -100, starts a new polyline with pen 1 instead of being joined to
    // 100 by a false line.
    const double xs[] = {10, 100, 100.0001, NoPoint, -100, 5};
    for (double x : xs) {
        p.state().ShadowX = x;
        p.state().ShadowY = 0;
        p.EmitPoint();
    }
    const std::vector<LineRecord> want = {{1, 10, 0}, {2, 100, 0}, {1, -100, 0}, {2, 5, 0}};
    EXPECT_EQ(sink.records, want);
    EXPECT_TRUE(p.state().PointWritten);
}

TEST(Driver, LetterWithoutVisibleLinesLeavesItsLayerRecord) {
    Engine e;
    MemorySink sink;
    e.SetSink(&sink);
    e.CalcLetter("A", "0", "0", "1");  // midnight never reaches a horizontal dial at 52 degrees
    // The 65 is the character code of 'A'; the layer record is written even though no point
    // follows it.
    EXPECT_EQ(sink.records, (std::vector<LineRecord>{{9, 65, 0}}));
}

TEST(RangeSearch, CoarseThenFine) {
    int tests = 0;
    auto inside = [&](double v) { ++tests; return v >= 200 && v <= 300; };
    const SearchRange r = RangeSearch(172, 355, 15, 3, inside);
    // coarse forward accepts 202, the fine pass walks 190..199 and keeps 202;
    // coarse backward accepts 295, the fine pass 307, 304, 301 then 298
    EXPECT_EQ(r.begin, 202);
    // The coarse pass back from 355 steps over 310 to 295; the fine pass from 310 by 3 then finds
    // 298, the outermost accepted value on its grid. The true edge, 300, is missed by less than
    // one fine step.
    EXPECT_EQ(r.end, 298);
    EXPECT_EQ(r.step, 96);
    // The range of 183 holds 13 coarse points at step 15, and a coarse step holds five fine ones;
    // the search runs from both ends.
    EXPECT_LE(tests, 2 * (13 + 5));
}

TEST(RangeSearch, SinglePointAndNothing) {
    const SearchRange one = RangeSearch(172, 355, 15, 3, [](double v) { return v == 187; });
    EXPECT_EQ(one.begin, NoPoint) << "forward and backward meet at 187: no line of one point";
    const SearchRange none = RangeSearch(172, 355, 15, 3, [](double) { return false; });
    EXPECT_EQ(none.begin, NoPoint);
    // When the ends themselves are accepted they are returned unchanged, with no fine search
    // beyond them.
    const SearchRange all = RangeSearch(-90, 90, 10, 1, [](double) { return true; });
    EXPECT_EQ(all.begin, -90);
    EXPECT_EQ(all.end, 90);
}

}  // namespace
}  // namespace umbrix

namespace umbrix {
namespace {

TEST(SunOfYear, SameValuesAsTheFormulasForItsYear) {
    for (const int year : {2000, 2150}) {
        const SunOfYear sun(year);
        SunYearCoefficients c;
        PrepareSunYear(c, year);
        // The times run past one year, up to 540, and the odd step keeps them from falling on the
        // same hour each day.
        for (double t = 0.5; t < 540; t += 0.73) {
            ASSERT_EQ(sun.DeclinationOf(t), SunDeclination(c, t)) << year << " " << t;
            ASSERT_EQ(sun.EquationOfTimeOf(t), EquationOfTime(c, t)) << year << " " << t;
        }
    }
    // Guards against an object that ignores its year, which the loop above would miss if both
    // sides did so.
    EXPECT_NE(SunOfYear(2000).EquationOfTimeOf(100.5), SunOfYear(2150).EquationOfTimeOf(100.5));
    EXPECT_EQ(Engine(testing::DialOf({.jaar = 2150})).sun().year(), 2150);
}

}  // namespace
}  // namespace umbrix

namespace umbrix {
namespace {

TEST(SunDirection, ProjectionIsBitIdenticalToTheBareFormulas) {
    // the engine remembers sines and cosines between points; the points must not change
    Engine e(testing::DialOf({.kind = '6', .incl = 70, .decl = 25, .incl_mirror = 10, .decl_mirror = 5}));
    EngineProbe p(e);
    const DialConstants& dial = e.dial();
    for (double d = -0.4; d <= 0.4; d += 0.1)
        for (double h = -2; h <= 2; h += 0.25) {
            // Leaves the projected direction in the working state. It is copied into got at once,
            // because the reference calculation below borrows the same SunVec.
            e.ShadowOf('B', d, h);
            const Vec3 got = p.state().SunVec;
            Vec3 want = SphToVec(d, h);
            RotateX(want, Pi / 2 - dial.phi);
            // A sun below the horizon is not compared.
            if (want.z < 0) continue;
            // Refract works in place on the state's SunVec, so the reference vector is put there
            // and fetched back.
            p.state().SunVec = want;
            p.Refract();
            want = p.state().SunVec;
            RotateZ(want, dial.decl_mirror);
            RotateX(want, dial.incl_mirror);
            // In the mirror's own frame a positive z is a sun in front of it: the ray is reflected
            // by reversing z, turned back out of that frame and then into the dial's. Otherwise
            // the vector stays in the mirror's frame, and the engine must leave it so too.
            if (want.z > 0) {
                want.z = -want.z;
                RotateX(want, -dial.incl_mirror);
                RotateZ(want, -dial.decl_mirror);
                RotateZ(want, dial.decl);
                RotateX(want, dial.incl);
            }
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.z, want.z);
        }
}

}  // namespace
}  // namespace umbrix

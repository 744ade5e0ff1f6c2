#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/errors.h"
#include "engine_fixture.h"

namespace umbrix {
namespace {

using testing::Prepare;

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
        Prepare(e, {}, &sink);
        e.CalcLetter("A", c.b, c.e, c.s);
        EXPECT_EQ(e.lines_run(), c.lines) << c.b << ".." << c.e;
        EXPECT_EQ(e.LineParam, c.after) << c.b << ".." << c.e;
    }
}

TEST(Driver, PlotLimitFollowsTheGnomonOrTheHigherThread) {
    Engine bif, flat;
    MemorySink s1, s2;
    Prepare(bif, {.kind = '2', .xdraad = 30, .ydraad = 50}, &s1);
    Prepare(flat, {.gnomon = 40}, &s2);
    bif.CalcLetter("B", "12", "12", "1");
    flat.CalcLetter("B", "12", "12", "1");
    EXPECT_EQ(bif.PlotLimit, 1250);
    EXPECT_EQ(flat.PlotLimit, 1000);
}

TEST(Driver, StepsThatCannotEndAreRefused) {
    Engine e;
    MemorySink sink;
    Prepare(e, {}, &sink);
    EXPECT_THROW(e.CalcLetter("A", "0", "24", "0"), std::invalid_argument);
    EXPECT_THROW(e.CalcLetter("A", "0", "1e300", "1"), std::invalid_argument);
    EXPECT_THROW(e.CalcLetter("A", "0", "24", "x"), ConversionError);
}

TEST(Driver, EmitPointBreaksThePolylineOutsideTheLimit) {
    Engine e;
    MemorySink sink;
    e.SetSink(&sink);
    e.PlotLimit = 100;
    e.PenState = 1;
    const double xs[] = {10, 100, 100.0001, NoPoint, -100, 5};
    for (double x : xs) {
        e.ShadowX = x;
        e.ShadowY = 0;
        e.EmitPoint();
    }
    const std::vector<LineRecord> want = {{1, 10, 0}, {2, 100, 0}, {1, -100, 0}, {2, 5, 0}};
    EXPECT_EQ(sink.records, want);
    EXPECT_TRUE(e.PointWritten);
}

TEST(Driver, LetterWithoutVisibleLinesLeavesItsLayerRecord) {
    Engine e;
    MemorySink sink;
    Prepare(e, {}, &sink);
    e.CalcLetter("A", "0", "0", "1");  // midnight never reaches a horizontal dial at 52 degrees
    EXPECT_EQ(sink.records, (std::vector<LineRecord>{{9, 65, 0}}));
}

TEST(RangeSearch, CoarseThenFine) {
    Engine e;
    int tests = 0;
    auto inside = [&](double v) { ++tests; return v >= 200 && v <= 300; };
    const SearchRange r = e.RangeSearch(172, 355, 15, 3, inside);
    // coarse forward accepts 202, the fine pass walks 190..199 and keeps 202;
    // coarse backward accepts 295, the fine pass 307, 304, 301 then 298
    EXPECT_EQ(r.begin, 202);
    EXPECT_EQ(r.end, 298);
    EXPECT_EQ(r.step, 96);
    EXPECT_LE(tests, 2 * (13 + 5));
}

TEST(RangeSearch, SinglePointAndNothing) {
    Engine e;
    const SearchRange one = e.RangeSearch(172, 355, 15, 3, [](double v) { return v == 187; });
    EXPECT_EQ(one.begin, NoPoint) << "forward and backward meet at 187: no line of one point";
    const SearchRange none = e.RangeSearch(172, 355, 15, 3, [](double) { return false; });
    EXPECT_EQ(none.begin, NoPoint);
    const SearchRange all = e.RangeSearch(-90, 90, 10, 1, [](double) { return true; });
    EXPECT_EQ(all.begin, -90);
    EXPECT_EQ(all.end, 90);
}

}  // namespace
}  // namespace umbrix

namespace umbrix {
namespace {

TEST(SunMemo, SameValuesAsTheFormulasAndFollowsTheYear) {
    Engine e;
    PrepareSunYear(e.sun, 2000);
    for (double t = 0.5; t < 540; t += 0.73) {
        ASSERT_EQ(e.SunDeclinationOf(t), SunDeclination(e.sun, t)) << t;
        ASSERT_EQ(e.EquationOfTimeOf(t), EquationOfTime(e.sun, t)) << t;
    }
    const double before = e.EquationOfTimeOf(100.5);
    PrepareSunYear(e.sun, 2150);
    EXPECT_EQ(e.EquationOfTimeOf(100.5), EquationOfTime(e.sun, 100.5));
    EXPECT_NE(e.EquationOfTimeOf(100.5), before);
}

}  // namespace
}  // namespace umbrix

namespace umbrix {
namespace {

TEST(SunDirection, ProjectionIsBitIdenticalToTheBareFormulas) {
    // the engine remembers sines and cosines between points; the points must not change
    Engine e;
    testing::Prepare(e, {.kind = '6', .incl = 70, .decl = 25, .incl_mirror = 10, .decl_mirror = 5});
    e.LineLetter = 'B';
    for (double d = -0.4; d <= 0.4; d += 0.1)
        for (double h = -2; h <= 2; h += 0.25) {
            e.ShadowPoint(d, h);
            const Vec3 got = e.SunVec;
            Vec3 want = SphToVec(d, h);
            RotateX(want, Pi / 2 - e.dial.phi);
            if (want.z < 0) continue;
            e.SunVec = want;
            e.Refract();
            want = e.SunVec;
            RotateZ(want, e.dial.decl_mirror);
            RotateX(want, e.dial.incl_mirror);
            if (want.z > 0) {
                want.z = -want.z;
                RotateX(want, -e.dial.incl_mirror);
                RotateZ(want, -e.dial.decl_mirror);
                RotateZ(want, e.dial.decl);
                RotateX(want, e.dial.incl);
            }
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.z, want.z);
        }
}

}  // namespace
}  // namespace umbrix

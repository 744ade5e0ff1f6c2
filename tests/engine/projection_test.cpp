/*
 * Follows a ray of the sun to the point where its shadow falls on the dial, for flat, bifilar,
 * submerged and mirror kinds. Most tests give a declination and hour angle and compare the point
 * with one worked out by hand or with that of another dial. The rest set the sun's direction or
 * position through a probe and run one step of the path, such as refraction or the turn from
 * horizon to equator. A ray that gives no shadow is reported by the marker NoPoint in x.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace umbrix {
namespace {

using testing::DialOf;
using testing::DialSpec;

// When point is false, x and y are not looked at. NAN in x asks only that some point comes out,
// whatever its place.
struct ProjCase {
    const char* name;
    DialSpec dial;
    char letter;
    double declDeg, haDeg;
    bool point;
    double x, y;
};

// With a height of 10, noon at equinox gives 10 tan 52 = 12.80. On the south wall the summer noon
// sun stands 61.44 degrees high: 10 tan 61.44 = 18.37, downward. The letter matters too: on a dry
// flat dial A still gets a point with the sun below the horizon, which helps to fix a straight
// line, while B does not.
const ProjCase kCases[] = {
    {"horizontal noon at equinox", {}, 'B', 0, 0, true, 0, 12.80},
    {"horizontal, sun on the horizon", {}, 'B', 0, 90, false, 0, 0},
    {"horizontal, summer morning", {}, 'B', 23.44, -60, true, -13.33, 1.96},
    {"vertical south, summer noon", {.incl = 90}, 'B', 23.44, 0, true, 0, -18.37},
    {"flat dry dial, sun below horizon, letter A", {.incl = 90}, 'A', -30, 60, true, NAN, NAN},
    {"flat dry dial, sun below horizon, letter B", {.incl = 90}, 'B', -30, 60, false, 0, 0},
    {"submerged flat, sun below horizon, letter A", {.kind = '4', .incl = 90}, 'A', -30, 60, false, 0, 0},
    {"mirror on the ceiling", {.kind = '3', .incl = 180}, 'B', 0, 0, true, 0, -12.80},
    {"mirror, sun behind its face",
     {.kind = '3', .incl = 180, .incl_mirror = 180}, 'B', 0, 0, false, 0, 0},
};

TEST(ShadowPoint, KnownPoints) {
    for (const auto& c : kCases) {
        Engine e(DialOf(c.dial));
        const PlanePoint p = e.ShadowOf(c.letter, c.declDeg * rad, c.haDeg * rad);
        if (!c.point) {
            EXPECT_EQ(p.x, NoPoint) << c.name;
            continue;
        }
        ASSERT_NE(p.x, NoPoint) << c.name;
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(p.x, c.x, 0.005) << c.name;
            EXPECT_NEAR(p.y, c.y, 0.005) << c.name;
        }
    }
}

TEST(ShadowPoint, BifilarWithEqualHeightsMatchesTheFlatDial) {
    // Threads at one height cross where a single point at that height would stand, so both dials
    // must cast the same shadow.
    Engine flat(DialOf({.kind = '1', .incl = 30, .decl = 20, .gnomon = 12}));
    Engine bif(DialOf({.kind = '2', .incl = 30, .decl = 20, .xdraad = 12, .ydraad = 12}));
    int compared = 0;
    for (double dd = -23; dd <= 23; dd += 4.6)
        for (double h = -120; h <= 120; h += 7.5) {
            const PlanePoint f = flat.ShadowOf('B', dd * rad, h * rad);
            const PlanePoint b = bif.ShadowOf('B', dd * rad, h * rad);
            // Both dials must first agree on whether there is a shadow at all; the marker itself
            // is not a coordinate to compare.
            ASSERT_EQ(f.x == NoPoint, b.x == NoPoint) << dd << " " << h;
            if (f.x == NoPoint) continue;
            EXPECT_NEAR(f.x, b.x, 1e-9);
            EXPECT_NEAR(f.y, b.y, 1e-9);
            ++compared;
        }
    // Ensures that enough of the grid was lit for the comparison to mean something.
    EXPECT_GT(compared, 50);
}

TEST(ShadowPoint, ThreadRotationTurnsThePoint) {
    const Engine e(DialOf({.kind = '2', .xdraad = 10, .ydraad = 20, .rotatie = 90}));
    // with the pair turned by 90 degrees the heights swap roles
    const PlanePoint p = e.ThreadCrossing(0.3, 0.4, std::sqrt(0.75), 10, 20);
    const double z = std::sqrt(0.75);
    EXPECT_NEAR(p.x, 0.3 * 10 / z, 1e-12);
    EXPECT_NEAR(p.y, 0.4 * 20 / z, 1e-12);
    EXPECT_EQ(e.ThreadCrossing(0, 0, 1, 10, 20).x, 0);
}

TEST(Refract, IndexOneAndTheHorizon) {
    Engine air(DialOf({.refraction_index = 1}));
    EngineProbe a(air);
    a.state().SunVec = {0.48, 0.6, 0.64};
    a.Refract();
    // An index of 1 means no bending, so the direction must come through unchanged.
    EXPECT_NEAR(a.state().SunVec.z, 0.64, 1e-15);
    Engine water(DialOf({.refraction_index = 1.33}));
    EngineProbe w(water);
    w.state().SunVec = {0, 1, 0};  // the sun on the horizon, due south
    w.Refract();
    // A level ray enters water at the steepest bend: its cosine is 1 / 1.33, which is 41.25
    // degrees above the surface.
    EXPECT_NEAR(std::asin(w.state().SunVec.z) / rad, 41.25, 0.01);
}

TEST(HorizonToSun, ClampsTheAzimuthInPlace) {
    Engine e;
    EngineProbe p(e);
    p.state().Azimuth = 180 * rad;
    p.state().Altitude = 30 * rad;
    p.HorizonToSun();
    // The limit is written back into the state and not just used inside the step, so later readers
    // see the shortened azimuth.
    EXPECT_EQ(p.state().Azimuth, 179.99999 * rad);
    // the sun due south at altitude 90 - phi + decl: declination 0 for altitude 38
    p.state().Azimuth = 0;
    p.state().Altitude = 38 * rad;
    p.HorizonToSun();
    // A is now the declination and B the hour angle, both zero for the equinox sun at noon.
    const SphAngles s = VecToSph(p.state().SunVec);
    EXPECT_NEAR(s.A, 0, 1e-12);
    EXPECT_NEAR(s.B, 0, 1e-12);
}

TEST(ShadowPoint, UnknownKindDoesNothing) {
    Engine e(DialOf({.kind = '7'}));
    // The planted 5 must come back untouched, which shows that no projection wrote a shadow for
    // this kind.
    EngineProbe(e).state().ShadowX = 5;
    EXPECT_EQ(e.ShadowOf('B', 0, 0).x, 5);
}

}  // namespace
}  // namespace umbrix

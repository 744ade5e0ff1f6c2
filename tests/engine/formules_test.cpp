/*
 * Pins the mathematics under the engine: guarded trigonometry, calendar sums, the sun's yearly
 * course and vector rotations. Angles are in radians and days are counted from 1 at midnight on
 * January 1. Exact comparison is used where a result must hit a fixed value or repeat bit for bit,
 * and a tolerance where only the size matters. The sun functions need their coefficients prepared
 * for a year first.
 */
#include "engine/formules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace umbrix {
namespace {

TEST(Guards, SafeTanOnlyClampsBelowOneEMinusTwenty) {
    // cos of the double nearest pi/2 is about 6e-17: above the guard, so the quotient survives.
    EXPECT_GT(SafeTan(Pi / 2), 1e16);
    EXPECT_EQ(SafeTan(0), 0);
    EXPECT_DOUBLE_EQ(SafeTan(Pi / 4), 1.0);
}

TEST(Guards, SafeArcSinStopsShortOfTheRightAngle) {
    // The arctangent form divides by sqrt(1 - x * x), which is zero at x = 1, so the argument is
    // capped just below 1 and every larger one gives this same angle.
    const double top = std::atan(0.999999999999 / std::sqrt(1 - 0.999999999999 * 0.999999999999));
    EXPECT_EQ(SafeArcSin(1), top);
    EXPECT_EQ(SafeArcSin(0.9999999999995), top);
    EXPECT_EQ(SafeArcSin(-1), -top);
    // Near 1 the missing angle is about sqrt(2 * e); with e = 1e-12 that is 1.414e-6.
    EXPECT_NEAR(Pi / 2 - top, 1.414e-6, 1e-9);
    // The arccosine inherits the gap, so for 1 it returns that small angle and not zero.
    EXPECT_EQ(SafeArcCos(1), Pi / 2 - top);
}

TEST(Calendar, JulianDay) {
    // Day 0 of January is the last day of December. Julian days begin at noon, so midnight gives a
    // half and noon a whole number.
    EXPECT_EQ(JulianDay(2000, 1, 0, 0), 2451543.5);
    EXPECT_EQ(JulianDay(1900, 1, 0, 12), 2415020.0);
    // no switch to the Julian calendar for early dates
    EXPECT_EQ(JulianDay(1582, 10, 4, 0), 2299149.5);
}

TEST(Calendar, DayOfYear) {
    struct Case { int y, m, d, h, min; double want; };
    // The time of day is added as a fraction, so noon on day 365 is 365.5. March 1 of 1900 is day
    // 61, as in 2000: February counts 29 days in both.
    const Case cases[] = {
        {2001, 1, 1, 0, 0, 1},   {2001, 3, 1, 0, 0, 60},      {2000, 3, 1, 0, 0, 61},
        {1900, 3, 1, 0, 0, 61},  {2001, 12, 31, 12, 0, 365.5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayOfYear(c.y, c.m, c.d, c.h, c.min), c.want) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Sun, EquationOfTimeAndDeclinationOf2000) {
    SunYearCoefficients c;
    PrepareSunYear(c, 2000);
    // The sun turns one degree in 4 minutes, so this factor takes radians to minutes: 0.0719
    // becomes about 16.5.
    const double minutes = 4 * 180 / Pi;
    EXPECT_NEAR(EquationOfTime(c, 307.5) * minutes, 16.5, 0.1);
    EXPECT_NEAR(EquationOfTime(c, 307.5), 0.0719, 0.0005);
    EXPECT_NEAR(EquationOfTime(c, 43.5) * minutes, -14.3, 0.1);
    EXPECT_NEAR(SunDeclination(c, 172.5) / rad, 23.44, 0.01);
    EXPECT_NEAR(SunDeclination(c, 355.5) / rad, -23.43, 0.01);
}

TEST(Sun, EveryYearOfTheRangeStaysFinite) {
    // One set of coefficients is refilled for each year, so nothing of the year before may linger
    // in it.
    SunYearCoefficients c;
    for (int y = 1900; y <= 2200; ++y) {
        PrepareSunYear(c, y);
        for (double t = 0.5; t < 367; t += 7) {
            ASSERT_TRUE(std::isfinite(EquationOfTime(c, t))) << y;
            ASSERT_LE(std::fabs(SunDeclination(c, t)), 23.5 * rad) << y << " day " << t;
        }
    }
}

// The arc is half the day's length as an angle: 0 when the sun stays down, Pi when it stays up,
// and Pi / 2 on the equator at any declination.
TEST(Sun, SemiDiurnalArc) {
    EXPECT_EQ(SemiDiurnalArc(70 * rad, -23.44 * rad), 0);
    EXPECT_EQ(SemiDiurnalArc(70 * rad, 23.44 * rad), Pi);
    EXPECT_NEAR(SemiDiurnalArc(0, 23.44 * rad), Pi / 2, 1e-15);
    EXPECT_NEAR(SemiDiurnalArc(0, -10 * rad), Pi / 2, 1e-15);
}

TEST(Vectors, CleanVecSnapsNoiseAndAxes) {
    struct Case { Vec3 in, want; };
    // Tiny components go to zero. Once one component is within rounding of 1, or the only one
    // left, the vector becomes that exact axis, which also drops the 0.000003 of the second case
    // and stretches -0.3 to -1.
    const Case cases[] = {
        {{1e-12, 0.6, 0.8}, {0, 0.6, 0.8}},
        {{0.999999999995, 0.000003, 0}, {1, 0, 0}},
        {{0, 0, -0.3}, {0, 0, -1}},
        {{0, -0.999999999999, 1e-6}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        Vec3 v = c.in;
        CleanVec(v);
        EXPECT_EQ(v.x, c.want.x);
        EXPECT_EQ(v.y, c.want.y);
        EXPECT_EQ(v.z, c.want.z);
    }
}

TEST(Vectors, VecToSphAtTheAxes) {
    EXPECT_EQ(VecToSph({0, -1, 0}).B, Pi);
    EXPECT_EQ(VecToSph({1, 0, 0}).B, Pi / 2);
    EXPECT_EQ(VecToSph({-1, 0, 0}).B, -Pi / 2);
    // On the z axis B has no direction of its own and is fixed at Pi / 2. The tolerance on A
    // leaves room for an arcsine that stops short of the right angle.
    EXPECT_EQ(VecToSph({0, 0, 1}).B, Pi / 2);
    EXPECT_NEAR(VecToSph({0, 0, 1}).A, Pi / 2, 2e-6);
    EXPECT_NEAR(VecToSph({-0.5, -0.5, std::sqrt(0.5)}).B, -0.75 * Pi, 1e-15);
}

TEST(Vectors, SphToVecRoundTrip) {
    // A stays clear of the right angles and B inside -Pi to Pi, where each vector has just one
    // pair of angles.
    for (double a : {-1.2, -0.3, 0.0, 0.4, 1.1})
        for (double b : {-3.0, -1.5, -0.2, 0.7, 2.9}) {
            const Vec3 v = SphToVec(a, b);
            const SphAngles s = VecToSph(v);
            EXPECT_NEAR(s.A, a, 1e-12);
            EXPECT_NEAR(s.B, b, 1e-12);
        }
}

TEST(Vectors, RotationsWithGivenSineAndCosineAreBitIdentical) {
    // Equality is exact so that a caller can compute a sine and cosine once and reuse them without
    // moving a point. The Z turn starts from the result of the X turn, so a difference would carry
    // on.
    for (double a : {0.1, 0.9, -2.4, 1.5707963267948966}) {
        Vec3 p{0.3, 0.4, std::sqrt(0.75)}, q = p;
        RotateX(p, a);
        RotateXcs(q, std::cos(a), std::sin(a));
        EXPECT_EQ(p.y, q.y);
        EXPECT_EQ(p.z, q.z);
        RotateZ(p, a);
        RotateZcs(q, std::cos(a), std::sin(a));
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
    }
}

TEST(Vectors, ToPolar) {
    // A zero x must not be divided by, and a negative x has to land in the correct half: the angle
    // runs from above -Pi up to Pi.
    EXPECT_EQ(ToPolar(0, 2).angle, Pi / 2);
    EXPECT_EQ(ToPolar(-3, 0).angle, Pi);
    EXPECT_EQ(ToPolar(3, 0).angle, 0);
    EXPECT_NEAR(ToPolar(-1, -1).angle, -0.75 * Pi, 1e-15);
    EXPECT_EQ(ToPolar(3, 4).r, 5);
}

}  // namespace
}  // namespace umbrix

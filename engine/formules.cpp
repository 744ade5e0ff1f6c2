/*
 * Guarded trigonometry, calendar arithmetic, solar series and vector angles for the dial
 * computations. PrepareSunYear must fill the coefficients first; EquationOfTime and SunDeclination
 * then evaluate them for a day number on the scale of DayOfYear, both starting from the same mean
 * longitude. The rotations clean their result, which lets VecToSph test components against exact
 * zero.
 */
#include "engine/formules.h"

#include <cmath>

#include "engine/numeric.h"

namespace umbrix {



double SafeTan(double a) {
    const double c = std::cos(a);
    // keeps the tangent finite when the angle is a right angle to the last bit
    if (std::fabs(c) < 1e-20) return Sgn(a) * 1e15;
    return std::sin(a) / c;
}

double SafeArcSin(double x) {
    // The clamp keeps 1 - x * x above zero, so an argument rounded slightly past 1 yields neither
    // a division by zero nor a NaN.
    if (std::fabs(x) > 0.999999999999) x = Sgn(x) * 0.999999999999;
    return std::atan(x / std::sqrt(1 - x * x));
}

double SafeArcCos(double x) { return Pi / 2 - SafeArcSin(x); }

double JulianDay(int year, int month, int day, double hours) {
    double Y = year;
    double M = month;
    // January and February count as months 13 and 14 of the previous year, putting the leap day at
    // the end. For 1 January 2000, 12 h: Y = 1999, M = 13, A = 19, B = -13, giving 730134 + 428 +
    // 1 + 0.5 + 1720994.5 - 13 = 2451545.
    if (month == 1 || month == 2) {
        M = M + 12;
        Y = Y - 1;
    }
    const double A = Int(Y / 100);
    const double B = 2 - A + Int(A / 4);
    return Int(365.25 * Y) + Int(30.6001 * (M + 1)) + day + hours / 24 + 1720994.5 + B;
}

void PrepareSunYear(SunYearCoefficients& c, int year) {
    // Day 0 of January matches t = 0 in MeanLongitude; d counts from noon of day 0 of 1900, so it
    // is -0.5 for 1900 itself.
    const double d = JulianDay(year, 1, 0, 0) - JulianDay(1900, 1, 0, 12);
    double L = 0.9856473354 * d + 279.696678 + 2.267e-5 * d * d / 1e8;
    L = L - 360 * Int(L / 360) - 360;
    c.mean_longitude0 = L * rad;
    double w = 4.70684e-5 * d + 281.220844 + 3.39e-5 * d * d / 1e8;
    w = w - 360 * Int(w / 360);
    w = w * rad;
    const double e = 0.01675104 - 1.1444e-5 * d / 1e4 - 9.4e-9 * d * d / 1e8;
    const double eps = (23.452294 - 0.0035626 * d / 1e4) * rad;
    c.sin_obliquity = std::sin(eps);
    const double t = SafeTan(eps / 2);
    const double y = t * t;
    const double cw = std::cos(w), sw = std::sin(w);
    const double c2w = std::cos(2 * w), s2w = std::sin(2 * w);
    // Terms in the longitude minus w are expanded into sines and cosines of multiples of L, so
    // evaluation needs no w.
    c.eot_sin1 = -2 * e * cw - 2 * e * y * cw;
    c.eot_cos1 = 2 * e * sw - 2 * e * y * sw;
    c.eot_sin2 = y - 1.25 * e * e * c2w;
    c.eot_cos2 = 1.25 * e * e * s2w;
    c.eot_sin3 = 2 * e * y * cw;
    c.eot_cos3 = -2 * e * y * sw;
    c.eot_sin4 = -0.5 * y * y;
    c.eoc_sin1 = 2 * e * cw;
    c.eoc_cos1 = -2 * e * sw;
    c.eoc_sin2 = 1.25 * e * e * c2w;
    c.eoc_cos2 = -1.25 * e * e * s2w;
}

namespace {
double MeanLongitude(const SunYearCoefficients& c, double t) {
    return t * 360 / 365.2422 * rad + c.mean_longitude0;
}
}  // namespace

double EquationOfTime(const SunYearCoefficients& c, double t) {
    const double L = MeanLongitude(c, t);
    return c.eot_sin1 * std::sin(L) + c.eot_cos1 * std::cos(L) + c.eot_sin2 * std::sin(2 * L) +
           c.eot_cos2 * std::cos(2 * L) + c.eot_sin3 * std::sin(3 * L) +
           c.eot_cos3 * std::cos(3 * L) + c.eot_sin4 * std::sin(4 * L);
}

double SunDeclination(const SunYearCoefficients& c, double t) {
    const double L = MeanLongitude(c, t);
    const double lambda = L + c.eoc_sin1 * std::sin(L) + c.eoc_cos1 * std::cos(L) +
                          c.eoc_sin2 * std::sin(2 * L) + c.eoc_cos2 * std::cos(2 * L);
    return SafeArcSin(c.sin_obliquity * std::sin(lambda));
}

double DayOfYear(int year, int month, int day, int hour, int minute) {
    const double K = Int((month + 9) / 12.0);
    // 1 March 2024: K = 1, N = 91 - 2 + 1 - 30 = 60, and the leap branch makes it 61. In January
    // and February K is 0, so that branch changes nothing.
    double N = Int(275.0 * month / 9) - 2 * K + day - 30 + hour / 24.0 + minute / 60.0 / 24;
    const double q = year / 4.0;
    if (q == Int(q)) N = N + K;
    return N;
}

double SemiDiurnalArc(double a, double b) {
    // Both tests precede the tangents, whose product could otherwise exceed 1. Latitude 70 with
    // declination -23 differs by 93 degrees and gives 0; with +23 the sum is 93 and gives Pi.
    if (std::fabs(a - b) / rad >= 89.9999) return 0;
    if (std::fabs(a + b) / rad >= 89.9999) return Pi;
    return SafeArcCos(-SafeTan(a) * SafeTan(b));
}









void RotateX(Vec3& v, double a) { RotateXcs(v, std::cos(a), std::sin(a)); }

void RotateZ(Vec3& v, double a) { RotateZcs(v, std::cos(a), std::sin(a)); }



SphAngles VecToSph(const Vec3& v) {
    SphAngles s;
    s.A = SafeArcSin(v.z);
    if (v.x != 0 && v.y != 0) {
        s.B = std::atan(v.x / v.y);
        // atan covers only half a turn; x = y = -0.5 gives pi/4, corrected to -3 pi/4.
        if (v.y < 0) s.B = s.B + Sgn(v.x) * Pi;
    } else if (v.y == 0) {
        // x = y = 0 as well: the zenith of the frame; the design fixes B = pi/2 there
        s.B = (v.x == 0) ? Pi / 2 : Sgn(v.x) * Pi / 2;
    } else {
        s.B = v.y > 0 ? 0 : Pi;
    }
    return s;
}

Polar ToPolar(double x, double y) {
    Polar p;
    p.r = std::sqrt(x * x + y * y);
    if (p.r > 0.0001) {
        if (x == 0)
            p.angle = Sgn(y) * Pi / 2;
        else if (y == 0)
            p.angle = Pi / 2 - Sgn(x) * Pi / 2;
        else {
            // Points on the axes are handled earlier because Sgn(y) = 0 would leave a negative x
            // at angle 0 instead of pi.
            p.angle = std::atan(y / x);
            if (x < 0) p.angle = p.angle + Sgn(y) * Pi;
        }
    }
    return p;
}

}  // namespace umbrix

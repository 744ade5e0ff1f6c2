#pragma once
#include <cmath>
// The small numeric routines the whole engine rests on: guarded trigonometry, the calendar,
// the sun's yearly motion and operations on unit vectors.
//
// The guards (1e-20, 1e15, 0.999999999999, 1e-11, 0.99999999999, 89.9999) keep the engine finite
// at the poles of its coordinate systems: a latitude or declination of +-90 degrees, a day
// without sunrise, a style parallel to the plane, a sun in the zenith. Later code compares
// vector components with 0 for equality and relies on CleanVec producing exact zeros.

namespace umbrix {

// The one degree-to-radian factor: the double nearest pi/180.
inline constexpr double rad = 0.017453292519943295;
inline constexpr double Pi = 3.141592653589793;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct PlanePoint {
    double x = 0, y = 0;
};

struct SphAngles {
    double A = 0;  // declination or altitude, radians
    double B = 0;  // hour angle or azimuth, radians, in (-pi, pi]
};

struct Polar {
    double r = 0;
    double angle = 0;  // radians from the x axis; 0 when r <= 0.0001 (not defined there)
};

// The coefficients of the sun's motion for one calendar year, filled by PrepareSunYear.
struct SunYearCoefficients {
    double eot_sin1 = 0, eot_cos1 = 0, eot_sin2 = 0, eot_cos2 = 0, eot_sin3 = 0, eot_cos3 = 0,
           eot_sin4 = 0;
    double mean_longitude0 = 0;  // radians, at the start of the year
    double sin_obliquity = 0;
    double eoc_sin1 = 0, eoc_cos1 = 0, eoc_sin2 = 0, eoc_cos2 = 0;
};

// -1, 0 or 1.
inline int Sgn(double x);
// tan a; Sgn(a) * 1e15 where |cos a| < 1e-20 (the sign of the angle, 0 for a = 0).
double SafeTan(double a);
// arcsin with the argument clamped to +-0.999999999999: never reaches +-pi/2 exactly
// (extreme about +-(pi/2 - 1.414e-6)).
double SafeArcSin(double x);
// pi/2 - SafeArcSin(x).
double SafeArcCos(double x);

// Julian day number of a Gregorian date (the Gregorian correction is always applied).
// Day 0 is the last day of the previous month. hours: real, 0..24.
double JulianDay(int year, int month, int day, double hours);

// Fills c for the year (1900..2200 are the years the dial maker can choose).
void PrepareSunYear(SunYearCoefficients& c, int year);
// Equation of time in radians of hour angle, for day number t (t = 1 is January 1, 0 h).
// Positive: the true sun is ahead of the mean sun. Minutes of time = value * 4 * 180 / pi.
double EquationOfTime(const SunYearCoefficients& c, double t);
// The sun's declination in radians for day number t.
double SunDeclination(const SunYearCoefficients& c, double t);

// Day number in the year: January 1 at 0:00 is 1. Leap years by the rule of four alone,
// so 1900 counts as a leap year.
double DayOfYear(int year, int month, int day, int hour, int minute);

// Half the arc of a body above the horizon, radians in [0, pi], for latitude and declination
// given in either order (radians): 0 when it never rises, pi when it never sets.
double SemiDiurnalArc(double a, double b);

// Unit vector of the angles: (cos A sin B, cos A cos B, sin A).
inline Vec3 SphToVec(double A, double B);
// Snaps rounding noise: components below 1e-11 become 0, components beyond 0.99999999999 make
// the vector an exact axis, and a vector with x = y = 0 becomes (0, 0, +-1).
inline void CleanVec(Vec3& v);
// Rotation about the x axis by angle a (radians), then CleanVec.
void RotateX(Vec3& v, double a);
// Rotation about the z axis by angle a (radians), then CleanVec.
void RotateZ(Vec3& v, double a);
// The same rotations with cos a and sin a given: bit-identical to the forms above when c and s
// were computed with std::cos(a) and std::sin(a). Used for the dial's fixed angles.
inline void RotateXcs(Vec3& v, double c, double s);
inline void RotateZcs(Vec3& v, double c, double s);
// Central projection of a direction onto the plane at distance g: (g x / z, g y / z).
// Callers pass z > 0.
inline PlanePoint CentralProject(const Vec3& v, double g);
// Angles of a unit vector: A = SafeArcSin(z), B from the y axis toward x, in (-pi, pi].
SphAngles VecToSph(const Vec3& v);
// Radius and angle of a plane point.
Polar ToPolar(double x, double y);

// ---- hot routines of the projection, inline so the compiler can keep them in registers

inline int Sgn(double x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return 0;
}

inline Vec3 SphToVec(double A, double B) {
    const double cA = std::cos(A);
    return {cA * std::sin(B), cA * std::cos(B), std::sin(A)};
}

inline void CleanVec(Vec3& v) {
    if (std::fabs(v.x) < 1e-11) v.x = 0;
    if (std::fabs(v.y) < 1e-11) v.y = 0;
    if (std::fabs(v.z) < 1e-11) v.z = 0;
    if (std::fabs(v.x) > 0.99999999999) {
        v.x = Sgn(v.x);
        v.y = 0;
        v.z = 0;
    }
    if (std::fabs(v.y) > 0.99999999999) {
        v.y = Sgn(v.y);
        v.x = 0;
        v.z = 0;
    }
    if (std::fabs(v.z) > 0.99999999999) {
        v.z = Sgn(v.z);
        v.x = 0;
        v.y = 0;
    }
    if (v.x == 0 && v.y == 0) v.z = Sgn(v.z);
}

inline void RotateXcs(Vec3& v, double c, double s) {
    const double y = v.y * c - v.z * s;
    const double z = v.y * s + v.z * c;
    v.y = y;
    v.z = z;
    CleanVec(v);
}

inline void RotateZcs(Vec3& v, double c, double s) {
    const double x = v.x * c - v.y * s;
    const double y = v.x * s + v.y * c;
    v.x = x;
    v.y = y;
    CleanVec(v);
}

inline PlanePoint CentralProject(const Vec3& v, double g) { return {g * v.x / v.z, g * v.y / v.z}; }

}  // namespace umbrix

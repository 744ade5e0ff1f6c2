#pragma once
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
int Sgn(double x);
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
Vec3 SphToVec(double A, double B);
// Snaps rounding noise: components below 1e-11 become 0, components beyond 0.99999999999 make
// the vector an exact axis, and a vector with x = y = 0 becomes (0, 0, +-1).
void CleanVec(Vec3& v);
// Rotation about the x axis by angle a (radians), then CleanVec.
void RotateX(Vec3& v, double a);
// Rotation about the z axis by angle a (radians), then CleanVec.
void RotateZ(Vec3& v, double a);
// The same rotations with cos a and sin a given: bit-identical to the forms above when c and s
// were computed with std::cos(a) and std::sin(a). Used for the dial's fixed angles.
void RotateXcs(Vec3& v, double c, double s);
void RotateZcs(Vec3& v, double c, double s);
// Central projection of a direction onto the plane at distance g: (g x / z, g y / z).
// Callers pass z > 0.
PlanePoint CentralProject(const Vec3& v, double g);
// Angles of a unit vector: A = SafeArcSin(z), B from the y axis toward x, in (-pi, pi].
SphAngles VecToSph(const Vec3& v);
// Radius and angle of a plane point.
Polar ToPolar(double x, double y);

}  // namespace umbrix

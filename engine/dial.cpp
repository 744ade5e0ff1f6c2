#include "engine/dial.h"

#include <cmath>

#include "engine/formules.h"

namespace umbrix {

namespace {

double SubstyleHourAngle(double i, double d, double phi) {
    if (i == 0) return 0;
    if (d == 0) return (Pi / 2 + phi < i) ? 180 : 0;
    if (std::fabs(std::fabs(d) - Pi) <= 1e-8) return (Pi / 2 - phi < i) ? 180 : 0;
    const double n = std::sin(i) * std::sin(d);
    const double m = std::sin(phi) * std::sin(i) * std::cos(d) + std::cos(phi) * std::cos(i);
    // the substyle lies due east or west: arctan would divide by almost nothing
    if (std::fabs(m) < 0.0001) return d < 0 ? -90 : 90;
    double h = std::atan(n / m) / rad;
    if (m < 0) h = h - Sgn(h) * 180;
    return h;
}

}  // namespace

DialConstants DeriveConstants(const DialParameters& given) {
    DialConstants d;
    d.kind = given.kind;
    d.jaar = given.jaar;
    d.gnomon = given.gnomon;
    d.xdraad = given.xdraad;
    d.ydraad = given.ydraad;
    d.refraction_index = given.refraction_index;

    // The style, from the plane as given.
    Vec3 v{0, 0, 1};  // the polar axis
    d.phi = given.phi * rad;
    d.incl = given.incl * rad;
    d.decl = given.decl * rad;
    RotateX(v, Pi / 2 - d.phi);
    RotateZ(v, d.decl);
    RotateX(v, d.incl);
    // v is the polar axis in the plane frame; z is the sine of the style height
    const double z = v.z;
    if (z == 0) {
        d.styleheight = 0;
    } else if (std::fabs(z) == 1) {
        d.styleheight = Sgn(z) * 90;
        d.stylelength = d.gnomon;
        d.xstyleperf = 0;
        d.ystyleperf = 0;
    } else {
        d.xstyleperf = v.x * d.gnomon / z;
        d.ystyleperf = v.y * d.gnomon / z;
        d.stylelength = std::fabs(d.gnomon / z);
        d.styleheight = SafeArcSin(z) / rad;
    }
    if (std::fabs(z) != 1) {
        double x = v.x, y = v.y;
        if (z < 0) {
            x = -x;
            y = -y;
        }
        if (y == 0)
            d.substyle_angle = Sgn(x) * 90;
        else if (x == 0)
            d.substyle_angle = Sgn(y) * 90 + 90;
        else {
            d.substyle_angle = -std::atan(x / y) / rad;
            if (y > 0) d.substyle_angle = d.substyle_angle + Sgn(x) * 180;
        }
    }
    d.hourangle_substyle = SubstyleHourAngle(d.incl, d.decl, d.phi);

    // The plane and the mirror as the calculation takes them. The plane's test goes by way of
    // radians and back, as its angle is kept.
    if (d.incl / rad < 0.0001) {
        d.incl = 0;
        d.decl = 0;
    }
    d.incl_mirror = given.incl_mirror;
    d.decl_mirror = given.decl_mirror;
    if (d.incl_mirror < 0.0001) {
        d.incl_mirror = 0;
        d.decl_mirror = 0;
    }
    d.st_mer = given.st_mer * rad;
    d.pl_mer = given.pl_mer * rad;
    d.incl_mirror = d.incl_mirror * rad;
    d.decl_mirror = d.decl_mirror * rad;
    d.rotatie = given.rotatie * rad;
    return d;
}

void SetCoarseSpacing(PointSpacing& s) { s = PointSpacing{}; }

void SetFineSpacing(PointSpacing& s) {
    s.DaySearchStep = 5;
    s.DayFineStep = 1;
    s.DateHourSearchStep = 0.25;
    s.DateHourFineStep = 0.05;
    s.AziLineSearchStep = 1;
    s.AziLineFineStep = 0.2;
    s.AltLineSearchStep = 3;
    s.AltLineFineStep = 0.5;
    s.DeclSearchStep = 5;
    s.DeclFineStep = 0.5;
    s.DaysPerPoint = 1;
}

}  // namespace umbrix

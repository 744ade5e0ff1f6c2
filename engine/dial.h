#pragma once
// The dial: place, plane, kind of dial with its gnomon, threads or mirror as the dial maker gives
// them; the constants a calculation derives from them; and the point spacing of the families.
#include <string>

namespace umbrix {

// '1' flat, '2' bifilar, '3' mirror, '4' flat submerged, '5' bifilar submerged,
// '6' mirror submerged. '1'/'4', '2'/'5' and '3'/'6' share a projection.
using DialKind = char;

inline bool IsDryKind(DialKind k) { return k >= '1' && k <= '3'; }
inline bool IsSubmergedKind(DialKind k) { return k >= '4' && k <= '6'; }
inline bool IsBifilarKind(DialKind k) { return k == '2' || k == '5'; }

// Frames: EquatorialFrame (z to the celestial pole, y to the upper meridian, x to the west),
// HorizontalFrame (z zenith, y south, x west; RotateX(pi/2 - phi) from equatorial),
// PlaneFrame (z the plane's normal on the gnomon side; RotateZ(decl) then RotateX(incl) from
// horizontal). Plane coordinates are in gnomon units with the gnomon foot as origin.

// The dial as the dial maker gives it: angles in degrees, lengths in gnomon units. A calculation
// never changes it; what it works with is derived from it once (DialConstants).
struct DialParameters {
    double phi = 52;            // latitude, north positive
    double incl = 0;            // inclination of the plane: 0 horizontal, 90 vertical
    double decl = 0;            // declination of the plane, west positive
    double st_mer = 0;          // standard meridian of the time zone
    double pl_mer = 0;          // meridian of the place
    double gnomon = 10;         // pin gnomon length, or the mirror's distance from the plane
    double xdraad = 10;         // height of the thread parallel to the x axis
    double ydraad = 10;         // height of the thread parallel to the y axis
    double incl_mirror = 0;     // inclination of the mirror
    double decl_mirror = 0;     // declination of the mirror
    double refraction_index = 1.33;  // of the water, on the submerged kinds
    double rotatie = 0;         // rotation of the thread pair in the plane
    int jaar = 2000;            // year of the sun's coefficients
    std::string file_name;      // base name of the sundial file
    DialKind kind = '1';        // the design's DialKind
};

// What a calculation works with, derived once from the DialParameters (DeriveConstants) and
// read-only after that.
struct DialConstants {
    // As given.
    DialKind kind = '1';
    int jaar = 2000;
    double gnomon = 10, xdraad = 10, ydraad = 10, refraction_index = 1.33;

    // The angles in radians. A plane inclined less than 0.0001 degree is exactly horizontal
    // (incl and decl 0); so is a mirror (incl_mirror and decl_mirror 0).
    double phi = 0, incl = 0, decl = 0;
    double st_mer = 0, pl_mer = 0;
    double incl_mirror = 0, decl_mirror = 0, rotatie = 0;

    // The style, from phi, incl and decl as given (the plane not yet made horizontal).
    double styleheight = 0;         // degrees, angle between style and plane
    double stylelength = 0;         // gnomon tip to the style's perforation of the plane
    double xstyleperf = 0;          // the perforation point
    double ystyleperf = 0;
    double hourangle_substyle = 0;  // degrees
    double substyle_angle = 0;      // degrees from the y axis
};

// The constants of `given`. A style parallel to the plane (styleheight 0) has no length and no
// perforation: they stay 0; a style perpendicular to it (|styleheight| 90) has no substyle:
// substyle_angle stays 0.
DialConstants DeriveConstants(const DialParameters& given);

// How densely the families sample their lines: "points every 3 days" (coarse) or
// "points every 1 day" (fine).
struct PointSpacing {
    double DaySearchStep = 15;       // days
    double DayFineStep = 3;          // days
    double DateHourSearchStep = 1;   // hours
    double DateHourFineStep = 0.2;   // hours
    double AziLineSearchStep = 3;    // degrees
    double AziLineFineStep = 0.5;    // degrees
    double AltLineSearchStep = 10;   // degrees
    double AltLineFineStep = 2;      // degrees
    double DeclSearchStep = 10;      // degrees
    double DeclFineStep = 1;         // degrees
    int DaysPerPoint = 3;
};

void SetCoarseSpacing(PointSpacing& s);
void SetFineSpacing(PointSpacing& s);

}  // namespace umbrix

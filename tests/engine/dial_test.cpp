/*
 * Checks how DeriveConstants turns a dial given in degrees into the constants of its style, and
 * which steps the two spacing presets set. Ordinary planes are compared with a table of rounded
 * values, while limiting planes, where a sine or tangent reaches zero or blows up, are compared
 * exactly. Each test builds its own input, so they can run in any order.
 */
#include "engine/dial.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/formules.h"

namespace umbrix {
namespace {

// NAN in stylelength, xperf, yperf or substyle means the value is not checked for that row. The
// height and hour angle are always compared, so NAN there would fail the test.
struct StyleCase {
    const char* name;
    double phi, incl, decl;
    double styleheight, stylelength, xperf, yperf, hourangle, substyle;
};

// gnomon 10 in every row; values as a dial maker reads them, to two decimals
const StyleCase kStyleCases[] = {
    {"horizontal", 52, 0, 0, 52, 12.69, 0, -7.81, 0, 0},
    {"vertical south", 52, 90, 0, -38, 16.24, 0, 12.80, 0, 180},
    {"vertical declining 30 west", 52, 90, 30, -32.22, NAN, NAN, NAN, 36.23, -158.66},
    {"vertical declining 30 east", 52, 90, -30, -32.22, NAN, NAN, NAN, -36.23, 158.66},
    {"vertical north", 52, 90, 180, 38, NAN, NAN, NAN, 180, NAN},
};

// A dial on the plane (phi, incl, decl) with a gnomon of 10; everything else as a new dial has it.
DialParameters PlaneWithGnomon10(double phi, double incl, double decl) {
    DialParameters given;
    given.phi = phi;
    given.incl = incl;
    given.decl = decl;
    given.gnomon = 10;
    return given;
}

TEST(DeriveConstants, StyleOfTypicalPlanes) {
    for (const auto& c : kStyleCases) {
        const DialConstants d = DeriveConstants(PlaneWithGnomon10(c.phi, c.incl, c.decl));
        // The derived phi is in radians, whereas the style's angles below stay in degrees.
        EXPECT_NEAR(d.phi, c.phi * rad, 1e-15) << c.name;
        // Half a unit of the table's last decimal: 10 / sin 52° = 12.690 passes against 12.69.
        EXPECT_NEAR(d.styleheight, c.styleheight, 0.005) << c.name;
        EXPECT_NEAR(d.hourangle_substyle, c.hourangle, 0.005) << c.name;
        if (!std::isnan(c.stylelength)) { EXPECT_NEAR(d.stylelength, c.stylelength, 0.005) << c.name; }
        if (!std::isnan(c.xperf)) { EXPECT_NEAR(d.xstyleperf, c.xperf, 0.005) << c.name; }
        if (!std::isnan(c.yperf)) { EXPECT_NEAR(d.ystyleperf, c.yperf, 0.005) << c.name; }
        if (!std::isnan(c.substyle)) { EXPECT_NEAR(d.substyle_angle, c.substyle, 0.005) << c.name; }
    }
}

// Both dials keep the same default gnomon, so turning the plane from 30 to -30 may only flip the
// sign of x.
TEST(DeriveConstants, DecliningPlanesMirrorEachOther) {
    DialParameters west, east;
    west.phi = east.phi = 52;
    west.incl = east.incl = 90;
    west.decl = 30;
    east.decl = -30;
    const DialConstants w = DeriveConstants(west), e = DeriveConstants(east);
    EXPECT_NEAR(w.xstyleperf, -e.xstyleperf, 1e-12);
    EXPECT_NEAR(w.ystyleperf, e.ystyleperf, 1e-12);
}

// At a style height of 0, gnomon / sin(height) has no finite value; exact zeros are expected
// instead of infinity or NaN.
TEST(DeriveConstants, StyleInThePlaneHasNoLengthAndNoPerforation) {
    DialParameters given;
    given.phi = 0;
    given.incl = 0;
    const DialConstants d = DeriveConstants(given);
    EXPECT_EQ(d.styleheight, 0);
    EXPECT_EQ(d.stylelength, 0);
    EXPECT_EQ(d.xstyleperf, 0);
    EXPECT_EQ(d.ystyleperf, 0);
}

// The style coincides with the gnomon, so its length is 10 / sin 90° = 10. Exact comparison also
// rejects the tiny residue that 10 / tan 90° leaves in floating point.
TEST(DeriveConstants, StylePerpendicularToThePlane) {
    struct Case { double phi, incl, decl, height; };
    for (const Case c : {Case{90, 0, 0, 90}, Case{0, 90, 0, -90}}) {
        const DialConstants d = DeriveConstants(PlaneWithGnomon10(c.phi, c.incl, c.decl));
        EXPECT_EQ(d.styleheight, c.height) << c.phi;
        EXPECT_EQ(d.stylelength, 10);
        EXPECT_EQ(d.xstyleperf, 0);
        EXPECT_EQ(d.ystyleperf, 0);
        EXPECT_EQ(d.substyle_angle, 0) << "not defined, left at 0";
    }
}

// A tilt of 0.00005 degrees counts as none, and the declination, 40 or 20 here, is then dropped
// too, for plane and mirror alike.
TEST(DeriveConstants, NearlyHorizontalPlanesAreHorizontal) {
    DialParameters given;
    given.incl = 0.00005;
    given.decl = 40;
    given.incl_mirror = 0.00005;
    given.decl_mirror = 20;
    given.st_mer = 15;
    given.rotatie = -90;
    const DialConstants d = DeriveConstants(given);
    EXPECT_EQ(d.incl, 0);
    EXPECT_EQ(d.decl, 0);
    EXPECT_EQ(d.incl_mirror, 0);
    EXPECT_EQ(d.decl_mirror, 0);
    EXPECT_EQ(d.st_mer, 15 * rad);
    EXPECT_EQ(d.rotatie, -90 * rad);
}

TEST(PointSpacing, Presets) {
    PointSpacing s;
    SetFineSpacing(s);
    EXPECT_EQ(s.DaySearchStep, 5);
    EXPECT_EQ(s.DateHourFineStep, 0.05);
    EXPECT_EQ(s.DeclFineStep, 0.5);
    EXPECT_EQ(s.DaysPerPoint, 1);
    // The same object is reused, so the coarse preset must overwrite what the fine one left: 5
    // becomes 15 and 1 becomes 3.
    SetCoarseSpacing(s);
    EXPECT_EQ(s.DaySearchStep, 15);
    EXPECT_EQ(s.AltLineFineStep, 2);
    EXPECT_EQ(s.DaysPerPoint, 3);
}

}  // namespace
}  // namespace umbrix

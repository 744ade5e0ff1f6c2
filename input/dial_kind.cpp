/*
 * Turns the dial kind and the entered texts into plain values that say what the input window
 * shows. DeriveDialConstants parses four fields, tests the latitude while it is still in degrees,
 * has the engine derive the constants, then rounds them and picks the visible rows.
 */
#include "input/dial_kind.h"

#include <cmath>

#include "engine/formules.h"
#include "engine/numeric.h"
#include "input/calculate.h"

namespace umbrix {

// An index outside 0 to 5 leaves every flag false, so no kind-specific row is shown.
KindRows RowsOfKind(int kindIndex) {
    KindRows r;
    switch (kindIndex) {
        case 0:
            r.gnomon = r.substyleOrThreads = r.constantsPanel = true;
            break;
        case 1:
            r.threads = r.rotation = r.substyleOrThreads = true;
            break;
        case 2:
            r.gnomon = r.mirror = true;
            break;
        case 3:
            r.gnomon = r.refraction = true;
            break;
        case 4:
            r.threads = r.rotation = r.refraction = r.substyleOrThreads = true;
            break;
        case 5:
            r.gnomon = r.mirror = r.refraction = true;
            break;
        default:
            break;
    }
    return r;
}

std::optional<Msg> SubstyleCaptionOfKind(int kindIndex) {
    if (kindIndex == 0) return Msg::msgDrawSubstyle;
    if (kindIndex == 1 || kindIndex == 4) return Msg::msgDrawThreads;
    return std::nullopt;
}

// The negated test also lets a NaN latitude count as available.
bool PolarFamiliesAvailable(double phiDegrees) { return !(std::fabs(phiDegrees) > kPolarLimit); }

// Sgn moves the value half a unit away from zero before Int drops the fraction: -12.346 gives
// -1234.6 - 0.5 = -1235.1, then -1235, then -12.35.
std::string PanelValue(double v) { return FormatReal(Int(Sgn(v) * 0.5 + 100 * v) / 100); }

PanelConstants DeriveDialConstants(const DataInput& input) {
    PanelConstants p;
    DialParameters given;
    given.phi = ParseReal(input.Text("Edit_phi"));
    given.incl = ParseReal(input.Text("Edit_incl"));
    given.decl = ParseReal(input.Text("Edit_decl"));
    given.gnomon = ParseReal(input.Text("Edit_gnomon"));
    p.polarFamiliesAvailable = PolarFamiliesAvailable(given.phi);
    p.dial = DeriveConstants(given);
    const DialConstants& d = p.dial;
    p.styleheight = PanelValue(d.styleheight);
    p.stylelength = PanelValue(d.stylelength);
    p.xstyleperf = PanelValue(d.xstyleperf);
    p.ystyleperf = PanelValue(d.ystyleperf);
    p.hourangle_substyle = PanelValue(d.hourangle_substyle);
    p.substyle_angle = PanelValue(d.substyle_angle);
    // Both tests use the unrounded height, so 0.001 is printed as 0 yet keeps its rows.
    p.showStyleLength = d.styleheight != 0;
    p.showSubstyle = std::fabs(d.styleheight) != 90;
    return p;
}

}  // namespace umbrix

#pragma once
// What the data-input window shows for a dial kind and a latitude, as plain data: the rows that
// depend on the kind, the meaning of CheckBox27, the constants panel of the flat dial, and the
// families O to W that are offered only between the polar circles.
#include <optional>
#include <string>

#include "engine/dial.h"
#include "input/data_input.h"
#include "settings/messages.h"

namespace umbrix {

// The kind-specific rows shown for an item of RadioGroup3 (0 flat .. 5 mirror submerged).
struct KindRows {
    bool gnomon = false;             // Label52, Edit_gnomon
    bool threads = false;            // Label33/Edit_xdraad, Label34/Edit_ydraad
    bool mirror = false;             // Label53/Edit_incl_mirror, Label54/Edit_decl_mirror
    bool rotation = false;           // Label56, Edit_rotatie
    bool refraction = false;         // Label55, Edit_brekingsindex
    bool substyleOrThreads = false;  // CheckBox27
    bool constantsPanel = false;     // Panel2
};
KindRows RowsOfKind(int kindIndex);

// The caption CheckBox27 takes for a kind: msgDrawSubstyle for the flat dial, msgDrawThreads for
// the two bifilar kinds; none for the others, which keep the caption they show.
std::optional<Msg> SubstyleCaptionOfKind(int kindIndex);

// True when the families O to W are offered at this latitude (degrees): at most 66.56 degrees
// from the equator, the polar circles themselves included.
bool PolarFamiliesAvailable(double phiDegrees);

// The six constants of the flat dial as the panel shows them, and which of its rows are shown.
struct PanelConstants {
    DialConstants dial;  // phi, incl, decl in radians, the six constants
    std::string styleheight, stylelength, xstyleperf, ystyleperf, hourangle_substyle,
        substyle_angle;           // rounded to two decimals, half away from zero
    bool showStyleLength = true;  // stylelength, x and y style perforation: hidden when the
                                  // style lies in the plane (styleheight exactly 0)
    bool showSubstyle = true;     // hourangle substyle and angle substyle / y-axis: hidden when
                                  // the style is perpendicular to the plane (|styleheight| 90)
    bool polarFamiliesAvailable = true;
};
// Reads latitude, inclination, declination and gnomon from the fields and derives the
// constants. Throws ConversionError for a text that is not a number.
PanelConstants DeriveDialConstants(const DataInput& input);

// A constant as the panel shows it: Int(Sgn(v) * 0.5 + 100 v) / 100 in its shortest form.
std::string PanelValue(double v);

}  // namespace umbrix

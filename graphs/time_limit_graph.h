#pragma once
// The time-limit graph of a plane: over the year (the sun's declination, y) and the day (the
// sun's hour angle, x, noon in the middle), when the sun is above the horizon of the place (red
// curves, layer X) and when it shines on the plane (blue curves, layer Y); night and shade are
// hatched with horizontal strokes in layer "$". Millimetres around the centre of the drawing area.
#include <array>
#include <string>

#include "engine/formules.h"
#include "files/line_file.h"

namespace umbrix {

inline constexpr const char* kTimeLimitGraphFileName = "time_lim.clt";

// The plane in degrees, with the conventions of the dial model.
struct TimeLimitPlane {
    double phi = 51.5;  // latitude of the place
    double incl = 0;    // inclination of the plane
    double decl = 0;    // declination of the plane
};

// Hour angles (radians) of one row of the table.
struct TimeLimitRow {
    double delta = 0;  // the sun's declination, degrees
    double rise = 0, set = 0;    // sunrise and sunset at the place
    double begin = 0, end = 0;   // begin and end of sunlight on the plane, wrapped into -pi..pi
};

struct TimeLimitTable {
    double v = 0;   // height of the polar axis above the plane, radians
    double tn = 0;  // hour angle of the plane's normal, radians
    std::array<TimeLimitRow, 49> rows{};  // row k for declination k - 24 (ends at +-23.5)
};

// The plane constants and the 49 rows, for phi, incl and decl in degrees.
TimeLimitTable MakeTimeLimitTable(const TimeLimitPlane& plane);

// Writes the graph of the plane.
void WriteTimeLimitGraph(LineSink& out, const TimeLimitPlane& plane);
// The same into a line file, atomically.
void WriteTimeLimitGraph(const std::string& path, const TimeLimitPlane& plane);

}  // namespace umbrix

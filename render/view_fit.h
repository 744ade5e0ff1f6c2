#pragma once
// Where the drawing lies on the drawing area when the dial maker fits it or zooms: the scales
// the view steps through, the scale and foot place that show the whole drawing, and the foot
// place that keeps a point under the pointer while the scale changes. Plain numbers only: the
// drawing window applies them, the tests check them without a window.
#include <cstdint>
#include <vector>

#include "files/line_file.h"

namespace umbrix {

// The scales 1 : n the view steps through: 1, 1.5, 2, 2.5, 3, 4, 5, 6, 8 times a power of ten,
// from 1 : 0.001 to 1 : 1000000 (the scales an export takes). Each value is the double nearest
// its decimal form, so the status bar shows it as typed.
bool OnScaleSeries(double n);
// The smallest scale of the series at or above n (the whole drawing still fits); the ends of
// the series for n beyond them.
double SeriesScaleAtLeast(double n);
// One step closer (the drawing larger, a smaller n) and one step farther (a larger n). A scale
// between two steps (typed in the scale dialog) goes to the neighbour in that direction; the
// ends of the series stay where they are.
double ScaleStepIn(double n);
double ScaleStepOut(double n);

// The part of the drawing plane a fit must show, in the drawing's millimetres (y upward).
struct DrawingExtent {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};
// Every point of the lines (codes 1 and 2) and the gnomon foot; for a clipped file the clip
// window (clipWidth x clipHeight, centred on the foot's origin) instead of the foot.
DrawingExtent ExtentOf(const std::vector<LineRecord>& records, bool clipped, double clipWidth,
                       double clipHeight);

// A scale and the foot's place relative to the centre of the area (pixels, y downward).
struct ViewPlace {
    double scale = 1;
    std::int32_t panX = 0;
    std::int32_t panY = 0;
};

// The free border a fit leaves on each side, as a part of the area's width and height.
inline constexpr double kFitMargin = 0.04;

// The smallest scale of the series at which the extent, centred, lies inside an area of
// areaWidth x areaHeight pixels with kFitMargin free around it; kx and ky are the area's pixels
// per paper millimetre. An extent of one point keeps 1 : 1 and is centred.
ViewPlace FitExtent(const DrawingExtent& e, double kx, double ky, int areaWidth, int areaHeight);

// The foot's place (pan, relative to the centre pixel `centre`) after the scale changes from
// oldScale to newScale, such that the point of the drawing under `pointer` stays there.
// Coordinates are pixels of the area, the pan saturates at the 32-bit range.
std::int32_t PanKeepingPoint(std::int32_t pan, std::int64_t centre, double pointer, double oldScale,
                             double newScale);

}  // namespace umbrix

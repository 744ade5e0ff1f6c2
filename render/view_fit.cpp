#include "render/view_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "files/export_view.h"

namespace umbrix {

namespace {

constexpr std::array<double, 9> kMantissas = {1, 1.5, 2, 2.5, 3, 4, 5, 6, 8};
constexpr int kLowestPower = -3;  // 1 : 0.001
constexpr int kHighestPower = 6;  // 1 : 1000000

// Mantissa times 10^power as the nearest double: a division by an exact power of ten for the
// small scales, so 1 : 0.0015 is the double of "0.0015", not 1.5 times the double of 0.001.
double SeriesValue(double mantissa, int power) {
    double ten = 1;
    for (int i = 0; i < std::abs(power); ++i) ten *= 10;
    return power < 0 ? mantissa / ten : mantissa * ten;
}

// The whole series in increasing order, from 1 : 0.001 to 1 : 1000000.
const std::vector<double>& Series() {
    static const std::vector<double> series = [] {
        std::vector<double> s;
        for (int p = kLowestPower; p < kHighestPower; ++p)
            for (double m : kMantissas) s.push_back(SeriesValue(m, p));
        s.push_back(SeriesValue(1, kHighestPower));
        return s;
    }();
    return series;
}

// Two scales closer than this part of their size are one step of the series: a scale read back
// from its 15 digits, or a product of rounding, is not taken for a scale between two steps.
constexpr double kSameScale = 1e-9;

bool SameScale(double a, double b) {
    return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= kSameScale * std::max(a, b);
}

std::int32_t Saturate(double v) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (!(v > lo)) return std::numeric_limits<std::int32_t>::min();
    if (!(v < hi)) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::lround(v));
}

}  // namespace

bool OnScaleSeries(double n) {
    const auto& s = Series();
    return std::any_of(s.begin(), s.end(), [n](double v) { return v == n; });
}

double SeriesScaleAtLeast(double n) {
    for (double v : Series())
        if (v >= n || SameScale(v, n)) return v;
    return Series().back();
}

double ScaleStepIn(double n) {
    const auto& s = Series();
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (*it < n && !SameScale(*it, n)) return *it;
    return s.front();
}

double ScaleStepOut(double n) {
    for (double v : Series())
        if (v > n && !SameScale(v, n)) return v;
    return Series().back();
}

DrawingExtent ExtentOf(const std::vector<LineRecord>& records, bool clipped, double clipWidth,
                       double clipHeight) {
    DrawingExtent e;  // the foot, or the centre of the clip window
    if (clipped) {
        e.x1 = clipWidth / 2;
        e.y1 = clipHeight / 2;
        e.x0 = -e.x1;
        e.y0 = -e.y1;
    }
    for (const LineRecord& r : records) {
        if (r.code != 1 && r.code != 2) continue;
        e.x0 = std::min(e.x0, r.x);
        e.x1 = std::max(e.x1, r.x);
        e.y0 = std::min(e.y0, r.y);
        e.y1 = std::max(e.y1, r.y);
    }
    return e;
}

ViewPlace FitExtent(const DrawingExtent& e, double kx, double ky, int areaWidth, int areaHeight) {
    const double usableWidth = std::max(1.0, areaWidth * (1 - 2 * kFitMargin));
    const double usableHeight = std::max(1.0, areaHeight * (1 - 2 * kFitMargin));
    // Halves first: the width of a drawing from -1e308 to 1e308 does not fit in a double.
    const double halfWidth = e.x1 / 2 - e.x0 / 2, halfHeight = e.y1 / 2 - e.y0 / 2;
    const double needed = std::max(halfWidth * kx / usableWidth, halfHeight * ky / usableHeight) * 2;
    ViewPlace v;
    if (needed > 0) v.scale = std::isfinite(needed) ? SeriesScaleAtLeast(needed) : kMaxDrawScale;
    // The centre of the extent comes to the centre of the area.
    const double cx = e.x0 / 2 + e.x1 / 2, cy = e.y0 / 2 + e.y1 / 2;
    v.panX = Saturate(-cx * kx / v.scale);
    v.panY = Saturate(cy * ky / v.scale);
    return v;
}

std::int32_t PanKeepingPoint(std::int32_t pan, std::int64_t centre, double pointer, double oldScale,
                             double newScale) {
    // The foot lies at centre + pan; a point d pixels from it lies d * old / new pixels from it
    // at the new scale. The pointer's point stays when the foot moves towards the pointer by
    // the same factor.
    const double foot = double(centre) + double(pan);
    const double footNew = pointer - (pointer - foot) * (oldScale / newScale);
    return Saturate(footNew - double(centre));
}

}  // namespace umbrix

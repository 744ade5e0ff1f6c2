// The arithmetic of the drawing window's view: the series of scales, the fit of an extent and
// the foot's place that keeps a point under the pointer while zooming.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/numeric.h"
#include "render/view_fit.h"

namespace umbrix {
namespace {

TEST(ScaleSeries, RoundsUpAndStepsThroughOneToEightTimesAPowerOfTen) {
    const struct {
        double n, atLeast, in, out;
    } cases[] = {
        {1, 1, 0.8, 1.5},
        {1.01, 1.5, 1, 1.5},
        {7, 8, 6, 8},            // typed in the scale dialog: to the neighbours
        {8.5, 10, 8, 10},
        {2.5000000001, 2.5, 2, 3},  // 15 digits of a series value are that value
        {123456, 150000, 100000, 150000},
        {0.0011, 0.0015, 0.001, 0.0015},
        {0.001, 0.001, 0.001, 0.0015},  // the ends stay
        {0.0001, 0.001, 0.001, 0.001},
        {1e6, 1e6, 800000, 1e6},
        {5e7, 1e6, 1e6, 1e6},
        {std::numeric_limits<double>::infinity(), 1e6, 1e6, 1e6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(SeriesScaleAtLeast(c.n), c.atLeast);
        EXPECT_EQ(ScaleStepIn(c.n), c.in);
        EXPECT_EQ(ScaleStepOut(c.n), c.out);
    }
    // Out and back in again returns to every step, and every step reads as its decimal form.
    int steps = 0;
    for (double n = 0.001; n < 1e6; n = ScaleStepOut(n), ++steps) {
        EXPECT_TRUE(OnScaleSeries(n)) << n;
        EXPECT_EQ(ScaleStepIn(ScaleStepOut(n)), n);
        const std::string text = FormatReal(n);
        EXPECT_LE(text.size(), 8u) << text;
    }
    EXPECT_EQ(steps, 9 * 9);
    EXPECT_EQ(FormatReal(ScaleStepOut(0.001)), "0.0015");
    EXPECT_FALSE(OnScaleSeries(7));
}

constexpr double kX = 678 / 240.0, kY = 508 / 180.0;

// Whether the extent, centred by the place v, lies inside the area less its margin.
bool Inside(const DrawingExtent& e, const ViewPlace& v, int w, int h) {
    const double fx = kX / v.scale, fy = kY / v.scale;
    const double l = e.x0 * fx + w / 2.0 + v.panX, r = e.x1 * fx + w / 2.0 + v.panX;
    const double t = -e.y1 * fy + h / 2.0 + v.panY, b = -e.y0 * fy + h / 2.0 + v.panY;
    const double mx = w * kFitMargin - 1, my = h * kFitMargin - 1;  // a pixel for the rounding of the pan
    return l >= mx && r <= w - mx && t >= my && b <= h - my;
}

TEST(FitExtent, SmallestScaleOfTheSeriesAtWhichTheExtentFitsCentred) {
    const struct {
        const char* name;
        DrawingExtent e;
        int w, h;
    } cases[] = {
        {"large dial", {-1500, 1800, -2400, 300}, 678, 508},
        {"small dial", {-3, 4, -1, 2}, 678, 508},
        {"wide area", {0, 1000, 0, 100}, 1900, 900},
        {"tall area", {-50, 50, -700, 0}, 400, 1000},
        {"far from the foot", {90000, 90200, -40100, -40000}, 1000, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewPlace v = FitExtent(c.e, kX, kY, c.w, c.h);
        EXPECT_TRUE(OnScaleSeries(v.scale)) << v.scale;
        EXPECT_TRUE(Inside(c.e, v, c.w, c.h)) << v.scale;
        // One step closer, centred as well, it no longer fits: the fit shows it as large as
        // the series allows.
        ViewPlace closer = FitExtent(c.e, kX, kY, c.w, c.h);
        closer.scale = ScaleStepIn(v.scale);
        const double cx = c.e.x0 / 2 + c.e.x1 / 2, cy = c.e.y0 / 2 + c.e.y1 / 2;
        closer.panX = std::int32_t(std::lround(-cx * kX / closer.scale));
        closer.panY = std::int32_t(std::lround(cy * kY / closer.scale));
        EXPECT_FALSE(Inside(c.e, closer, c.w, c.h)) << closer.scale;
    }
}

TEST(FitExtent, OnePointAndHostileExtentsGiveAUsablePlace) {
    const ViewPlace point = FitExtent({5, 5, -2, -2}, kX, kY, 678, 508);
    EXPECT_EQ(point.scale, 1);
    EXPECT_EQ(point.panX, std::lround(-5 * kX));
    EXPECT_EQ(point.panY, std::lround(-2 * kY));
    const ViewPlace huge = FitExtent({-1e308, 1e308, -1e308, 1e308}, kX, kY, 678, 508);
    EXPECT_EQ(huge.scale, 1e6);
    EXPECT_EQ(huge.panX, 0);
    const ViewPlace far = FitExtent({1e300, 1e300, 1e300, 1e300}, kX, kY, 678, 508);
    EXPECT_EQ(far.panX, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(far.panY, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(FitExtent({0, 1e-9, 0, 1e-9}, kX, kY, 678, 508).scale, 0.001);
}

TEST(PanKeepingPoint, ThePointUnderThePointerStaysWithinHalfAPixel) {
    const struct {
        std::int32_t pan;
        std::int64_t centre;
        double pointer, from, to;
    } cases[] = {
        {0, 339, 100, 1, 0.8}, {-250, 339, 600.5, 1, 1.5}, {40, 960, 3, 2.5, 0.001},
        {12345, 540, 1079, 1e6, 800000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        const double foot = double(c.centre + c.pan);
        const double pixelsFromFoot = c.pointer - foot;  // at scale `from`
        const std::int32_t pan = PanKeepingPoint(c.pan, c.centre, c.pointer, c.from, c.to);
        const double after = double(c.centre + pan) + pixelsFromFoot * c.from / c.to;
        EXPECT_NEAR(after, c.pointer, 0.5);
    }
    EXPECT_EQ(PanKeepingPoint(std::numeric_limits<std::int32_t>::max(), 0, 0, 1, 0.001),
              std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace umbrix

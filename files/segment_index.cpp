#include "files/segment_index.h"

#include <cmath>

namespace umbrix {

void SegmentIndex::Add(double ax, double ay, double bx, double by) {
    if (levels_.empty()) levels_.emplace_back();
    levels_.resize(1);  // a finished index is built again by the next Finish
    levels_[0].push_back({std::fmin(ax, bx), std::fmin(ay, by), std::fmax(ax, bx), std::fmax(ay, by)});
}

void SegmentIndex::Finish() {
    if (levels_.empty()) return;
    levels_.resize(1);
    while (levels_.back().size() > kFanOut) {
        const std::vector<Box>& below = levels_.back();
        std::vector<Box> above;
        above.reserve(below.size() / kFanOut + 1);
        for (std::size_t i = 0; i < below.size(); i += kFanOut) {
            Box b = below[i];
            for (std::size_t k = i + 1; k < std::min(below.size(), i + kFanOut); ++k) {
                b.x0 = std::fmin(b.x0, below[k].x0);
                b.y0 = std::fmin(b.y0, below[k].y0);
                b.x1 = std::fmax(b.x1, below[k].x1);
                b.y1 = std::fmax(b.y1, below[k].y1);
            }
            above.push_back(b);
        }
        levels_.push_back(std::move(above));
    }
}

SegmentIndex::Box SegmentIndex::Around(double x, double y, double reach) {
    // The nearest point of a segment is computed with rounding and may stray a few units in the
    // last place outside the segment's box; the extra margin keeps such a segment a candidate.
    const double r = reach * (1 + 1e-9) + 1e-9 * (1 + std::fabs(x) + std::fabs(y));
    return {x - r, y - r, x + r, y + r};
}

}  // namespace umbrix

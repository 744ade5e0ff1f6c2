#include "engine/line_thinner.h"

#include <algorithm>

namespace umbrix {

void LineThinner::Reset(double tolerance) {
    half_ = tolerance > 0 && std::isfinite(tolerance) ? tolerance / 2 : 0;
    end_ = written_.data();
    room_ = written_.data() + written_.size();
    writtenStarts_.clear();
    kept_.clear();
    keptStarts_.clear();
}

void LineThinner::Finish() {
    kept_.clear();
    keptStarts_.clear();
    if (!(half_ > 0)) return;
    for (std::size_t k = 0; k < writtenStarts_.size(); ++k) {
        const std::size_t first = writtenStarts_[k];
        const std::size_t end = k + 1 < writtenStarts_.size() ? writtenStarts_[k + 1] : Count();
        if (end <= first) continue;
        keptStarts_.push_back(kept_.size());
        AppendThinned(std::span<const PlanePoint>(written_.data() + first, end - first));
    }
}

void LineThinner::StartPolyline() { writtenStarts_.push_back(Count()); }

void LineThinner::Grow() {
    const std::size_t count = Count();
    written_.resize(std::max<std::size_t>(1024, 2 * written_.size()));
    end_ = written_.data() + count;
    room_ = written_.data() + written_.size();
}

void LineThinner::AppendThinned(std::span<const PlanePoint> polyline) {
    const PlanePoint* p = polyline.data();
    const std::size_t n = polyline.size();
    const double half = half_;
    std::size_t kept = 0;  // the last point kept
    kept_.push_back(p[0]);
    std::size_t i = 1;
    while (i < n) {
        // The points within `half` of the kept one are left out whatever follows; the first one
        // beyond sets the strip's direction.
        const double kx = p[kept].x, ky = p[kept].y;
        double dx = 0, dy = 0, reach = 0;
        for (; i < n; ++i) {
            dx = p[i].x - kx, dy = p[i].y - ky;
            reach = dx * dx + dy * dy;
            if (reach > half * half) break;
        }
        if (i == n) break;
        // Along the strip, while the points keep within it and run on.
        const double width = half * std::sqrt(reach);
        double farthest = reach;
        for (++i; i < n; ++i) {
            const double vx = p[i].x - kx, vy = p[i].y - ky;
            const double across = dx * vy - dy * vx, along = dx * vx + dy * vy;
            if (!(std::fabs(across) <= width && along >= farthest)) break;
            farthest = along;
        }
        if (i == n) break;
        // p[i] strays: the last point left out is kept, and a strip starts again from it.
        kept = i - 1;
        kept_.push_back(p[kept]);
    }
    const PlanePoint& end = p[n - 1];
    if (n - 1 != kept && (end.x != p[kept].x || end.y != p[kept].y)) kept_.push_back(end);
}

}  // namespace umbrix

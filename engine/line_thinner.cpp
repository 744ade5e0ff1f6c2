#include "engine/line_thinner.h"

namespace umbrix {

void LineThinner::Reset(double tolerance) {
    half_ = tolerance > 0 && std::isfinite(tolerance) ? tolerance / 2 : 0;
    points_.clear();
    starts_.clear();
    havePending_ = haveStrip_ = false;
}

void LineThinner::Start(PlanePoint q) {
    FinishPolyline();
    starts_.push_back(points_.size());
    points_.push_back(q);
    kept_ = q;
}

void LineThinner::NextStraying(PlanePoint q) {
    if (starts_.empty()) {
        Start(q);
        return;
    }
    if (!(half_ > 0)) {
        points_.push_back(q);
        return;
    }
    if (haveStrip_) {
        // q leaves the strip: the last point left out is kept, and a strip starts again there.
        kept_ = pending_;
        points_.push_back(kept_);
        haveStrip_ = false;
    }
    const double vx = q.x - kept_.x, vy = q.y - kept_.y;
    const double reach = vx * vx + vy * vy;
    if (reach > half_ * half_) {
        haveStrip_ = true;
        dx_ = vx;
        dy_ = vy;
        width_ = half_ * std::sqrt(reach);
        farthest_ = reach;
    }
    pending_ = q;
    havePending_ = true;
}

void LineThinner::FinishPolyline() {
    if (havePending_ && (pending_.x != kept_.x || pending_.y != kept_.y)) points_.push_back(pending_);
    havePending_ = haveStrip_ = false;
}

}  // namespace umbrix

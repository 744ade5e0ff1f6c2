#pragma once
// A line followed through fewer points than the engine writes. Along a curve the engine writes a
// point every few hundredths of a text height; whoever only needs the line to within a tolerance
// (the numbering, to stand its numbers on the lines) can do with far fewer. A point is left out
// while it, and those left out before it, keep within half the tolerance of the straight line
// through the last point kept and the first point beyond half the tolerance from it, and run on
// along that line; when a point strays, the last one left out is kept and a new strip starts
// there. No point left out lies farther than the tolerance from the segment that replaces it, and
// every polyline keeps its first and last point as they were written.
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/formules.h"

namespace umbrix {

class LineThinner {
public:
    // Starts a new line; `tolerance` 0 (or not a positive number) keeps every point.
    void Reset(double tolerance);
    // A point that begins a polyline.
    void Start(PlanePoint q);
    // A point that continues the polyline in hand (one without a polyline begins one).
    void Next(PlanePoint q) {
        // Most points run on along the strip: the short way, without a call.
        if (haveStrip_) {
            const double vx = q.x - kept_.x, vy = q.y - kept_.y;
            const double along = dx_ * vx + dy_ * vy;
            if (std::fabs(dx_ * vy - dy_ * vx) <= width_ && along >= farthest_) {
                farthest_ = along;
                pending_ = q;
                return;
            }
        }
        NextStraying(q);
    }
    // Ends the line: its last point is kept.
    void Finish() { FinishPolyline(); }

    // The points kept, and where each polyline begins among them.
    std::span<const PlanePoint> points() const { return points_; }
    std::span<const std::size_t> starts() const { return starts_; }

private:
    void NextStraying(PlanePoint q);
    void FinishPolyline();

    double half_ = 0;  // half the tolerance
    std::vector<PlanePoint> points_;
    std::vector<std::size_t> starts_;
    PlanePoint kept_{};     // the last point kept
    PlanePoint pending_{};  // the last point left out since: the polyline's end if none follows
    bool havePending_ = false;
    bool haveStrip_ = false;
    double dx_ = 0, dy_ = 0;  // the strip's direction: from kept_ to the first point beyond half_
    double width_ = 0;        // half_ times the length of (dx_, dy_)
    double farthest_ = 0;     // how far along the strip pending_ lies, times that length
};

}  // namespace umbrix

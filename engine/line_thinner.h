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
    void Start(PlanePoint q) {
        writtenStarts_.push_back(written_.size());
        written_.push_back(q);
    }
    // A point that continues the polyline in hand (one without a polyline begins one).
    void Next(PlanePoint q) {
        if (writtenStarts_.empty()) writtenStarts_.push_back(0);
        written_.push_back(q);
    }
    // Ends the line: its polylines are thinned, each in one pass over its points, which keeps the
    // strip in registers rather than in memory from one written point to the next.
    void Finish();

    // The points kept, and where each polyline begins among them.
    std::span<const PlanePoint> points() const { return half_ > 0 ? kept_ : written_; }
    std::span<const std::size_t> starts() const { return half_ > 0 ? keptStarts_ : writtenStarts_; }

private:
    void AppendThinned(std::span<const PlanePoint> polyline);

    double half_ = 0;  // half the tolerance
    std::vector<PlanePoint> written_, kept_;
    std::vector<std::size_t> writtenStarts_, keptStarts_;
};

}  // namespace umbrix

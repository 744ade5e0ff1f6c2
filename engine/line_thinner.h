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
    LineThinner() = default;
    // A copy writes on in its own room.
    LineThinner(const LineThinner& other) { *this = other; }
    LineThinner& operator=(const LineThinner& other) {
        if (this == &other) return *this;
        half_ = other.half_;
        written_ = other.written_;
        end_ = written_.data() + other.Count();
        room_ = written_.data() + written_.size();
        kept_ = other.kept_;
        writtenStarts_ = other.writtenStarts_;
        keptStarts_ = other.keptStarts_;
        return *this;
    }
    LineThinner(LineThinner&&) noexcept = default;
    LineThinner& operator=(LineThinner&&) noexcept = default;

    // Starts a new line; `tolerance` 0 (or not a positive number) keeps every point.
    void Reset(double tolerance);
    // A point written: one that begins a polyline (`starts`), or continues the one in hand (a
    // point without a polyline begins one). The engine hands every point of a dial through here,
    // so the common case is a store and a count; growing the room is out of line.
    void Add(PlanePoint q, bool starts) {
        if (starts || writtenStarts_.empty()) [[unlikely]]
            StartPolyline();
        if (end_ == room_) [[unlikely]]
            Grow();
        *end_++ = q;
    }
    // Ends the line: its polylines are thinned, each in one pass over its points, which keeps the
    // strip in registers rather than in memory from one written point to the next.
    void Finish();

    // The points kept, and where each polyline begins among them.
    std::span<const PlanePoint> points() const {
        return half_ > 0 ? std::span<const PlanePoint>(kept_) : std::span<const PlanePoint>(written_.data(), Count());
    }
    std::span<const std::size_t> starts() const { return half_ > 0 ? keptStarts_ : writtenStarts_; }

private:
    void AppendThinned(std::span<const PlanePoint> polyline);
    [[gnu::noinline]] void Grow();
    [[gnu::noinline]] void StartPolyline();

    double half_ = 0;  // half the tolerance
    std::size_t Count() const { return static_cast<std::size_t>(end_ - written_.data()); }

    std::vector<PlanePoint> written_;  // room for the points written, up to end_
    PlanePoint* end_ = nullptr;
    PlanePoint* room_ = nullptr;  // the end of written_
    std::vector<PlanePoint> kept_;
    std::vector<std::size_t> writtenStarts_, keptStarts_;
};

}  // namespace umbrix

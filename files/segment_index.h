#pragma once
// Finding the segments of a drawing near a point without looking at every one of them: a dial
// of two million points carries tens of thousands of numbers, and each must find the line it
// sits on. The segments keep the order they were added in, which for the lines of a dial is
// also the order along each curve, so boxes around runs of neighbours stay small.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace umbrix {

class SegmentIndex {
public:
    // Adds the segment from (ax, ay) to (bx, by); a segment of length 0 is its point. Segments are
    // numbered from 0 in the order they are added.
    void Add(double ax, double ay, double bx, double by);
    // Makes the segments added so far searchable; call it after the last Add.
    void Finish();
    std::size_t size() const { return levels_.empty() ? 0 : levels_[0].size(); }

    // Calls f(n) for every segment n that may lie within `reach` of (x, y): every one that does
    // is among them, in no particular order; the caller measures the true distance.
    template <class F>
    void ForEachNear(double x, double y, double reach, F&& f) const {
        if (levels_.empty()) return;
        const Box probe = Around(x, y, reach);
        Visit(levels_.size() - 1, 0, levels_.back().size(), probe, f);
    }

private:
    struct Box {
        double x0, y0, x1, y1;
        bool Meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    };
    static constexpr std::size_t kFanOut = 8;

    static Box Around(double x, double y, double reach);

    template <class F>
    void Visit(std::size_t level, std::size_t first, std::size_t last, const Box& probe, F& f) const {
        const std::vector<Box>& boxes = levels_[level];
        for (std::size_t i = first; i < last; ++i) {
            if (!boxes[i].Meets(probe)) continue;
            if (level == 0)
                f(i);
            else
                Visit(level - 1, i * kFanOut, std::min(levels_[level - 1].size(), (i + 1) * kFanOut), probe, f);
        }
    }

    // levels_[0] holds one box per segment; each level above one box around every kFanOut boxes
    // below it, up to a level of at most kFanOut boxes.
    std::vector<std::vector<Box>> levels_;
};

}  // namespace umbrix

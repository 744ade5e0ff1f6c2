#include "files/label_place.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>
#include <cstdint>
#include <utility>

#include "files/line_file.h"
#include "files/segment_index.h"

namespace umbrix {
namespace {

// A label that finds no room within this many places, over all its walks, is left out; it bounds
// the work on a very long curve crowded with labels.
constexpr int kMaxPlaces = 240;

// The side of the cells the placed boxes are kept in, in text heights: a little wider than
// most numbers, so a box looks at one to four cells and finds few boxes in each.
constexpr double kCell = 4;
// The side of the cells the drawing's lines are filed in, in text heights: every line of the
// drawing is filed, but a number asks about them only at the few places it tries that are clear
// of the texts, so coarse cells that cost little to fill pay.
constexpr double kLineCell = 16;


}  // namespace

double DirectionDegrees(PlanePoint from, PlanePoint to) {
    return std::atan2(to.y - from.y, to.x - from.x) / rad;
}

double MonospaceWidths::Width(std::string_view text) const { return LabelTextWidth(text, advance_ / 0.6); }

std::string JointLabelText(const std::vector<std::string>& texts) {
    std::string out;
    std::vector<std::string_view> seen;
    for (const std::string& t : texts) {
        if (std::find(seen.begin(), seen.end(), t) != seen.end()) continue;
        seen.push_back(t);
        if (!out.empty()) out += " \xC2\xB7 ";
        out += t;
    }
    return out;
}

std::vector<LabelBox> GnomonBarBoxes(double first, double second) {
    std::vector<LabelBox> bars;
    if (first > 0 && std::isfinite(first)) bars.push_back({0, 85, first, 0});
    if (second > 0 && std::isfinite(second)) bars.push_back({0, 84, second, 0});
    return bars;
}

namespace {

// The boxes placed so far, in a grid of square cells, so a new box looks only at its neighbours.
// A box too large for the grid (or too far out for its numbers) is one every box looks at, and
// one that looks at every box. Within the frame where the numbers stand the cells are one flat
// array of lists; beyond it, a map.
class BoxGrid {
public:
    BoxGrid(double cell, double gap)
        : cell_(cell > 0 && std::isfinite(cell) ? cell : 1), inverse_(1 / cell_), gap_(gap) {}

    // Where most boxes will go: the cells over it become a flat array.
    void Frame(double x0, double y0, double x1, double y1) {
        const double fx0 = std::floor(x0 / cell_), fx1 = std::floor(x1 / cell_);
        const double fy0 = std::floor(y0 / cell_), fy1 = std::floor(y1 / cell_);
        if (!(fx1 >= fx0 && fy1 >= fy0 && fx1 - fx0 < 1024 && fy1 - fy0 < 1024 && std::fabs(fx0) < 1e12 &&
              std::fabs(fy0) < 1e12))
            return;
        // Cells are counted from the frame's low corner, so a box within the frame finds its
        // cells without a floor() of a number that may be negative.
        ox_ = fx0 * cell_, oy_ = fy0 * cell_;
        nx_ = static_cast<std::int64_t>(fx1 - fx0) + 1, ny_ = static_cast<std::int64_t>(fy1 - fy0) + 1;
        heads_.assign(static_cast<std::size_t>(nx_ * ny_), kEnd);
    }

    bool Free(const LabelBox& b) const {
        // A label walking along its line meets the same number place after place: that one is
        // asked first, before any cell is looked up.
        if (blocker_ < boxes_.size() && Touch(boxes_[blocker_], b)) return false;
        return FreeOfAll(b);
    }
    [[gnu::noinline]] bool FreeOfAll(const LabelBox& b) const {
        for (std::size_t k : huge_)
            if (Touch(boxes_[k], b)) return false;
        // The common case: a box within the frame, a few cells wide.
        const CellSpan v = SpanOf(b, gap_);
        if (v.x0 >= 0 && v.y0 >= 0 && v.x1 < static_cast<double>(nx_) && v.y1 < static_cast<double>(ny_)) {
            const auto fx0 = static_cast<std::int64_t>(v.x0), fx1 = static_cast<std::int64_t>(v.x1);
            const auto fy0 = static_cast<std::int64_t>(v.y0), fy1 = static_cast<std::int64_t>(v.y1);
            if (fx1 - fx0 < 64 && fy1 - fy0 < 64) {
                for (std::int64_t x = fx0; x <= fx1; ++x)
                    for (std::int64_t y = fy0; y <= fy1; ++y)
                        for (std::uint32_t e = heads_[static_cast<std::size_t>(y * nx_ + x)]; e != kEnd;
                             e = links_[e].next)
                            if (Touch(boxes_[links_[e].box], b)) {
                                blocker_ = links_[e].box;
                                return false;
                            }
                return true;
            }
        }
        std::int64_t x0, y0, x1, y1;
        if (!Range(b, gap_, x0, y0, x1, y1)) {
            // Too large for the cells, or too far out for their numbers: it looks at every box.
            for (std::size_t k = 0; k < boxes_.size(); ++k)
                if (Touch(boxes_[k], b)) {
                    blocker_ = k;
                    return false;
                }
            return true;
        }
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y) {
                const std::size_t at = InFrame(x, y);
                if (at != kEnd) {
                    for (std::uint32_t e = heads_[at]; e != kEnd; e = links_[e].next)
                        if (Touch(boxes_[links_[e].box], b)) {
                            blocker_ = links_[e].box;
                            return false;
                        }
                    continue;
                }
                const auto it = cells_.find(Key(x, y));
                if (it == cells_.end()) continue;
                for (std::size_t k : it->second)
                    if (Touch(boxes_[k], b)) {
                        blocker_ = k;
                        return false;
                    }
            }
        return true;
    }
    void Add(const LabelBox& b) {
        const std::size_t k = boxes_.size();
        boxes_.push_back(b);
        std::int64_t x0, y0, x1, y1;
        if (!Range(b, 0, x0, y0, x1, y1) || k >= kEnd) {
            huge_.push_back(k);
            return;
        }
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y) {
                const std::size_t at = InFrame(x, y);
                if (at != kEnd) {
                    links_.push_back({static_cast<std::uint32_t>(k), heads_[at]});
                    heads_[at] = static_cast<std::uint32_t>(links_.size() - 1);
                } else {
                    cells_[Key(x, y)].push_back(k);
                }
            }
    }

    // Takes back the last `count` boxes added, leaving the grid as it was before they came.
    void RemoveLast(std::size_t count) {
        for (; count > 0 && !boxes_.empty(); --count) {
            const std::size_t k = boxes_.size() - 1;
            const LabelBox& b = boxes_[k];
            std::int64_t x0, y0, x1, y1;
            if (!Range(b, 0, x0, y0, x1, y1) || k >= kEnd) {
                huge_.pop_back();
            } else {
                // Its links are the last ones, each the head of its cell; undone in reverse.
                for (std::int64_t x = x1; x >= x0; --x)
                    for (std::int64_t y = y1; y >= y0; --y) {
                        const std::size_t at = InFrame(x, y);
                        if (at != kEnd) {
                            heads_[at] = links_.back().next;
                            links_.pop_back();
                        } else {
                            const auto it = cells_.find(Key(x, y));
                            it->second.pop_back();
                            if (it->second.empty()) cells_.erase(it);
                        }
                    }
            }
            boxes_.pop_back();
        }
        if (blocker_ >= boxes_.size()) blocker_ = SIZE_MAX;
    }

private:
    static constexpr std::uint32_t kEnd = 0xFFFFFFFF;

    bool Touch(const LabelBox& a, const LabelBox& b) const {
        return std::fabs(a.cx - b.cx) < (a.width + b.width) / 2 + gap_ &&
               std::fabs(a.cy - b.cy) < (a.height + b.height) / 2 + gap_;
    }
    // Where the box (grown by `grow`) reaches, in cells from the frame's low corner, before the
    // floor. A box is looked for a little beyond its reach, so no rounding of the cells' edges
    // can hide a neighbour from it.
    struct CellSpan {
        double x0, y0, x1, y1;
    };
    CellSpan SpanOf(const LabelBox& b, double grow) const {
        grow += 1e-9 * cell_;
        return {(b.cx - b.width / 2 - grow - ox_) * inverse_, (b.cy - b.height / 2 - grow - oy_) * inverse_,
                (b.cx + b.width / 2 + grow - ox_) * inverse_, (b.cy + b.height / 2 + grow - oy_) * inverse_};
    }
    // The cells the box (grown by `grow`) reaches; false when it is too large for the grid.
    bool Range(const LabelBox& b, double grow, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
               std::int64_t& y1) const {
        const auto [vx0, vy0, vx1, vy1] = SpanOf(b, grow);
        if (!(std::fabs(vx0) < 1e12 && std::fabs(vx1) < 1e12 && std::fabs(vy0) < 1e12 && std::fabs(vy1) < 1e12))
            return false;
        x0 = Floor(vx0), x1 = Floor(vx1), y0 = Floor(vy0), y1 = Floor(vy1);
        return x1 - x0 < 64 && y1 - y0 < 64;
    }
    // floor() of a number well within the range of the integers, without a call into the library.
    static std::int64_t Floor(double v) {
        const auto t = static_cast<std::int64_t>(v);
        return static_cast<double>(t) > v ? t - 1 : t;
    }
    std::size_t InFrame(std::int64_t x, std::int64_t y) const {
        if (x < 0 || y < 0 || x >= nx_ || y >= ny_) return kEnd;
        return static_cast<std::size_t>(y * nx_ + x);
    }
    static std::int64_t Key(std::int64_t x, std::int64_t y) { return x * 2654435761LL + y; }

    struct Link {
        std::uint32_t box, next;
    };
    double cell_, inverse_, gap_;
    std::vector<LabelBox> boxes_;
    double ox_ = 0, oy_ = 0;  // where cell (0, 0) begins: the frame's low corner
    std::int64_t nx_ = 0, ny_ = 0;
    std::vector<std::uint32_t> heads_;  // per cell of the frame, its last link
    std::vector<Link> links_;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
    std::vector<std::size_t> huge_;
    mutable std::size_t blocker_ = SIZE_MAX;  // the box that last stood in the way
};

double Length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Whether p lies within `tolerance` of the polyline. The segments are looked at from `from` on,
// then from the start; `from` gets the one found near, so points taken in order along a line
// lying on this one find theirs at once.
bool NearPath(PlanePoint p, const std::vector<PlanePoint>& path, double tolerance, std::size_t& from) {
    const double t2 = tolerance * tolerance;
    if (path.size() == 1) return (p.x - path[0].x) * (p.x - path[0].x) + (p.y - path[0].y) * (p.y - path[0].y) <= t2;
    const std::size_t segments = path.size() - 1;
    if (from >= segments) from = 0;
    for (std::size_t n = 0, i = from; n < segments; ++n, i = i + 1 < segments ? i + 1 : 0) {
        const double dx = path[i + 1].x - path[i].x, dy = path[i + 1].y - path[i].y;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - path[i].x) * dx + (p.y - path[i].y) * dy) / len2, 0.0, 1.0) : 0;
        const double ex = p.x - (path[i].x + t * dx), ey = p.y - (path[i].y + t * dy);
        if (ex * ex + ey * ey <= t2) {
            from = i;
            return true;
        }
    }
    return false;
}

// Whether every sampled point of `a` lies within `tolerance` of `b`.
bool LiesOn(const std::vector<PlanePoint>& a, const std::vector<PlanePoint>& b, double tolerance) {
    constexpr std::size_t kSamples = 12;
    const std::size_t n = a.size();
    std::size_t from = 0;
    for (std::size_t s = 0; s < std::min(n, kSamples); ++s) {
        const std::size_t i = n <= kSamples ? s : s * (n - 1) / (kSamples - 1);
        if (!NearPath(a[i], b, tolerance, from)) return false;
    }
    return true;
}

struct Bounds {
    double x0, y0, x1, y1;
};
Bounds BoundsOf(const std::vector<PlanePoint>& path) {
    Bounds b{path[0].x, path[0].y, path[0].x, path[0].y};
    for (const PlanePoint& p : path) {
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Whether the segment a-b meets the rectangle [x0, x1] x [y0, y1] (an edge touched counts).
inline bool SegmentMeetsRect(PlanePoint a, PlanePoint b, double x0, double y0, double x1, double y1) {
    if (std::max(a.x, b.x) < x0 || std::min(a.x, b.x) > x1 || std::max(a.y, b.y) < y0 || std::min(a.y, b.y) > y1)
        return false;
    // Within the rectangle's bounds, the segment meets it unless all four corners lie on one side
    // of its line.
    const double dx = b.x - a.x, dy = b.y - a.y;
    auto side = [&](double x, double y) { return dx * (y - a.y) - dy * (x - a.x); };
    const double c[4] = {side(x0, y0), side(x1, y0), side(x0, y1), side(x1, y1)};
    const bool above = c[0] > 0 && c[1] > 0 && c[2] > 0 && c[3] > 0;
    const bool below = c[0] < 0 && c[1] < 0 && c[2] < 0 && c[3] < 0;
    return !above && !below;
}

// The drawing's lines, as runs of up to kRun segments with their bounds, listed in the cells of a
// coarse grid they reach: a text asks only the runs in its cells, and passes over those that miss
// it at the cost of their bounds. A dial's thousands of points cost little more than one look each.
class LineGrid {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    // `cell`: the side of a cell; `groupOf`: the group of lines each owner belongs to, the lines a
    // text must not count as other lines.
    void Build(double cell, const std::vector<DrawnPiece>& drawn, const std::vector<std::uint32_t>& groupOf) {
        if (!(cell > 0) || !std::isfinite(cell)) return;
        constexpr double kInf = std::numeric_limits<double>::infinity();
        double ax0 = kInf, ay0 = kInf, ax1 = -kInf, ay1 = -kInf;
        for (const DrawnPiece& piece : drawn)
            for (const PlanePoint& q : piece.points) {
                ax0 = std::min(ax0, q.x), ax1 = std::max(ax1, q.x);
                ay0 = std::min(ay0, q.y), ay1 = std::max(ay1, q.y);
            }
        if (!(std::isfinite(ax0) && std::isfinite(ay0) && std::isfinite(ax1) && std::isfinite(ay1))) return;
        // A grid of at most kMaxSide cells a side: coarser cells on a drawing far larger than its
        // texts.
        constexpr double kMaxSide = 256;
        cell_ = std::max({cell, (ax1 - ax0) / kMaxSide, (ay1 - ay0) / kMaxSide});
        inv_ = 1 / cell_;
        x0_ = ax0;
        y0_ = ay0;
        nx_ = static_cast<int>((ax1 - ax0) * inv_) + 1;
        ny_ = static_cast<int>((ay1 - ay0) * inv_) + 1;
        filed_ = true;
        // The runs each cell lists, counted per cell; then listed cell by cell, each cell's runs
        // in the order they were made. Memory touched for the first time costs more than the
        // filing itself: the runs are kept in small blocks, which the allocator serves from room
        // the drawing has already used and given back, where one large block (or a list that
        // moves while it fills) would be memory the next drawing must touch afresh. Each run's
        // cells are found again to list it rather than kept as pairs.
        runs_.clear();
        start_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_) + 1, 0);
        auto count = [&](const RunFound& found) {
            const Run run = found.Kept();
            ForEachCell(run, [&](std::size_t k) { ++start_[k + 1]; });
            runs_.push_back(run);
        };
        ForEachRun(drawn, groupOf, count);
        for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
        inCell_.resize(start_.back());
        // start_[k] walks through cell k's room as it fills, ending where cell k + 1 begins; then
        // every entry moves up one place.
        for (std::size_t i = 0; i < runs_.size(); ++i)
            ForEachCell(runs_[i], [&](std::size_t k) { inCell_[start_[k]++] = static_cast<std::uint32_t>(i); });
        for (std::size_t k = start_.size() - 1; k > 0; --k) start_[k] = start_[k - 1];
        start_[0] = 0;
    }

    // Whether no segment but those of `own` meets the box grown by `gap`; `blocker` gets the first
    // point of a segment that does. With no lines filed, no box is clear: nothing is known of
    // them.
    bool Clear(const LabelBox& b, double gap, std::uint32_t own, const PlanePoint*& blocker) const {
        if (!filed_) return false;
        const double x0 = b.cx - b.width / 2 - gap, x1 = b.cx + b.width / 2 + gap;
        const double y0 = b.cy - b.height / 2 - gap, y1 = b.cy + b.height / 2 + gap;
        Range r;
        // Wholly beside the drawing, a box is clear; one whose place is not a number, never.
        if (!Cells(x0, y0, x1, y1, r)) return x0 <= x1 && y0 <= y1;
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                const std::size_t k = Index(x, y);
                for (std::uint32_t i = start_[k]; i < start_[k + 1]; ++i) {
                    const Run& run = runs_[inCell_[i]];
                    // One test of all five, so a cell's runs cost a look each rather than a guess.
                    const bool passed = ((run.owner == own) & (own != kNone)) | (run.x1 < x0) | (run.x0 > x1) | (run.y1 < y0) |
                                        (run.y0 > y1);
                    if (passed) continue;
                    for (std::uint32_t j = 0; j < run.segments; ++j)
                        if (SegmentMeetsRect(run.points[j], run.points[j + 1], x0, y0, x1, y1)) {
                            blocker = run.points + j;
                            return false;
                        }
                }
            }
        return true;
    }

private:
    static constexpr std::size_t kRun = 32;

    struct Range {
        int x0, y0, x1, y1;
    };
    // Bounds kept in single precision, rounded outward, so a dial's runs take less fresh memory;
    // they only pass runs over, and each segment is then asked about at full precision.
    struct Run {
        float x0, y0, x1, y1;      // the bounds of its points
        const PlanePoint* points;  // segments + 1 of them
        std::uint16_t segments;
        bool columns;  // a long segment, filed in the cells its stretch of each column reaches
        std::uint32_t owner;
    };
    // A float no greater than v: v rounded to a float, then moved down by at least two of its
    // steps, so the rounding can never have gone up. Bounds a little wide only pass fewer runs
    // over; working it out without a test spares a guess per bound.
    static float Below(double v) {
        const auto f = static_cast<float>(std::clamp(v, -double{FLT_MAX}, double{FLT_MAX}));
        return f - std::fabs(f) * 0x1p-21f - 0x1p-100f;
    }
    static float Above(double v) { return -Below(-v); }
    // A run as it is found, its bounds in full, before it is kept.
    struct RunFound {
        double x0, y0, x1, y1;
        const PlanePoint* points;
        std::size_t segments;
        bool columns;
        std::uint32_t owner;
        Run Kept() const {
            return {Below(x0), Below(y0), Above(x1), Above(y1), points, static_cast<std::uint16_t>(segments), columns,
                    owner};
        }
    };

    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(x);
    }
    // The cell a coordinate falls in, counted from the grid's low edge; -1 below it.
    static int CellOf(double v) { return v >= 0 ? (v < 1e9 ? static_cast<int>(v) : 1000000000) : -1; }
    // The cells a box reaches, cut to the grid; false for a box wholly beside it.
    bool Cells(double x0, double y0, double x1, double y1, Range& r) const {
        const int cx0 = CellOf((x0 - x0_) * inv_), cx1 = CellOf((x1 - x0_) * inv_);
        const int cy0 = CellOf((y0 - y0_) * inv_), cy1 = CellOf((y1 - y0_) * inv_);
        if (!(cx1 >= 0 && cy1 >= 0 && cx0 < nx_ && cy0 < ny_)) return false;  // NaN fails too
        r = {std::max(cx0, 0), std::max(cy0, 0), std::min(cx1, nx_ - 1), std::min(cy1, ny_ - 1)};
        return true;
    }
    // Calls `f` with each run of the drawing's lines, in order: up to kRun segments while their
    // points stay within a cell's side, so the many short segments of a curve go a run at a time
    // and a long one alone; of a run too large for a few cells, each segment on its own.
    template <class F>
    void ForEachRun(const std::vector<DrawnPiece>& drawn, const std::vector<std::uint32_t>& groupOf, F&& f) const {
        for (const DrawnPiece& piece : drawn) {
            const std::uint32_t owner = piece.owner < groupOf.size() ? groupOf[piece.owner] : kNone;
            const PlanePoint* p = piece.points.data();
            const std::size_t n = piece.points.size();
            for (std::size_t first = 0, last = 0; first + 1 < n; first = last) {
                double x0 = std::min(p[first].x, p[first + 1].x), y0 = std::min(p[first].y, p[first + 1].y);
                double x1 = std::max(p[first].x, p[first + 1].x), y1 = std::max(p[first].y, p[first + 1].y);
                for (last = first + 1; last + 1 < n && last < first + kRun; ++last) {
                    const PlanePoint& q = p[last + 1];
                    const double nx0 = std::min(x0, q.x), nx1 = std::max(x1, q.x);
                    const double ny0 = std::min(y0, q.y), ny1 = std::max(y1, q.y);
                    if (nx1 - nx0 > cell_ || ny1 - ny0 > cell_) break;
                    x0 = nx0, x1 = nx1, y0 = ny0, y1 = ny1;
                }
                Range cells;
                if (!Cells(x0, y0, x1, y1, cells)) continue;
                if ((cells.x1 - cells.x0 + 1) * (cells.y1 - cells.y0 + 1) <= 9) {
                    // `last`: the run's last point
                    f(RunFound{x0, y0, x1, y1, p + first, last - first, false, owner});
                    continue;
                }
                // A run of long segments: each on its own, along the cells it passes.
                for (std::size_t i = first; i < last; ++i) {
                    const PlanePoint a = p[i], b = p[i + 1];
                    f(RunFound{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), p + i, 1,
                               true, owner});
                }
            }
        }
    }
    // Calls `f` with each cell the run is filed in: the cells of its bounds, or for a long segment,
    // column by column, the cells its own stretch of each column reaches.
    template <class F>
    void ForEachCell(const Run& run, F&& f) const {
        Range all;
        if (!Cells(run.x0, run.y0, run.x1, run.y1, all)) return;
        const PlanePoint p = run.points[0], q = run.points[1];
        if (!run.columns || p.x == q.x || all.x0 == all.x1) {
            ForEachIn(all, f);
            return;
        }
        const double slope = (q.y - p.y) / (q.x - p.x);
        for (int x = all.x0; x <= all.x1; ++x) {
            const double sx0 = std::max<double>(run.x0, x0_ + x * cell_);
            const double sx1 = std::min<double>(run.x1, x0_ + (x + 1) * cell_);
            const double ya = p.y + slope * (sx0 - p.x), yb = p.y + slope * (sx1 - p.x);
            // A little over the stretch's own rows, for the rounding of the crossing.
            const double margin = 1e-9 * cell_ + 1e-12 * (std::fabs(ya) + std::fabs(yb));
            Range rows;
            if (!Cells(sx0, std::min(ya, yb) - margin, sx0, std::max(ya, yb) + margin, rows)) continue;
            ForEachIn({x, rows.y0, x, rows.y1}, f);
        }
    }
    template <class F>
    void ForEachIn(const Range& cells, F& f) const {
        for (int y = cells.y0; y <= cells.y1; ++y)
            for (int x = cells.x0; x <= cells.x1; ++x) f(Index(x, y));
    }

    double x0_ = 0, y0_ = 0, cell_ = 1, inv_ = 1;
    int nx_ = 0, ny_ = 0;
    bool filed_ = false;
    std::deque<Run> runs_;  // in small blocks: see Build
    std::vector<std::uint32_t> start_;   // per cell, where its runs begin in inCell_
    std::vector<std::uint32_t> inCell_;
};

// Groups of lines, one after another in one list.
struct LineGroups {
    std::vector<std::size_t> members;  // group by group
    std::vector<std::size_t> begin;    // where each group begins in members, and the end
    std::size_t size() const { return begin.empty() ? 0 : begin.size() - 1; }
    std::span<const std::size_t> operator[](std::size_t g) const {
        return std::span<const std::size_t>(members).subspan(begin[g], begin[g + 1] - begin[g]);
    }
};

class Placer {
public:
    Placer(const std::vector<LabelLine>& lines, const LabelRoom& room)
        : lines_(lines), room_(room), h_(room.height),
          grid_(kCell * room.height, room.clearance * room.height) {}

    PlacedLabels Run() {
        PlacedLabels out;
        out.labels.reserve(lines_.size());
        const LineGroups groups = Groups();
        grid_ = FreshGrid();
        if (!room_.drawn.empty()) FileLines(groups);
        // The labels go out in the order of their lines; a group's second label (at the far end of
        // lines on each other) may come before the first lines of groups placed after it, so each
        // label's line is kept alongside, and the few out of order are put in place at the end.
        std::vector<std::size_t> lineOf;
        lineOf.reserve(lines_.size());
        auto placed = [&](std::size_t line, Label&& l) {
            out.labels.push_back(std::move(l));
            lineOf.push_back(line);
        };
        for (std::size_t gi = 0; gi < groups.size(); ++gi) {
            const std::span<const std::size_t> group = groups[gi];
            own_ = lineClear_ ? static_cast<std::uint32_t>(gi) : LineGrid::kNone;
            const LabelLine& a = lines_[group[0]];
            if (group.size() == 1) {
                Label l = a.label;
                if (Place(l, group[0])) placed(group[0], std::move(l));
                else ++out.leftOut;
                continue;
            }
            // Lines on each other: the first half of their numbers at the curve's one end, the
            // rest at the other, each within its own half of the curve so the two read as its
            // ends; where that cannot be, all of them at one end.
            std::vector<std::string> texts;
            for (std::size_t k : group) texts.push_back(lines_[k].label.text);
            const std::size_t half = (group.size() + 1) / 2;
            const LabelLine& b = lines_[group[half]];
            // The other end of the curve: b's path, turned round where it starts at a's end.
            const PlanePoint e = a.path.front(), f = b.path.front(), g = b.path.back();
            const bool turned = std::hypot(f.x - e.x, f.y - e.y) <= std::hypot(g.x - e.x, g.y - e.y);
            Label la = a.label, lb = b.label;
            la.text = JointLabelText({texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(half)});
            lb.text = JointLabelText({texts.begin() + static_cast<std::ptrdiff_t>(half), texts.end()});
            const std::size_t before = kept_.size();
            tries_ = 0;
            const PathView alongA = ViewOf(group[0], false), alongB = ViewOf(group[half], turned);
            if (PlaceFromEnd(la, alongA, PathLength(alongA) / 2) && PlaceFromEnd(lb, alongB, PathLength(alongB) / 2)) {
                placed(group[0], std::move(la));
                placed(group[half], std::move(lb));
                continue;
            }
            Forget(before);
            Label joint = a.label;
            joint.text = JointLabelText(texts);
            if (Place(joint, group[0])) placed(group[0], std::move(joint));
            else out.leftOut += group.size();
        }
        if (!std::is_sorted(lineOf.begin(), lineOf.end())) {
            std::vector<std::size_t> order(lineOf.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lineOf[a] < lineOf[b]; });
            std::vector<Label> sorted;
            sorted.reserve(order.size());
            for (std::size_t i : order) sorted.push_back(std::move(out.labels[i]));
            out.labels = std::move(sorted);
        }
        return out;
    }

private:
    // A line's points from either end, without copying them.
    struct PathView {
        const PlanePoint* points;
        std::size_t count;
        bool fromBack;
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
        const PlanePoint& operator[](std::size_t i) const { return points[fromBack ? count - 1 - i : i]; }
        // The length of the i-th segment from the view's start (i + 1 < size()); the same to the
        // last bit whichever way it is walked.
        double SegmentLength(std::size_t i) const {
            const std::size_t j = fromBack ? count - 2 - i : i;
            const PlanePoint &a = points[j], &b = points[j + 1];
            return Length(b.x - a.x, b.y - a.y);
        }
    };
    // Line k's points from its start or (`fromBack`) its other end.
    PathView ViewOf(std::size_t k, bool fromBack) const {
        const std::vector<PlanePoint>& path = lines_[k].path;
        return {path.data(), path.size(), fromBack};
    }

    // Files the drawing's lines, each with the group of the line it belongs to.
    void FileLines(const LineGroups& groups) {
        if (groups.size() >= LineGrid::kNone) return;
        std::vector<std::uint32_t> groupOf(lines_.size(), LineGrid::kNone);
        for (std::size_t gi = 0; gi < groups.size(); ++gi)
            for (std::size_t k : groups[gi]) groupOf[k] = static_cast<std::uint32_t>(gi);
        drawnGrid_.Build(kLineCell * h_, room_.drawn, groupOf);
        lineClear_ = true;
    }

    // Lines of one layer that lie on each other, each group in the order of the lines.
    LineGroups Groups() {
        const std::size_t n = lines_.size();
        std::vector<std::size_t> root(n);
        for (std::size_t k = 0; k < n; ++k) root[k] = k;
        auto find = [&](std::size_t k) {
            while (root[k] != k) k = root[k] = root[root[k]];
            return k;
        };
        // Lines closer than a text height all along cannot carry two numbers side by side, and
        // read as one curve at the size the numbers are set.
        const double tolerance = h_;
        std::vector<Bounds> bounds(n);
        std::vector<std::size_t> order;
        for (std::size_t k = 0; k < n; ++k)
            if (!lines_[k].path.empty()) {
                bounds[k] = BoundsOf(lines_[k].path);
                order.push_back(k);
                if (!haveFrame_) frame_ = bounds[k], haveFrame_ = true;
                frame_.x0 = std::min(frame_.x0, bounds[k].x0), frame_.x1 = std::max(frame_.x1, bounds[k].x1);
                frame_.y0 = std::min(frame_.y0, bounds[k].y0), frame_.y1 = std::max(frame_.y1, bounds[k].y1);
            }
        // Lines on each other have nearly the same bounds, so nearly the same sum of them: only
        // neighbours in that order need a closer look (the hour lines of a dial all start at
        // one point, but end far apart).
        std::vector<double> sums(n);
        for (std::size_t k : order) sums[k] = bounds[k].x0 + bounds[k].x1 + bounds[k].y0 + bounds[k].y1;
        auto sum = [&](std::size_t k) { return sums[k]; };
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sum(a) < sum(b); });
        if (tolerance > 0)
            for (std::size_t i = 0; i < order.size(); ++i)
                for (std::size_t j = i + 1; j < order.size(); ++j) {
                    const Bounds &a = bounds[order[i]], &b = bounds[order[j]];
                    if (!(sum(order[j]) - sum(order[i]) <= 4 * tolerance)) break;
                    if (std::fabs(a.x0 - b.x0) > tolerance) continue;
                    const LabelLine &la = lines_[order[i]], &lb = lines_[order[j]];
                    if (la.label.layer != lb.label.layer || std::fabs(a.x1 - b.x1) > tolerance ||
                        std::fabs(a.y0 - b.y0) > tolerance || std::fabs(a.y1 - b.y1) > tolerance)
                        continue;
                    if (find(order[i]) == find(order[j])) continue;
                    // Lines on each other end near each other: a cheap look before the whole.
                    auto nearEnd = [&](PlanePoint p, const std::vector<PlanePoint>& q) {
                        return Length(p.x - q.front().x, p.y - q.front().y) <= 2 * tolerance ||
                               Length(p.x - q.back().x, p.y - q.back().y) <= 2 * tolerance;
                    };
                    if (!nearEnd(la.path.front(), lb.path) || !nearEnd(la.path.back(), lb.path)) continue;
                    if (LiesOn(la.path, lb.path, tolerance) && LiesOn(lb.path, la.path, tolerance))
                        root[find(order[j])] = find(order[i]);
                }
        // Numbered in the order of their first lines, as a group stands where its first line
        // comes; counted, then filled, all in one list.
        LineGroups groups;
        std::vector<std::size_t> groupOf(n, SIZE_MAX);
        for (std::size_t k = 0; k < n; ++k) {
            if (lines_[k].path.empty()) continue;
            const std::size_t r = find(k);
            if (groupOf[r] == SIZE_MAX) {
                groupOf[r] = groups.begin.size();
                groups.begin.push_back(0);
            }
            ++groups.begin[groupOf[r]];
        }
        std::size_t at = 0;
        for (std::size_t& b : groups.begin) at += std::exchange(b, at);
        groups.begin.push_back(at);
        groups.members.resize(at);
        std::vector<std::size_t> next(groups.begin.begin(), groups.begin.end() - 1);
        for (std::size_t k = 0; k < n; ++k)
            if (!lines_[k].path.empty()) groups.members[next[groupOf[find(k)]]++] = k;
        return groups;
    }

    // A place found clear of the texts but not of the other lines: the one to take when no
    // place near either end is clear of both.
    struct Spot {
        bool found = false;
        PlanePoint at;
        double direction = 0;
        LabelBox box;
        int place = 0;  // how many places its walk had tried before it
    };
    // Where a walk stopped without a place, so a longer walk along the same way can go on from
    // there rather than try again what it tried.
    struct Stop {
        bool valid = false;
        std::size_t segment = 0;
        double along = 0, segmentStart = 0;
    };

    // Walks from the path's start, then from its other end; keeps the box of a label placed.
    // Near the ends, a place clear of the other lines as well comes first.
    bool Place(Label& l, std::size_t line) {
        tries_ = 0;
        lineBlocker_ = nullptr;
        const double width = Width(l.text);
        const PathView forward = ViewOf(line, false), backward = ViewOf(line, true);
        constexpr double kAll = std::numeric_limits<double>::infinity();
        if (own_ != LineGrid::kNone) {
            Spot first, last;
            Stop fromStart, fromEnd;
            if (Walk(l, width, forward, kLineClearReach * h_, true, &first, &fromStart)) return true;
            const int startPlaces = tries_;
            // With a place near the start in reserve, the far end is asked only for one clear of
            // the lines as well; the line that crossed the last place is then the first thing asked.
            if (Walk(l, width, backward, kLineClearReach * h_, true, first.found ? nullptr : &last,
                     first.found ? nullptr : &fromEnd))
                return true;
            const int endPlaces = tries_ - startPlaces;
            // The first place clear of the texts from the start is where the plain walk stops.
            if (first.found) return Keep(l, first);
            // None near the start: the plain walks find every place tried so far covered, as the
            // walks near the ends did, up to the first place from the end clear of the texts; so
            // they go on where those stopped, counting the places as if they had tried them again.
            tries_ = startPlaces;
            if (Walk(l, width, forward, kAll, false, nullptr, &fromStart)) return true;
            if (last.found && tries_ + last.place < kMaxPlaces) return Keep(l, last);
            if (last.found) return false;
            tries_ += endPlaces;
            return Walk(l, width, backward, kAll, false, nullptr, &fromEnd);
        }
        if (Walk(l, width, forward, kAll)) return true;
        return Walk(l, width, backward, kAll);
    }
    // Walks from the path's start only, up to `reach`.
    bool PlaceFromEnd(Label& l, const PathView& forward, double reach) {
        lineBlocker_ = nullptr;
        const double width = Width(l.text);
        if (own_ != LineGrid::kNone) {
            const int tries = tries_;
            Spot first;
            if (Walk(l, width, forward, std::min(reach, kLineClearReach * h_), true, &first)) return true;
            tries_ = tries;
            if (first.found) return Keep(l, first);
        }
        return Walk(l, width, forward, reach);
    }
    bool Keep(Label& l, const Spot& p) {
        grid_.Add(p.box);
        kept_.push_back(p.box);
        l.x = p.at.x;
        l.y = p.at.y;
        l.direction = p.direction;
        return true;
    }
    static double PathLength(const PathView& path) {
        double length = 0;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) length += path.SegmentLength(i);
        return length;
    }
    // A grid of no texts yet, but what no text may cover; flat over the lines and a text's
    // reach around them.
    BoxGrid FreshGrid() const {
        BoxGrid grid(kCell * h_, room_.clearance * h_);
        if (haveFrame_) {
            const double m = kCell * h_;
            grid.Frame(frame_.x0 - m, frame_.y0 - m, frame_.x1 + m, frame_.y1 + m);
        }
        for (const LabelBox& b : room_.keepClear) grid.Add(b);
        return grid;
    }
    // Takes back the boxes kept since there were `count` (a pair that could not both stand).
    void Forget(std::size_t count) {
        if (kept_.size() == count) return;
        grid_.RemoveLast(kept_.size() - count);
        kept_.resize(count);
    }

    double Width(std::string_view text) const {
        static const MonospaceWidths courier;
        return (room_.widths ? *room_.widths : courier).Width(text) * h_;
    }


    // Tries places along the path from its start, every half text height up to `reach`, for a
    // text `width` wide. With `clearOfLines`, a place must keep clear of the other lines too; the
    // first place clear of the texts alone goes to `textsOnly`, when given.
    // `stop`: where to go on from, when valid; gets where this walk stopped, when it found no place.
    bool Walk(Label& l, double width, const PathView& path, double reach, bool clearOfLines = false,
              Spot* textsOnly = nullptr, Stop* stop = nullptr) {
        if (!(h_ > 0) || !std::isfinite(h_) || path.empty()) return false;
        const int startTries = tries_;
        // Once the place clear of the texts is known, a place on another line needs no more.
        bool firstKnown = !textsOnly || textsOnly->found;
        if (path.size() == 1) {
            const LabelBox box = BoxAt(path[0], l.direction, width);
            if (clearOfLines && firstKnown && CrossesLastBlocker(box)) return false;
            return grid_.Free(box) && Settle(l, path[0], l.direction, box, clearOfLines, textsOnly, startTries);
        }
        const double step = h_ / 2;
        double along = 0, segmentStart = 0;
        std::size_t i = 0;
        if (stop && stop->valid) i = stop->segment, along = stop->along, segmentStart = stop->segmentStart;
        int& tries = tries_;
        for (; i + 1 < path.size() && tries < kMaxPlaces && along <= reach; ++i) {
            // Segments wholly short of the next place are passed over on their lengths alone.
            double length = path.SegmentLength(i);
            while (!(length > 0) || !(along <= segmentStart + length)) {
                segmentStart += std::isfinite(length) ? length : 0;
                if (++i + 1 >= path.size()) break;
                length = path.SegmentLength(i);
            }
            if (i + 1 >= path.size()) break;
            const PlanePoint& outer = path[i];
            const PlanePoint& inner = path[i + 1];
            const double perLength = 1 / length;
            const double ux = (inner.x - outer.x) * perLength, uy = (inner.y - outer.y) * perLength;
            // Along one segment the direction stays, so the box just moves with the anchor. It is
            // worked out from the segment itself, pointing out through `outer` as the label does:
            // the same box its angle gives, but for rounding, without an angle or its sine and
            // cosine. The angle is worked out only for a place taken.
            const double reachOut = 0.5 * (width * std::fabs(ux) + h_ * std::fabs(uy)) + 0.25 * h_;
            const double ox = outer.x - ux * reachOut, oy = outer.y - uy * reachOut;
            const double last = std::min(segmentStart + length, reach);
            for (; along <= last && tries < kMaxPlaces; along += step, ++tries) {
                const double d = along - segmentStart;
                // The label's own anchor keeps the direction it came with, to the last bit.
                if (along == 0 && outer.x == l.x && outer.y == l.y) {
                    const LabelBox box = BoxAt(outer, l.direction, width);
                    if (clearOfLines && firstKnown && CrossesLastBlocker(box)) continue;
                    if (!grid_.Free(box)) continue;
                    if (Settle(l, outer, l.direction, box, clearOfLines, textsOnly, startTries)) return true;
                    firstKnown = true;
                    continue;
                }
                // Most places are covered: by the line or the text that covered the place before,
                // or by another text. Those cost no more than these two looks.
                const LabelBox box{ox + d * ux, oy + d * uy, width, h_};
                if (clearOfLines && firstKnown && CrossesLastBlocker(box)) continue;
                if (!grid_.Free(box)) continue;
                const PlanePoint at = d == 0 ? outer : PlanePoint{outer.x + d * ux, outer.y + d * uy};
                if (Settle(l, at, DirectionDegrees(inner, outer), box, clearOfLines, textsOnly, startTries))
                    return true;
                firstKnown = true;
            }
            if (!(along <= reach)) break;  // the next place may still lie on this segment
            segmentStart += length;
        }
        if (stop) *stop = {true, i, along, segmentStart};
        return false;
    }

    // The box of a text `width` wide anchored at `at`, pointing `direction`.
    LabelBox BoxAt(PlanePoint at, double direction, double width) const {
        Label probe;
        probe.x = at.x;
        probe.y = at.y;
        probe.direction = direction;
        return LabelTextBox(probe, h_, width);
    }
    // Whether the segment of another line that last stood in the way crosses the box grown by the
    // clearance: a number stepping along its line meets the same line place after place, so that
    // one is asked first.
    bool CrossesLastBlocker(const LabelBox& box) const {
        if (!lineBlocker_) return false;
        const double gap = room_.clearance * h_;
        const double x0 = box.cx - box.width / 2 - gap, x1 = box.cx + box.width / 2 + gap;
        const double y0 = box.cy - box.height / 2 - gap, y1 = box.cy + box.height / 2 + gap;
        return SegmentMeetsRect(lineBlocker_[0], lineBlocker_[1], x0, y0, x1, y1);
    }
    // A place clear of the texts: taken, unless it must keep clear of the other lines and does
    // not; then it is kept in `textsOnly`, when that has none yet.
    [[gnu::noinline]] bool Settle(Label& l, PlanePoint at, double direction, const LabelBox& box, bool clearOfLines,
                                  Spot* textsOnly, int startTries) {
        if (clearOfLines) {
            const bool firstKnown = !textsOnly || textsOnly->found;
            if ((!firstKnown && CrossesLastBlocker(box)) ||
                !drawnGrid_.Clear(box, room_.clearance * h_, own_, lineBlocker_)) {
                if (textsOnly && !textsOnly->found) *textsOnly = {true, at, direction, box, tries_ - startTries};
                return false;
            }
        }
        return Keep(l, {true, at, direction, box});
    }

    const std::vector<LabelLine>& lines_;
    const LabelRoom& room_;
    double h_;
    BoxGrid grid_;
    Bounds frame_{};          // the bounds of all the lines
    bool haveFrame_ = false;
    LineGrid drawnGrid_;
    bool lineClear_ = false;                 // the drawn lines are filed
    std::uint32_t own_ = LineGrid::kNone;    // the group of the line in hand; kNone: texts only
    const PlanePoint* lineBlocker_ = nullptr;  // a segment of another line across its last place
    std::vector<LabelBox> kept_;
    int tries_ = 0;  // places tried for the label in hand, over all its walks
};

}  // namespace

PlacedLabels PlaceLabels(const std::vector<LabelLine>& lines, const LabelRoom& room) {
    if (!(room.height > 0) || !std::isfinite(room.height)) {
        // No text height: nothing to keep apart; every label stays at its line's end.
        PlacedLabels out;
        for (const LabelLine& l : lines)
            if (!l.path.empty()) out.labels.push_back(l.label);
        return out;
    }
    return Placer(lines, room).Run();
}

std::vector<bool> LabelsClear(const std::vector<Label>& labels, const LabelRoom& room) {
    std::vector<bool> shown(labels.size(), true);
    const double h = room.height;
    if (!(h > 0) || !std::isfinite(h)) return shown;
    static const MonospaceWidths courier;
    const TextWidths& widths = room.widths ? *room.widths : courier;
    BoxGrid grid(kCell * h, room.clearance * h);
    for (const LabelBox& b : room.keepClear) grid.Add(b);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelBox box = LabelTextBox(labels[i], h, widths.Width(labels[i].text) * h);
        shown[i] = grid.Free(box);
        if (shown[i]) grid.Add(box);
    }
    return shown;
}

namespace {

// The line a label lies on: the polyline (as its range of points) and its segment nearest the
// anchor.
struct Match {
    double distance = std::numeric_limits<double>::infinity();
    std::size_t line = 0;     // in the order of the file
    std::size_t segment = 0;  // within the line
};

// The polylines of one layer, their points one after another.
struct LayerLines {
    std::vector<PlanePoint> points;
    std::vector<std::size_t> firstPoint;  // per line; the line ends where the next begins
    std::vector<std::size_t> fileLine;    // per line: its number among the file's polylines
    std::vector<std::pair<std::size_t, std::size_t>> segments;  // (line, segment), as indexed
    SegmentIndex near;
    std::size_t LineEnd(std::size_t line) const {
        return line + 1 < firstPoint.size() ? firstPoint[line + 1] : points.size();
    }
};

// The anchor, then the line's points away from the way the label points; or (`whole`) all the
// line's points from the end the label points out of.
std::vector<PlanePoint> InwardFrom(const Label& l, const LayerLines& lines, const Match& m, bool whole) {
    std::vector<PlanePoint> path;
    if (!whole) path.push_back({l.x, l.y});
    const std::span<const PlanePoint> p(lines.points.data() + lines.firstPoint[m.line],
                                        lines.LineEnd(m.line) - lines.firstPoint[m.line]);
    const std::size_t k = m.segment;
    const double a = l.direction * rad;
    const bool outwardIsForward = (p[k + 1].x - p[k].x) * std::cos(a) + (p[k + 1].y - p[k].y) * std::sin(a) >= 0;
    if (outwardIsForward)
        for (std::size_t i = whole ? p.size() : k + 1; i-- > 0;) path.push_back(p[i]);
    else
        for (std::size_t i = whole ? 0 : k + 1; i < p.size(); ++i) path.push_back(p[i]);
    return path;
}

}  // namespace

namespace {

std::vector<std::vector<PlanePoint>> LabelPaths(const std::string& source, const std::vector<Label>& labels,
                                                double tolerance, bool whole, std::vector<std::size_t>* fileLines) {
    std::array<bool, 26> labelled{};
    for (const Label& l : labels)
        if (l.layer >= 'A' && l.layer <= 'Z') labelled[static_cast<std::size_t>(l.layer - 'A')] = true;
    std::array<LayerLines, 26> layers;
    LayerLines* current = nullptr;  // the layer being read, when it has labels
    std::vector<PlanePoint> line;
    std::size_t starts = 0;  // the code-1 records read so far
    // A lone start point is drawn by no output, so it carries no label.
    auto finish = [&] {
        if (current && line.size() > 1) {
            const std::size_t n = current->firstPoint.size();
            current->firstPoint.push_back(current->points.size());
            current->fileLine.push_back(starts - 1);
            for (std::size_t k = 0; k + 1 < line.size(); ++k) {
                current->segments.emplace_back(n, k);
                current->near.Add(line[k].x, line[k].y, line[k + 1].x, line[k + 1].y);
            }
            current->points.insert(current->points.end(), line.begin(), line.end());
        }
        line.clear();
    };
    LineFileReader reader(source);
    LineRecord r;
    int groupRest = 0;  // records still to skip of an arc or circle group
    while (reader.Next(r)) {
        if (groupRest > 0) {
            --groupRest;
            continue;
        }
        if (r.code == kNext) {
            if (!line.empty()) line.push_back({r.x, r.y});
            continue;
        }
        finish();
        if (r.code == kStart) {
            line.push_back({r.x, r.y});
            ++starts;
        } else if (r.code == kLayer) {
            const double code = std::trunc(r.x);
            const bool letter = code >= 'A' && code <= 'Z';
            current = letter && labelled[static_cast<std::size_t>(code - 'A')] ? &layers[static_cast<std::size_t>(code - 'A')]
                                                                                 : nullptr;
        } else if (r.code == kArc || r.code == kCircle) {
            groupRest = 2;
        }
    }
    finish();
    for (LayerLines& l : layers) l.near.Finish();

    std::vector<std::vector<PlanePoint>> paths(labels.size());
    if (fileLines) fileLines->assign(labels.size(), DrawnPiece::kNoOwner);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        if (l.layer < 'A' || l.layer > 'Z') continue;
        const LayerLines& lines = layers[static_cast<std::size_t>(l.layer - 'A')];
        // The nearest segment within the tolerance; of equally near ones the first in the file.
        Match best;
        lines.near.ForEachNear(l.x, l.y, tolerance, [&](std::size_t n) {
            const auto [lineNo, k] = lines.segments[n];
            const PlanePoint& a = lines.points[lines.firstPoint[lineNo] + k];
            const PlanePoint& b = lines.points[lines.firstPoint[lineNo] + k + 1];
            const double d = SegmentDistance(l.x, l.y, a.x, a.y, b.x, b.y);
            if (!(d <= tolerance)) return;
            if (d < best.distance || (d == best.distance && std::pair(lineNo, k) < std::pair(best.line, best.segment)))
                best = {d, lineNo, k};
        });
        if (best.distance <= tolerance) {
            paths[i] = InwardFrom(l, lines, best, whole);
            if (fileLines) (*fileLines)[i] = lines.fileLine[best.line];
        }
    }
    return paths;
}

}  // namespace

std::vector<std::vector<PlanePoint>> LabelPathsInward(const std::string& source,
                                                      const std::vector<Label>& labels, double tolerance) {
    return LabelPaths(source, labels, tolerance, false, nullptr);
}

std::vector<std::vector<PlanePoint>> LabelLinesFromEnd(const std::string& source,
                                                       const std::vector<Label>& labels, double tolerance,
                                                       std::vector<std::size_t>* fileLines) {
    return LabelPaths(source, labels, tolerance, true, fileLines);
}

}  // namespace umbrix

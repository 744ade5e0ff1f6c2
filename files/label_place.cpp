#include "files/label_place.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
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

// The side of the cells the placed boxes are kept in, in text heights: about the size of a
// number, so a box looks at one to four cells.
constexpr double kCell = 8;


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
// A box too large for the grid (or too far out for its numbers) is one every box looks at.
class BoxGrid {
public:
    BoxGrid(double cell, double gap) : cell_(cell > 0 && std::isfinite(cell) ? cell : 1), gap_(gap) {}

    bool Free(const LabelBox& b) const {
        // A label walking along its line meets the same number place after place: that one is
        // asked first, before any cell is looked up.
        if (blocker_ < boxes_.size() && Touch(boxes_[blocker_], b)) return false;
        for (std::size_t k : huge_)
            if (Touch(boxes_[k], b)) return false;
        bool free = true;
        ForCells(b, gap_, false, [&](const std::vector<std::size_t>& cell) {
            for (std::size_t k : cell)
                if (Touch(boxes_[k], b)) {
                    blocker_ = k;
                    return free = false;
                }
            return true;
        });
        return free;
    }
    // Whether the box that last stood in the way covers b by more than rounding could change:
    // b may be off by a few units in the last place and still give the same answer as Free.
    bool PlainlyBlocked(const LabelBox& b) const {
        if (blocker_ >= boxes_.size()) return false;
        const LabelBox& a = boxes_[blocker_];
        const double slack = 1e-9 * (std::fabs(a.cx) + std::fabs(a.cy) + std::fabs(b.cx) + std::fabs(b.cy) +
                                     a.width + a.height + b.width + b.height + gap_);
        return std::fabs(a.cx - b.cx) < (a.width + b.width) / 2 + gap_ - slack &&
               std::fabs(a.cy - b.cy) < (a.height + b.height) / 2 + gap_ - slack;
    }
    void Add(const LabelBox& b) {
        const std::size_t k = boxes_.size();
        boxes_.push_back(b);
        if (!ForCells(b, 0, true, [&](std::vector<std::size_t>& cell) {
                cell.push_back(k);
                return true;
            }))
            huge_.push_back(k);
    }

private:
    bool Touch(const LabelBox& a, const LabelBox& b) const {
        return std::fabs(a.cx - b.cx) < (a.width + b.width) / 2 + gap_ &&
               std::fabs(a.cy - b.cy) < (a.height + b.height) / 2 + gap_;
    }
    // Calls f on every cell the box (grown by `grow`) reaches, while f returns true; false when
    // the box is too large for the grid.
    template <class F>
    bool ForCells(const LabelBox& b, double grow, bool make, F&& f) const {
        const double x0 = std::floor((b.cx - b.width / 2 - grow) / cell_), x1 = std::floor((b.cx + b.width / 2 + grow) / cell_);
        const double y0 = std::floor((b.cy - b.height / 2 - grow) / cell_), y1 = std::floor((b.cy + b.height / 2 + grow) / cell_);
        if (!(x1 - x0 < 64 && y1 - y0 < 64) || !(std::fabs(x0) < 1e12 && std::fabs(y0) < 1e12)) return false;
        for (double x = x0; x <= x1; ++x)
            for (double y = y0; y <= y1; ++y) {
                const std::int64_t key = static_cast<std::int64_t>(x) * 2654435761LL + static_cast<std::int64_t>(y);
                auto it = cells_.find(key);
                if (it == cells_.end()) {
                    if (!make) continue;
                    it = cells_.emplace(key, std::vector<std::size_t>{}).first;
                }
                if (!f(it->second)) return true;
            }
        return true;
    }

    double cell_, gap_;
    std::vector<LabelBox> boxes_;
    mutable std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
    std::vector<std::size_t> huge_;
    mutable std::size_t blocker_ = SIZE_MAX;  // the box that last stood in the way
};

double Length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Whether p lies within `tolerance` of the polyline.
bool NearPath(PlanePoint p, const std::vector<PlanePoint>& path, double tolerance) {
    const double t2 = tolerance * tolerance;
    if (path.size() == 1) return (p.x - path[0].x) * (p.x - path[0].x) + (p.y - path[0].y) * (p.y - path[0].y) <= t2;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const double dx = path[i + 1].x - path[i].x, dy = path[i + 1].y - path[i].y;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - path[i].x) * dx + (p.y - path[i].y) * dy) / len2, 0.0, 1.0) : 0;
        const double ex = p.x - (path[i].x + t * dx), ey = p.y - (path[i].y + t * dy);
        if (ex * ex + ey * ey <= t2) return true;
    }
    return false;
}

// Whether every sampled point of `a` lies within `tolerance` of `b`.
bool LiesOn(const std::vector<PlanePoint>& a, const std::vector<PlanePoint>& b, double tolerance) {
    constexpr std::size_t kSamples = 12;
    const std::size_t n = a.size();
    for (std::size_t s = 0; s < std::min(n, kSamples); ++s) {
        const std::size_t i = n <= kSamples ? s : s * (n - 1) / (kSamples - 1);
        if (!NearPath(a[i], b, tolerance)) return false;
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

class Placer {
public:
    Placer(const std::vector<LabelLine>& lines, const LabelRoom& room)
        : lines_(lines), room_(room), h_(room.height),
          grid_(kCell * room.height, room.clearance * room.height) {
        for (const LabelBox& b : room.keepClear) grid_.Add(b);
    }

    PlacedLabels Run() {
        PlacedLabels out;
        const std::vector<std::vector<std::size_t>> groups = Groups();
        std::vector<std::optional<Label>> placed(lines_.size());
        for (const auto& group : groups) {
            const LabelLine& a = lines_[group[0]];
            if (group.size() == 1) {
                Label l = a.label;
                if (Place(l, a.path)) placed[group[0]] = std::move(l);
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
            std::vector<PlanePoint> other = b.path;
            const PlanePoint e = a.path.front(), f = b.path.front(), g = b.path.back();
            if (std::hypot(f.x - e.x, f.y - e.y) <= std::hypot(g.x - e.x, g.y - e.y))
                std::reverse(other.begin(), other.end());
            Label la = a.label, lb = b.label;
            la.text = JointLabelText({texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(half)});
            lb.text = JointLabelText({texts.begin() + static_cast<std::ptrdiff_t>(half), texts.end()});
            const std::size_t before = kept_.size();
            tries_ = 0;
            if (PlaceFromEnd(la, a.path, PathLength(a.path) / 2) && PlaceFromEnd(lb, other, PathLength(other) / 2)) {
                placed[group[0]] = std::move(la);
                placed[group[half]] = std::move(lb);
                continue;
            }
            Forget(before);
            Label joint = a.label;
            joint.text = JointLabelText(texts);
            if (Place(joint, a.path)) placed[group[0]] = std::move(joint);
            else out.leftOut += group.size();
        }
        for (auto& l : placed)
            if (l) out.labels.push_back(std::move(*l));
        return out;
    }

private:
    // Lines of one layer that lie on each other, each group in the order of the lines.
    std::vector<std::vector<std::size_t>> Groups() const {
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
        std::vector<std::vector<std::size_t>> groups;
        std::vector<std::size_t> groupOf(n, SIZE_MAX);
        for (std::size_t k = 0; k < n; ++k) {
            if (lines_[k].path.empty()) continue;
            const std::size_t r = find(k);
            if (groupOf[r] == SIZE_MAX) {
                groupOf[r] = groups.size();
                groups.emplace_back();
            }
            groups[groupOf[r]].push_back(k);
        }
        // A group stands where its first line comes, so the order of the lines decides.
        std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
        return groups;
    }

    // Walks from the path's start, then from its other end; keeps the box of a label placed.
    bool Place(Label& l, const std::vector<PlanePoint>& path) {
        tries_ = 0;
        if (PlaceFromEnd(l, path)) return true;
        return Walk(l, PathView{path.data(), path.size(), true}, std::numeric_limits<double>::infinity());
    }
    bool PlaceFromEnd(Label& l, const std::vector<PlanePoint>& path,
                      double reach = std::numeric_limits<double>::infinity()) {
        return Walk(l, PathView{path.data(), path.size(), false}, reach);
    }
    static double PathLength(const std::vector<PlanePoint>& path) {
        double length = 0;
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            length += Length(path[i + 1].x - path[i].x, path[i + 1].y - path[i].y);
        return length;
    }
    // Takes back the boxes kept since there were `count` (a pair that could not both stand).
    void Forget(std::size_t count) {
        if (kept_.size() == count) return;
        kept_.resize(count);
        BoxGrid fresh(kCell * h_, room_.clearance * h_);
        for (const LabelBox& b : room_.keepClear) fresh.Add(b);
        for (const LabelBox& b : kept_) fresh.Add(b);
        grid_ = std::move(fresh);
    }

    double Width(std::string_view text) const {
        static const MonospaceWidths courier;
        return (room_.widths ? *room_.widths : courier).Width(text) * h_;
    }


    // Tries places along the path from its start, every half text height up to `reach`.
    // A line's points from either end, without copying them.
    struct PathView {
        const PlanePoint* points;
        std::size_t count;
        bool fromBack;
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
        const PlanePoint& operator[](std::size_t i) const { return points[fromBack ? count - 1 - i : i]; }
    };

    bool Walk(Label& l, const PathView& path, double reach) {
        if (!(h_ > 0) || !std::isfinite(h_) || path.empty()) return false;
        const double width = Width(l.text);
        auto tryBox = [&](PlanePoint at, double direction, const LabelBox& box) {
            if (!grid_.Free(box)) return false;
            grid_.Add(box);
            kept_.push_back(box);
            l.x = at.x;
            l.y = at.y;
            l.direction = direction;
            return true;
        };
        auto boxAt = [&](PlanePoint at, double direction) {
            Label probe;
            probe.x = at.x;
            probe.y = at.y;
            probe.direction = direction;
            return LabelTextBox(probe, h_, width);
        };
        if (path.size() == 1) return tryBox(path[0], l.direction, boxAt(path[0], l.direction));
        const double step = h_ / 2;
        double along = 0, segmentStart = 0;
        int& tries = tries_;
        for (std::size_t i = 0; i + 1 < path.size() && tries < kMaxPlaces && along <= reach; ++i) {
            const PlanePoint& outer = path[i];
            const PlanePoint& inner = path[i + 1];
            const double length = Length(inner.x - outer.x, inner.y - outer.y);
            if (!(length > 0) || !(along <= segmentStart + length)) {
                segmentStart += std::isfinite(length) ? length : 0;
                continue;
            }
            const double ux = (inner.x - outer.x) / length, uy = (inner.y - outer.y) / length;
            // Where the box stands, worked out from the segment itself rather than its angle: off
            // by rounding only, enough to pass over places a number already there plainly covers.
            const double roughReach = 0.5 * (width * std::fabs(ux) + h_ * std::fabs(uy)) + 0.25 * h_;
            const LabelBox roughAtOuter{outer.x - ux * roughReach, outer.y - uy * roughReach, width, h_};
            // Along one segment the direction stays, so the box just moves with the anchor; its
            // angle is worked out only when a place is not plainly covered.
            double direction = 0;
            LabelBox atOuter{};
            bool haveDirection = false;
            for (; along <= segmentStart + length && along <= reach && tries < kMaxPlaces; along += step, ++tries) {
                const double d = along - segmentStart;
                // The label's own anchor keeps the direction it came with, to the last bit.
                if (along == 0 && outer.x == l.x && outer.y == l.y) {
                    if (tryBox(outer, l.direction, boxAt(outer, l.direction))) return true;
                    continue;
                }
                LabelBox rough = roughAtOuter;
                rough.cx += d * ux;
                rough.cy += d * uy;
                if (grid_.PlainlyBlocked(rough)) continue;
                if (!haveDirection) {
                    direction = DirectionDegrees(inner, outer);
                    atOuter = boxAt(outer, direction);
                    haveDirection = true;
                }
                LabelBox moved = atOuter;
                moved.cx += d * ux;
                moved.cy += d * uy;
                if (tryBox(d == 0 ? outer : PlanePoint{outer.x + d * ux, outer.y + d * uy}, direction, moved))
                    return true;
            }
            segmentStart += length;
        }
        return false;
    }

    const std::vector<LabelLine>& lines_;
    const LabelRoom& room_;
    double h_;
    BoxGrid grid_;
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
                                                double tolerance, bool whole) {
    std::array<bool, 26> labelled{};
    for (const Label& l : labels)
        if (l.layer >= 'A' && l.layer <= 'Z') labelled[static_cast<std::size_t>(l.layer - 'A')] = true;
    std::array<LayerLines, 26> layers;
    LayerLines* current = nullptr;  // the layer being read, when it has labels
    std::vector<PlanePoint> line;
    // A lone start point is drawn by no output, so it carries no label.
    auto finish = [&] {
        if (current && line.size() > 1) {
            const std::size_t n = current->firstPoint.size();
            current->firstPoint.push_back(current->points.size());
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
        if (best.distance <= tolerance) paths[i] = InwardFrom(l, lines, best, whole);
    }
    return paths;
}

}  // namespace

std::vector<std::vector<PlanePoint>> LabelPathsInward(const std::string& source,
                                                      const std::vector<Label>& labels, double tolerance) {
    return LabelPaths(source, labels, tolerance, false);
}

std::vector<std::vector<PlanePoint>> LabelLinesFromEnd(const std::string& source,
                                                       const std::vector<Label>& labels, double tolerance) {
    return LabelPaths(source, labels, tolerance, true);
}

}  // namespace umbrix

#include "files/label_place.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "files/line_file.h"
#include "files/segment_index.h"

namespace umbrix {
namespace {

// A label that cannot stand free within this many places along its line stays where it was put;
// it bounds the work on a very long curve crowded with labels.
constexpr int kMaxPlaces = 4000;

}  // namespace

double DirectionDegrees(PlanePoint from, PlanePoint to) {
    return std::atan2(to.y - from.y, to.x - from.x) / rad;
}

LabelSpacing::LabelSpacing(double height) : height_(height) {}

void LabelSpacing::Keep(const Label& label) {
    if (!(height_ > 0) || !std::isfinite(height_)) return;
    Keep(layers_[static_cast<std::size_t>(std::clamp(label.layer - 'A', 0, 25))], LabelTextBox(label, height_));
}

void LabelSpacing::Place(Label& label, std::span<const PlanePoint> path) {
    if (!(height_ > 0) || !std::isfinite(height_)) return;  // no text to keep apart
    LayerBoxes& layer = layers_[static_cast<std::size_t>(std::clamp(label.layer - 'A', 0, 25))];
    const LabelBox box = LabelTextBox(label, height_);
    if (Crowded(layer, box)) {
        // Walk inward in steps of half the text height, segment by segment. Along one segment
        // the direction stays, so the box just moves with the anchor.
        const double step = height_ / 2;
        double along = step;  // distance from the outer end of the next place to try
        double segmentStart = 0;
        int tries = 0;
        for (std::size_t i = 0; i + 1 < path.size() && tries < kMaxPlaces; ++i) {
            const PlanePoint& outer = path[i];
            const PlanePoint& inner = path[i + 1];
            const double length = std::hypot(inner.x - outer.x, inner.y - outer.y);
            if (!(along <= segmentStart + length)) {  // no place to try on this short piece
                segmentStart += length;
                continue;
            }
            const double ux = (inner.x - outer.x) / length, uy = (inner.y - outer.y) / length;
            Label probe = label;
            probe.x = outer.x;
            probe.y = outer.y;
            probe.direction = DirectionDegrees(inner, outer);
            const LabelBox atOuter = LabelTextBox(probe, height_);
            for (; along <= segmentStart + length && tries < kMaxPlaces; along += step, ++tries) {
                const double d = along - segmentStart;
                LabelBox moved = atOuter;
                moved.cx += d * ux;
                moved.cy += d * uy;
                if (Crowded(layer, moved)) continue;
                label.x = outer.x + d * ux;
                label.y = outer.y + d * uy;
                label.direction = probe.direction;
                Keep(layer, LabelTextBox(label, height_));
                return;
            }
            segmentStart += length;
        }
    }
    Keep(layer, box);
}

bool LabelSpacing::Crowded(const LayerBoxes& layer, const LabelBox& box) const {
    // Only boxes whose centres lie within reach across x can touch this one.
    const double reach = (box.width + layer.widest) / 2;
    auto it = std::lower_bound(layer.boxes.begin(), layer.boxes.end(), box.cx - reach,
                               [](const LabelBox& b, double x) { return b.cx < x; });
    for (; it != layer.boxes.end() && it->cx <= box.cx + reach; ++it)
        // Boxes that only touch leave the texts apart.
        if (std::fabs(it->cx - box.cx) < (it->width + box.width) / 2 &&
            std::fabs(it->cy - box.cy) < (it->height + box.height) / 2)
            return true;
    return false;
}

void LabelSpacing::Keep(LayerBoxes& layer, const LabelBox& box) {
    const auto at = std::upper_bound(layer.boxes.begin(), layer.boxes.end(), box.cx,
                                     [](double x, const LabelBox& b) { return x < b.cx; });
    layer.boxes.insert(at, box);
    layer.widest = std::max(layer.widest, box.width);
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

// The anchor, then the line's points away from the way the label points.
std::vector<PlanePoint> InwardFrom(const Label& l, const LayerLines& lines, const Match& m) {
    std::vector<PlanePoint> path{{l.x, l.y}};
    const std::span<const PlanePoint> p(lines.points.data() + lines.firstPoint[m.line],
                                        lines.LineEnd(m.line) - lines.firstPoint[m.line]);
    const std::size_t k = m.segment;
    const double a = l.direction * rad;
    const bool outwardIsForward = (p[k + 1].x - p[k].x) * std::cos(a) + (p[k + 1].y - p[k].y) * std::sin(a) >= 0;
    if (outwardIsForward)
        for (std::size_t i = k + 1; i-- > 0;) path.push_back(p[i]);
    else
        for (std::size_t i = k + 1; i < p.size(); ++i) path.push_back(p[i]);
    return path;
}

}  // namespace

std::vector<std::vector<PlanePoint>> LabelPathsInward(const std::string& source,
                                                      const std::vector<Label>& labels, double tolerance) {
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
        if (best.distance <= tolerance) paths[i] = InwardFrom(l, lines, best);
    }
    return paths;
}

}  // namespace umbrix

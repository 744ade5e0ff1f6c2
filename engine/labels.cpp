#include "engine/labels.h"

#include <algorithm>
#include <cmath>

#include "engine/formules.h"
#include "engine/label_words.h"
#include "engine/numeric.h"

namespace umbrix {
namespace {

// A label that cannot stand free within this many places along its line stays at the outer
// end; it bounds the work on a very long curve crowded with labels.
constexpr int kMaxPlaces = 4000;

std::string TwoDigits(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Degrees counter-clockwise from +x of the direction from (fx, fy) to (tx, ty).
double DirectionDegrees(double fx, double fy, double tx, double ty) {
    return std::atan2(ty - fy, tx - fx) / rad;
}

bool IsWhole(double v) { return std::fabs(v - std::round(v)) < 1e-9; }

}  // namespace

std::string HourText(double hours) {
    const std::int64_t minutes = RoundHalfAway(std::fabs(hours) * 60);
    std::string s = (hours < 0 && minutes != 0) ? "-" : "";
    s += std::to_string(minutes / 60);
    if (minutes % 60 != 0) s += ":" + TwoDigits(minutes % 60);
    return s;
}

std::string DeclinationText(double degrees) {
    const std::int64_t hundredths = RoundHalfAway(degrees * 100);
    const std::int64_t a = hundredths < 0 ? -hundredths : hundredths;
    const char* sign = hundredths > 0 ? "+" : hundredths < 0 ? "-" : "";
    return sign + std::to_string(a / 100) + "." + TwoDigits(a % 100) + "°";
}

std::string LabelText(const LineIdentity& line, int language) {
    const double p = line.param;
    switch (line.letter) {
        case 'A': case 'B': case 'C': case 'D': case 'E':
        case 'F': case 'G': case 'H': case 'I': case 'J':
            return HourText(p);
        case 'K':
            return std::to_string(line.day) + "/" + std::to_string(line.month);
        case 'L':
            return DeclinationText(line.sunDecl / rad);
        case 'M':
        case 'N':
            return FormatReal(p) + "°";
        case 'R':
            if (const auto name = PrayerLineName(static_cast<int>(p), language); !name.empty())
                return std::string(name);
            return FormatReal(p);
        case 'U':
        case 'V':
            if (IsWhole(p)) return std::string(ZodiacSignName(static_cast<long>(std::round(p)), language));
            return FormatReal(30 * p) + "°";
        default:
            return FormatReal(p);
    }
}

double LabelGnomonLength(const DialParameters& dial) {
    return IsBifilarKind(dial.kind) ? dial.xdraad : dial.gnomon;
}

LabelMaker::LabelMaker(double labelHeight, int language) : height_(labelHeight), language_(language) {}

void LabelMaker::BeginLine(const LineIdentity& line) {
    line_ = line;
    inLine_ = line.letter >= 'A' && line.letter <= 'W';
    points_.clear();
    starts_.clear();
}

void LabelMaker::LinePoint(bool start, double x, double y) {
    if (!inLine_) return;
    if (start || starts_.empty()) starts_.push_back(points_.size());
    points_.push_back({x, y});
}

void LabelMaker::EndLine() {
    if (!inLine_ || points_.empty()) return;
    inLine_ = false;
    const std::vector<Point>& path = PathFromOuterEnd();
    Label label;
    label.layer = line_.letter;
    label.text = LabelText(line_, language_);
    label.x = path[0].x;
    label.y = path[0].y;
    // The direction in which the line runs out through its end; a line of one point (or of
    // points all in one place) runs out from the gnomon foot.
    const auto other = std::find_if(path.begin(), path.end(),
                                    [&](const Point& p) { return p.x != path[0].x || p.y != path[0].y; });
    if (other != path.end())
        label.direction = DirectionDegrees(other->x, other->y, label.x, label.y);
    else if (label.x != 0 || label.y != 0)
        label.direction = DirectionDegrees(0, 0, label.x, label.y);
    else
        label.direction = 90;
    Place(label, path, layers_[static_cast<std::size_t>(label.layer - 'A')]);
    labels_.push_back(std::move(label));
}

const std::vector<LabelMaker::Point>& LabelMaker::PathFromOuterEnd() {
    // Of all polyline ends, the one farthest from the foot; the first of equals wins.
    std::size_t best = 0, bestFirst = 0, bestEnd = 0;
    double bestDistance = -1;
    for (std::size_t k = 0; k < starts_.size(); ++k) {
        const std::size_t first = starts_[k];
        const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : points_.size();
        for (const std::size_t i : {first, end - 1}) {
            const double d = points_[i].x * points_[i].x + points_[i].y * points_[i].y;
            if (d > bestDistance) {
                bestDistance = d;
                best = i;
                bestFirst = first;
                bestEnd = end;
            }
        }
    }
    if (best == bestFirst)
        path_.assign(points_.begin() + static_cast<std::ptrdiff_t>(bestFirst),
                     points_.begin() + static_cast<std::ptrdiff_t>(bestEnd));
    else
        path_.assign(points_.rbegin() + static_cast<std::ptrdiff_t>(points_.size() - bestEnd),
                     points_.rbegin() + static_cast<std::ptrdiff_t>(points_.size() - bestFirst));
    return path_;
}

void LabelMaker::Place(Label& label, const std::vector<Point>& path, LayerBoxes& layer) const {
    if (!(height_ > 0) || !std::isfinite(height_)) return;  // no text to keep apart
    LabelBox box = LabelTextBox(label, height_);
    if (Crowded(layer, box)) {
        // Walk inward in steps of half the text height, segment by segment. Along one segment
        // the direction stays, so the box just moves with the anchor.
        const double step = height_ / 2;
        double along = step;  // distance from the outer end of the next place to try
        double segmentStart = 0;
        int tries = 0;
        for (std::size_t i = 0; i + 1 < path.size() && tries < kMaxPlaces; ++i) {
            const Point& outer = path[i];
            const Point& inner = path[i + 1];
            const double length = std::hypot(inner.x - outer.x, inner.y - outer.y);
            if (!(length > 0)) continue;
            const double ux = (inner.x - outer.x) / length, uy = (inner.y - outer.y) / length;
            Label probe = label;
            probe.x = outer.x;
            probe.y = outer.y;
            probe.direction = DirectionDegrees(inner.x, inner.y, outer.x, outer.y);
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

template <class Visit>
void LabelMaker::ForCells(const LabelBox& box, Visit&& visit) const {
    // Cells four text heights square hold a few labels each; coordinates stay within a few
    // hundred gnomon lengths.
    auto cell = [this](double v) {
        return static_cast<std::int64_t>(std::floor(std::clamp(v / (4 * height_), -1e9, 1e9)));
    };
    const std::int64_t x0 = cell(box.cx - box.width / 2), x1 = cell(box.cx + box.width / 2);
    const std::int64_t y0 = cell(box.cy - box.height / 2), y1 = cell(box.cy + box.height / 2);
    for (std::int64_t ix = x0; ix <= x1; ++ix)
        for (std::int64_t iy = y0; iy <= y1; ++iy)
            visit((static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) |
                  static_cast<std::uint32_t>(iy));
}

bool LabelMaker::Crowded(const LayerBoxes& layer, const LabelBox& box) const {
    bool crowded = false;
    ForCells(box, [&](std::uint64_t key) {
        if (crowded) return;
        const auto it = layer.cells.find(key);
        if (it == layer.cells.end()) return;
        for (const std::uint32_t i : it->second) {
            const LabelBox& o = layer.boxes[i];
            // Boxes that only touch leave the texts apart.
            if (std::fabs(o.cx - box.cx) < (o.width + box.width) / 2 &&
                std::fabs(o.cy - box.cy) < (o.height + box.height) / 2) {
                crowded = true;
                return;
            }
        }
    });
    return crowded;
}

void LabelMaker::Keep(LayerBoxes& layer, const LabelBox& box) const {
    const auto index = static_cast<std::uint32_t>(layer.boxes.size());
    layer.boxes.push_back(box);
    ForCells(box, [&](std::uint64_t key) { layer.cells[key].push_back(index); });
}

}  // namespace umbrix

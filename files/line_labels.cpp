#include "files/line_labels.h"

#include <algorithm>
#include <cmath>

#include "engine/formules.h"
#include "engine/label_words.h"
#include "engine/numeric.h"

namespace umbrix {
namespace {

std::string TwoDigits(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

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

std::vector<LabelBox> GnomonBarsOf(const DialParameters& dial) {
    return IsBifilarKind(dial.kind) ? GnomonBarBoxes(dial.xdraad, dial.ydraad) : GnomonBarBoxes(dial.gnomon, 0);
}

double LabelLineTolerance(double labelHeight) {
    return labelHeight > 0 && std::isfinite(labelHeight) ? std::min(labelHeight / 64, kMostLabelLineTolerance) : 0;
}

LabelMaker::LabelMaker(double labelHeight, int language)
    : language_(language), thinning_(LabelLineTolerance(labelHeight)) {
    room_.height = labelHeight;
}

void LabelMaker::KeepClearOf(std::vector<LabelBox> boxes) {
    room_.keepClear = std::move(boxes);
    placedCurrent_ = false;
}

const std::vector<Label>& LabelMaker::labels() const {
    if (!placedCurrent_) {
        // Every line drawn is one a number should rather not stand on: the one each label is
        // placed on, and the further polylines of lines that left the plotting limit and came
        // back.
        LabelRoom room = room_;
        room.drawn.reserve(lines_.size() + extraPieces_.size());
        for (std::size_t k = 0; k < lines_.size(); ++k) room.drawn.push_back({lines_[k].path, k});
        for (const auto& [first, count, line] : extraPieces_)
            room.drawn.push_back({std::span<const Point>(extraPoints_).subspan(first, count), line});
        placed_ = PlaceLabels(lines_, room);
        placedCurrent_ = true;
    }
    return placed_.labels;
}

std::size_t LabelMaker::leftOut() const {
    labels();
    return placed_.leftOut;
}

void LabelMaker::BeginLine(const LineIdentity& line) {
    line_ = line;
    inLine_ = line.letter >= 'A' && line.letter <= 'W';
}

void LabelMaker::EndLine(std::span<const PlanePoint> points, std::span<const std::size_t> starts) {
    if (!inLine_ || points.empty()) return;
    inLine_ = false;
    starts_.assign(starts.begin(), starts.end());
    // Points before the first start (none, as the engine writes) make a polyline of their own.
    if (starts_.empty() || starts_[0] != 0) starts_.insert(starts_.begin(), 0);
    std::size_t outer = 0;
    std::vector<Point> path = PathFromOuterEnd(points, outer);
    // The line's other polylines, kept only as lines the other numbers keep clear of.
    for (std::size_t k = 0; k < starts_.size(); ++k) {
        const std::size_t first = starts_[k];
        const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : points.size();
        if (first == outer || end - first < 2) continue;
        extraPieces_.push_back({extraPoints_.size(), end - first, lines_.size()});
        extraPoints_.insert(extraPoints_.end(), points.begin() + static_cast<std::ptrdiff_t>(first),
                            points.begin() + static_cast<std::ptrdiff_t>(end));
    }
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
        label.direction = DirectionDegrees(*other, {label.x, label.y});
    else if (label.x != 0 || label.y != 0)
        label.direction = DirectionDegrees({0, 0}, {label.x, label.y});
    else
        label.direction = 90;
    // A dial with every family checked has a few hundred lines: room for them from the start
    // spares moving the lines made so far again and again.
    if (lines_.capacity() == 0) lines_.reserve(256);
    lines_.push_back({std::move(label), std::move(path)});
    placedCurrent_ = false;
}

std::vector<LabelMaker::Point> LabelMaker::PathFromOuterEnd(std::span<const Point> points,
                                                            std::size_t& outerFirst) const {
    // Of all polyline ends, the one farthest from the foot; the first of equals wins.
    std::size_t best = 0, bestFirst = 0, bestEnd = 0;
    double bestDistance = -1;
    for (std::size_t k = 0; k < starts_.size(); ++k) {
        const std::size_t first = starts_[k];
        const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : points.size();
        for (const std::size_t i : {first, end - 1}) {
            const double d = points[i].x * points[i].x + points[i].y * points[i].y;
            if (d > bestDistance) {
                bestDistance = d;
                best = i;
                bestFirst = first;
                bestEnd = end;
            }
        }
    }
    outerFirst = bestFirst;
    // Made once, straight into the line's own vector: the placement keeps it as it is.
    if (best == bestFirst)
        return {points.begin() + static_cast<std::ptrdiff_t>(bestFirst),
                points.begin() + static_cast<std::ptrdiff_t>(bestEnd)};
    return {points.rbegin() + static_cast<std::ptrdiff_t>(points.size() - bestEnd),
            points.rbegin() + static_cast<std::ptrdiff_t>(points.size() - bestFirst)};
}

}  // namespace umbrix

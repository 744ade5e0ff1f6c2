#include "files/clip_writer.h"

#include <cmath>

#include "engine/errors.h"
#include "files/label_place.h"

namespace umbrix {

ClipWriter::ClipWriter(LineSink& out, const ClipWindow& window, double drawScale, FootOffset foot)
    : out_(out), window_(window), scale_(drawScale), foot_(foot) {}

PlanePoint ClipWriter::Transform(double x, double y) const {
    return {x / scale_ + static_cast<double>(foot_.dxmm), y / scale_ + static_cast<double>(foot_.dymm)};
}

void ClipWriter::WriteHeader(const ExportHeader& h) {
    if (h.HeaderZeroCount == 1) {
        out_.WriteLineRecord(kGnomon, h.GnomonLength / scale_, 1.0);
    } else if (h.HeaderZeroCount == 2) {
        out_.WriteLineRecord(kGnomon, h.ThreadHeight1 / scale_, 1.0);
        out_.WriteLineRecord(kGnomon, h.ThreadHeight2 / scale_, 0.0);
    }
    const double halfW = (window_.xmax - window_.xmin) / 2;
    const double halfH = (window_.ymax - window_.ymin) / 2;
    const auto fx = static_cast<double>(foot_.dxmm);
    const auto fy = static_cast<double>(foot_.dymm);
    if (std::fabs(fx) < halfW && std::fabs(fy) < halfH) {
        out_.WriteLineRecord(kLayer, 36.0, 0.0);
        out_.WriteLineRecord(kStart, fx - 1, fy);
        out_.WriteLineRecord(kNext, fx + 1, fy);
        out_.WriteLineRecord(kStart, fx, fy + 1);
        out_.WriteLineRecord(kNext, fx, fy - 1);
    }
}

void ClipWriter::AddPoint(PlanePoint p) {
    if (count_ == kBufferPoints) {
        // A full buffer: write what is there and go on from its last point, keeping the pen
        // state, so the pieces come out exactly as from an unlimited buffer.
        const PlanePoint last = points_[kBufferPoints - 1];
        FlushClipPolyline();
        points_[0] = last;
        inProgress_ = true;
    }
    points_[static_cast<std::size_t>(count_)] = p;
    ++count_;
}

void ClipWriter::Feed(const LineRecord& r) {
    if (groupPending_ > 0) {
        group_[static_cast<std::size_t>(2 - groupPending_)] = r;
        if (--groupPending_ == 0) ArcToPolyline(arcStart_, group_[0], group_[1]);
        return;
    }
    if (r.code != kNext && count_ > 1 && inProgress_) FlushClipPolyline();
    switch (r.code) {
        case kStart:
            sourceLine_ = startsFed_++;
            count_ = 1;
            inProgress_ = true;
            pen_ = 1;
            points_[0] = Transform(r.x, r.y);
            break;
        case kNext:
            if (inProgress_) AddPoint(Transform(r.x, r.y));
            break;
        case kLayer:
            out_.WriteLineRecord(r.code, r.x, r.y);
            break;
        case kArc:
        case kCircle:
            sourceLine_ = DrawnPiece::kNoOwner;
            arcStart_ = r;
            groupPending_ = 2;
            break;
        default:
            break;
    }
}

void ClipWriter::Finish() {
    if (groupPending_ > 0)
        throw FormatError("the line file ends inside an arc or circle group");
    if (count_ > 1 && inProgress_) FlushClipPolyline();
}

// The pen state is not reset here but where a line begins (code 1, an arc), so that a flush of a
// full buffer continues the current piece.
void ClipWriter::FlushClipPolyline() {
    for (int k = 0; k + 1 < count_; ++k) {
        const PlanePoint P = points_[static_cast<std::size_t>(k)];
        const PlanePoint Q = points_[static_cast<std::size_t>(k + 1)];
        const ClippedSegment s = ClipSegment(window_, P, Q);
        if (!s.visible) {
            pen_ = 1;
            continue;
        }
        if (pen_ == 1) out_.WriteLineRecord(kStart, s.A.x, s.A.y);
        out_.WriteLineRecord(kNext, s.B.x, s.B.y);
        pen_ = 2;
        if (s.B.x != Q.x || s.B.y != Q.y) pen_ = 1;  // the segment left the window
    }
    count_ = 1;
    inProgress_ = false;
}

namespace {

// sgn of the arc conversion: a direction component within 1e-8 of zero counts as zero.
double ArcSgn(double t) {
    if (std::fabs(t) < 1e-8) return 0;
    return t > 0 ? 1 : -1;
}

}  // namespace

void ClipWriter::ArcToPolyline(const LineRecord& R1, const LineRecord& R2, const LineRecord& R3) {
    const double sweep = R3.y * Pi / 180;
    if (std::fabs(sweep) < 1e-4 || R3.x < 1e-4) return;
    const double u = R1.x - R2.x;
    const double v = R1.y - R2.y;
    const double r = std::sqrt(u * u + v * v);
    double a0;
    if (u == 0)
        a0 = ArcSgn(v) * Pi / 2;
    else if (v == 0)
        a0 = Pi / 2 - ArcSgn(u) * Pi / 2;
    else {
        a0 = std::atan(v / u);
        if (u < 0) a0 = a0 + ArcSgn(v) * Pi;
    }
    auto pointAt = [&](double t) {
        double a = a0 + t;
        if (std::fabs(a) > 2 * Pi) a = a - Sgn(a) * 2 * Pi;
        return Transform(std::cos(a) * r + R2.x, std::sin(a) * r + R2.y);
    };
    const double step = 2 * Pi / 180;
    count_ = 0;
    pen_ = 1;
    inProgress_ = true;
    double t = 0;
    // A sweep of many turns is cut at 10 turns: enough for any drawing, and it keeps a hostile
    // sweep of 1e300 degrees from looping for ever.
    const double limit = std::fmin(std::fabs(sweep), 20 * Pi);
    const double signedLimit = sweep > 0 ? limit : -limit;
    if (sweep > 0) {
        do {
            AddPoint(pointAt(t));
            t = t + step;
        } while (!(t > signedLimit));
    } else {
        do {
            AddPoint(pointAt(t));
            t = t - step;
        } while (!(t < signedLimit));
    }
    AddPoint(pointAt(signedLimit));
    FlushClipPolyline();
}

std::vector<PlanePoint> ClipWriter::ShownPathInward(const std::vector<PlanePoint>& inward) const {
    std::vector<PlanePoint> shown;
    const ClipWindow& w = window_;
    PlanePoint Q = inward.empty() ? PlanePoint{} : Transform(inward[0].x, inward[0].y);
    for (std::size_t i = 0; i + 1 < inward.size(); ++i) {
        const PlanePoint P = Q;  // each point moved to paper once
        Q = Transform(inward[i + 1].x, inward[i + 1].y);
        // A segment wholly beyond one side of the window cannot show: most of a long line cut
        // by the paper is passed over without working out its crossings.
        if ((P.x < w.xmin && Q.x < w.xmin) || (P.x > w.xmax && Q.x > w.xmax) || (P.y < w.ymin && Q.y < w.ymin) ||
            (P.y > w.ymax && Q.y > w.ymax)) {
            if (!shown.empty()) break;
            continue;
        }
        const ClippedSegment s = ClipSegment(window_, P, Q);
        if (!s.visible) {
            if (!shown.empty()) break;
            continue;
        }
        if (shown.empty()) {
            // Both ends outside give the crossings in no particular order: the new anchor is
            // the one nearer the old.
            const bool aNearer = std::hypot(s.A.x - P.x, s.A.y - P.y) <= std::hypot(s.B.x - P.x, s.B.y - P.y);
            shown.push_back(aNearer ? s.A : s.B);
            shown.push_back(aNearer ? s.B : s.A);
        } else {
            shown.push_back(s.B);
        }
        if (shown.back().x != Q.x || shown.back().y != Q.y) break;  // the piece left the window
    }
    return shown;
}

PlacedLabels ClipWriter::ClipLabels(const std::vector<Label>& labels,
                                    const std::vector<std::vector<PlanePoint>>& lines,
                                    const LabelRoom& room) const {
    std::vector<LabelLine> shown;
    std::vector<std::size_t> shownAs(labels.size(), DrawnPiece::kNoOwner);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i >= lines.size() || lines[i].size() < 2) continue;
        LabelLine l{labels[i], ShownPathInward(lines[i])};
        if (l.path.empty()) continue;  // the line does not show: nothing to name
        shownAs[i] = shown.size();
        // A label that stood at its line's end, inside the window, keeps its direction exactly;
        // any other points out along the piece, toward where the line went on before the
        // window cut it (a piece that only touches the window keeps the line's direction).
        const PlanePoint at = Transform(labels[i].x, labels[i].y);
        const bool atEnd = at.x == l.path[0].x && at.y == l.path[0].y;
        l.label.x = l.path[0].x;
        l.label.y = l.path[0].y;
        if (!atEnd && (l.path[1].x != l.path[0].x || l.path[1].y != l.path[0].y))
            l.label.direction = DirectionDegrees(l.path[1], l.path[0]);
        shown.push_back(std::move(l));
    }
    if (room.drawn.empty()) return PlaceLabels(shown, room);
    LabelRoom placing = room;
    for (DrawnPiece& piece : placing.drawn)
        piece.owner = piece.owner < shownAs.size() ? shownAs[piece.owner] : DrawnPiece::kNoOwner;
    return PlaceLabels(shown, placing);
}

}  // namespace umbrix

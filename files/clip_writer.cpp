#include "files/clip_writer.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unordered_map>

#include "engine/errors.h"
#include "files/clip_view.h"
#include "files/label_place.h"
#include "files/plot_writer.h"

namespace umbrix {

ClipWindow ClipWindow::Centred(double clipWidth, double clipHeight) {
    return {-clipWidth / 2, clipWidth / 2, -clipHeight / 2, clipHeight / 2};
}

bool ClipWindow::Inside(PlanePoint p) const {
    if (Empty()) return false;
    return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax;
}

Crossings EdgeCrossings(const ClipWindow& w, PlanePoint P, PlanePoint Q) {
    Crossings c;
    const double dx = Q.x - P.x;
    const double dy = Q.y - P.y;
    auto add = [&c](PlanePoint I) {
        if (c.count == 0)
            c.I1 = I;
        else
            c.I2 = I;
        ++c.count;
    };
    // Horizontal edges need a line that is not horizontal, vertical edges one that is not vertical;
    // the tolerance keeps a near-parallel line from giving a crossing far outside the paper.
    if (std::fabs(dy) > 1e-6) {
        for (double ye : {w.ymin, w.ymax}) {
            const double x = dx / dy * (ye - P.y) + P.x;
            if (w.xmin <= x && x <= w.xmax && c.count < 2) add({x, ye});
        }
    }
    if (std::fabs(dx) > 1e-6) {
        for (double xe : {w.xmin, w.xmax}) {
            if (c.count >= 2) break;
            const double y = dy / dx * (xe - P.x) + P.y;
            if (w.ymin <= y && y <= w.ymax) add({xe, y});
        }
    }
    c.found = c.count == 2;
    return c;
}

namespace {

// Whether crossing I lies on the segment P-Q (ends included). A crossing of the top or bottom
// edge has the edge's y exactly, one of a side the side's x, so the segment is judged on that
// coordinate: the other one is computed and, for a steep or a flat segment, may round onto the
// wrong side of an end.
bool Between(const ClipWindow& w, PlanePoint P, PlanePoint Q, PlanePoint I) {
    const bool onTopOrBottom = (I.y == w.ymin || I.y == w.ymax) && P.y != Q.y;
    if (!onTopOrBottom && P.x != Q.x) return (P.x <= I.x) == (I.x <= Q.x);
    return (P.y <= I.y) == (I.y <= Q.y);
}

// Paper farther than this from the clip window (a thousand kilometres) can never be shown.
constexpr double kFarPaper = 1e9;

// Brings the ends of P-Q that lie farther than kFarPaper from the window in along the segment,
// so that the crossings are computed from numbers of the paper's size; an end nearer the window
// stays exactly as it is. False when the segment passes the window at that distance, or an end
// is not a finite number.
bool CutFarEnds(const ClipWindow& w, PlanePoint& P, PlanePoint& Q) {
    if (!std::isfinite(P.x) || !std::isfinite(P.y) || !std::isfinite(Q.x) || !std::isfinite(Q.y)) return false;
    const ClipWindow r{w.xmin - kFarPaper, w.xmax + kFarPaper, w.ymin - kFarPaper, w.ymax + kFarPaper};
    if (r.Inside(P) && r.Inside(Q)) return true;
    // The parameter t of P + t (Q - P) where the segment enters and leaves r, and the edge that
    // sets it. Halves keep every difference finite, even between two numbers near the largest
    // double.
    const double hx = Q.x * 0.5 - P.x * 0.5, hy = Q.y * 0.5 - P.y * 0.5;
    double t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1;  // 0 left, 1 right, 2 bottom, 3 top
    const double toward[4] = {-hx, hx, -hy, hy};  // half the run toward the outside of each edge
    const double room[4] = {P.x * 0.5 - r.xmin * 0.5, r.xmax * 0.5 - P.x * 0.5, P.y * 0.5 - r.ymin * 0.5,
                            r.ymax * 0.5 - P.y * 0.5};
    for (int e = 0; e < 4; ++e) {
        if (toward[e] == 0) {
            if (room[e] < 0) return false;  // parallel to the edge and beyond it
            continue;
        }
        const double t = room[e] / toward[e];
        if (toward[e] < 0 && t > t0) t0 = t, edge0 = e;
        if (toward[e] > 0 && t < t1) t1 = t, edge1 = e;
    }
    if (t0 > t1) return false;
    // The end on the edge takes the edge's own coordinate; the other one is computed from the
    // nearer end, so that two huge numbers never cancel.
    const double edges[4] = {r.xmin, r.xmax, r.ymin, r.ymax};
    auto at = [&](double t, int e) {
        PlanePoint m = t <= 0.5 ? PlanePoint{P.x + t * hx + t * hx, P.y + t * hy + t * hy}
                                : PlanePoint{Q.x - (1 - t) * hx - (1 - t) * hx, Q.y - (1 - t) * hy - (1 - t) * hy};
        (e < 2 ? m.x : m.y) = edges[e];
        return m;
    };
    const PlanePoint in = edge0 >= 0 ? at(t0, edge0) : P;
    const PlanePoint out = edge1 >= 0 ? at(t1, edge1) : Q;
    P = in;
    Q = out;
    return true;
}

}  // namespace

ClippedSegment ClipSegment(const ClipWindow& w, PlanePoint P, PlanePoint Q) {
    ClippedSegment s;
    if (w.Empty()) return s;
    if (!CutFarEnds(w, P, Q)) return s;
    const bool pIn = w.Inside(P);
    const bool qIn = w.Inside(Q);
    if (pIn && qIn) return {true, P, Q};
    const Crossings c = EdgeCrossings(w, P, Q);
    if (pIn) {
        // With a single crossing I2 is never set; the inside end then stands for both.
        s.visible = true;
        s.A = P;
        s.B = (c.count >= 1 && Between(w, P, Q, c.I1)) ? c.I1 : (c.count >= 2 ? c.I2 : P);
    } else if (qIn) {
        s.visible = true;
        s.B = Q;
        s.A = (c.count >= 1 && Between(w, P, Q, c.I1)) ? c.I1 : (c.count >= 2 ? c.I2 : Q);
    } else if (c.found && Between(w, P, Q, c.I1)) {
        s.visible = true;
        s.A = c.I1;
        s.B = c.I2;
    }
    return s;
}

ExportHeader ReadExportHeader(const std::string& path) {
    LineFileReader reader(path);
    LineRecord first, second;
    if (!reader.Next(first) || !reader.Next(second))
        throw IoError(path, "holds fewer than two records, so it cannot be exported");
    ExportHeader h;
    h.HeaderZeroCount = (first.code == kGnomon ? 1 : 0) + (second.code == kGnomon ? 1 : 0);
    if (first.code == kGnomon) {
        h.GnomonLength = first.x;
        h.ClippedFlag = first.y == 1.0;
    }
    if (second.code == kGnomon) {
        h.ThreadHeight1 = h.GnomonLength;
        h.ThreadHeight2 = second.x;
    }
    return h;
}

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

ClippedFileNames ClippedFileNamesFor(const std::string& chosenPath) {
    const std::filesystem::path chosen(chosenPath);
    const std::string name = chosen.filename().string();
    ClippedFileNames n;
    n.base = name.substr(0, name.find('.'));
    const std::string dir = chosen.parent_path().string();
    n.clt = JoinPath(dir, n.base + ".clt");
    n.clq = JoinPath(dir, n.base + ".clq");
    n.cll = JoinPath(dir, n.base + ".cll");
    n.clv = JoinPath(dir, n.base + ".clv");
    return n;
}

std::size_t ClipExport(const std::string& source, const ClippedFileNames& names, const DrawingView& view,
                       const CompanionWriter& companion, const std::vector<Label>& labels) {
    return ClipExport(source, names, view, FootOffsetFromPan(view), companion, labels);
}

namespace {

// Passes every record on to the clipped file and, when asked, keeps a copy: the labels are held
// to the lines the clipped file really shows, and kept clear of the others. With `origin`, each
// piece's start also notes the source polyline it was cut from.
class KeptRecords : public LineSink {
public:
    KeptRecords(LineSink& next, bool keep) : next_(next), keep_(keep) {}
    void WriteLineRecord(std::int32_t code, double x, double y) override {
        next_.WriteLineRecord(code, x, y);
        if (!keep_) return;
        records.push_back({code, x, y});
        if (code == kStart) sourceLines.push_back(origin ? origin->SourceLine() : DrawnPiece::kNoOwner);
    }
    std::vector<LineRecord> records;
    std::vector<std::size_t> sourceLines;  // per code-1 record kept
    const ClipWriter* origin = nullptr;

private:
    LineSink& next_;
    bool keep_;
};

}  // namespace

std::size_t ClipExport(const std::string& source, const ClippedFileNames& names, const DrawingView& view,
                       FootOffset foot, const CompanionWriter& companion, const std::vector<Label>& labels) {
    std::size_t leftOut = 0;
    if (!(view.DrawScale > 0) || !std::isfinite(view.DrawScale))
        throw FormatError("the drawing scale must be a positive number");
    const ExportHeader header = ReadExportHeader(source);
    LineFileReader reader(source);
    LineFileWriter out(names.clt);
    const bool withLabels = !labels.empty() && !names.cll.empty();
    KeptRecords written(out, withLabels);
    ClipWriter writer(written, ClipWindow::Centred(view.ClipWidth, view.ClipHeight), view.DrawScale, foot);
    written.origin = &writer;
    writer.WriteHeader(header);
    LineRecord r;
    while (reader.Next(r)) writer.Feed(r);
    writer.Finish();
    // What an earlier clip left under these names and this one does not write again would be
    // shown with the new clipped file: its label file, and its companion when this drawing has
    // none. They go in the same set as the new files.
    std::vector<std::string> removals;
    if (!withLabels) removals = StaleLabelFile(names.cll);
    if (!companion && !names.clq.empty()) {
        struct stat st {};
        if (::lstat(names.clq.c_str(), &st) == 0 && S_ISREG(st.st_mode)) removals.push_back(names.clq);
    }
    // The scale and the foot go with the dial's data: the shadow of that dial on these lines.
    // A file of the dial maker's own under that name is left alone, and the clip has no view.
    bool viewFree = true;
    if (!names.clv.empty()) {
        struct stat st {};
        viewFree = ::lstat(names.clv.c_str(), &st) != 0 || IsClipViewFile(names.clv);
    }
    const bool withView = companion && !names.clv.empty() && viewFree && header.HeaderZeroCount > 0 &&
                          view.ClipWidth > 0 && view.ClipHeight > 0;
    if (!withView && !names.clv.empty() && IsClipViewFile(names.clv)) removals.push_back(names.clv);
    std::unique_ptr<AtomicFile> clq, cll, clv;
    std::vector<AtomicFile*> companions;
    if (companion) {
        clq = std::make_unique<AtomicFile>(names.clq);
        clq->FinishWriting();
        try {
            companion(clq->temp_path(), names.base);
        } catch (const IoError& e) {
            // The companion writer knows only the hidden file it fills; the dial maker knows the
            // companion by its own name.
            throw IoError(names.clq, e.reason());
        }
        companions.push_back(clq.get());
    }
    if (withLabels) {
        // Kept apart at the height the clipped file's own gnomon record gives, as the outputs
        // will draw them.
        LabelRoom room;
        room.height = LabelHeightFor(header.GnomonLength / view.DrawScale);
        room.keepClear = GnomonBarBoxes(header.GnomonLength / view.DrawScale,
                                        header.HeaderZeroCount > 1 ? header.ThreadHeight2 / view.DrawScale : 0);
        // The clipped file's lines, each piece owned by the label whose source polyline it was
        // cut from.
        std::vector<std::size_t> fileLines;
        const std::vector<std::vector<PlanePoint>> labelLines = LabelLinesFromEnd(source, labels, 0.5, &fileLines);
        std::unordered_map<std::size_t, std::size_t> labelOf;
        for (std::size_t i = 0; i < fileLines.size(); ++i)
            if (fileLines[i] != DrawnPiece::kNoOwner) labelOf.emplace(fileLines[i], i);
        std::vector<PlanePoint> points;
        std::vector<std::pair<std::size_t, std::size_t>> pieces;  // first point, owner
        std::size_t starts = 0;
        bool inPiece = false;
        for (const LineRecord& rec : written.records) {
            if (rec.code == kStart) {
                const std::size_t from = written.sourceLines[starts++];
                const auto owner = labelOf.find(from);
                pieces.push_back({points.size(), owner == labelOf.end() ? DrawnPiece::kNoOwner : owner->second});
                inPiece = true;
            } else if (rec.code != kNext) {
                inPiece = false;
                continue;
            } else if (!inPiece) {
                continue;
            }
            points.push_back({rec.x, rec.y});
        }
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const std::size_t end = k + 1 < pieces.size() ? pieces[k + 1].first : points.size();
            room.drawn.push_back({std::span<const PlanePoint>(points).subspan(pieces[k].first, end - pieces[k].first),
                                  pieces[k].second});
        }
        PlacedLabels clipped = writer.ClipLabels(labels, labelLines, room);
        leftOut = clipped.leftOut;
        std::vector<Label>& placed = clipped.labels;
        // A label goes with its line: one whose line the clip left out, or that the scale has
        // carried off its line, would make every export of the clipped file refuse the file.
        const std::vector<bool> onLine = LabelsOnLines(placed, written.records);
        std::vector<Label> kept;
        for (std::size_t i = 0; i < placed.size(); ++i)
            if (onLine[i]) kept.push_back(std::move(placed[i]));
        const std::string text = FormatLabelFile(kept);
        // Read back before anything is committed: the set never holds a label file that the
        // drawing window would refuse.
        ParseLabelFile(text, names.cll);
        cll = std::make_unique<AtomicFile>(names.cll);
        cll->Write(text);
        companions.push_back(cll.get());
    }
    if (withView) {
        ClipView v;
        v.scale = view.DrawScale;
        v.footX = foot.dxmm;
        v.footY = foot.dymm;
        v.windowWidth = view.ClipWidth;
        v.windowHeight = view.ClipHeight;
        // The clipped file's first record, as WriteHeader divides it.
        v.gnomon = (header.HeaderZeroCount == 1 ? header.GnomonLength : header.ThreadHeight1) / view.DrawScale;
        clv = std::make_unique<AtomicFile>(names.clv);
        clv->Write(FormatClipView(v));
        companions.push_back(clv.get());
    }
    out.CloseWith(companions, removals);
    return leftOut;
}

bool ExportDriver(const std::string& source, const std::string& target, const DrawingView& view) {
    const ExportHeader header = ReadExportHeader(source);
    if (!header.ClippedFlag) {
        ClipExport(source, ClippedFileNames{{}, target, {}, {}, {}}, view);
        return false;
    }
    PlotExport(source, target, view);
    return true;
}

}  // namespace umbrix

#include "files/plot_writer.h"

#include <algorithm>

#include <charconv>
#include <cmath>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "files/label_place.h"
#include "files/label_text.h"
#include "files/true_scale.h"

namespace umbrix {

namespace {

// Plotter units per paper millimetre along the plotter's X and Y, and the X of the paper's edge.
constexpr double k1 = 1447.0 / 36.0;
constexpr double k2 = 9647.0 / 240.0;
constexpr double kPlotterXOffset = 603;

void AppendField7(std::string& out, std::int64_t v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    const auto len = static_cast<std::size_t>(res.ptr - buf);
    if (len < 7) out.append(7 - len, ' ');
    out.append(buf, len);
}

constexpr std::size_t kFlushBytes = 1 << 16;

}  // namespace

PlotterPoint PlotPoint(const ClipWindow& w, double x, double y) {
    return {RoundHalfEven((y + w.xmax) * k1 + kPlotterXOffset), RoundHalfEven((w.ymax - x) * k2)};
}

std::string PointCommand(PlotterPoint p) {
    std::string s = "PA";
    AppendField7(s, p.X);
    s += ',';
    AppendField7(s, p.Y);
    s += ';';
    return s;
}

std::string PlotHeaderLine() {
    return "\x1b.(;\x1b.I81;;17:\x1b.N;19:IN;SC;PU;PU;SP1;LT;VS36;";
}

PlotWriter::PlotWriter(std::string& out, const ClipWindow& window, const DrawingView& view)
    : out_(out), window_(window), view_(view) {}

std::string PlotWriter::Command(double x, double y, const std::string& what) const {
    auto far = [](double v) { return !(std::fabs(v) <= kMaxPaperMillimetres); };
    if (far(x) || far(y) || far(window_.xmax) || far(window_.ymax))
        throw FormatError(what + ": a point lies more than a kilometre from the centre of the clip "
                          "window; a plotter cannot draw it");
    return PointCommand(PlotPoint(window_, x, y));
}

void PlotWriter::WriteGnomonBars(const ExportHeader& h) {
    const double s = view_.DrawScale;
    auto bar = [&](double length, double y) {
        out_ += Command(-length / 2 / s, y, "the gnomon bar");
        out_ += "PD;";
        out_ += Command(length / 2 / s, y, "the gnomon bar");
        out_ += "PU;";
    };
    if (h.HeaderZeroCount == 1 && h.GnomonLength > 0) bar(h.GnomonLength, window_.ymax + 2);
    if (h.HeaderZeroCount == 2) {
        bar(h.ThreadHeight1, window_.ymax + 3);
        bar(h.ThreadHeight2, window_.ymax + 2);
    }
}

void PlotWriter::Add(PlanePoint p) {
    if (count_ == kBufferPoints) {
        // A full buffer: write it and go on from its last point; the pen stays down, so the
        // file is the same as from an unlimited buffer.
        const PlanePoint last = points_[kBufferPoints - 1];
        const std::uint64_t lastRecord = pointRecords_[kBufferPoints - 1];
        FlushPlotPolyline();
        points_[0] = last;
        pointRecords_[0] = lastRecord;
        inProgress_ = true;
        continuing_ = true;
    }
    points_[static_cast<std::size_t>(count_)] = p;
    pointRecords_[static_cast<std::size_t>(count_)] = index_;
    ++count_;
}

void PlotWriter::Feed(const LineRecord& r) {
    ++index_;
    if (r.code != kNext && count_ > 1 && inProgress_ && visible_) FlushPlotPolyline();
    switch (r.code) {
        case kStart:
            if (visible_) {
                count_ = 1;
                inProgress_ = true;
                continuing_ = false;
                points_[0] = {r.x, r.y};
                pointRecords_[0] = index_;
            }
            break;
        case kNext:
            if (visible_ && inProgress_) Add({r.x, r.y});
            break;
        case kLayer:
            visible_ = view_.LayerShown(RoundHalfEven(r.x));
            break;
        default:
            break;
    }
}

std::size_t PlotWriter::Finish(const std::vector<Label>& labels, double labelHeight) {
    if (count_ > 1 && inProgress_ && visible_) FlushPlotPolyline();
    const std::size_t leftOut = WriteLabels(labels, labelHeight);
    out_ += "PU;PA0,0;SP;";
    return leftOut;
}

namespace {

// The plotter's character cell: 0.6 h for every character it letters.
class PlotterWidths : public TextWidths {
public:
    double Width(std::string_view text) const override {
        return 0.6 * static_cast<double>(AsciiLabelText(text).size());
    }
};

}  // namespace

std::size_t PlotWriter::WriteLabels(const std::vector<Label>& all, double h) {
    // The labels of the shown layers that the plot can letter without two touching.
    std::vector<Label> labels;
    for (const Label& l : all)
        if (view_.LayerShown(static_cast<unsigned char>(l.layer))) labels.push_back(l);
    const PlotterWidths widths;
    LabelRoom room;
    room.height = h;
    room.widths = &widths;
    room.clearance = kOutputClearance;
    const std::vector<bool> clear = LabelsClear(labels, room);
    const std::size_t leftOut = static_cast<std::size_t>(std::count(clear.begin(), clear.end(), false));
    bool sized = false;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        if (!clear[i]) continue;
        // The standard character set has no degree sign and no accents: AsciiLabelText leaves
        // the one out and takes the others off.
        const std::string text = AsciiLabelText(l.text);
        if (text.empty()) continue;
        if (!sized) {
            // SI takes the letters' width and cap height in centimetres; a character then
            // advances 1.5 widths, 0.6 h as LabelTextBox reserves, and stands 0.6 h tall.
            out_ += "SI" + PaperNumber(0.04 * h) + "," + PaperNumber(0.06 * h) + ";DI0,-1;";
            sized = true;
        }
        const LabelBox b = LabelTextBox(l, h);
        // The lettering starts at the lower left of its first letter and ends half a width
        // after the last letter's advance.
        const double extent = 0.6 * h * static_cast<double>(text.size()) - 0.2 * h;
        out_ += "PU;";
        out_ += Command(b.cx - extent / 2, b.cy - 0.3 * h, "the label \"" + l.text + "\"");
        out_ += "LB" + text + "\x03";
    }
    return leftOut;
}

std::string PlotWriter::RecordName(int k) const {
    return "record " + std::to_string(pointRecords_[static_cast<std::size_t>(k)]);
}

void PlotWriter::FlushPlotPolyline() {
    if (!continuing_) {
        out_ += "PU;";
        out_ += Command(points_[0].x, points_[0].y, RecordName(0));
        out_ += "PD;";
    }
    for (int k = 1; k < count_; ++k) {
        const PlanePoint p = points_[static_cast<std::size_t>(k)];
        out_ += Command(p.x, p.y, RecordName(k));
    }
    count_ = 1;
    inProgress_ = false;
    continuing_ = false;
}

std::size_t PlotExport(const std::string& source, const std::string& target, const DrawingView& view,
                const std::vector<Label>& labels) {
    const ExportHeader header = ReadExportHeader(source);
    LineFileReader reader(source);
    AtomicFile file(target);
    std::string text = PlotHeaderLine();
    text += '\n';
    PlotWriter writer(text, ClipWindow::Centred(view.ClipWidth, view.ClipHeight), view);
    // The writer's refusals name the record; the file is named here.
    auto named = [&source](auto&& step) {
        try {
            step();
        } catch (const FormatError& e) {
            throw FormatError(source + ": " + e.what());
        }
    };
    named([&] { writer.WriteGnomonBars(header); });
    LineRecord r;
    while (reader.Next(r)) {
        named([&] { writer.Feed(r); });
        if (text.size() >= kFlushBytes) {
            file.Write(text);
            text.clear();
        }
    }
    const double labelHeight = LabelHeightOfDrawing(header.GnomonLength) / view.DrawScale;
    std::size_t leftOut = 0;
    named([&] { leftOut = writer.Finish(labels, labelHeight); });
    text += '\n';
    file.Write(text);
    file.Commit();
    return leftOut;
}

}  // namespace umbrix

#include "files/dxf_writer.h"

#include <charconv>
#include <cmath>

#include "engine/errors.h"
#include "engine/formules.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "files/label_place.h"
#include "files/label_text.h"

namespace umbrix {

namespace {
constexpr std::size_t kFlushBytes = 1 << 16;
}

std::string DxfNumber(double v) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    std::string s(buf, res.ptr);
    if (s == "-0.0000") s = "0.0000";
    if (s.size() > 15) {
        res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
        s.assign(buf, res.ptr);
    }
    if (s.size() < 12) s.insert(0, 12 - s.size(), ' ');
    return s;
}

std::string DxfLayerName(double x) {
    const std::int64_t c = RoundHalfEven(x);
    // Letters, digits, "$", "_" and "-" make layer names every CAD program accepts; any other
    // value is named by its number.
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                       (c >= '0' && c <= '9') || c == '$' || c == '_' || c == '-';
    if (plain) return std::string("L_") + static_cast<char>(c);
    return "L_" + std::to_string(c);
}

void DxfText::Line(std::string_view text) {
    out_ += text;
    out_ += "\r\n";
}

void DxfText::Group(std::string_view code, std::string_view value) {
    Line(code);
    Line(value);
}

void DxfText::Group(std::string_view code, double value) {
    // Finite records can still make an infinite arc radius (the distance between two points near
    // the largest double); no CAD program reads "inf".
    if (!std::isfinite(value))
        throw FormatError("an arc or circle of the drawing lies beyond the range of numbers");
    Line(code);
    Line(DxfNumber(value));
}

void DxfText::DxfLine(std::string_view layer, double x1, double y1, double x2, double y2) {
    Group("0", "LINE");
    Group("  8", layer);
    Group(" 10", x1);
    Group(" 20", y1);
    Group(" 11", x2);
    Group(" 21", y2);
}

void DxfText::DxfVertex(std::string_view layer, double x, double y) {
    Group("0", "VERTEX");
    Group("  8", layer);
    Group(" 10", x);
    Group(" 20", y);
}

void DxfText::DxfLabel(const Label& label, double height) {
    const LabelBox b = LabelTextBox(label, height);
    Group("0", "TEXT");
    Group("  8", DxfLayerName(static_cast<unsigned char>(label.layer)));
    // The first point is where the text would start if a reader ignored the alignment; readers
    // that honour it (72 centre, 73 middle) place the text by the second point alone.
    Group(" 10", b.cx - b.width / 2);
    Group(" 20", b.cy - b.height / 2);
    Group(" 40", height);
    // Narrowed so that a CAD font, whose letters advance up to one text height, keeps within
    // the 0.6 heights a character is given (LabelTextBox): the texts then stand as placed.
    Group(" 41", kDxfLabelWidthFactor);
    Group("  1", DxfLabelText(label.text));
    Group(" 72", "1");
    Group(" 11", b.cx);
    Group(" 21", b.cy);
    Group(" 73", "2");
}

void DxfEntityWriter::EndPolyline() {
    if (inPolyline_) dxf_.Group("0", "SEQEND"), dxf_.Group("  8", layer_);
    inPolyline_ = false;
}

void DxfEntityWriter::Feed(const LineRecord& r) {
    if (groupPending_ > 0) {
        group_[3 - groupPending_] = r;
        if (--groupPending_ == 0) WriteArcGroup();
        return;
    }
    if (r.code == kNext) {
        if (haveStart_) {
            dxf_.Group("0", "POLYLINE");
            dxf_.Group("  8", layer_);
            dxf_.Group("66", "1");
            dxf_.DxfVertex(layer_, start_.x, start_.y);
            haveStart_ = false;
            inPolyline_ = true;
        }
        // A code-2 record after no code-1 record belongs to no line: it is passed over.
        if (inPolyline_) dxf_.DxfVertex(layer_, r.x, r.y);
        return;
    }
    EndPolyline();
    haveStart_ = false;
    switch (r.code) {
        case kStart:
            haveStart_ = true;
            start_ = r;
            break;
        case kLayer:
            layer_ = DxfLayerName(r.x);
            break;
        case kArc:
        case kCircle:
            group_[0] = r;
            groupPending_ = 2;
            break;
        default:
            break;
    }
}

void DxfEntityWriter::WriteArcGroup() {
    const LineRecord& A = group_[0];
    const LineRecord& B = group_[1];
    const LineRecord& C = group_[2];
    if (A.code == kCircle) {
        dxf_.Group("0", "CIRCLE");
        dxf_.Group("  8", layer_);
        dxf_.Group(" 10", B.x);
        dxf_.Group(" 20", B.y);
        dxf_.Group(" 40", C.x);
        return;
    }
    const Polar p = ToPolar(A.x - B.x, A.y - B.y);
    double start = p.angle / rad;
    double end = start + C.y;
    if (start < 0) start = start + 360;
    if (end < 0) end = end + 360;
    if (std::fabs(end) > 360) end = end - Sgn(end) * 360;
    // A sweep of several turns would still be outside 0..360 after one turn is taken off.
    if (std::fabs(end) > 360) end = std::fmod(end, 360.0);
    if (C.y < 0) std::swap(start, end);  // a DXF arc runs anticlockwise from start to end
    dxf_.Group("0", "ARC");
    dxf_.Group("  8", layer_);
    dxf_.Group(" 10", B.x);
    dxf_.Group(" 20", B.y);
    dxf_.Group(" 40", p.r);
    dxf_.Group(" 50", start);
    dxf_.Group(" 51", end);
}

void DxfEntityWriter::Finish() {
    if (groupPending_ > 0) throw FormatError("the line file ends inside an arc or circle group");
    EndPolyline();
    haveStart_ = false;
}

std::size_t DxfExport(const std::string& source, const std::string& target, const std::vector<Label>& labels) {
    LineFileReader reader(source);
    LineRecord first, second;
    if (!reader.Next(first)) throw IoError(source, "holds no records");
    const bool hasSecond = reader.Next(second);

    AtomicFile file(target);
    std::string text;
    DxfText dxf(text);
    dxf.Group("0", "SECTION");
    dxf.Group("2", "ENTITIES");
    const bool clipped = first.y == 1.0;
    if (first.code == kGnomon && first.x > 0) dxf.DxfLine("L_$", -first.x / 2, 85, first.x / 2, 85);
    if (hasSecond && second.code == kGnomon && second.x > 0)
        dxf.DxfLine("L_$", -second.x / 2, 84, second.x / 2, 84);
    if (!clipped) {
        dxf.DxfLine("0", -2, 0, 2, 0);
        dxf.DxfLine("0", 0, 2, 0, -2);
    }

    DxfEntityWriter entities(text);
    // The writer's refusals are named with the file here.
    auto feed = [&](const LineRecord& r) {
        try {
            entities.Feed(r);
        } catch (const FormatError& e) {
            throw FormatError(source + ": record " + std::to_string(reader.records_read()) + ": " +
                              e.what());
        }
    };
    feed(first);
    if (hasSecond) feed(second);
    LineRecord r;
    while (reader.Next(r)) {
        feed(r);
        if (text.size() >= kFlushBytes) {
            file.Write(text);
            text.clear();
        }
    }
    entities.Finish();
    const double height = LabelHeightOfDrawing(first.code == kGnomon ? first.x : 0);
    LabelRoom room;
    room.height = height;
    room.clearance = kOutputClearance;
    room.keepClear = GnomonBarBoxes(first.code == kGnomon ? first.x : 0,
                                    hasSecond && second.code == kGnomon ? second.x : 0);
    const std::vector<bool> shown = LabelsClear(labels, room);
    std::size_t leftOut = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (shown[i]) dxf.DxfLabel(labels[i], height);
        else ++leftOut;
    }
    dxf.Group("0", "ENDSEC");
    dxf.Group("0", "EOF");
    file.Write(text);
    file.Commit();
    return leftOut;
}

}  // namespace umbrix

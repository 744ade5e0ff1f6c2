#include "render/drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/label_place.h"
#include "files/label_text.h"
#include "files/line_file.h"

namespace umbrix {

double KeepFifteenDigits(double v) {
    if (!std::isfinite(v) || v == 0) return v;
    char buf[40];
    auto w = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    double out = v;
    std::from_chars(buf, w.ptr, out);
    return out;
}

std::vector<DrawRecord> ReadRecordList(const std::string& path, std::uint64_t* trailingBytes) {
    LineFileReader reader(path);
    if (reader.record_count() > kMaxDrawRecords)
        throw IoError(path, "holds " + std::to_string(reader.record_count()) +
                                " records; the drawing window shows files of at most " +
                                std::to_string(kMaxDrawRecords) + " records");
    std::vector<DrawRecord> list;
    list.reserve(static_cast<std::size_t>(reader.record_count()));
    LineRecord r;
    while (reader.Next(r))
        list.push_back({r.code, KeepFifteenDigits(r.x), KeepFifteenDigits(r.y)});
    if (list.empty()) throw IoError(path, "the file holds no line record");
    if (trailingBytes) *trailingBytes = reader.trailing_bytes();
    return list;
}

ViewGeometry ViewGeometry::FromAspect(double aspectX, double aspectY) {
    ViewGeometry g;
    g.PaintWidth = 678 * aspectX;
    g.PaintHeight = 508 * aspectY;
    return g;
}

namespace {
// The drawing area never exceeds what a picture can hold; the aspect window keeps the
// factors within 0.5..2, so this only guards a hand-edited settings file.
int PictureSide(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 1, 8192)); }
}  // namespace

int ViewGeometry::PictureWidth() const { return PictureSide(ShownWidth > 0 ? ShownWidth : Trunc(PaintWidth)); }
int ViewGeometry::PictureHeight() const { return PictureSide(ShownHeight > 0 ? ShownHeight : Trunc(PaintHeight)); }
int ViewGeometry::AreaWidth() const { return PictureSide(ShownWidth > 0 ? ShownWidth : RoundHalfEven(PaintWidth)); }
int ViewGeometry::AreaHeight() const { return PictureSide(ShownHeight > 0 ? ShownHeight : RoundHalfEven(PaintHeight)); }
std::int64_t ViewGeometry::CentreX() const {
    return RoundHalfEven((ShownWidth > 0 ? double(PictureWidth()) : PaintWidth) / 2);
}
std::int64_t ViewGeometry::CentreY() const {
    return RoundHalfEven((ShownHeight > 0 ? double(PictureHeight()) : PaintHeight) / 2);
}

std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    b = std::clamp(b, lo, hi);
    return static_cast<std::int32_t>(std::clamp(a + b, lo, hi));
}

std::string GnomonText(double gnomonLength) {
    return "GNOMON = " + FormatReal(Int(gnomonLength * 1000 + 0.5) / 1000);
}

std::string ScaleText(double drawScale) {
    return "SCALE 1 : " + FormatReal(Int(drawScale * 1000 + 0.5) / 1000);
}

std::string ThreadText(const std::string& msgThread, double heightX, double heightY) {
    return msgThread + "-X = " + FormatReal(Int(100 * heightX + 0.5) / 100) + "   " + msgThread +
           "-Y = " + FormatReal(Int(100 * heightY + 0.5) / 100);
}

QImage NewDrawingPicture(const ViewGeometry& g) {
    QImage img(g.PictureWidth(), g.PictureHeight(), QImage::Format_RGB32);
    img.fill(kWhite);
    return img;
}

namespace {

// Lines are set pixel by pixel as move-to/line-to does: the start pixel is drawn, the end pixel
// is left out, one pixel wide, no smoothing. Only the steps that fall inside the picture are
// walked, so a line across a million pixels costs no more than one across the picture. A line
// whose end points lie beyond kFar pixels is first cut to that square in real arithmetic: a
// hostile file can put a point at 1e300.
constexpr double kFar = 1 << 24;

class LinePen {
public:
    explicit LinePen(QImage& picture)
        : bits_(reinterpret_cast<QRgb*>(picture.bits())),
          stride_(picture.bytesPerLine() / 4),
          w_(picture.width()),
          h_(picture.height()) {}

    void SetColour(QRgb c) { colour_ = c; }

    void Line(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
        if (Near(ax) && Near(ay) && Near(bx) && Near(by)) {
            Walk(ax, ay, bx, by);
            return;
        }
        double x0 = double(ax), y0 = double(ay), x1 = double(bx), y1 = double(by);
        if (!Cut(x0, y0, x1, y1)) return;
        Walk(std::llround(x0), std::llround(y0), std::llround(x1), std::llround(y1));
    }

    // The outline of a rectangle with a dotted pen, covering the columns l .. r-1 and the rows
    // t .. b-1, every second pixel set.
    void DottedRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
        const std::int64_t l = std::min(x1, x2), r = std::max(x1, x2);
        const std::int64_t t = std::min(y1, y2), b = std::max(y1, y2);
        if (r - l < 1 || b - t < 1) return;
        auto dots = [&](std::int64_t fx, std::int64_t fy, std::int64_t tx, std::int64_t ty) {
            // Only the part inside the picture is visited; the phase stays tied to the corner.
            if (fy == ty) {
                for (std::int64_t x = std::max(fx, std::int64_t(0)); x <= std::min(tx, std::int64_t(w_ - 1)); ++x)
                    if (((x - fx) & 1) == 0) Set(x, fy);
            } else {
                for (std::int64_t y = std::max(fy, std::int64_t(0)); y <= std::min(ty, std::int64_t(h_ - 1)); ++y)
                    if (((y - fy) & 1) == 0) Set(fx, y);
            }
        };
        dots(l, t, r - 1, t);
        dots(l, b - 1, r - 1, b - 1);
        dots(l, t, l, b - 1);
        dots(r - 1, t, r - 1, b - 1);
    }

private:
    static bool Near(std::int64_t v) { return v > -std::int64_t(kFar) && v < std::int64_t(kFar); }

    void Set(std::int64_t x, std::int64_t y) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) bits_[y * stride_ + x] = colour_;
    }

    // Bresenham's walk from a (drawn) to b (not drawn). Along the major axis the pixel of step i
    // lies at the minor offset floor((2 i d_minor + d_major) / (2 d_major)): the nearest pixel,
    // found directly for the first step inside the picture.
    void Walk(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        const std::int64_t adx = x1 > x0 ? x1 - x0 : x0 - x1;
        const std::int64_t ady = y1 > y0 ? y1 - y0 : y0 - y1;
        const std::int64_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
        const bool xMajor = adx >= ady;
        const std::int64_t n = xMajor ? adx : ady;  // steps; the end pixel is step n, left out
        if (n == 0) return;
        const std::int64_t dMajor = n, dMinor = xMajor ? ady : adx;
        const std::int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
        const std::int64_t sMajor = xMajor ? sx : sy, sMinor = xMajor ? sy : sx;
        const std::int64_t limit = xMajor ? w_ : h_;
        // Steps whose major coordinate lies in 0 .. limit-1.
        std::int64_t iFirst = 0, iLast = n - 1;
        if (sMajor > 0) {
            iFirst = std::max(iFirst, -major0);
            iLast = std::min(iLast, limit - 1 - major0);
        } else {
            iFirst = std::max(iFirst, major0 - (limit - 1));
            iLast = std::min(iLast, major0);
        }
        const std::int64_t minorLimit = xMajor ? h_ : w_;
        for (std::int64_t i = iFirst; i <= iLast; ++i) {
            const std::int64_t off = (2 * i * dMinor + dMajor) / (2 * dMajor);
            const std::int64_t minor = minor0 + sMinor * off;
            if (minor < 0 || minor >= minorLimit) {
                // Once the line has left the picture across the minor axis it does not return.
                if ((sMinor > 0) == (minor >= minorLimit)) break;
                continue;
            }
            const std::int64_t major = major0 + sMajor * i;
            if (xMajor)
                bits_[minor * stride_ + major] = colour_;
            else
                bits_[major * stride_ + minor] = colour_;
        }
    }

    // Liang-Barsky against the square |x|, |y| <= kFar; false when nothing is left.
    static bool Cut(double& x0, double& y0, double& x1, double& y1) {
        double t0 = 0, t1 = 1;
        const double dx = x1 - x0, dy = y1 - y0;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0 + kFar, kFar - x0, y0 + kFar, kFar - y0};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return false;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0) {
                if (t > t1) return false;
                t0 = std::max(t0, t);
            } else {
                if (t < t0) return false;
                t1 = std::min(t1, t);
            }
        }
        const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
        const double nx1 = x0 + t1 * dx, ny1 = y0 + t1 * dy;
        x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
        return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
    }

    QRgb* bits_;
    std::int64_t stride_;
    int w_, h_;
    QRgb colour_ = kBlack;
};

// The numbers keep their true size while it can be read. Smaller than kReadableLabelPixels they
// keep that height instead, so a view of the whole dial still names its lines; a dial shown so
// small that its true numbers would be under kMinLabelPixels gets none, as they could only pile
// up there. Above kMaxLabelPixels no number fits the picture, and the font engine is spared a
// hostile size. Numbers drawn larger than true, or wider in the screen's font than the label
// file reckoned, can meet where the dial is crowded: there the first one keeps its place and a
// later one that would touch it is left out, and counted, until a closer view.
constexpr double kReadableLabelPixels = 8;
constexpr double kMinLabelPixels = 2;
constexpr double kMaxLabelPixels = 4096;

// The screen font's advances, in text heights.
class ScreenWidths : public TextWidths {
public:
    ScreenWidths(const QFontMetricsF& metrics, double pixelHeight) : metrics_(metrics), pixelHeight_(pixelHeight) {}
    double Width(std::string_view text) const override {
        return metrics_.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))) / pixelHeight_;
    }

private:
    const QFontMetricsF& metrics_;
    double pixelHeight_;
};

// The numbers on the lines: upright, in the layer's colour, centred where LabelTextBox puts them
// at the screen font's width (just past the labelled end of the line), for the layers that are
// shown, none touching another or the gnomon bar. (ox, oy) is the pixel of the gnomon foot,
// (fx, fy) pixels per drawing millimetre, `bar` the gnomon bar in pixels (x from, x to, y).
// Returns how many numbers that would reach into the picture were left out.
std::size_t DrawLabels(QImage& picture, const DrawingState& s, const RenderStyle& style, double heightMm,
                       double fx, double fy, double ox, double oy, std::array<double, 3> bar) {
    const double truePixels = heightMm * fy;
    // Text needs the font system of a GUI application; a console tool has none and no labels.
    if (!qGuiApp || !(truePixels >= kMinLabelPixels) || truePixels > kMaxLabelPixels) return 0;
    const double pixelHeight = std::max(truePixels, kReadableLabelPixels);
    const double boxHeight = pixelHeight / fy;  // in the drawing's millimetres, as the anchors
    QFont font;
    font.setFamilies({"DejaVu Sans", "Sans Serif"});
    font.setPixelSize(int(RoundHalfEven(pixelHeight)));
    // Pure layer colours without smoothing, like the lines.
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetricsF metrics(font);
    const ScreenWidths widths(metrics, pixelHeight);
    std::vector<Label> shown;
    for (const Label& l : s.Labels) {
        const std::size_t i = std::size_t(l.layer - 'A');
        if (l.layer < 'A' || l.layer > 'Z' || style.LayerVisibility.size() <= i ||
            style.LayerVisibility[i] != '+')
            continue;
        const LabelBox box = LabelTextBox(l, boxHeight, widths.Width(l.text) * boxHeight);
        const double cx = box.cx * fx + ox, cy = -box.cy * fy + oy, w = box.width * fx;
        // Only numbers that reach into the picture are set; this also keeps far anchors of a
        // large scale away from the painter's integer coordinates.
        if (!(cx + w / 2 >= 0 && cx - w / 2 <= picture.width() && cy + pixelHeight >= 0 &&
              cy - pixelHeight <= picture.height()))
            continue;
        shown.push_back(l);
    }
    LabelRoom room;
    room.height = boxHeight;
    room.widths = &widths;
    // The picture draws the placement it was given: texts must not meet, and no more.
    room.clearance = 0;
    if (bar[1] > bar[0])
        room.keepClear.push_back({((bar[0] + bar[1]) / 2 - ox) / fx, (oy - bar[2]) / fy, (bar[1] - bar[0]) / fx, 0});
    const std::vector<bool> clear = LabelsClear(shown, room);
    QPainter p(&picture);
    p.setFont(font);
    std::size_t leftOut = 0;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        if (!clear[k]) {
            ++leftOut;
            continue;
        }
        const Label& l = shown[k];
        const LabelBox box = LabelTextBox(l, boxHeight, widths.Width(l.text) * boxHeight);
        const double cx = box.cx * fx + ox, cy = -box.cy * fy + oy, w = box.width * fx;
        p.setPen(QColor::fromRgb(style.LayerColour[std::size_t(l.layer - 'A')]));
        p.drawText(QRectF(cx - w / 2, cy - pixelHeight, w, 2 * pixelHeight), Qt::AlignCenter,
                   QString::fromStdString(l.text));
    }
    return leftOut;
}

// The labels' text height in the drawing's millimetres: from the gnomon (or first thread), the
// x of the first code-0 record; 0 without one.
double LabelHeightOf(const std::vector<DrawRecord>& records) {
    for (const DrawRecord& r : records)
        if (r.code == 0) return std::isfinite(r.x) && r.x > 0 ? LabelHeightFor(r.x) : 0;
    return 0;
}

}  // namespace

RenderResult RenderRecords(DrawingState& s, const ViewGeometry& g, const RenderStyle& style,
                           const std::string& msgThread, QImage& picture) {
    RenderResult result;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    LinePen pen(picture);
    pen.SetColour(kBlack);
    const double kx = g.kx();
    const double ky = g.ky();
    s.PanOffset.x = SaturatingAdd(s.PanOffset.x, s.PanDelta.x);
    s.PanOffset.y = SaturatingAdd(s.PanOffset.y, s.PanDelta.y);
    const std::int64_t ox = g.CentreX() + s.PanOffset.x;
    const std::int64_t oy = g.CentreY() + s.PanOffset.y;
    s.Origin = {SaturatingAdd(0, ox), SaturatingAdd(0, oy)};

    if (!s.ClippedFlag) {
        pen.SetColour(kRed);
        pen.Line(ox - 6, oy, ox + 6, oy);
        pen.Line(ox, oy + 6, ox, oy - 6);
    }

    pen.SetColour(kBlack);
    bool visible = true;
    int zeroCount = 0;
    bool haveLast = false;  // a code-2 entry draws nothing until a code-1 entry has started a line
    std::int64_t lastX = 0, lastY = 0;
    const double fx = kx / s.DrawScale;
    const double fy = ky / s.DrawScale;
    for (const DrawRecord& r : s.RecordList) {
        switch (r.code) {
            case 0:
                if (++zeroCount == 1) s.ClippedFlag = (r.y == 1.0);
                break;
            case 9: {
                const std::int64_t L = Trunc(r.x);
                const bool letter = L >= 65 && L <= 90;
                pen.SetColour(letter ? style.LayerColour[std::size_t(L - 65)] : kBlack);
                // "$" (the foot cross of clipped files) and layers without a letter are always shown.
                visible = !letter || style.LayerVisibility.size() < std::size_t(L - 64) ||
                          style.LayerVisibility[std::size_t(L - 65)] == '+';
                break;
            }
            case 1:
            case 2: {
                const std::int64_t px = Trunc(r.x * fx + double(ox));
                const std::int64_t py = Trunc(-r.y * fy + double(oy));
                if (r.code == 2 && haveLast && visible) pen.Line(lastX, lastY, px, py);
                if (r.code == 1 || haveLast) {
                    haveLast = true;
                    lastX = px;
                    lastY = py;
                }
                break;
            }
            default:  // arc and circle groups are not drawn; other codes draw nothing
                break;
        }
    }
    const double W = g.AreaWidth();
    if (style.ShowLabels && !s.Labels.empty()) {
        // The first gnomon (or thread) bar, drawn across the top below, is kept clear too.
        std::array<double, 3> bar{0, 0, 3};
        if (zeroCount >= 1) {
            const double h = 0.5 * s.RecordList.front().x * kx / s.DrawScale;
            if (std::isfinite(h) && h > 0) bar = {W / 2 - h, W / 2 + h, 3};
        }
        result.labelsLeftOut =
            DrawLabels(picture, s, style, LabelHeightOf(s.RecordList), fx, fy, double(ox), double(oy), bar);
    }

    if (zeroCount == 1) {
        pen.SetColour(kRed);
        s.GnomonLength = s.RecordList.front().x;
        result.label2 = GnomonText(s.GnomonLength);
        const double h = 0.5 * s.GnomonLength * kx / s.DrawScale;
        pen.Line(Trunc(W / 2 - h), 3, Trunc(W / 2 + h), 3);
    } else if (zeroCount == 2) {
        pen.SetColour(kRed);
        for (int j = 0; j < 2; ++j) {
            const double x = s.RecordList[std::size_t(j)].x;
            const double h = 0.5 * x * kx / s.DrawScale;
            pen.Line(Trunc(W / 2 - h), 3 * j + 3, Trunc(W / 2 + h), 3 * j + 3);
        }
        result.label2 = ThreadText(msgThread, s.RecordList[0].x, s.RecordList[1].x);
    }
    result.zeroCount = zeroCount;

    if (style.ClipWindowVisible) {
        // Centred on the area as the clip export centres it on the foot's pan origin.
        const double cx = g.ShownWidth > 0 ? g.PictureWidth() / 2.0 : g.PaintWidth / 2;
        const double cy = g.ShownHeight > 0 ? g.PictureHeight() / 2.0 : g.PaintHeight / 2;
        pen.DottedRect(RoundHalfEven(cx - style.ClipWidth / 2 * kx), RoundHalfEven(cy - style.ClipHeight / 2 * ky),
                       RoundHalfEven(cx + style.ClipWidth / 2 * kx), RoundHalfEven(cy + style.ClipHeight / 2 * ky));
    }
    s.PanDelta = {0, 0};
    return result;
}

namespace {
// A pixel of the picture from millimetres of the sundial file, as the drawing pass places a
// record's point; 64 bits, so a far shadow near sunrise is cut by the pen instead of wrapping.
std::array<std::int64_t, 2> ToPixel(const DrawingState& s, const ViewGeometry& g, double x, double y) {
    return {Trunc(x * (g.kx() / s.DrawScale) + double(s.Origin.x)),
            Trunc(-y * (g.ky() / s.DrawScale) + double(s.Origin.y))};
}
}  // namespace

PixelPoint ShadowPixel(const DrawingState& s, const ViewGeometry& g, double x, double y) {
    const auto p = ToPixel(s, g, x, y);
    return {SaturatingAdd(0, p[0]), SaturatingAdd(0, p[1])};
}

void PaintShadow(const DrawingState& s, const ViewGeometry& g, double tipX, double tipY,
                 const std::vector<ShadowLine>& lines, QImage& picture, bool markTip) {
    LinePen pen(picture);
    pen.SetColour(kSunColour);
    for (const ShadowLine& l : lines) {
        const auto a = ToPixel(s, g, l.x1, l.y1);
        const auto b = ToPixel(s, g, l.x2, l.y2);
        pen.Line(a[0], a[1], b[0], b[1]);
    }
    if (!markTip) return;
    const auto tip = ToPixel(s, g, tipX, tipY);
    for (int d = -2; d <= 2; ++d) pen.Line(tip[0] - 2, tip[1] + d, tip[0] + 3, tip[1] + d);
}

}  // namespace umbrix

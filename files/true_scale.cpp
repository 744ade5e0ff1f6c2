/*
 * Replays a line file onto a canvas as layers, paths and labels in paper millimetres, dividing its
 * coordinates by the drawing scale. WalkTrueScale checks the scale and runs a Walker, which reads
 * two records ahead to settle the label height, choose the labels and draw the gnomon bars. Those
 * two and all later records then go through Feed, which keeps the open layer, the open path and a
 * pending arc or circle group between calls. The other functions give canvases their polygonal
 * circles and arcs, their bounds, a page box and short number texts.
 */
#include "files/true_scale.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <map>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/dxf_writer.h"
#include "files/label_place.h"
#include "files/label_text.h"

namespace umbrix {

void TrueScaleCanvas::Circle(PlanePoint c, double r) {
    // A polygon of 180 chords of 2 degrees, which strays from the circle by r * (1 - cos 1°):
    // about 0.015 mm at r = 100. The last point repeats the first expression rather than the
    // cosine of a full turn, so the outline closes exactly.
    MoveTo({c.x + r, c.y});
    for (int k = 1; k < 180; ++k) {
        const double a = k * 2 * Pi / 180;
        LineTo({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    LineTo({c.x + r, c.y});
    EndPath();
}

void TrueScaleCanvas::Arc(PlanePoint c, double r, double a0, double sweep) {
    const double step = 2 * Pi / 180;
    // Chords of at most 2 degrees: a sweep of 45 gives 22.5, so 23 of them. The sign of sweep is
    // kept in the loop, so a negative one runs clockwise.
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
    MoveTo({c.x + r * std::cos(a0), c.y + r * std::sin(a0)});
    for (int k = 1; k <= n; ++k) {
        const double a = a0 + sweep * k / n;
        LineTo({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    EndPath();
}

void BoundsCanvas::Add(PlanePoint p) {
    // The first point replaces the box; otherwise its initial values would count as part of the
    // drawing.
    if (empty) {
        xmin = xmax = p.x;
        ymin = ymax = p.y;
        empty = false;
        return;
    }
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
}

void BoundsCanvas::Circle(PlanePoint c, double r) {
    Add({c.x - r, c.y - r});
    Add({c.x + r, c.y + r});
}

void BoundsCanvas::Text(const LabelBox& b, std::string_view) {
    Add({b.cx - b.width / 2, b.cy - b.height / 2});
    Add({b.cx + b.width / 2, b.cy + b.height / 2});
}

PageBox PageAround(const BoundsCanvas& b, double marginMm) {
    double xmin = b.empty ? 0 : b.xmin, xmax = b.empty ? 0 : b.xmax;
    double ymin = b.empty ? 0 : b.ymin, ymax = b.empty ? 0 : b.ymax;
    // A side under 1 mm is widened about its middle so that the page has an area. A vertical line
    // at x = 30 with a margin of 5 gives a page from 24.5, 11 mm wide; an empty drawing gives such
    // a page around the origin.
    if (xmax - xmin < 1) {
        const double m = (xmin + xmax) / 2;
        xmin = m - 0.5;
        xmax = m + 0.5;
    }
    if (ymax - ymin < 1) {
        const double m = (ymin + ymax) / 2;
        ymin = m - 0.5;
        ymax = m + 0.5;
    }
    return {xmin - marginMm, ymin - marginMm, xmax - xmin + 2 * marginMm,
            ymax - ymin + 2 * marginMm};
}

std::string PaperNumber(double v) {
    // Room for the largest double written out in full: 309 digits, a sign, a point, 3 decimals.
    char buf[330];
    // Without this, -0.0004 would come out as "-0". Below, three decimals are written and trailing
    // zeros trimmed: 0.500 becomes 0.5, and in 100.000 the point stops the loop before the whole
    // digits.
    if (std::fabs(v) < 0.0005) return "0";
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    if (res.ec != std::errc()) throw FormatError("the number " + FormatReal(v) + " cannot be written on paper");
    std::string s(buf, res.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

namespace {

class Walker {
public:
    Walker(const std::string& source, const DrawingView& view, TrueScaleCanvas& canvas,
           TrueScaleLabels labels)
        : source_(source), view_(view), canvas_(canvas), scale_(view.DrawScale), labels_(labels) {}

    std::uint64_t Run() {
        LineFileReader reader(source_);
        LineRecord first{}, second{};
        const bool hasFirst = reader.Next(first);
        const bool hasSecond = hasFirst && reader.Next(second);
        if (!hasFirst) throw IoError(source_, "holds no records");
        // The height has to be known before ChooseShownLabels, and shown_ filled before the first
        // Feed, because closing a layer draws its labels.
        labelHeight_ = labels_.heightMm > 0
                           ? labels_.heightMm
                           : LabelHeightOfDrawing(first.code == kGnomon ? first.x : 0) / scale_;
        if (labels_.labels) ChooseShownLabels(first, hasSecond, second);
        Furniture(first, hasSecond, second);
        Feed(first);
        if (hasSecond) Feed(second);
        LineRecord r;
        while (reader.Next(r)) Feed(r);
        if (groupPending_ > 0)
            throw FormatError(source_ + ": the file ends inside an arc or circle group");
        EndPath();
        CloseLayer();
        return reader.records_read();
    }

private:
    PlanePoint Paper(double x, double y) const {
        const PlanePoint p{x / scale_, y / scale_};
        // Written negated so that NaN is refused too. index_ goes into the message, so it must
        // hold the number of the record being placed.
        if (!(std::fabs(p.x) <= kMaxPaperMillimetres && std::fabs(p.y) <= kMaxPaperMillimetres))
            throw FormatError(source_ + ": record " + std::to_string(index_) +
                              ": a point lies more than a kilometre from the gnomon foot on paper");
        return p;
    }

    void Furniture(const LineRecord& first, bool hasSecond, const LineRecord& second) {
        const bool bar1 = first.code == kGnomon && first.x > 0;
        const bool bar2 = hasSecond && second.code == kGnomon && second.x > 0;
        // index_ is lent to Bar for its error messages and set back to 0 at the end, since Feed
        // counts the same records again from 1.
        index_ = 1;
        if (bar1 || bar2) {
            canvas_.BeginLayer({"gnomon", "L_$", LayerColourIndex::red});
            if (bar1) Bar(first.x, 85);
            index_ = 2;
            if (bar2) Bar(second.x, 84);
            canvas_.EndLayer();
        }
        if (first.y != 1.0) {
            canvas_.BeginLayer({"foot", "0", LayerColourIndex::red});
            canvas_.MoveTo({-2, 0});
            canvas_.LineTo({2, 0});
            canvas_.EndPath();
            canvas_.MoveTo({0, 2});
            canvas_.LineTo({0, -2});
            canvas_.EndPath();
            canvas_.EndLayer();
        }
        index_ = 0;
    }

    void Bar(double length, double y) {
        // The length is scaled but y is already in paper millimetres. A length of 200 at scale 2
        // runs from -50 to 50.
        const PlanePoint half = Paper(length / 2, 0);
        canvas_.MoveTo({-half.x, y});
        canvas_.LineTo({half.x, y});
        canvas_.EndPath();
    }

    // The labels this page can carry at its text height without two touching (LabelsClear, with
    // Courier's widths, in the file's order), among those of the shown layers.
    void ChooseShownLabels(const LineRecord& first, bool hasSecond, const LineRecord& second) {
        const std::vector<Label>& all = *labels_.labels;
        std::vector<Label> onPaper;
        std::vector<std::size_t> index;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!view_.LayerShown(static_cast<unsigned char>(all[i].layer))) continue;
            Label l = all[i];
            l.x /= scale_;
            l.y /= scale_;
            onPaper.push_back(std::move(l));
            index.push_back(i);
        }
        LabelRoom room;
        room.height = labelHeight_;
        room.clearance = kOutputClearance;
        room.keepClear = GnomonBarBoxes(first.code == kGnomon ? first.x / scale_ : 0,
                                        hasSecond && second.code == kGnomon ? second.x / scale_ : 0);
        const std::vector<bool> clear = LabelsClear(onPaper, room);
        shown_.assign(all.size(), false);
        // clear follows onPaper, shown_ the full list. If label 1 of 0 to 3 is on a hidden layer,
        // index is 0, 2, 3 and clear[1] belongs to label 2. Labels of hidden layers are not
        // counted as left out.
        for (std::size_t k = 0; k < index.size(); ++k) shown_[index[k]] = clear[k];
        if (labels_.leftOut) *labels_.leftOut = static_cast<std::size_t>(std::count(clear.begin(), clear.end(), false));
    }

    // Ends the open group, with the labels of its layer when this is the layer's first group.
    void CloseLayer() {
        if (!layerOpen_) return;
        // A letter's labels are drawn once, however often its layer is reopened, and before
        // EndLayer, so they belong to its group. The subtraction below needs LabelsOfLayer to
        // return pointers into this same vector.
        if (labels_.labels && layerLetter_ >= 'A' && layerLetter_ <= 'Z' &&
            !labelled_[static_cast<std::size_t>(layerLetter_ - 'A')]) {
            labelled_[static_cast<std::size_t>(layerLetter_ - 'A')] = true;
            for (const Label* l : LabelsOfLayer(*labels_.labels, static_cast<char>(layerLetter_))) {
                if (!shown_[static_cast<std::size_t>(l - labels_.labels->data())]) continue;
                const PlanePoint p = Paper(l->x, l->y);
                Label onPaper = *l;
                onPaper.x = p.x;
                onPaper.y = p.y;
                canvas_.Text(LabelTextBox(onPaper, labelHeight_), l->text);
            }
        }
        canvas_.EndLayer();
        layerOpen_ = false;
    }

    void OpenLayer(std::int64_t L) {
        // Must run before layerLetter_ changes, as it draws the labels of the old layer.
        CloseLayer();
        layerLetter_ = L;
        visible_ = view_.LayerShown(L);
        if (!visible_) return;
        TrueScaleLayer layer;
        layer.label = DxfLayerName(static_cast<double>(L));
        layer.id = (L >= 'A' && L <= 'Z') ? layer.label : "L_" + std::to_string(L);
        // Keeps ids distinct when a layer returns: layer 7 is L_7 first and L_7_2 the second time.
        const int n = ++idCount_[layer.id];
        if (n > 1) layer.id += "_" + std::to_string(n);
        layer.colour = view_.ColourOf(L);
        canvas_.BeginLayer(layer);
        layerOpen_ = true;
    }

    void EnsureLayer() {
        if (layerOpen_) return;
        // Reached when something is drawn before any layer record. Letter 0 matches no label, so
        // this group carries none.
        layerLetter_ = 0;
        canvas_.BeginLayer({"L", "L", LayerColourIndex::black});
        layerOpen_ = true;
    }

    void EndPath() {
        if (inPath_) canvas_.EndPath();
        inPath_ = false;
        haveStart_ = false;
    }

    void Feed(const LineRecord& r) {
        ++index_;
        // Records inside a group are data and their codes are not looked at, so this comes before
        // the switch on codes. The pending count 2 fills slot 1, then 1 fills slot 2.
        if (groupPending_ > 0) {
            group_[3 - groupPending_] = r;
            if (--groupPending_ == 0) ArcGroup();
            return;
        }
        if (r.code == kNext) {
            if (!visible_) return;
            const PlanePoint p = Paper(r.x, r.y);
            // MoveTo waits for the first following point, so a lone start opens neither a path nor
            // a layer.
            if (haveStart_) {
                EnsureLayer();
                canvas_.MoveTo(start_);
                haveStart_ = false;
                inPath_ = true;
            }
            if (inPath_) canvas_.LineTo(p);
            return;
        }
        EndPath();
        switch (r.code) {
            case kStart:
                if (visible_) {
                    start_ = Paper(r.x, r.y);
                    haveStart_ = true;
                }
                break;
            case kLayer:
                OpenLayer(RoundHalfEven(r.x));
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

    void ArcGroup() {
        if (!visible_) return;
        const LineRecord& A = group_[0];
        const PlanePoint centre = Paper(group_[1].x, group_[1].y);
        if (A.code == kCircle) {
            // The third record holds the radius in x for a circle; for an arc it holds the sweep
            // in degrees in y, and the first record is the start point. Tiny radii and sweeps draw
            // nothing.
            const double r = group_[2].x / scale_;
            if (r > 1e-4 && r <= kMaxPaperMillimetres) {
                EnsureLayer();
                canvas_.Circle(centre, r);
            }
            return;
        }
        const PlanePoint start = Paper(A.x, A.y);
        const Polar p = ToPolar(start.x - centre.x, start.y - centre.y);
        const double sweepDeg = group_[2].y;
        if (p.r <= 1e-4 || std::fabs(sweepDeg) < 1e-4) return;
        EnsureLayer();
        if (std::fabs(sweepDeg) >= 360)
            canvas_.Circle(centre, p.r);
        else
            canvas_.Arc(centre, p.r, p.angle, sweepDeg * rad);
    }

    const std::string& source_;
    const DrawingView& view_;
    TrueScaleCanvas& canvas_;
    double scale_;
    std::uint64_t index_ = 0;
    bool layerOpen_ = false;
    bool visible_ = true;
    bool haveStart_ = false;
    bool inPath_ = false;
    PlanePoint start_{};
    int groupPending_ = 0;
    LineRecord group_[3]{};
    std::map<std::string, int> idCount_;
    TrueScaleLabels labels_;
    double labelHeight_ = 0;
    std::int64_t layerLetter_ = 0;   // the layer of the open group
    bool labelled_[26] = {};         // the layers whose labels are drawn
    std::vector<bool> shown_;        // per label: whether it has room on this page
};

}  // namespace

std::uint64_t WalkTrueScale(const std::string& source, const DrawingView& view,
                            TrueScaleCanvas& canvas, TrueScaleLabels labels) {
    // Paper divides by the scale, so zero, negative, infinite and NaN values are refused before
    // the file is opened.
    if (!(view.DrawScale > 0) || !std::isfinite(view.DrawScale))
        throw FormatError("the drawing scale must be a positive number");
    return Walker(source, view, canvas, labels).Run();
}

}  // namespace umbrix

#include "files/svg_writer.h"

#include <cmath>
#include <utility>

#include "files/atomic_file.h"

namespace umbrix {

namespace {

constexpr std::size_t kFlushBytes = 1 << 16;

// Writes SVG elements; paper y grows upward, SVG y downward, so every y is negated.
class SvgCanvas : public TrueScaleCanvas {
public:
    SvgCanvas(AtomicFile& file, std::string& text, std::string style)
        : file_(file), text_(text), style_(std::move(style)) {}

    // Layers stay top-level groups: Inkscape shows only those as layers.
    void BeginLayer(const TrueScaleLayer& layer) override {
        colour_ = ColourHex(layer.colour);
        text_ += "<g id=\"" + layer.id + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
                 layer.label + "\" stroke=\"" + ColourHex(layer.colour) + "\" " + style_ + ">\n";
    }
    void EndLayer() override {
        text_ += "</g>\n";
        Drain();
    }
    void MoveTo(PlanePoint p) override {
        text_ += "<path d=\"M";
        Point(p);
    }
    void LineTo(PlanePoint p) override {
        text_ += " L";
        Point(p);
        if (text_.size() >= kFlushBytes) Drain();
    }
    void EndPath() override { text_ += "\"/>\n"; }
    void Circle(PlanePoint c, double r) override {
        text_ += "<circle cx=\"" + PaperNumber(c.x) + "\" cy=\"" + PaperNumber(-c.y) + "\" r=\"" +
                 PaperNumber(r) + "\"/>\n";
    }
    void Arc(PlanePoint c, double r, double a0, double sweep) override {
        const PlanePoint s{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
        const PlanePoint e{c.x + r * std::cos(a0 + sweep), c.y + r * std::sin(a0 + sweep)};
        // Anticlockwise on paper is anticlockwise on screen too, which with SVG's downward y is
        // the negative-angle direction: sweep flag 0.
        text_ += "<path d=\"M";
        Point(s);
        text_ += " A" + PaperNumber(r) + " " + PaperNumber(r) + " 0 " +
                 (std::fabs(sweep) > Pi ? "1 " : "0 ") + (sweep > 0 ? "0" : "1");
        Point(e);
        text_ += "\"/>\n";
    }
    // Real text, so it can be selected, searched and edited. The middle of a digit of a
    // monospaced font lies about 0.35 of the font size above the baseline.
    void Text(const LabelBox& b, std::string_view text) override {
        text_ += "<text x=\"" + PaperNumber(b.cx) + "\" y=\"" + PaperNumber(-b.cy + 0.35 * b.height) +
                 "\" font-family=\"DejaVu Sans Mono, Courier New, monospace\" font-size=\"" +
                 PaperNumber(b.height) + "\" text-anchor=\"middle\" fill=\"" + colour_ +
                 "\" stroke=\"none\">" + XmlEscaped(text) + "</text>\n";
    }
    void Drain() {
        file_.Write(text_);
        text_.clear();
    }

private:
    void Point(PlanePoint p) {
        text_ += ' ';
        text_ += PaperNumber(p.x);
        text_ += ' ';
        text_ += PaperNumber(-p.y);
    }
    static std::string XmlEscaped(std::string_view text) {
        std::string out;
        for (char c : text) {
            switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                default:
                    // Control characters are not allowed in XML 1.0 at all.
                    if (static_cast<unsigned char>(c) >= 0x20) out += c;
            }
        }
        return out;
    }
    AtomicFile& file_;
    std::string& text_;
    std::string style_;
    std::string colour_;
};

}  // namespace

std::size_t SvgExport(const std::string& source, const std::string& target, const DrawingView& view,
               const PageOptions& page, const std::vector<Label>& labels) {
    std::size_t leftOut = 0;
    const TrueScaleLabels withLabels{&labels, page.labelHeightMm, &leftOut};
    BoundsCanvas bounds;
    WalkTrueScale(source, view, bounds, withLabels);
    const PageBox box = PageAround(bounds, page.marginMm);

    AtomicFile file(target);
    std::string text;
    const std::string w = PaperNumber(box.width), h = PaperNumber(box.height);
    // The viewBox's top is the page's top edge, which in SVG's downward y is -(y0 + height).
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    text += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\"\n";
    text += "     width=\"" + w + "mm\" height=\"" + h + "mm\" viewBox=\"" +
            PaperNumber(box.x0) + " " + PaperNumber(-(box.y0 + box.height)) + " " + w + " " + h +
            "\">\n";
    text += "<title>" + std::string("Umbrix drawing at scale 1:") + PaperNumber(view.DrawScale) +
            "</title>\n";
    SvgCanvas canvas(file, text,
                     "fill=\"none\" stroke-width=\"" + PaperNumber(page.lineWidthMm) +
                         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
    WalkTrueScale(source, view, canvas, withLabels);
    text += "</svg>\n";
    canvas.Drain();
    file.Commit();
    return leftOut;
}

}  // namespace umbrix

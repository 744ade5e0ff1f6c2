#include "files/pdf_writer.h"

#include <map>
#include <vector>

#include "engine/errors.h"
#include "files/atomic_file.h"
#include "files/pdf_file.h"
#include "files/label_text.h"

namespace umbrix {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

// Bounds plus the list of layer labels, in order of appearance: each becomes an optional-content
// group of its own.
class LayerBounds : public BoundsCanvas {
public:
    void BeginLayer(const TrueScaleLayer& layer) override {
        if (index.emplace(layer.label, labels.size()).second) labels.push_back(layer.label);
    }
    void Text(const LabelBox& box, std::string_view text) override {
        BoundsCanvas::Text(box, text);
        hasText = true;
    }
    bool hasText = false;  // the page needs its font
    std::vector<std::string> labels;
    std::map<std::string, std::size_t> index;
};

class PdfCanvas : public TrueScaleCanvas {
public:
    PdfCanvas(PdfFile& pdf, const LayerBounds& layers) : pdf_(pdf), layers_(layers) {}
    void BeginLayer(const TrueScaleLayer& layer) override {
        const Rgb c = ColourRgb(layer.colour);
        colour_ = Unit(c.r) + " " + Unit(c.g) + " " + Unit(c.b);
        pdf_.Put("/OC /oc" + std::to_string(layers_.index.at(layer.label) + 1) + " BDC\n" + colour_ +
                 " RG\n");
    }
    // Courier advances 0.6 of its size for every character, the width LabelTextBox reserves, so
    // the text's left end is exactly half the box left of its centre; the middle of a digit lies
    // 0.3 of the size above the baseline.
    void Text(const LabelBox& b, std::string_view text) override {
        pdf_.Put("BT /F1 " + PaperNumber(b.height) + " Tf " + colour_ + " rg " +
                 PaperNumber(b.cx - b.width / 2) + " " + PaperNumber(b.cy - 0.3 * b.height) + " Td (" +
                 PdfString(WinAnsiLabelText(text)) + ") Tj ET\n");
    }
    void EndLayer() override { pdf_.Put("EMC\n"); }
    void MoveTo(PlanePoint p) override { pdf_.Put(PaperNumber(p.x) + " " + PaperNumber(p.y) + " m\n"); }
    void LineTo(PlanePoint p) override { pdf_.Put(PaperNumber(p.x) + " " + PaperNumber(p.y) + " l\n"); }
    void EndPath() override { pdf_.Put("S\n"); }

private:
    static std::string PdfString(const std::string& bytes) { return PdfLiteral(bytes); }
    // One colour component as 0..1.
    static std::string Unit(std::uint8_t v) {
        return v == 0 ? "0" : v == 255 ? "1" : PaperNumber(v / 255.0);
    }
    PdfFile& pdf_;
    const LayerBounds& layers_;
    std::string colour_;
};

}  // namespace

std::size_t PdfExport(const std::string& source, const std::string& target, const DrawingView& view,
               const PageOptions& page, const std::vector<Label>& labels) {
    std::size_t leftOut = 0;
    const TrueScaleLabels withLabels{&labels, page.labelHeightMm, &leftOut};
    LayerBounds layers;
    WalkTrueScale(source, view, layers, withLabels);
    const PageBox box = PageAround(layers, page.marginMm);
    const double k = kPointsPerMm;

    AtomicFile file(target);
    PdfFile pdf(file);
    pdf.Put("%PDF-1.5\n%\xe2\xe3\xcf\xd3\n");

    // Objects: 1 catalogue, 2 page tree, 3 page, 4 content stream, 5 its length, 6 information,
    // 7.. one optional-content group per layer, then the labels' font when there are labels.
    const int firstGroup = 7;
    const std::size_t groups = layers.labels.size();
    const int fontObject = firstGroup + static_cast<int>(groups);
    std::string ocgs;
    for (std::size_t i = 0; i < groups; ++i)
        ocgs += (i ? " " : "") + std::to_string(firstGroup + static_cast<int>(i)) + " 0 R";

    pdf.BeginObject(1);
    pdf.Put("<< /Type /Catalog /Pages 2 0 R");
    if (groups > 0)
        pdf.Put(" /OCProperties << /OCGs [" + ocgs + "] /D << /Order [" + ocgs + "] >> >>");
    pdf.Put(" >>\n");
    pdf.EndObject();

    pdf.BeginObject(2);
    pdf.Put("<< /Type /Pages /Kids [3 0 R] /Count 1 >>\n");
    pdf.EndObject();

    pdf.BeginObject(3);
    pdf.Put("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + PaperNumber(box.width * k) + " " +
            PaperNumber(box.height * k) + "] /Contents 4 0 R /Resources << /Properties <<");
    for (std::size_t i = 0; i < groups; ++i)
        pdf.Put(" /oc" + std::to_string(i + 1) + " " + std::to_string(firstGroup + static_cast<int>(i)) +
                " 0 R");
    pdf.Put(" >>");
    if (layers.hasText) pdf.Put(" /Font << /F1 " + std::to_string(fontObject) + " 0 R >>");
    pdf.Put(" >> >>\n");
    pdf.EndObject();

    pdf.BeginObject(4);
    pdf.Put("<< /Length 5 0 R >>\nstream\n");
    const std::size_t streamStart = pdf.Offset();
    // Millimetres on the page: scale to points and move the page's corner to the origin.
    // Six decimals keep the scale true to a micrometre over a metre of paper.
    const std::string scale = "2.834646";  // kPointsPerMm
    pdf.Put(scale + " 0 0 " + scale + " " + PaperNumber(-box.x0 * k) + " " +
            PaperNumber(-box.y0 * k) + " cm\n" + PaperNumber(page.lineWidthMm) + " w 1 J 1 j\n");
    PdfCanvas canvas(pdf, layers);
    WalkTrueScale(source, view, canvas, withLabels);
    const std::size_t streamLength = pdf.Offset() - streamStart;
    pdf.Put("endstream\n");
    pdf.EndObject();

    pdf.BeginObject(5);
    pdf.Put(std::to_string(streamLength) + "\n");
    pdf.EndObject();

    pdf.BeginObject(6);
    pdf.Put("<< /Producer (Umbrix) /Title (Sundial drawing at scale 1:" + PaperNumber(view.DrawScale) +
            ") >>\n");
    pdf.EndObject();

    for (std::size_t i = 0; i < groups; ++i) {
        pdf.BeginObject(firstGroup + static_cast<int>(i));
        pdf.Put("<< /Type /OCG /Name (" + layers.labels[i] + ") >>\n");
        pdf.EndObject();
    }
    if (layers.hasText) {
        pdf.BeginObject(fontObject);
        pdf.Put("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>\n");
        pdf.EndObject();
    }

    pdf.Finish(1, 6, target);
    file.Commit();
    return leftOut;
}

}  // namespace umbrix

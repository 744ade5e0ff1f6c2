/*
 * Writes a multi-page PDF of a drawing split over sheets, and plans that split. PlanTileJob
 * records the drawing and derives the plan from it; TilesPdfExport takes both, writes the
 * catalogue, page tree, information and fonts, then lets DrawTilePages drive a PdfPages canvas.
 * The canvas gathers one page's drawing operators in memory and writes them out when the page
 * ends. Object numbers are fixed by arithmetic, so the page tree can name pages that are not
 * written yet.
 */
#include "files/tile_pdf.h"

#include "engine/errors.h"
#include "files/atomic_file.h"
#include "files/label_text.h"
#include "files/pdf_file.h"

namespace umbrix {

namespace {

// Objects: 1 catalogue, 2 page tree, 3 information, 4..6 the fonts (Courier, Courier-Bold and
// Symbol for the arrows), then every page and its content stream.
constexpr int kFirstPageObject = 7;

// Scales a colour byte to PDF's range of 0 to 1: 51 becomes 51/255 = 0.2. The two ends skip the
// division and stay one character long.
std::string Unit(std::uint8_t v) { return v == 0 ? "0" : v == 255 ? "1" : PaperNumber(v / 255.0); }
std::string Colour(Rgb c) { return Unit(c.r) + " " + Unit(c.g) + " " + Unit(c.b); }

// Symbol's codes of the four arrows, 0 for any other character.
unsigned char ArrowCode(char32_t c) {
    switch (c) {
        case U'\u2190': return 0xAC;
        case U'\u2191': return 0xAD;
        case U'\u2192': return 0xAE;
        case U'\u2193': return 0xAF;
        default: return 0;
    }
}

// Encodes one code point back to UTF-8, for WinAnsiLabelText.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        // Two bytes carry 5 + 6 bits: U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

class PdfPages : public TilePageCanvas {
public:
    explicit PdfPages(PdfFile& pdf) : pdf_(pdf) {}

    void BeginPage(double w, double h) override {
        w_ = w;
        h_ = h;
        // Millimetres on the page, as the one-page export sets them.
        content_ = "2.834646 0 0 2.834646 0 0 cm 1 J 1 j\n";
    }
    void EndPage() override {
        // Page i is object 7 + 2i and its content the next one, so the third page (index 2) takes
        // 11 and 12. The Kids list in TilesPdfExport uses the same formula; change both together.
        const int page = kFirstPageObject + 2 * index_;
        // MediaBox is in points and is not affected by the content's millimetre matrix, so the
        // size is converted here: 210 mm becomes about 595.28.
        const double k = 72.0 / 25.4;
        pdf_.BeginObject(page);
        pdf_.Put("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + PaperNumber(w_ * k) + " " + PaperNumber(h_ * k) +
                 "] /Contents " + std::to_string(page + 1) +
                 " 0 R /Resources << /Font << /F1 4 0 R /F2 5 0 R /F3 6 0 R >> >> >>\n");
        pdf_.EndObject();
        pdf_.BeginObject(page + 1);
        // Length stands before the data, which is why the whole page is buffered first.
        pdf_.Put("<< /Length " + std::to_string(content_.size()) + " >>\nstream\n");
        pdf_.Put(content_);
        pdf_.Put("endstream\n");
        pdf_.EndObject();
        content_.clear();
        ++index_;
    }
    void BeginClip(const TileGrid::Rect& r) override {
        // The re operator takes a width and height, not a second corner. The q saves the state,
        // because a PDF clip can only shrink; the Q in EndClip is what lifts it again.
        content_ += "q " + PaperNumber(r.x0) + " " + PaperNumber(r.y0) + " " + PaperNumber(r.x1 - r.x0) + " " +
                    PaperNumber(r.y1 - r.y0) + " re W n\n";
    }
    void EndClip() override { content_ += "Q\n"; }
    void Stroke(const std::vector<PlanePoint>& pts, Rgb colour, double width) override {
        if (pts.size() < 2) return;
        // Colour and width are set for every line, so nothing depends on what an earlier stroke or
        // a Q left behind.
        content_ += Colour(colour) + " RG " + PaperNumber(width) + " w\n";
        content_ += PaperNumber(pts[0].x) + " " + PaperNumber(pts[0].y) + " m\n";
        for (std::size_t i = 1; i < pts.size(); ++i)
            content_ += PaperNumber(pts[i].x) + " " + PaperNumber(pts[i].y) + " l\n";
        content_ += "S\n";
    }
    void Text(PlanePoint at, double size, Align align, bool bold, std::string_view utf8, Rgb colour) override {
        double x = at.x;
        const double w = TileTextWidth(utf8, size);
        if (align == Align::centre) x -= w / 2;
        if (align == Align::right) x -= w;
        const std::string font = bold ? "/F2 " : "/F1 ";
        content_ += "BT " + Colour(colour) + " rg " + PaperNumber(x) + " " + PaperNumber(at.y) + " Td";
        // Runs of Courier, with the arrows from Symbol between them.
        std::string run;
        const auto flush = [&] {
            // Each run selects its font again, since an arrow before it leaves Symbol selected. No
            // new Td is needed: Tj moves the text position on, so runs and arrows follow one
            // another.
            if (!run.empty()) content_ += " " + font + PaperNumber(size) + " Tf (" + PdfLiteral(WinAnsiLabelText(run)) + ") Tj";
            run.clear();
        };
        for (char32_t c : CodePoints(utf8)) {
            if (const unsigned char code = ArrowCode(c)) {
                flush();
                content_ += " /F3 " + PaperNumber(size) + " Tf (" + PdfLiteral(std::string(1, char(code))) + ") Tj";
            } else {
                run += Utf8(c);
            }
        }
        flush();
        content_ += " ET\n";
    }
    // As the one-page export: Courier's text is 0.6 of its size a character, so its left end is
    // half the box left of the centre; a digit's middle lies 0.3 of the size above the baseline.
    void Label(const LabelBox& b, std::string_view utf8, Rgb colour) override {
        // A box 9 wide and 5 high centred on (50, 20) starts its text at x = 45.5 with the
        // baseline at y = 18.5.
        content_ += "BT /F1 " + PaperNumber(b.height) + " Tf " + Colour(colour) + " rg " +
                    PaperNumber(b.cx - b.width / 2) + " " + PaperNumber(b.cy - 0.3 * b.height) + " Td (" +
                    PdfLiteral(WinAnsiLabelText(utf8)) + ") Tj ET\n";
    }

private:
    PdfFile& pdf_;
    // Pages finished so far; it advances only in EndPage.
    int index_ = 0;
    double w_ = 0, h_ = 0;
    std::string content_;
};

}  // namespace

void TilesPdfExport(const TileDrawing& drawing, const TilePlan& plan, const TileDocument& doc,
                    const std::string& target) {
    AtomicFile file(target);
    PdfFile pdf(file);
    pdf.Put("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    const int pages = plan.PageCount();
    pdf.BeginObject(1);
    pdf.Put("<< /Type /Catalog /Pages 2 0 R >>\n");
    pdf.EndObject();
    pdf.BeginObject(2);
    std::string kids;
    // The tree promises PageCount() pages before any is drawn, so DrawTilePages must begin and end
    // exactly that many.
    for (int i = 0; i < pages; ++i) kids += (i ? " " : "") + std::to_string(kFirstPageObject + 2 * i) + " 0 R";
    pdf.Put("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>\n");
    pdf.EndObject();
    pdf.BeginObject(3);
    pdf.Put("<< /Producer (Umbrix) /Title (" + PdfLiteral(WinAnsiLabelText(doc.dialName)) + " at scale " +
            PdfLiteral(TileScaleText(doc.scale)) + ", " + std::to_string(plan.sheets.size()) + " sheets) >>\n");
    pdf.EndObject();
    // The order must match /F1, /F2 and /F3 in EndPage. Symbol gets no /Encoding because ArrowCode
    // returns codes of its built-in one.
    const char* fonts[] = {"/Courier /Encoding /WinAnsiEncoding", "/Courier-Bold /Encoding /WinAnsiEncoding",
                           "/Symbol"};
    for (int i = 0; i < 3; ++i) {
        pdf.BeginObject(4 + i);
        pdf.Put(std::string("<< /Type /Font /Subtype /Type1 /BaseFont ") + fonts[i] + " >>\n");
        pdf.EndObject();
    }
    PdfPages canvas(pdf);
    DrawTilePages(drawing, plan, doc, canvas);
    // Objects 1 and 3 are the catalogue and the information. Finish completes the PDF and must
    // precede Commit.
    pdf.Finish(1, 3, target);
    file.Commit();
}

TilePlan PlanTileJob(const TileJob& job, TileDrawing& drawing) {
    // Overwrites the caller's drawing; pass this same drawing on with the returned plan, which was
    // worked out from it.
    drawing = RecordDrawing(job.source, job.view, {&job.labels, job.labelHeightMm});
    return PlanTiles(drawing, job.sheet, job.doc.scale);
}

}  // namespace umbrix

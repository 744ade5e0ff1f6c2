/*
 * Checks that a drawing exported to SVG or PDF keeps its true size on paper and carries its
 * layers, colours and title. The tests write short lists of line records to a temporary folder,
 * export them with a DrawingView and search the resulting text for exact fragments, so even a
 * changed blank or number format fails. Line files have y pointing up and SVG has it pointing
 * down, which is why expected y values change sign. The last test hands the dial to outside
 * programs, because matching text does not prove that a reader can open the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "engine/errors.h"
#include "files/pdf_writer.h"
#include "files/svg_writer.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class TrueScaleExportTest : public TempDirTest {
protected:
    // A flat dial, gnomon 10: a 100 mm line 20 mm below the foot in layer A, a short line in B.
    std::string Dial() {
        // Code 9 selects a layer by its character code (65 is A), 1 starts a line and 2 continues
        // it. Layer A is selected twice on purpose, to see how the writer names a second group for
        // the same layer.
        return Write("dial.rlt", {{0, 10, 0}, {9, 65, 0}, {1, -50, -20}, {2, 50, -20},
                                  {9, 66, 0}, {1, 0, 0}, {2, 1, 1}, {9, 65, 0}, {1, 0, 3}, {2, 0, 4}});
    }
    static unsigned PngWidth(const std::string& png) {
        // A PNG opens with an 8 byte signature, then the length and name of the first chunk, so
        // the width stands in bytes 16 to 19, highest byte first. Too short a file gives 0.
        if (png.size() < 24) return 0;
        unsigned w = 0;
        // The cast stops a byte above 0x7f from being sign extended into the upper bits: a width
        // of 454 is stored as 0, 0, 1, 0xC6, and 256 + 198 needs the last one as 198.
        for (int i = 16; i < 20; ++i) w = (w << 8) | static_cast<unsigned char>(png[static_cast<std::size_t>(i)]);
        return w;
    }
};

TEST_F(TrueScaleExportTest, SvgPageInMillimetresWithLayerGroups) {
    DrawingView view;
    view.LayerColour[0] = LayerColourIndex::red;
    // With the margin, x starts at -60 and is 120 wide, and y covers 105 + 20 = 125. The viewBox
    // starts at -95 because the top edge, 85 + 10, is negated.
    SvgExport(Dial(), P("d.svg"), view);
    const std::string svg = ReadText(P("d.svg"));
    // Bounds x -50..50, y -20..85 (the gnomon bar), plus 10 mm of margin.
    EXPECT_TRUE(Has(svg, "width=\"120mm\" height=\"125mm\" viewBox=\"-60 -95 120 125\"")) << svg;
    EXPECT_TRUE(Has(svg, "<g id=\"L_A\" inkscape:groupmode=\"layer\" inkscape:label=\"L_A\" stroke=\"#ff0000\""));
    // An id must be unique in the document, so the second group of layer A gets a suffix while its
    // label stays the same.
    EXPECT_TRUE(Has(svg, "<g id=\"L_A_2\" inkscape:groupmode=\"layer\" inkscape:label=\"L_A\""));
    EXPECT_TRUE(Has(svg, "<g id=\"L_B\" inkscape:groupmode=\"layer\" inkscape:label=\"L_B\" stroke=\"#000000\""));
    EXPECT_TRUE(Has(svg, "<path d=\"M -50 20 L 50 20\"/>"));
    EXPECT_TRUE(Has(svg, "<path d=\"M -5 -85 L 5 -85\"/>")) << "gnomon bar";
    EXPECT_TRUE(Has(svg, "<path d=\"M -2 0 L 2 0\"/>")) << "foot cross";
}

TEST_F(TrueScaleExportTest, SvgScaleHiddenLayersAndGraphFiles) {
    DrawingView view;
    // The scale divides the dial and the length of the gnomon bar, but the bar stays at y 85 and
    // the margin stays 10 mm. The page is therefore 50 + 20 by 95 + 20 mm.
    view.DrawScale = 2;
    HideLayers(view, "B");
    SvgExport(Dial(), P("d.svg"), view);
    std::string svg = ReadText(P("d.svg"));
    // Halved: x -25..25 and the bar of 5 mm; y -10..85.
    EXPECT_TRUE(Has(svg, "width=\"70mm\" height=\"115mm\" viewBox=\"-35 -95 70 115\"")) << svg;
    EXPECT_TRUE(Has(svg, "<path d=\"M -25 10 L 25 10\"/>"));
    EXPECT_TRUE(Has(svg, "<path d=\"M -2.5 -85 L 2.5 -85\"/>"));
    EXPECT_FALSE(Has(svg, "L_B")) << "hidden layers are left out";

    // A clipped graph file: no bar (gnomon 0), no cross (already clipped).
    SvgExport(Write("g.clt", {{0, 0, 1}, {8, 0, 0}, {9, 90, 0}, {1, -10, 0}, {2, 10, 0}}), P("g.svg"), DrawingView{});
    svg = ReadText(P("g.svg"));
    EXPECT_FALSE(Has(svg, "id=\"gnomon\""));
    EXPECT_FALSE(Has(svg, "id=\"foot\""));
    EXPECT_TRUE(Has(svg, "id=\"L_Z\""));
}

TEST_F(TrueScaleExportTest, ArcsAndCircles) {
    // An arc or circle takes three records: the start, then the centre, then the radius with the
    // angle. The code 0 records here belong to the shape before them and do not set a gnomon.
    SvgExport(Write("a.clt", {{0, 0, 1}, {9, 36, 0}, {3, 10, 0}, {0, 0, 0}, {0, 10, -90},
                              {4, 0, 0}, {0, 5, 5}, {0, 2, 0}}),
              P("a.svg"), DrawingView{});
    const std::string svg = ReadText(P("a.svg"));
    // A dollar sign may not stand in an XML id, so the id holds the character code 36 and the
    // label keeps the sign itself.
    EXPECT_TRUE(Has(svg, "id=\"L_36\" inkscape:groupmode=\"layer\" inkscape:label=\"L_$\""));
    // Clockwise a quarter turn from (10, 0) to (0, -10): on screen y is down, so sweep flag 1.
    EXPECT_TRUE(Has(svg, "<path d=\"M 10 0 A10 10 0 0 1 0 10\"/>")) << svg;
    EXPECT_TRUE(Has(svg, "<circle cx=\"5\" cy=\"-5\" r=\"2\"/>"));
}

TEST_F(TrueScaleExportTest, HostileCoordinatesAreRefused) {
    const std::string src = Write("h.rlt", {{0, 10, 0}, {9, 65, 0}, {1, 0, 0}, {2, 1e300, 0}});
    EXPECT_THROW(SvgExport(src, P("h.svg"), DrawingView{}), FormatError);
    EXPECT_THROW(PdfExport(src, P("h.pdf"), DrawingView{}), FormatError);
    // A refused drawing must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(P("h.svg")));
    EXPECT_FALSE(fs::exists(P("h.pdf")));
    EXPECT_THROW(SvgExport(Write("e.rlt", {}), P("e.svg"), DrawingView{}), IoError);
}

// Every byte is printable ASCII or a line end.
bool PlainText(const std::string& s, std::size_t from, std::size_t to) {
    // Takes the half-open range from..to, which must lie inside the string. Bytes from 0x80 up
    // fail whether char is signed (negative, below 0x20) or unsigned (above 0x7f).
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from), s.begin() + static_cast<std::ptrdiff_t>(to),
                       [](char c) { return c == '\n' || (c >= 0x20 && c < 0x7f); });
}

// A number too long for a short buffer once left the rest of the buffer, stack memory, in the
// title of the page.
TEST_F(TrueScaleExportTest, NumbersOfAnySizeAreWrittenInFull) {
    // Values get at most three decimals and no exponent. 1e61 has no exact double, so the digits
    // of the nearest one are expected, and -0.0004 rounds to 0 and must lose its minus sign.
    struct Case {
        double v;
        std::string want;
    } cases[] = {
        {1e61, "9999999999999999493871352970740188669636450110134100730839040"},
        {-1.5e20, "-150000000000000000000"},
        {0.0125, "0.013"},
        {-0.0004, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(PaperNumber(c.v), c.want) << c.v;
    const std::string largest = PaperNumber(-1.7976931348623157e308);
    // The largest double has 309 digits before the point, and the minus sign makes 310.
    EXPECT_EQ(largest.size(), 310u);
    EXPECT_EQ(largest.substr(0, 18), "-17976931348623157");

    DrawingView view;
    view.DrawScale = 1e61;
    const std::string src = Dial();
    SvgExport(src, P("d.svg"), view);
    const std::string svg = ReadText(P("d.svg"));
    EXPECT_TRUE(Has(svg, "<title>Umbrix drawing at scale 1:" + cases[0].want + "</title>")) << svg;
    EXPECT_TRUE(PlainText(svg, 0, svg.size()));
    PdfExport(src, P("d.pdf"), view);
    const std::string pdf = ReadText(P("d.pdf"));
    EXPECT_TRUE(Has(pdf, "/Title (Sundial drawing at scale 1:" + cases[0].want + ")")) << pdf;
    // The check starts 15 bytes after the start of the version header, so the bytes that directly
    // follow the header are exempt from being plain text.
    EXPECT_TRUE(PlainText(pdf, pdf.find("%PDF") + 15, pdf.size()));
}

TEST_F(TrueScaleExportTest, PdfCrossReferenceOffsetsAndStreamLength) {
    DrawingView view;
    view.LayerColour[1] = LayerColourIndex::blue;
    PdfExport(Dial(), P("d.pdf"), view);
    const std::string pdf = ReadText(P("d.pdf"));
    ASSERT_EQ(pdf.substr(0, 8), "%PDF-1.5");
    // 120 x 125 mm in points.
    EXPECT_TRUE(Has(pdf, "/MediaBox [0 0 340.157 354.331]"));
    EXPECT_TRUE(Has(pdf, "0 0 1 RG")) << "layer B in blue";
    EXPECT_TRUE(Has(pdf, "/Type /OCG /Name (L_A)"));

    // The leading line feed keeps the search from matching the tail of "startxref". It also puts
    // the match one byte before the table, hence the + 1 below.
    const auto xref = pdf.rfind("\nxref\n");
    ASSERT_NE(xref, std::string::npos);
    const auto startxref = pdf.rfind("startxref\n");
    EXPECT_EQ(std::stoul(pdf.substr(startxref + 10)), xref + 1);
    std::size_t pos = pdf.find('\n', xref + 6) + 1;  // after "0 N"
    pos += 20;                                        // the free entry
    // An entry is exactly 20 bytes and starts with a 10 digit offset, so entry n is reached by
    // counting bytes. At that offset the text "n 0 obj" must stand. If the trailer were absent,
    // stoul or compare would throw and end the loop.
    for (int n = 1; pdf.compare(pos, 7, "trailer") != 0; ++n, pos += 20) {
        const std::size_t offset = std::stoul(pdf.substr(pos, 10));
        EXPECT_EQ(pdf.substr(offset, std::to_string(n).size() + 6), std::to_string(n) + " 0 obj")
            << "object " << n;
    }
    const auto begin = pdf.find("stream\n") + 7;
    const auto end = pdf.find("endstream");
    // The stream length is kept in an object of its own, number 5, and must equal the bytes
    // between the two keywords.
    const auto lengthObj = pdf.find("5 0 obj\n") + 8;
    EXPECT_EQ(std::stoul(pdf.substr(lengthObj)), end - begin);
}

TEST_F(TrueScaleExportTest, RealReadersAcceptTheFiles) {
    const std::string rsvg = "/usr/bin/rsvg-convert", pdfinfo = "/usr/bin/pdfinfo",
                      pdftoppm = "/usr/bin/pdftoppm";
    if (!testing::HaveProgram(rsvg) || !testing::HaveProgram(pdfinfo) || !testing::HaveProgram(pdftoppm))
        GTEST_SKIP() << "librsvg2-bin or poppler-utils is not installed";
    const std::string src = Dial();
    SvgExport(src, P("d.svg"), DrawingView{});
    PdfExport(src, P("d.pdf"), DrawingView{});

    auto run = Shell(rsvg + " -f png -o " + P("d.png") + " " + P("d.svg"));
    ASSERT_EQ(run.status, 0) << run.err;
    // 120 mm at 96 pixels per inch.
    EXPECT_EQ(PngWidth(ReadText(P("d.png"))), 454u);

    run = Shell(pdfinfo + " " + P("d.pdf"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "Page size:       340.157 x 354.331 pts")) << run.out;
    // Poppler can repair a damaged file and still exit with 0, so its error output has to be empty
    // too.
    EXPECT_TRUE(run.err.empty()) << run.err;
    run = Shell(pdftoppm + " -r 25 -png " + P("d.pdf") + " " + P("page"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_TRUE(fs::exists(P("page-1.png")));
}

}  // namespace
}  // namespace umbrix

// The numbers on the lines in every export: the clipped label file, SVG, PDF, DXF, the plot file
// and the coordinate list, read back with real readers where they are installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "engine/formules.h"
#include "files/clip_window.h"
#include "files/clipped_files.h"
#include "files/coordinate_list.h"
#include "files/dxf_writer.h"
#include "files/label_text.h"
#include "files/pdf_writer.h"
#include "files/plot_writer.h"
#include "files/svg_writer.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class LabelExportTest : public TempDirTest {
protected:
    // A horizontal dial of gnomon 20: hour lines from the foot, each through a point 100 mm out
    // where its label sits, and a date line in K labelled "21/6". `extra` records follow the dial's.
    std::string Sundial(const std::vector<LineRecord>& extra = {}) {
        std::vector<LineRecord> recs = {{0, 20, 0}, {9, 65, 0}};
        for (int h = -3; h <= 3; ++h) {
            const double a = h * 15 * Pi / 180;
            recs.push_back({1, 0, 0});
            recs.push_back({2, 100 * std::sin(a), 100 * std::cos(a)});
            recs.push_back({2, 180 * std::sin(a), 180 * std::cos(a)});
            labels.push_back({'A', std::to_string(12 + h), 100 * std::sin(a), 100 * std::cos(a), 90 - h * 15.0});
        }
        recs.push_back({9, 75, 0});
        recs.push_back({1, -60, 40});
        recs.push_back({2, 60, 40});
        labels.push_back({'K', "21/6", 60, 40, 0});
        recs.insert(recs.end(), extra.begin(), extra.end());
        return Write("sun.rlt", recs);
    }
    std::vector<Label> labels;
};

// Scale 3 makes every coordinate inexact on paper: the anchors must take the same rounding path
// as the line points. The clip places the numbers again from their lines' ends: an end inside
// the window is moved exactly as the line points, one beyond it goes where its line leaves.
TEST_F(LabelExportTest, ClipMovesAnchorsExactlyLikeTheLines) {
    const std::string sun = Sundial();
    labels.push_back({'A', "far", 0, 180, 90});  // the 12 line's end, (10, 60 + 25): beyond the top
    DrawingView view;
    view.DrawScale = 3;
    const ClippedFileNames names = ClippedFileNamesFor(P("cut.clt"));
    ClipExport(sun, names, view, FootOffset{10, 25}, {}, labels);

    const auto clipped = ReadLabelFile(names.cll);
    ASSERT_EQ(clipped.size(), 9u);
    const auto records = ReadLineFile(names.clt);
    for (const Label& l : clipped) {
        const bool onPoint = std::any_of(records.begin(), records.end(), [&](const LineRecord& r) {
            return r.code == kNext && r.x == l.x && r.y == l.y;
        });
        // The ends of 9, 10, 14 and 15 (60 mm out on paper) lie inside; 11, 12 and 13 leave
        // through the top.
        if (l.text == "9" || l.text == "10" || l.text == "14" || l.text == "15") {
            EXPECT_TRUE(onPoint) << l.text << " is not exactly on its line's point";
        } else if (l.layer == 'A' && l.text != "far") {
            EXPECT_EQ(l.y, 80) << l.text;
        }
    }
    EXPECT_EQ(clipped[0].direction, 135) << "the clip neither turns nor mirrors";
    EXPECT_EQ(clipped[3], (Label{'A', "12", 10, 80, 90})) << "where its line leaves";
    EXPECT_EQ(clipped[7], (Label{'K', "21/6", 60 / 3.0 + 10, 40 / 3.0 + 25, 0}));
    // "far" names the 12 line as well: the two share it, one at each end.
    EXPECT_EQ(clipped[8], (Label{'A', "far", 10, 25, -90})) << "at the other end of the line";
    EXPECT_NO_THROW(CheckLabelsBelong(clipped, records, names.cll, names.clt, 1e-9));

    // The clipped file itself is the same with or without labels.
    const std::string withLabels = ReadText(names.clt);
    ClipExport(sun, names, view, FootOffset{10, 25});
    EXPECT_EQ(ReadText(names.clt), withLabels);
    EXPECT_FALSE(fs::exists(names.cll)) << "the earlier clip's labels went with the new clip";
}

// A face of 100 x 80 mm at 1 : 1.25 with the foot 30 mm below its centre: every hour line runs
// out of it, through the top edge or, for 9 and 15, the sides, and its number goes where it
// leaves; the date line ends inside, and its number stays exactly at that end.
TEST_F(LabelExportTest, ClipPutsTheNumbersWhereTheLinesLeaveTheFace) {
    // A line of another layer far outside the face, one that crosses it from side to side, and
    // a label of layer A that no line carries.
    const std::string sun =
        Sundial({{9, 66, 0}, {1, 200, -100}, {2, 300, -100}, {9, 76, 0}, {1, -200, 50}, {2, 200, 50}});
    labels.push_back({'B', "far", 300, -100, 0});
    labels.push_back({'L', "0.00°", 200, 50, 0});
    labels.push_back({'A', "stray", 0, -20, 90});
    DrawingView view;
    view.DrawScale = 1.25;
    view.ClipWidth = 100;
    view.ClipHeight = 80;
    const ClippedFileNames names = ClippedFileNamesFor(P("face.clt"));
    ClipExport(sun, names, view, FootOffset{0, -30}, {}, labels);

    const auto clipped = ReadLabelFile(names.cll);
    const auto records = ReadLineFile(names.clt);
    EXPECT_NO_THROW(CheckLabelsBelong(clipped, records, names.cll, names.clt, 1e-9));
    std::string texts;
    for (const Label& l : clipped) texts += l.text + " ";
    EXPECT_EQ(texts, "9 10 11 12 13 14 15 21/6 0.00° ") << "one number for every line that shows";
    for (const Label& l : clipped) {
        if (l.layer != 'A') continue;
        const int h = std::stoi(l.text) - 12;
        SCOPED_TRACE(l.text);
        const double a = h * 15 * Pi / 180;
        if (std::abs(h) == 3) {  // out through a side, 50 mm from the foot's vertical
            EXPECT_DOUBLE_EQ(l.x, h > 0 ? 50 : -50);
            EXPECT_NEAR(l.y, 20, 1e-9);
        } else {  // out through the top, 70 mm above the foot
            EXPECT_DOUBLE_EQ(l.y, 40);
            EXPECT_NEAR(l.x, 70 * std::tan(a), 1e-9);
        }
        EXPECT_NEAR(l.direction, 90 - h * 15.0, 1e-9) << "pointing on out along its line";
    }
    ASSERT_EQ(clipped.size(), 9u);
    EXPECT_EQ(clipped[7], (Label{'K', "21/6", 48, 2, 0})) << "an anchor inside stays exactly";
    EXPECT_EQ(clipped[8], (Label{'L', "0.00°", 50, 10, 0})) << "the edge on the anchor's side";
}

// Date lines running out of the side close together: the second number slides in along its own
// line until its text is clear of the first.
TEST_F(LabelExportTest, ClipKeepsNumbersOfALayerFromCoveringEachOther) {
    const std::string sun = Sundial({{9, 75, 0}, {1, -10, 0}, {2, 200, 0}, {1, -10, 4}, {2, 200, 2}});
    labels = {{'K', "22/5", 200, 0, 0}, {'K', "22/7", 200, 2, -0.5}};
    DrawingView view;
    view.ClipWidth = 100;
    view.ClipHeight = 80;
    const ClippedFileNames names = ClippedFileNamesFor(P("face.clt"));
    ClipExport(sun, names, view, FootOffset{0, 0}, {}, labels);

    const auto clipped = ReadLabelFile(names.cll);
    ASSERT_EQ(clipped.size(), 2u);
    EXPECT_EQ(clipped[0], (Label{'K', "22/5", 50, 0, 0}));
    EXPECT_NO_THROW(CheckLabelsBelong(clipped, ReadLineFile(names.clt), names.cll, names.clt, 1e-9));
    const double h = LabelHeightFor(20);
    const LabelBox first = LabelTextBox(clipped[0], h), second = LabelTextBox(clipped[1], h);
    EXPECT_LT(clipped[1].x, 50 - h) << "moved in from the edge";
    EXPECT_FALSE(std::fabs(first.cx - second.cx) < first.width && std::fabs(first.cy - second.cy) < first.height)
        << "the texts overlap";
}

// The clip places the numbers again clear of the clipped file's other lines where it can: a line
// drawn across the end of the date line sends "21/6" to the date line's other end, clear of the
// hour lines too; without it the number keeps its end.
TEST_F(LabelExportTest, ClipPlacesANumberOffAnotherLineWhereItCan) {
    DrawingView view;
    view.ClipWidth = 300;
    view.ClipHeight = 300;
    for (const bool across : {false, true}) {
        SCOPED_TRACE(across ? "a line across the end" : "nothing across the end");
        labels.clear();
        const std::string sun = across ? Sundial({{9, 77, 0}, {1, 62, 20}, {2, 62, 60}}) : Sundial();
        const ClippedFileNames names = ClippedFileNamesFor(P("face.clt"));
        EXPECT_EQ(ClipExport(sun, names, view, FootOffset{0, 0}, {}, labels), 0u);
        const auto clipped = ReadLabelFile(names.cll);
        const auto date = std::find_if(clipped.begin(), clipped.end(), [](const Label& l) { return l.text == "21/6"; });
        ASSERT_NE(date, clipped.end());
        EXPECT_EQ(date->x, across ? -60 : 60);
        EXPECT_EQ(date->y, 40);
        EXPECT_EQ(date->direction, across ? 180 : 0);
    }
}

TEST_F(LabelExportTest, ClipCommitsTheSetOrNothing) {
    const std::string sun = Sundial();
    const ClippedFileNames names = ClippedFileNamesFor(P("cut.clt"));
    auto companion = [](const std::string& clq, const std::string& base) { WriteFileAtomically(clq, base + "\n"); };
    ClipExport(sun, names, DrawingView{}, companion, labels);
    ASSERT_TRUE(fs::exists(names.clq) && fs::exists(names.cll) && fs::exists(names.clt));
    const std::string clq = ReadText(names.clq), cll = ReadText(names.cll);

    // A folder in place of the clipped file: nothing of the set changes.
    fs::remove(names.clt);
    fs::create_directory(names.clt);
    std::vector<Label> other = labels;
    other[0].text = "new";
    EXPECT_THROW(ClipExport(sun, names, DrawingView{}, [](const std::string& clq, const std::string&) {
        WriteFileAtomically(clq, "other\n");
    }, other), IoError);
    EXPECT_EQ(ReadText(names.clq), clq);
    EXPECT_EQ(ReadText(names.cll), cll);

    // A folder in place of the label file is not ours to remove: a clip without labels leaves it.
    fs::remove(names.clt);
    fs::remove(names.cll);
    fs::create_directory(names.cll);
    ClipExport(sun, names, DrawingView{});
    EXPECT_TRUE(fs::is_directory(names.cll));
    // ... and one with labels cannot replace it, and keeps the old clipped file.
    const std::string clt = ReadText(names.clt);
    EXPECT_THROW(ClipExport(sun, names, DrawingView{}, {}, labels), IoError);
    EXPECT_EQ(ReadText(names.clt), clt);
    EXPECT_EQ(Hidden(), "") << "no temporary file is left behind";
}

// Writes every output of the dial and its clipped file, with or without labels.
struct Outputs {
    std::string svg, pdf, dxf, plt, txt;
};

TEST_F(LabelExportTest, WithoutLabelsEveryOutputIsAsBefore) {
    const std::string sun = Sundial();
    const ClippedFileNames names = ClippedFileNamesFor(P("cut.clt"));
    ClipExport(sun, names, DrawingView{}, {}, labels);
    const std::vector<Label> onPaper = ReadLabelFile(names.cll);
    auto all = [&](const std::string& tag, bool with) {
        const std::vector<Label> none;
        SvgExport(sun, P(tag + ".svg"), DrawingView{}, {}, with ? labels : none);
        PdfExport(sun, P(tag + ".pdf"), DrawingView{}, {}, with ? labels : none);
        DxfExport(sun, P(tag + ".dxf"), with ? labels : none);
        PlotExport(names.clt, P(tag + ".plt"), DrawingView{}, with ? onPaper : none);
        CoordinateListExport(names.clt, P(tag + ".txt"), 1, with ? onPaper : none);
        return Outputs{ReadText(P(tag + ".svg")), ReadText(P(tag + ".pdf")), ReadText(P(tag + ".dxf")),
                       ReadText(P(tag + ".plt")), ReadText(P(tag + ".txt"))};
    };
    const Outputs plain = all("plain", false), with = all("with", true);
    SvgExport(sun, P("old.svg"), DrawingView{});
    PdfExport(sun, P("old.pdf"), DrawingView{});
    DxfExport(sun, P("old.dxf"));
    PlotExport(names.clt, P("old.plt"), DrawingView{});
    CoordinateListExport(names.clt, P("old.txt"), 1);
    const struct {
        const char* ext;
        const std::string& plain;
        const std::string& with;
    } rows[] = {{"svg", plain.svg, with.svg}, {"pdf", plain.pdf, with.pdf}, {"dxf", plain.dxf, with.dxf},
                {"plt", plain.plt, with.plt}, {"txt", plain.txt, with.txt}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.plain, ReadText(P(std::string("old.") + row.ext))) << row.ext;
        EXPECT_NE(row.with, row.plain) << row.ext << " carries no labels";
    }
}

TEST_F(LabelExportTest, SvgTextInItsLayerGroupAtTrueScale) {
    const std::string sun = Sundial();
    DrawingView view;
    view.DrawScale = 2;
    view.LayerColour[0] = LayerColourIndex::red;
    HideLayers(view, "K");
    SvgExport(sun, P("d.svg"), view, {}, labels);
    const std::string svg = ReadText(P("d.svg"));
    // Gnomon 20 at 1:2 gives 3 mm letters. The "12" label: anchor (0, 50) on paper pointing up,
    // its box centred 0.5 * 3 + 0.75 above: y 52.25, so SVG's y is -52.25 + 1.05.
    const auto group = svg.find("<g id=\"L_A\"");
    const auto text = svg.find("<text x=\"0\" y=\"-51.2\" font-family=\"DejaVu Sans Mono, Courier New, "
                               "monospace\" font-size=\"3\" text-anchor=\"middle\" fill=\"#ff0000\" "
                               "stroke=\"none\">12</text>");
    ASSERT_NE(text, std::string::npos) << svg;
    EXPECT_LT(group, text);
    EXPECT_EQ(svg.find("</g>", group), svg.find("</g>", text)) << "the text is inside layer A's group";
    EXPECT_FALSE(Has(svg, "21/6")) << "a hidden layer's labels are hidden too";

    PageOptions page;
    page.labelHeightMm = 5;
    std::vector<Label> odd = {{'A', "<a&b>", 0, 100, 90}};
    SvgExport(sun, P("e.svg"), DrawingView{}, page, odd);
    EXPECT_TRUE(Has(ReadText(P("e.svg")), "font-size=\"5\" text-anchor=\"middle\" fill=\"#000000\" "
                                          "stroke=\"none\">&lt;a&amp;b&gt;</text>"));
    if (testing::HaveProgram("/usr/bin/rsvg-convert")) {
        const auto r = Shell("/usr/bin/rsvg-convert -f png -o " + P("d.png") + " " + P("d.svg"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
}

TEST_F(LabelExportTest, PdfTextFoundByPdftotext) {
    const std::string sun = Sundial();
    std::vector<Label> l = labels;
    l.push_back({'K', "+23.44°", -60, 40, 180});
    PdfExport(sun, P("d.pdf"), DrawingView{}, {}, l);
    const std::string pdf = ReadText(P("d.pdf"));
    EXPECT_TRUE(Has(pdf, "/BaseFont /Courier /Encoding /WinAnsiEncoding"));
    EXPECT_TRUE(Has(pdf, "(+23.44\\260) Tj")) << "the degree sign in WinAnsi";
    if (!testing::HaveProgram("/usr/bin/pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
    const auto r = Shell("/usr/bin/pdftotext -raw " + P("d.pdf") + " -");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    for (const char* t : {"9", "12", "15", "21/6", "+23.44°"}) EXPECT_TRUE(Has(r.out, t)) << t << " in " << r.out;
    const auto info = Shell("/usr/bin/pdfinfo " + P("d.pdf"));
    EXPECT_TRUE(info.err.empty()) << info.err;
}

TEST_F(LabelExportTest, DxfTextEntitiesReadByEzdxf) {
    const std::string sun = Sundial();
    std::vector<Label> l = labels;
    l.push_back({'K', "+23.44°", -60, 40, 180});
    l.push_back({'K', "Géminis", 0, 40, 90});
    l.push_back({'K', "Œ", 30, 40, 90});
    DxfExport(sun, P("d.dxf"), l);
    const std::string dxf = ReadText(P("d.dxf"));
    EXPECT_TRUE(Has(dxf, "0\r\nTEXT\r\n  8\r\nL_K\r\n"));
    EXPECT_TRUE(Has(dxf, "  1\r\n+23.44%%d\r\n"));
    EXPECT_TRUE(Has(dxf, "  1\r\nG\xE9minis\r\n")) << "R12's code page ANSI_1252";
    if (!(testing::HaveProgram("/usr/bin/python3") && Shell("/usr/bin/python3 -c 'import ezdxf'").status == 0))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const auto r = Shell(
        "/usr/bin/python3 -c \"import ezdxf,sys\nfrom ezdxf.tools.text import plain_text\n"
        "from ezdxf.lldxf.encoding import decode_dxf_unicode as u\n"
        "for t in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT'):\n"
        "  p=t.dxf.align_point; print(t.dxf.layer, plain_text(u(t.dxf.text)), round(p.x,3), round(p.y,3), "
        "t.dxf.height, t.dxf.halign, t.dxf.valign)\" " + P("d.dxf"));
    ASSERT_EQ(r.status, 0) << r.err;
    // The "12" label: gnomon 20 gives 6 mm letters; anchor (0, 100) pointing up, so the middle
    // of its box lies 3 + 1.5 above.
    EXPECT_TRUE(Has(r.out, "L_A 12 0.0 104.5 6.0 1 2\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "L_K 21/6 ")) << r.out;
    EXPECT_TRUE(Has(r.out, "L_K +23.44° ")) << r.out;
    EXPECT_TRUE(Has(r.out, "L_K Géminis ")) << r.out;
    EXPECT_TRUE(Has(r.out, "L_K Œ ")) << r.out;
}

TEST_F(LabelExportTest, PlotLettersTheVisibleLayersInAscii) {
    // A clipped file of gnomon 10 (3 mm letters): one line in A, one in K.
    const std::string clt = Write("c.clt", {{0, 10, 1}, {9, 65, 0}, {1, 0, 0}, {2, 0, 50},
                                            {9, 75, 0}, {1, -20, 30}, {2, 20, 30}});
    const std::vector<Label> l = {{'A', "12", 0, 50, 90}, {'K', "Déc.°", 20, 30, 0}};
    DrawingView view;
    PlotExport(clt, P("c.plt"), view, l);
    const std::string plt = ReadText(P("c.plt"));
    // "12": box centre (0, 50 + 1.5 + 0.75); lettering 2 x 1.8 - 0.6 = 3 mm long, so it starts
    // 1.5 mm left of the centre and 0.9 mm below.
    const std::string twelve = "PU;" + PointCommand(PlotPoint(ClipWindow{}, -1.5, 52.25 - 0.9)) + "LB12\x03";
    EXPECT_TRUE(Has(plt, "SI0.12,0.18;DI0,-1;" + twelve)) << plt;
    EXPECT_TRUE(Has(plt, "LBDec.\x03")) << "accents off, the degree sign left out";
    EXPECT_TRUE(Has(plt, "\x03PU;PA0,0;SP;\n"));
    HideLayers(view, "K");
    PlotExport(clt, P("h.plt"), view, l);
    EXPECT_FALSE(Has(ReadText(P("h.plt")), "LBDec")) << "a hidden layer's labels are hidden too";
    if (testing::HaveProgram("/usr/bin/hp2xx")) {
        const auto r = Shell("/usr/bin/hp2xx -q -m png -f " + P("c.png") + " " + P("c.plt"));
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

TEST_F(LabelExportTest, CoordinateListAddsALineForEveryLabel) {
    const std::vector<LineRecord> recs = {{0, 10, 1}, {9, 65, 0}, {1, 0, 0}, {2, 0, 50},
                                          {9, 75, 0}, {1, -20, 30}, {2, 20, 30}, {9, 65, 0}, {1, 5, 5}, {2, 6, 6}};
    const std::vector<Label> l = {{'K', "21/6", 20, 30, 0}, {'A', "12", 0, 50, 90}, {'A', "13", 6, 6, 45}};
    const auto plain = BuildCoordinateList(recs, 2);
    const auto with = BuildCoordinateList(recs, 2, l);
    ASSERT_EQ(with.size(), plain.size() + 4);
    EXPECT_EQ(with[8], "L : a label, its text after its x,y");
    // Each label after the points of its layer's first family, times the factor.
    const std::vector<std::string> tail(with.begin() + 16, with.end());
    const std::vector<std::string> want = {
        "Local suntime",
        "1          0.00          0.00",
        "2          0.00        100.00",
        "L          0.00        100.00  12",
        "L         12.00         12.00  13",
        "",
        "Date lines ( month, day)",
        "1        -40.00         60.00",
        "2         40.00         60.00",
        "L         40.00         60.00  21/6",
        "",
        "Local suntime",
        "1         10.00         10.00",
        "2         12.00         12.00",
    };
    EXPECT_EQ(tail, want);
    std::vector<std::string> without = with;
    without.erase(without.begin() + 8);
    std::erase_if(without, [](const std::string& s) { return s.rfind("L ", 0) == 0 && s.size() > 20; });
    EXPECT_EQ(without, plain) << "labels only add lines";
}

TEST(LabelText, CharacterSetsOfTheOutputs) {
    const struct {
        const char* utf8;
        const char* ascii;
        const char* dxf;
        const char* winAnsi;
    } rows[] = {
        {"15", "15", "15", "15"},
        {"+23.44°", "+23.44", "+23.44%%d", "+23.44\xB0"},
        {"12½", "121/2", "12\xBD", "12\xBD"},
        {"Géminis", "Geminis", "G\xE9minis", "G\xE9minis"},
        {"Löwe Stier", "Lowe Stier", "L\xF6we Stier", "L\xF6we Stier"},
        {"Œ ß €", "OE ss ?", "\\U+0152 \xDF \\U+20AC", "? \xDF ?"},
        {"5%", "5%", "5%%%", "5%"},
        {"a\x01" "b\xC2\x85" "c", "abc", "abc", "abc"},
        {"\xFF", "?", "\\U+FFFD", "?"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(AsciiLabelText(r.utf8), r.ascii) << r.utf8;
        EXPECT_EQ(DxfLabelText(r.utf8), r.dxf) << r.utf8;
        EXPECT_EQ(WinAnsiLabelText(r.utf8), r.winAnsi) << r.utf8;
    }
    EXPECT_EQ(LabelHeightOfDrawing(20), 6);
    EXPECT_EQ(LabelHeightOfDrawing(0), kLabelHeightWithoutGnomon) << "a graph file has no gnomon";
}

}  // namespace
}  // namespace umbrix

// umbrix-cli's exports with the numbers on the lines: the label file beside the source goes with
// the export, --no-labels leaves it out, and a label file that cannot be used is reported while
// the export goes on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/formules.h"
#include "files/label_file.h"
#include "files/line_file.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class LabelCliTest : public TempDirTest {
protected:
    Run Cli(const std::string& args) const { return Shell(std::string(UMBRIX_CLI) + " " + args); }

    // A horizontal dial of gnomon 20 with its hour lines labelled at their outer ends.
    std::string LabelledSundial() {
        std::vector<LineRecord> recs = {{0, 20, 0}, {9, 65, 0}};
        std::vector<Label> labels;
        for (int h = -3; h <= 3; ++h) {
            const double a = h * 15 * Pi / 180;
            recs.push_back({1, 0, 0});
            recs.push_back({2, 120 * std::sin(a), 120 * std::cos(a)});
            labels.push_back({'A', std::to_string(12 + h), 120 * std::sin(a), 120 * std::cos(a), 90 - h * 15.0});
        }
        const std::string sun = Write("sun.rlt", recs);
        WriteLabelFile(P("sun.rll"), labels);
        return sun;
    }
};

TEST_F(LabelCliTest, EveryExportTakesTheLabelFileBesideItsSource) {
    const std::string sun = LabelledSundial();
    auto r = Cli("clip " + sun + " " + P("cut.clt") + " --scale 2");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(ReadLabelFile(P("cut.cll")).size(), 7u);
    const std::string cut = P("cut.clt");

    const struct {
        const char* command;
        const char* source;
        const char* ext;
        const char* label;  // what shows that the "12" label is in the file
    } rows[] = {
        {"plot", "cut.clt", "plt", "LB12\x03"},
        {"dxf", "cut.clt", "dxf", "  1\r\n12\r\n"},
        {"dxf", "sun.rlt", "dxf", "  1\r\n12\r\n"},
        {"list", "cut.clt", "txt", "  12\n"},
        {"svg", "sun.rlt", "svg", ">12</text>"},
        {"pdf", "cut.clt", "pdf", "(12) Tj"},
    };
    for (const auto& row : rows) {
        const std::string src = P(row.source), tag = std::string(row.command) + "-" + row.source;
        r = Cli(std::string(row.command) + " " + src + " " + P(tag + "-with." + row.ext));
        ASSERT_EQ(r.status, 0) << tag << ": " << r.err;
        EXPECT_TRUE(r.err.empty()) << tag << ": " << r.err;
        EXPECT_TRUE(Has(ReadText(P(tag + "-with." + row.ext)), row.label)) << tag;
        r = Cli(std::string(row.command) + " " + src + " " + P(tag + "-no." + row.ext) + " --no-labels");
        ASSERT_EQ(r.status, 0) << tag << ": " << r.err;
        // Without its label file the source exports exactly as before labels existed.
        const std::string labelFile = LabelPathFor(src);
        fs::rename(labelFile, labelFile + ".away");
        r = Cli(std::string(row.command) + " " + src + " " + P(tag + "-none." + row.ext));
        fs::rename(labelFile + ".away", labelFile);
        ASSERT_EQ(r.status, 0) << tag << ": " << r.err;
        EXPECT_EQ(ReadText(P(tag + "-no." + row.ext)), ReadText(P(tag + "-none." + row.ext))) << tag;
        EXPECT_FALSE(Has(ReadText(P(tag + "-no." + row.ext)), row.label)) << tag;
    }

    // Clipping again without labels takes the earlier clip's label file away with it.
    const std::string clt = ReadText(cut);
    r = Cli("clip " + sun + " " + cut + " --scale 2 --no-labels --force");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(P("cut.cll")));
    EXPECT_EQ(ReadText(cut), clt) << "the clipped file does not change with its labels";
}

// A line of one point draws nothing, so the clip leaves it out; its label once stayed, and every
// export of the clipped file then refused the label file: "lies on no line". So did the label of
// a line just outside the window whose anchor lies just inside.
TEST_F(LabelCliTest, AClippedLabelFileIsOneItsExportsTake) {
    std::vector<LineRecord> recs = {{0, 20, 0}, {9, 65, 0}, {1, 0, 0}, {2, 0, 50}, {1, 30, 20},
                                    {9, 66, 0}, {1, 40, 40}, {9, 67, 0}, {1, 200, 0}, {1, 90, 0}, {2, 100, 0},
                                    {9, 68, 0}, {1, 110.3, -50}, {2, 110.3, 50}};
    const std::string sun = Write("sun.rlt", recs);
    WriteLabelFile(P("sun.rll"), {{'A', "12", 0, 50, 90},
                                  {'A', "dot", 30, 20, 0},     // on the lone point inside the window
                                  {'B', "alone", 40, 40, 0},   // the only line of its layer, one point
                                  {'C', "out", 200, 0, 180},   // a lone point beyond the window
                                  {'D', "edge", 109.9, 0, 0}});  // its line 0.3 mm beyond the edge
    auto r = Cli("clip " + sun + " " + P("cut.clt"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const auto clipped = ReadLabelFile(P("cut.cll"));
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_EQ(clipped[0].text, "12");
    for (const char* command : {"dxf", "svg", "pdf", "plot", "list"}) {
        r = Cli(std::string(command) + " " + P("cut.clt"));
        EXPECT_EQ(r.status, 0) << command << ": " << r.err;
        EXPECT_TRUE(r.err.empty()) << command << ": " << r.err;
    }
}

TEST_F(LabelCliTest, AClippedLabelFileIsNotReplacedUnasked) {
    const std::string sun = LabelledSundial();
    WriteFileAtomically(P("cut.cll"), "mine\n");
    auto r = Cli("clip " + sun + " " + P("cut.clt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "cut.cll: exists already")) << r.err;
    EXPECT_FALSE(fs::exists(P("cut.clt")));
    EXPECT_EQ(ReadText(P("cut.cll")), "mine\n");

    // A folder of that name is no label file: a clip without labels leaves it alone, one with
    // labels cannot replace it, --force or not.
    fs::remove(P("cut.cll"));
    fs::create_directory(P("cut.cll"));
    r = Cli("clip " + sun + " " + P("cut.clt") + " --no-labels");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(P("cut.cll")));
    r = Cli("clip " + sun + " " + P("cut.clt") + " --force");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "cut.cll: is a folder")) << r.err;
}

TEST_F(LabelCliTest, AnUnusableLabelFileIsReportedAndTheExportGoesOn) {
    const std::string sun = LabelledSundial();
    ASSERT_EQ(Cli("dxf " + sun + " " + P("plain.dxf") + " --no-labels").status, 0);
    const struct {
        const char* name;
        std::string content;
        const char* message;
    } rows[] = {
        {"damaged", "layer\ttext\tx\ty\tdirection\nA\t12\t0\t120\t90\nA\t13\tnan\t1\t0\n",
         "sun.rll: line 3: x 'nan' is not a number"},
        {"another dial's", "layer\ttext\tx\ty\tdirection\nA\t12\t55\t-80\t90\n",
         "sun.rll: line 2: the label \"12\" of layer A lies on no line of layer A in "},
        {"not a label file", "hello\n", "sun.rll: line 1: this is not a label file"},
    };
    for (const auto& row : rows) {
        WriteFileAtomically(P("sun.rll"), row.content);
        const auto r = Cli("dxf " + sun + " " + P("out.dxf") + " --force");
        EXPECT_EQ(r.status, 0) << row.name << ": " << r.err;
        EXPECT_TRUE(Has(r.err, row.message)) << row.name << ": " << r.err;
        EXPECT_TRUE(Has(r.err, "exporting without labels")) << row.name << ": " << r.err;
        EXPECT_EQ(ReadText(P("out.dxf")), ReadText(P("plain.dxf"))) << row.name;
    }
    // A folder where the label file would be cannot be read either.
    fs::remove(P("sun.rll"));
    fs::create_directory(P("sun.rll"));
    const auto r = Cli("dxf " + sun + " " + P("out.dxf") + " --force");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.err, "sun.rll")) << r.err;
}

TEST_F(LabelCliTest, LabelHeightOnPaperAndHelp) {
    const std::string sun = LabelledSundial();
    auto r = Cli("svg " + sun + " " + P("a.svg") + " --label-height 4.5 --scale 10");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(ReadText(P("a.svg")), "font-size=\"4.5\"")) << "paper millimetres, whatever the scale";
    r = Cli("svg " + sun + " " + P("b.svg") + " --scale 10");
    EXPECT_TRUE(Has(ReadText(P("b.svg")), "font-size=\"0.6\"")) << "0.3 gnomon lengths at 1:10";
    for (const char* bad : {"0", "-1", "x", "2000"}) {
        r = Cli("pdf " + sun + " " + P("c.pdf") + " --label-height " + bad);
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_TRUE(Has(r.err, "--label-height")) << r.err;
    }
    for (const char* c : {"clip", "plot", "dxf", "list", "svg", "pdf"})
        EXPECT_TRUE(Has(Cli(std::string(c) + " --help").out, "--no-labels")) << c;
    EXPECT_TRUE(Has(Cli("pdf --help").out, "--label-height"));
}

}  // namespace
}  // namespace umbrix

// umbrix-cli tiles, run as the dial maker runs it, the PDF read back by poppler's readers.
#include <gtest/gtest.h>

#include <regex>

#include "files/label_file.h"
#include "files/line_file.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;

class TilesCliTest : public TempDirTest {
protected:
    Run Cli(const std::string& args) const { return Shell(std::string(UMBRIX_CLI) + " " + args); }
    // A clipped file (paper millimetres, no foot cross): a 300 x 100 mm frame with a diagonal,
    // and a label on the diagonal.
    std::string Clipped() {
        const std::string path = Write("wall.clt", {{0, 0, 1}, {9, 65, 0}, {1, 0, 0}, {2, 300, 0}, {2, 300, 100},
                                                   {2, 0, 100}, {2, 0, 0}, {2, 300, 100}});
        Label l;
        l.text = "12";
        l.x = 150;
        l.y = 50;
        l.direction = 90;
        WriteLabelFile(LabelPathFor(path), {l});
        return path;
    }
};

// Two A4 sheets and the overview; pdfinfo sees three A4 pages, pdftotext every sheet's furniture.
TEST_F(TilesCliTest, WritesTheOverviewAndSheetsThatPopplerReads) {
    if (!testing::HaveProgram("/usr/bin/pdfinfo") || !testing::HaveProgram("/usr/bin/pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    const std::string source = Clipped();
    Run r = Cli("tiles " + source + " " + P("t.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    r = Shell("/usr/bin/pdfinfo " + P("t.pdf"));
    EXPECT_NE(r.out.find("Pages:           3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << r.out;
    r = Shell("/usr/bin/pdftotext -layout -f 2 -l 2 " + P("t.pdf") + " -");
    for (const char* want : {"A1", "wall.clt", "1 : 1", "page 2 of 3", "A2 \u2192", "100 mm", "12"})
        EXPECT_NE(r.out.find(want), std::string::npos) << want << " missing in:\n" << r.out;
    r = Shell("/usr/bin/pdftotext -layout -f 3 -l 3 " + P("t.pdf") + " -");
    EXPECT_NE(r.out.find("\u2190 A1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("page 3 of 3"), std::string::npos) << r.out;
    r = Shell("/usr/bin/pdftotext -f 1 -l 1 " + P("t.pdf") + " -");
    EXPECT_NE(r.out.find("overview"), std::string::npos) << r.out;

    // Landscape A3 and --no-labels: one sheet, no label.
    r = Cli("tiles " + source + " " + P("t3.pdf") + " --paper a3 --landscape --no-labels");
    ASSERT_EQ(r.status, 0) << r.err;
    r = Shell("/usr/bin/pdfinfo " + P("t3.pdf"));
    EXPECT_NE(r.out.find("Pages:           2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << r.out;
    r = Shell("/usr/bin/pdftotext -f 2 -l 2 " + P("t3.pdf") + " -");
    EXPECT_EQ(r.out.find("12"), std::string::npos) << r.out;
}

// Each bad input is named and nothing is written; an existing PDF is replaced only with --force.
TEST_F(TilesCliTest, RefusesBadInputAndKeepsAnExistingPdfWithoutForce) {
    const std::string source = Clipped();
    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"--paper 40x297mm", "at least 50 mm"},
        {"--overlap 200", "overlap of 200 mm"},
        {"--paper B5", "'B5' is not A4, A3, Letter"},
        {"--overlap -1", "must not be negative"},
        {"--scale 0.001 --paper 60x60", "pages at 1 : 0.001, more than 1000; at 1 : "},
    };
    for (const Case& c : cases) {
        const Run r = Cli("tiles " + source + " " + P("bad.pdf") + " " + c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_FALSE(fs::exists(P("bad.pdf"))) << c.args;
    }
    const std::string empty = Write("empty.clt", {{0, 0, 1}});
    Run r = Cli("tiles " + empty + " " + P("bad.pdf"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the drawing is empty"), std::string::npos) << r.err;

    {
        std::ofstream(P("old.pdf")) << "old";
    }
    r = Cli("tiles " + source + " " + P("old.pdf"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("exists already (use --force to replace it)"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(P("old.pdf")), "old");
    r = Cli("tiles " + source + " " + P("old.pdf") + " --force");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(P("old.pdf")).rfind("%PDF-1.4", 0), 0u);
    EXPECT_TRUE(Hidden().empty()) << Hidden();
}

}  // namespace
}  // namespace umbrix

/*
 * Checks the pen commands that a file of line records is turned into. One test fixes the
 * conversion from millimetres to plotter units, and the expected strings of the drawing tests
 * build on it. Those tests write records to a source file, export it and read the plot back, where
 * the header is the first line and all pen movements are the second. The refusals are checked by
 * exception, and at the end an outside program, if installed, has to render a plot.
 */
#include "files/plot_writer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/errors.h"

#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;

class PlotExportTest : public TempDirTest {
protected:
    // Plots the records and returns the file's lines.
    std::vector<std::string> Plot(const std::vector<LineRecord>& records, const DrawingView& view = {}) {
        const std::string src = Write("in.clt", records);
        PlotExport(src, P("out.plt"), view);
        return Lines(ReadText(P("out.plt")));
    }
    const std::string header = "\x1b.(;\x1b.I81;;17:\x1b.N;19:IN;SC;PU;PU;SP1;LT;VS36;";
};

TEST(PlotPointTest, PaperMillimetresToPlotterUnits) {
    const ClipWindow w = ClipWindow::Centred(220, 160);
    // The axes are swapped: y in the drawing runs along the plotter's first axis and x runs
    // against its second, at about 40.2 units per millimetre. So x = -5 gives 3216 + 5 * 40.2 =
    // 3417.
    EXPECT_EQ(PointCommand(PlotPoint(w, 0, 0)), "PA   5024,   3216;");
    EXPECT_EQ(PointCommand(PlotPoint(w, -5, 82)), "PA   8320,   3417;");
    // Beyond the window the numbers may be negative or wider than the field.
    EXPECT_EQ(PointCommand(PlotPoint(w, 200, -200)), "PA  -3014,  -4824;");
    // Each number is padded to seven characters; one of eight digits widens the field and is not
    // cut off.
    EXPECT_EQ(PointCommand({12345678, 0}), "PA12345678,      0;");
}

TEST_F(PlotExportTest, SegmentWithGnomonBar) {
    // A gnomon of 10 gives a bar from x = -5 to 5 at y = 82, drawn ahead of the records' own
    // lines.
    const auto lines = Plot({{0, 10, 1}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], header);
    EXPECT_EQ(lines[1],
              "PA   8320,   3417;PD;PA   8320,   3015;PU;PU;PA   5024,   3216;PD;PA   5024,   "
              "2814;PU;PA0,0;SP;");
}

TEST_F(PlotExportTest, HiddenLayersSinglePointsAndTheFootCross) {
    DrawingView view;
    HideLayers(view, "A");
    // Hiding layer A (code 65) removes the segment but not the gnomon bar.
    auto lines = Plot({{0, 10, 1}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}}, view);
    EXPECT_EQ(lines.at(1), "PA   8320,   3417;PD;PA   8320,   3015;PU;PU;PA0,0;SP;");

    // A single point is never drawn; the "$" layer is drawn whatever the visibility says.
    lines = Plot({{0, 0, 1}, {9, 65, 0}, {1, 3, 3}, {9, 36, 0}, {1, -1, 0}, {2, 1, 0}}, view);
    // With a gnomon of length 0 there is no bar, so the line opens with the bare PU that otherwise
    // follows the bars.
    EXPECT_EQ(lines.at(1), "PU;PA   5024,   3256;PD;PA   5024,   3175;PU;PA0,0;SP;");
}

TEST_F(PlotExportTest, BifilarBarsAreWrittenWhateverTheirSign) {
    // The first of two bars moves up to y = 83 and the second takes 82. Length -4 runs from x = 2
    // to -2, so the sign only reverses the stroke.
    const auto lines = Plot({{0, 20, 1}, {0, -4, 0}});
    const ClipWindow w = ClipWindow::Centred(220, 160);
    const std::string want = PointCommand(PlotPoint(w, -10, 83)) + "PD;" +
                             PointCommand(PlotPoint(w, 10, 83)) + "PU;" +
                             PointCommand(PlotPoint(w, 2, 82)) + "PD;" +
                             PointCommand(PlotPoint(w, -2, 82)) + "PU;PU;PA0,0;SP;";
    EXPECT_EQ(lines.at(1), want);
}

TEST_F(PlotExportTest, LongPolylineIsOnePenDownRun) {
    // The zero gnomon keeps a bar's own PD and PA out of the counts below.
    std::vector<LineRecord> recs = {{0, 0, 1}};
    for (int k = 0; k < 1000; ++k) recs.push_back({k ? kNext : kStart, k * 0.1 - 50, 0});
    const std::string line = Plot(recs).at(1);
    std::size_t pd = 0, pa = 0;
    for (std::size_t i = line.find("PD;"); i != std::string::npos; i = line.find("PD;", i + 1)) ++pd;
    // The space in the pattern leaves out the closing PA0,0.
    for (std::size_t i = line.find("PA "); i != std::string::npos; i = line.find("PA ", i + 1)) ++pa;
    EXPECT_EQ(pd, 1u);
    EXPECT_EQ(pa, 1000u);
}

// Fault fixed: a point beyond a kilometre was named by the record being read when its polyline
// was written out (record 57 for a bad point at record 50).
TEST_F(PlotExportTest, FarPointIsNamedByItsOwnRecord) {
    struct Case {
        const char* name;
        std::size_t farAt;  // index of the far point in the records, counted from 1
        std::size_t points;
    } cases[] = {{"start point", 3, 10}, {"middle point", 50, 60}, {"after a full buffer", 400, 420}};
    for (const Case& c : cases) {
        std::vector<LineRecord> recs = {{0, 10, 1}, {9, 65, 0}};
        // The size plus one is the number the new record will get: two records come first, so the
        // first point is record 3.
        for (std::size_t k = 0; k < c.points; ++k)
            recs.push_back({k ? kNext : kStart, recs.size() + 1 == c.farAt ? 5e6 : 0.01 * double(k), 0});
        recs.push_back({9, 66, 0});  // the polyline is written out here, several records later
        try {
            Plot(recs);
            ADD_FAILURE() << c.name << ": a point 5 km away was plotted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("in.clt: record " + std::to_string(c.farAt) + ": a point lies"),
                      std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST_F(PlotExportTest, ShortSourceWritesNothing) {
    // One record is too few, while the bifilar test exports two.
    const std::string src = Write("one.clt", {{0, 10, 1}});
    EXPECT_THROW(PlotExport(src, P("out.plt"), DrawingView{}), IoError);
    EXPECT_FALSE(fs::exists(P("out.plt")));
}

TEST_F(PlotExportTest, Hp2xxReadsThePlot) {
    const std::string hp2xx = "/usr/bin/hp2xx";
    if (!testing::HaveProgram(hp2xx)) GTEST_SKIP() << "hp2xx is not installed (Debian package hp2xx)";
    std::vector<LineRecord> recs = {{0, 10, 1}, {9, 36, 0}, {1, -1, 0}, {2, 1, 0}, {9, 65, 0}};
    // 37 points in steps of 10 degrees, the last one closing the circle.
    for (int k = 0; k <= 36; ++k)
        recs.push_back({k ? kNext : kStart, 60 * std::cos(k * Pi / 18), 60 * std::sin(k * Pi / 18)});
    Plot(recs);
    const auto run = Shell(hp2xx + " -q -m png -f " + P("out.png") + " " + P("out.plt"));
    EXPECT_EQ(run.status, 0) << run.err;
    // Must stop the test here, since file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(P("out.png"))) << run.err;
    EXPECT_GT(fs::file_size(P("out.png")), 100u);
}

}  // namespace
}  // namespace umbrix

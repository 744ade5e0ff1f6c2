#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "files/tile_pdf.h"
#include "files/tiling.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;

// What the pages receive, page by page.
class PageRecorder : public TilePageCanvas {
public:
    struct Stroke {
        std::vector<PlanePoint> points;
        double width;
    };
    struct Page {
        std::vector<Stroke> strokes;
        std::vector<std::string> texts;
        std::vector<std::pair<std::string, LabelBox>> labels;
    };
    std::vector<Page> pages;
    void BeginPage(double, double) override { pages.emplace_back(); }
    void EndPage() override {}
    void BeginClip(const TileGrid::Rect&) override {}
    void EndClip() override {}
    void Stroke(const std::vector<PlanePoint>& p, Rgb, double w) override { pages.back().strokes.push_back({p, w}); }
    void Text(PlanePoint, double, Align, bool, std::string_view t, Rgb) override {
        pages.back().texts.emplace_back(t);
    }
    void Label(const LabelBox& b, std::string_view t, Rgb) override { pages.back().labels.emplace_back(t, b); }
    bool HasText(std::size_t page, const std::string& t) const {
        for (const auto& s : pages.at(page).texts)
            if (s == t) return true;
        return false;
    }
};

void AddPath(TileDrawing& d, std::vector<PlanePoint> pts) {
    TileDrawing::Path p;
    p.points = std::move(pts);
    p.xmin = p.xmax = p.points[0].x;
    p.ymin = p.ymax = p.points[0].y;
    for (const PlanePoint& q : p.points) {
        d.bounds.Add(q);
        p.xmin = std::min(p.xmin, q.x);
        p.xmax = std::max(p.xmax, q.x);
        p.ymin = std::min(p.ymin, q.y);
        p.ymax = std::max(p.ymax, q.y);
    }
    d.paths.push_back(std::move(p));
}

// A w x h drawing with a vertical line every 5 mm, so every sheet of its grid carries something.
TileDrawing Hatched(double w, double h) {
    TileDrawing d;
    for (double x = 0; x <= w; x += 5) AddPath(d, {{x, 0}, {x, h}});
    AddPath(d, {{w, 0}, {w, h}});
    return d;
}

SheetLayout Paper(double w, double h, double overlap = 10) {
    SheetLayout s;
    s.paperWidthMm = w;
    s.paperHeightMm = h;
    s.overlapMm = overlap;
    return s;
}

// On A4 with 5 mm margins each sheet carries 176 x 263 mm of the drawing and steps 166 x 253.
TEST(Tiling, PageCountsForDrawingAndPaperSizes) {
    struct Case {
        const char* what;
        double w, h;
        SheetLayout sheet;
        int cols, rows;
    } cases[] = {
        {"small on A4", 100, 100, Paper(210, 297), 1, 1},
        {"exactly one A4 part", 176, 263, Paper(210, 297), 1, 1},
        {"a millimetre wider", 177, 263, Paper(210, 297), 2, 1},
        {"two parts less the overlap", 342, 263, Paper(210, 297), 2, 1},
        {"one more", 343, 263, Paper(210, 297), 3, 1},
        {"no overlap", 352, 263, Paper(210, 297, 0), 2, 1},
        {"2 m x 1.5 m on A4", 2000, 1500, Paper(210, 297), 12, 6},
        {"2 m x 1.5 m on A4 landscape", 2000, 1500, Paper(297, 210), 8, 9},
        {"2 m x 1.5 m on A3", 2000, 1500, Paper(297, 420), 8, 4},
        {"2 m x 1.5 m on Letter", 2000, 1500, Paper(215.9, 279.4), 12, 7},
    };
    for (const Case& c : cases) {
        const TilePlan plan = PlanTiles(Hatched(c.w, c.h), c.sheet);
        EXPECT_EQ(plan.grid.cols, c.cols) << c.what;
        EXPECT_EQ(plan.grid.rows, c.rows) << c.what;
        EXPECT_EQ(plan.PageCount(), c.cols * c.rows + 1) << c.what << ": the overview and every sheet";
    }
}

TEST(Tiling, NamesRunByRowLetterAndColumnNumber) {
    EXPECT_EQ(TileName(0, 0), "A1");
    EXPECT_EQ(TileName(1, 11), "B12");
    EXPECT_EQ(TileName(25, 0), "Z1");
    EXPECT_EQ(TileName(26, 0), "AA1");
    EXPECT_EQ(TileName(27, 2), "AB3");
    EXPECT_EQ(TileName(701, 0), "ZZ1");
    EXPECT_EQ(TileName(702, 0), "AAA1");
}

// A point on the border between A1 and A2, and the crosses of their overlap, lie on both sheets
// exactly one step apart, so they fall on each other when the sheets are laid together.
TEST(Tiling, BorderPointsAndCrossesLieOneStepApartOnNeighbours) {
    TileDrawing d = Hatched(300, 100);
    const TilePlan probe = PlanTiles(d, Paper(210, 297));
    ASSERT_EQ(probe.grid.cols, 2);
    const double border = probe.grid.left + probe.grid.stepX;  // where A2's part begins
    AddPath(d, {{10, 50}, {border, 50}, {290, 80}});
    const TilePlan plan = PlanTiles(d, Paper(210, 297));
    PageRecorder pages;
    DrawTilePages(d, plan, {}, pages);
    ASSERT_EQ(pages.pages.size(), 3u);
    const auto find = [&](std::size_t page, std::size_t index) {
        for (const auto& s : pages.pages[page].strokes)
            if (s.points.size() == 3) return s.points.at(index);
        ADD_FAILURE() << "no three-point path on page " << page;
        return PlanePoint{};
    };
    const PlanePoint onA1 = find(1, 1), onA2 = find(2, 1);
    EXPECT_NEAR(onA1.x - onA2.x, plan.grid.stepX, 0.01);
    EXPECT_NEAR(onA1.y, onA2.y, 0.01);
    EXPECT_NEAR(onA2.x, plan.grid.PartOnPage().x0, 0.01) << "the border is A2's left edge";

    // Crosses: two strokes of 8 mm through one centre.
    const auto crosses = [&](std::size_t page) {
        std::vector<PlanePoint> centres;
        for (const auto& s : pages.pages[page].strokes)
            if (s.points.size() == 2 && s.points[0].y == s.points[1].y && s.points[1].x - s.points[0].x == 8)
                centres.push_back({(s.points[0].x + s.points[1].x) / 2, s.points[0].y});
        return centres;
    };
    const auto a1 = crosses(1), a2 = crosses(2);
    ASSERT_EQ(a1.size(), 4u);
    ASSERT_EQ(a2.size(), 4u);
    for (const PlanePoint& c : a2) {
        bool matched = false;
        for (const PlanePoint& m : a1)
            matched |= std::fabs(m.x - plan.grid.stepX - c.x) < 0.01 && std::fabs(m.y - c.y) < 0.01;
        EXPECT_TRUE(matched) << "A2's cross at " << c.x << "," << c.y << " has no partner on A1";
    }
    EXPECT_TRUE(pages.HasText(1, "A2 \u2192"));
    EXPECT_TRUE(pages.HasText(2, "\u2190 A1"));
    EXPECT_TRUE(pages.HasText(1, "page 2 of 3"));
    EXPECT_TRUE(pages.HasText(0, "page 1 of 3"));
    EXPECT_TRUE(pages.HasText(1, "100 mm"));
}

// Sheets with nothing on them are left out; the others keep the names of their places, and no
// sheet points to a neighbour that is not printed.
TEST(Tiling, EmptySheetsAreSkippedWithoutRenamingTheOthers) {
    TileDrawing d;
    AddPath(d, {{0, 400}, {20, 380}});      // top left
    AddPath(d, {{310, 20}, {330, 0}});      // bottom right
    const TilePlan plan = PlanTiles(d, Paper(210, 297));
    ASSERT_EQ(plan.grid.cols, 2);
    ASSERT_EQ(plan.grid.rows, 2);
    ASSERT_EQ(plan.sheets.size(), 2u);
    EXPECT_TRUE(plan.Printed(0, 0));
    EXPECT_FALSE(plan.Printed(0, 1));
    EXPECT_FALSE(plan.Printed(1, 0));
    EXPECT_TRUE(plan.Printed(1, 1));
    PageRecorder pages;
    DrawTilePages(d, plan, {}, pages);
    ASSERT_EQ(pages.pages.size(), 3u);
    EXPECT_TRUE(pages.HasText(1, "A1"));
    EXPECT_TRUE(pages.HasText(2, "B2"));
    EXPECT_TRUE(pages.HasText(2, "page 3 of 3"));
    for (const auto& t : pages.pages[1].texts) EXPECT_EQ(t.find("\u2192"), std::string::npos) << t;
}

// A label across the edge of a sheet is printed on both sheets that carry it, one step apart.
TEST(Tiling, LabelsAcrossABorderAppearOnBothSheets) {
    TileDrawing d = Hatched(300, 100);
    const TilePlan probe = PlanTiles(d, Paper(210, 297));
    const double edge = probe.grid.Part(0, 0).x1;  // A1's right edge, inside A2
    d.texts.push_back({{}, LabelBox{edge, 50, 12, 3}, "21/6"});
    const TilePlan plan = PlanTiles(d, Paper(210, 297));
    PageRecorder pages;
    DrawTilePages(d, plan, {}, pages);
    ASSERT_EQ(pages.pages.size(), 3u);
    ASSERT_EQ(pages.pages[1].labels.size(), 1u);
    ASSERT_EQ(pages.pages[2].labels.size(), 1u);
    EXPECT_EQ(pages.pages[1].labels[0].first, "21/6");
    EXPECT_NEAR(pages.pages[1].labels[0].second.cx - pages.pages[2].labels[0].second.cx, plan.grid.stepX, 0.01);
}

// Each refusal names its reason; too many pages says how many and at which scale it fits.
TEST(Tiling, RefusesWhatCannotBeTiled) {
    struct Case {
        const char* what;
        TileDrawing drawing;
        SheetLayout sheet;
        TileProblem problem;
        const char* says;
    } cases[] = {
        {"paper below 50 mm", Hatched(100, 100), Paper(40, 297), TileProblem::paperTooSmall, "at least 50 mm"},
        {"margins eat the paper", Hatched(100, 100), [] { SheetLayout s = Paper(60, 60); s.marginMm = 20; return s; }(),
         TileProblem::paperTooSmall, "room inside its margins"},
        {"overlap as large as the part", Hatched(100, 100), Paper(210, 297, 176), TileProblem::overlapTooLarge,
         "overlap of 176 mm"},
        {"sheets that advance less than a millimetre", Hatched(100, 100), Paper(210, 297, 175.5),
         TileProblem::overlapTooLarge, "overlap of 175.5 mm"},
        {"nothing drawn", TileDrawing{}, Paper(210, 297), TileProblem::emptyDrawing, "empty"},
        {"too many sheets", Hatched(4000, 4000), Paper(60, 60), TileProblem::tooManyPages, "pages at 1 : 1"},
    };
    for (const Case& c : cases) {
        try {
            PlanTiles(c.drawing, c.sheet);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const TileError& e) {
            EXPECT_EQ(e.problem, c.problem) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
    try {
        PlanTiles(Hatched(4000, 4000), Paper(60, 60));
    } catch (const TileError& e) {
        // 60 mm paper carries 26 mm of the drawing and steps 16: 250 x 250 sheets.
        EXPECT_EQ(e.pages, 250 * 250 + 1);
        ASSERT_GT(e.suggestedScale, 1);
        EXPECT_NE(std::string(e.what()).find("at " + TileScaleText(e.suggestedScale) + " it fits"), std::string::npos);
        const double k = e.suggestedScale;
        EXPECT_LE(PlanTiles(Hatched(4000 / k, 4000 / k), Paper(60, 60)).PageCount(), kMaxTilePages);
    }
}

class TilePdfTest : public TempDirTest {};

// The scale bar is drawn 100 mm long in millimetres scaled by 72 / 25.4 to the PDF's points.
TEST_F(TilePdfTest, ScaleBarIsOneHundredMillimetresInPdfUnits) {
    const TileDrawing d = Hatched(300, 100);
    const TilePlan plan = PlanTiles(d, Paper(210, 297));
    TilesPdfExport(d, plan, {"dial.clt", 1, "A4 portrait"}, P("t.pdf"));
    const std::string pdf = ReadText(P("t.pdf"));
    EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    // Page 2: the bar from 17 mm (margin and frame) along 7.5 mm from the bottom, with end ticks.
    const auto page2 = pdf.find("/Type /Page /Parent 2 0 R /MediaBox [0 0 595.276 841.89]", pdf.find("/Type /Page /Parent") + 1);
    ASSERT_NE(page2, std::string::npos);
    const auto cm = pdf.find("2.834646 0 0 2.834646 0 0 cm", page2);
    const auto bar = pdf.find("17 9.5 m\n17 7.5 l\n117 7.5 l\n117 9.5 l\nS\n", page2);
    ASSERT_NE(cm, std::string::npos);
    ASSERT_NE(bar, std::string::npos);
    EXPECT_LT(cm, bar);
    EXPECT_NE(pdf.find("(100 mm) Tj", bar), std::string::npos);
    EXPECT_NE(pdf.find("/Count 3 >>"), std::string::npos);
    EXPECT_TRUE(Hidden().empty()) << Hidden();
}

}  // namespace
}  // namespace umbrix

#include "files/clip_window.h"
#include "files/clip_writer.h"
#include "files/clipped_files.h"
#include "files/export_driver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/errors.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using Records = std::vector<LineRecord>;
using testing::TempDirTest;
namespace fs = std::filesystem;

std::string Show(const Records& rs) {
    std::string s;
    for (const auto& r : rs)
        s += "(" + std::to_string(r.code) + ", " + std::to_string(r.x) + ", " + std::to_string(r.y) + ") ";
    return s;
}

void ExpectRecordsNear(const Records& want, const Records& got) {
    ASSERT_EQ(want.size(), got.size()) << "want " << Show(want) << "\n got " << Show(got);
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].code, got[i].code) << "record " << i << " of " << Show(got);
        EXPECT_NEAR(want[i].x, got[i].x, 1e-9) << "record " << i << " of " << Show(got);
        EXPECT_NEAR(want[i].y, got[i].y, 1e-9) << "record " << i << " of " << Show(got);
    }
}

// Runs the body of a clip (no header) at scale 1 with the foot in the centre of 220 x 160.
Records ClipBody(const Records& source, double clipW = 220, double clipH = 160) {
    MemorySink out;
    ClipWriter w(out, ClipWindow::Centred(clipW, clipH), 1, {});
    for (const auto& r : source) w.Feed(r);
    w.Finish();
    return out.records;
}

Records Polyline(std::initializer_list<PlanePoint> pts) {
    Records rs;
    for (const auto& p : pts) rs.push_back({rs.empty() ? kStart : kNext, p.x, p.y});
    return rs;
}

struct PieceCase {
    const char* name;
    Records source;
    Records want;
};

class ClipPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ClipPieces, CutsPolylinesAtTheWindowEdges) {
    ExpectRecordsNear(GetParam().want, ClipBody(GetParam().source));
}

INSTANTIATE_TEST_SUITE_P(
    Window220x160, ClipPieces,
    ::testing::Values(
        PieceCase{"inside_continues_one_piece", Polyline({{0, 0}, {10, 0}, {20, 0}}),
                  {{1, 0, 0}, {2, 10, 0}, {2, 20, 0}}},
        PieceCase{"leaves_right_and_comes_back",
                  Polyline({{0, 0}, {200, 0}, {200, 10}, {0, 10}}),
                  {{1, 0, 0}, {2, 110, 0}, {1, 110, 10}, {2, 0, 10}}},
        PieceCase{"reenters_with_its_own_start", Polyline({{0, 0}, {200, 0}, {0, 30}}),
                  {{1, 0, 0}, {2, 110, 0}, {1, 110, 13.5}, {2, 0, 30}}},
        PieceCase{"both_ends_outside_crossing", Polyline({{-200, 50}, {200, 50}}),
                  {{1, -110, 50}, {2, 110, 50}}},
        PieceCase{"both_ends_outside_above", Polyline({{-200, 100}, {200, 100}}), {}},
        PieceCase{"diagonal_through_two_corners", Polyline({{-220, -160}, {220, 160}}),
                  {{1, -110, -80}, {2, 110, 80}}},
        PieceCase{"vertical_through_the_window", Polyline({{5, -300}, {5, 300}}),
                  {{1, 5, -80}, {2, 5, 80}}},
        PieceCase{"point_on_the_edge_is_inside", Polyline({{110, 0}, {110, 80}}),
                  {{1, 110, 0}, {2, 110, 80}}},
        PieceCase{"single_point_writes_nothing", Records{{1, 0, 0}, {9, 65, 0}}, {{9, 65, 0}}},
        PieceCase{"layer_records_are_copied_between_lines",
                  Records{{9, 65, 0}, {1, 0, 0}, {2, 1, 1}, {9, 90, 0}, {1, 2, 2}, {2, 3, 3}},
                  {{9, 65, 0}, {1, 0, 0}, {2, 1, 1}, {9, 90, 0}, {1, 2, 2}, {2, 3, 3}}},
        PieceCase{"code_2_without_start_is_ignored", Records{{9, 65, 0}, {2, 5, 5}, {2, 6, 6}},
                  {{9, 65, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipSegmentTest, BothOutsideGivesTheCrossingsInTheOrderFound) {
    // Found bottom edge first although P lies above: A and B run against P -> Q.
    const ClippedSegment s = ClipSegment(ClipWindow::Centred(220, 160), {0, 100}, {0, -100});
    ASSERT_TRUE(s.visible);
    EXPECT_EQ(s.A.y, -80);
    EXPECT_EQ(s.B.y, 80);
}

// Segments to paper far beyond the window: a steep one from inside was once cut at the bottom
// edge because its crossing's x rounded onto its start, and one passing beside the window drew a
// false line across it; ends beyond the range of a difference lost the line's height.
TEST(ClipSegmentTest, FarEndsAreCutAtTheRightEdge) {
    struct Case {
        const char* name;
        PlanePoint P, Q;
        bool visible;
        PlanePoint A, B;
    } cases[] = {
        {"inside_to_1e16_leaves_at_the_top", {100, 0}, {100.5, 1e16}, true, {100, 0}, {100, 80}},
        {"1e16_to_inside_enters_at_the_top", {100.5, 1e16}, {100, 0}, true, {100, 80}, {100, 0}},
        {"beside_the_window_to_1e20_draws_nothing", {100.5, 100}, {100.6, 1e20}, false, {}, {}},
        {"inside_to_1e300_diagonal", {0, 0}, {1e300, 1e300}, true, {0, 0}, {80, 80}},
        {"across_from_the_largest_numbers", {-1e308, 0}, {1e308, 1}, true, {-110, 0.5}, {110, 0.5}},
        {"far_both_sides_passing_above", {-1e300, 1e3}, {1e300, 1e3}, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClippedSegment s = ClipSegment(ClipWindow::Centred(220, 160), c.P, c.Q);
        ASSERT_EQ(s.visible, c.visible);
        if (!c.visible) continue;
        // Both ends outside give the crossings in the order found; compare them as a set.
        const bool swapped = std::fabs(s.A.x - c.B.x) + std::fabs(s.A.y - c.B.y) < 1e-9 &&
                             !(std::fabs(s.A.x - c.A.x) + std::fabs(s.A.y - c.A.y) < 1e-9);
        const PlanePoint A = swapped ? s.B : s.A, B = swapped ? s.A : s.B;
        EXPECT_NEAR(A.x, c.A.x, 1e-9);
        EXPECT_NEAR(A.y, c.A.y, 1e-9);
        EXPECT_NEAR(B.x, c.B.x, 1e-9);
        EXPECT_NEAR(B.y, c.B.y, 1e-9);
    }
}

TEST(ClipSegmentTest, ZeroSizedWindowHasNoInside) {
    EXPECT_TRUE(ClipBody(Polyline({{0, 0}, {1, 0}}), 0, 0).empty());
    EXPECT_TRUE(ClipBody(Polyline({{0, 0}, {1, 0}}), -5, 10).empty());
}

TEST(ClipWriterTest, PolylinesLongerThanTheBufferStayOnePiece) {
    Records src;
    for (int k = 0; k < 1000; ++k) src.push_back({k ? kNext : kStart, k * 0.1 - 50, 0});
    const Records got = ClipBody(src);
    ASSERT_EQ(got.size(), 1000u);
    EXPECT_EQ(got[0].code, kStart);
    for (std::size_t i = 1; i < got.size(); ++i) ASSERT_EQ(got[i].code, kNext) << "record " << i;
    EXPECT_NEAR(got.back().x, 49.9, 1e-9);
}

TEST(ClipWriterTest, LongPolylineLeavingAtTheBufferBoundaryRestartsOnTheEdge) {
    // Point 367 (the last the buffer holds) lies outside: the line must leave and re-enter
    // through the top edge exactly as if the buffer were unlimited.
    Records src;
    for (int k = 0; k < 800; ++k)
        src.push_back({k ? kNext : kStart, k * 0.1 - 50, k == 366 ? 500.0 : 0.0});
    const Records got = ClipBody(src);
    int starts = 0;
    for (const auto& r : got) starts += r.code == kStart;
    EXPECT_EQ(starts, 2);
    // The piece before the spike ends on the top edge, the next starts there.
    std::size_t second = 1;
    while (got[second].code != kStart) ++second;
    EXPECT_EQ(got[second - 1].y, 80);
    EXPECT_EQ(got[second].y, 80);
    // 366 points up to the spike, its exit on the edge, then the entry and 433 points.
    EXPECT_EQ(got.size(), 366u + 1u + 1u + 433u);
}

TEST(ClipWriterTest, ArcBecomesPointsEveryTwoDegrees) {
    // Start (10, 0), centre (0, 0), sweep 90: 0, 2, .., 88 degrees and the exact end.
    const Records got = ClipBody({{3, 10, 0}, {0, 0, 0}, {0, 10, 90}});
    ASSERT_EQ(got.size(), 46u);
    EXPECT_EQ(got[0].code, kStart);
    EXPECT_NEAR(got[0].x, 10, 1e-12);
    EXPECT_NEAR(got[1].x, 10 * std::cos(2 * Pi / 180), 1e-12);
    EXPECT_NEAR(got.back().x, 0, 1e-12);
    EXPECT_NEAR(got.back().y, 10, 1e-12);

    const Records circle = ClipBody({{4, 0, -5}, {0, 0, 0}, {0, 5, -360}});
    // A full negative turn, clockwise from the bottom, back to where it started.
    ASSERT_GE(circle.size(), 181u);
    EXPECT_NEAR(circle[1].x, -5 * std::sin(2 * Pi / 180), 1e-12);
    EXPECT_NEAR(circle.back().x, 0, 1e-9);
    EXPECT_NEAR(circle.back().y, -5, 1e-9);

    EXPECT_TRUE(ClipBody({{3, 10, 0}, {0, 0, 0}, {0, 0, 90}}).empty()) << "radius check below 1e-4";
    EXPECT_TRUE(ClipBody({{3, 10, 0}, {0, 0, 0}, {0, 10, 0}}).empty()) << "no sweep";
}

TEST(ClipWriterTest, HostileArcSweepStaysFinite) {
    const Records got = ClipBody({{3, 10, 0}, {0, 0, 0}, {0, 10, 1e300}});
    EXPECT_GT(got.size(), 1u);
    EXPECT_LT(got.size(), 4000u);
}

TEST(ClipWriterTest, FileEndingInsideAnArcGroupIsAnError) {
    MemorySink out;
    ClipWriter w(out, ClipWindow::Centred(220, 160), 1, {});
    w.Feed({3, 10, 0});
    w.Feed({0, 0, 0});
    EXPECT_THROW(w.Finish(), FormatError);
}

TEST(FootOffsetTest, PanPixelsBecomeWholeMillimetresHalvesToEven) {
    DrawingView v;
    v.PaintWidth = 480;  // 2 pixels per millimetre, so odd pixels land on halves
    v.PaintHeight = 360;
    struct Case {
        std::int32_t dx, dy;
        std::int64_t wantX, wantY;
    } cases[] = {{1, 1, 0, 0}, {3, 3, 2, -2}, {5, -5, 2, 2}, {-3, -1, -2, 0}, {424, 0, 212, 0}};
    for (const auto& c : cases) {
        v.PanOffset = {c.dx, c.dy};
        const FootOffset f = FootOffsetFromPan(v);
        EXPECT_EQ(f.dxmm, c.wantX) << c.dx;
        EXPECT_EQ(f.dymm, c.wantY) << c.dy;
    }
    // The move-footpoint window: 10 mm right, 5 mm down on the default drawing area.
    const PanOffsetPixels p = PanOffsetFromShift(10, -5, 678, 508);
    EXPECT_EQ(p.dx, 28);
    EXPECT_EQ(p.dy, 14);
}

class ClipExportTest : public TempDirTest {};

TEST_F(ClipExportTest, HeaderAndFootCross) {
    const std::string src = Write("sun.rlt", {{0, 15, 0}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}});
    DrawingView view;
    view.DrawScale = 2;
    ClipExport(src, ClippedFileNamesFor(P("sun.clt")), view);
    ExpectRecordsNear({{0, 7.5, 1.0}, {9, 36, 0}, {1, -1, 0}, {2, 1, 0}, {1, 0, 1}, {2, 0, -1},
                       {9, 65, 0}, {1, 0, 0}, {2, 5, 0}},
                      ReadLineFile(P("sun.clt")));

    // The foot panned 150 mm to the right lies outside the 220 mm window: no cross, and the
    // line moves with the foot.
    view.PanOffset.dx = 424;
    ClipExport(src, ClippedFileNamesFor(P("panned.clt")), view);
    ExpectRecordsNear({{0, 7.5, 1.0}, {9, 65, 0}}, ReadLineFile(P("panned.clt")));

    view.PanOffset = PanOffsetFromShift(20, 10, view.PaintWidth, view.PaintHeight);
    ClipExport(src, ClippedFileNamesFor(P("shifted.clt")), view);
    const Records shifted = ReadLineFile(P("shifted.clt"));
    ASSERT_EQ(shifted.size(), 9u);
    EXPECT_EQ(shifted[2], (LineRecord{1, 19, 10}));
    EXPECT_EQ(shifted[8], (LineRecord{2, 25, 10}));
}

TEST_F(ClipExportTest, BifilarHeaderAndHiddenLayersAreStillClipped) {
    const std::string src = Write("bi.rlt", {{0, 20, 0}, {0, 30, 0}, {9, 66, 0}, {1, 0, 0}, {2, 1, 0}});
    DrawingView view;
    HideLayers(view, "B");
    ClipExport(src, ClippedFileNamesFor(P("bi.clt")), view);
    const Records got = ReadLineFile(P("bi.clt"));
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], (LineRecord{0, 20, 1.0}));
    EXPECT_EQ(got[1], (LineRecord{0, 30, 0.0}));
    EXPECT_EQ(got.back(), (LineRecord{2, 1, 0}));
}

TEST_F(ClipExportTest, BaseNameRuleAndCompanion) {
    const ClippedFileNames n = ClippedFileNamesFor(P("dial.old.clt"));
    EXPECT_EQ(n.base, "dial");
    EXPECT_EQ(n.clt, P("dial.clt"));
    EXPECT_EQ(n.clq, P("dial.clq"));
    EXPECT_EQ(ClippedFileNamesFor("noext").clt, "noext.clt");

    const std::string src = Write("sun.rlt", {{0, 10, 0}, {9, 65, 0}});
    std::string seenPath, seenBase;
    bool cltExistedDuringCompanion = true;
    ClipExport(src, n, DrawingView{}, [&](const std::string& clq, const std::string& base) {
        seenPath = clq;
        seenBase = base;
        cltExistedDuringCompanion = fs::exists(n.clt);
        WriteFileAtomically(clq, "companion\n");
    });
    // The companion is written beside its final name, which it takes with the clipped file.
    EXPECT_EQ(fs::path(seenPath).parent_path(), dir);
    EXPECT_EQ(seenBase, "dial");
    EXPECT_FALSE(cltExistedDuringCompanion) << "the clipped file is committed last";
    EXPECT_TRUE(fs::exists(P("dial.clt")));
    EXPECT_EQ(ReadText(P("dial.clq")), "companion\n");
    EXPECT_FALSE(fs::exists(seenPath));
}

// Found by fuzzing: a huge gnomon at a tiny drawing scale overflowed to an infinite header that
// no reader accepts. The export is refused and the old clipped file stays.
TEST_F(ClipExportTest, HeaderThatOverflowsIsRefused) {
    const std::string src = Write("sun.rlt", {{0, 1e307, 0}, {9, 65, 0}});
    WriteFileAtomically(P("dial.clt"), "old clipped");
    DrawingView view;
    view.DrawScale = 1e-3;
    EXPECT_THROW(ClipExport(src, ClippedFileNamesFor(P("dial.clt")), view), FormatError);
    EXPECT_EQ(ReadText(P("dial.clt")), "old clipped");
}

// Fault fixed: the .clq was in place before the .clt replaced the old one, so a failure of that
// last step split the pair.
TEST_F(ClipExportTest, ClippedFileAndCompanionStayTogetherWhenTheLastReplaceFails) {
    const std::string src = Write("sun.rlt", {{0, 10, 0}, {9, 65, 0}, {1, 0, 0}, {2, 4, 0}});
    WriteFileAtomically(P("dial.clt"), "old clipped");
    WriteFileAtomically(P("dial.clq"), "old data");
    const ClippedFileNames n = ClippedFileNamesFor(P("dial.clt"));
    EXPECT_THROW(ClipExport(src, n, DrawingView{},
                            [&](const std::string& clq, const std::string&) {
                                WriteFileAtomically(clq, "new data");
                                // Something takes the clipped file's name meanwhile.
                                fs::remove(n.clt);
                                fs::create_directories(n.clt + "/inside");
                            }),
                 IoError);
    EXPECT_TRUE(fs::is_directory(P("dial.clt")));
    EXPECT_EQ(ReadText(P("dial.clq")), "old data");
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

// Fault fixed: the message named the hidden file the companion was written to ("./.c.clq.uIM6As:
// ..."), which the dial maker never sees.
TEST_F(ClipExportTest, FailingCompanionLeavesNoClippedFileAndIsNamedAsTheCompanion) {
    const std::string src = Write("sun.rlt", {{0, 10, 0}, {9, 65, 0}});
    try {
        ClipExport(src, ClippedFileNamesFor(P("x.clt")), DrawingView{},
                   [](const std::string& p, const std::string&) { throw IoError(p, "write failed (No space left on device)"); });
        ADD_FAILURE() << "reported as done";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), P("x.clq") + ": write failed (No space left on device)");
    }
    EXPECT_FALSE(fs::exists(P("x.clt")));
    EXPECT_EQ(Hidden(), "");
}

TEST_F(ClipExportTest, FootOffsetGivenInMillimetresAndBadScale) {
    const std::string src = Write("sun.rlt", {{0, 10, 0}, {9, 65, 0}, {1, 0, 0}, {2, 4, 0}});
    DrawingView view;
    view.PanOffset.dx = 999;  // not used when the foot is given
    ClipExport(src, ClippedFileNamesFor(P("a.clt")), view, FootOffset{-3, 7});
    const Records got = ReadLineFile(P("a.clt"));
    EXPECT_EQ(got.at(2), (LineRecord{1, -4, 7}));
    EXPECT_EQ(got.back(), (LineRecord{2, 1, 7}));
    for (double scale : {0.0, -1.0, std::nan("")}) {
        view.DrawScale = scale;
        EXPECT_THROW(ClipExport(src, ClippedFileNamesFor(P("b.clt")), view), FormatError) << scale;
    }
    EXPECT_FALSE(fs::exists(P("b.clt")));
}

TEST_F(ClipExportTest, ShortOrMissingSourceIsAnError) {
    const std::string one = Write("one.rlt", {{0, 10, 0}});
    EXPECT_THROW(ClipExport(one, ClippedFileNamesFor(P("one.clt")), DrawingView{}), IoError);
    EXPECT_FALSE(fs::exists(P("one.clt")));
    EXPECT_THROW(ClipExport(P("missing.rlt"), ClippedFileNamesFor(P("m.clt")), DrawingView{}),
                 IoError);
}

TEST_F(ClipExportTest, DriverClipsSundialFilesAndPlotsClippedOnes) {
    const std::string sun = Write("sun.rlt", {{0, 10, 0}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}});
    EXPECT_FALSE(ExportDriver(sun, P("sun.clt"), DrawingView{}));
    EXPECT_EQ(ReadLineFile(P("sun.clt"))[0], (LineRecord{0, 10, 1.0}));
    EXPECT_TRUE(ExportDriver(P("sun.clt"), P("sun.plt"), DrawingView{}));
    EXPECT_EQ(ReadText(P("sun.plt")).substr(0, 3), "\x1b.(");
}

}  // namespace
}  // namespace umbrix

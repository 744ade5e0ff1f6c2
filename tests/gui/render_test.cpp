// The drawing pass: pixel arithmetic of the foot cross, the lines, the bars and the clip window.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "engine/errors.h"
#include "gui_helpers.h"
#include "render/drawing.h"

namespace umbrix {
namespace {

using test::ColumnsOf;
using test::RowsOf;

// Renders short record lists into a fresh picture and compares coloured pixels with positions
// worked out by hand. Draw() fills a state, runs RenderRecords() and returns state, result and
// image; ColumnsOf() and RowsOf() then find a colour along one row or column, and Range() gives
// the expected run. The default picture is 678 x 508 pixels for 240 x 180 mm, so a millimetre is
// about 2.825 pixels and the foot lies at (339, 254). The last tests run the command-line program
// on record files and read such files back.
std::vector<int> Range(int a, int b) {  // a .. b inclusive
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

// The state is returned with the picture because rendering writes to it: origin, pan and gnomon
// length are checked afterwards.
struct Drawn {
    DrawingState s;
    RenderResult r;
    QImage img;
};

// The defaults give an unscaled, unshifted, unclipped drawing, so each test names only what it
// varies.
Drawn Draw(std::vector<DrawRecord> records, RenderStyle style = {}, ViewGeometry g = {},
           double scale = 1, PixelPoint delta = {}, bool clipped = false) {
    Drawn d;
    d.s.ClippedFlag = clipped;  // the loader sets it before the first drawing pass
    d.s.RecordList = std::move(records);
    d.s.DrawScale = scale;
    d.s.PanDelta = delta;
    d.img = NewDrawingPicture(g);
    d.r = RenderRecords(d.s, g, style, "THREAD", d.img);
    return d;
}

TEST(RenderRecords, OneGnomonDrawsCrossAtCentreAndBarInRowThree) {
    auto d = Draw({{0, 15, 0}});
    EXPECT_FALSE(d.s.ClippedFlag);
    EXPECT_EQ(d.s.Origin, (PixelPoint{339, 254}));
    EXPECT_EQ(d.r.zeroCount, 1);
    EXPECT_EQ(d.r.label2, "GNOMON = 15");
    // The bar is centred on column 339, with h half its length: 15 * 2.825 / 2 = 21.1875.
    EXPECT_EQ(d.s.GnomonLength, 15);
    // h = 21.1875: from Trunc(317.8125) = 317 to Trunc(360.1875) = 360, the end pixel left out.
    EXPECT_EQ(ColumnsOf(d.img, 3, kRed), Range(317, 359));
    EXPECT_EQ(ColumnsOf(d.img, 254, kRed), Range(333, 344));
    // Column 339 also crosses the gnomon bar, which adds row 3 in front of the cross's own rows
    // 249 to 260.
    EXPECT_EQ(RowsOf(d.img, 339, kRed), [] { auto v = Range(249, 260); v.insert(v.begin(), 3); return v; }());
    // 43 pixels of bar, 12 of the horizontal arm and 11 of the vertical one, whose twelfth pixel
    // is the shared centre.
    EXPECT_EQ(test::CountColour(d.img, kRed), 43 + 12 + 11);
}

// In a clipped file the two code 0 records are the thread heights X and Y, with bars in rows 3 and
// 6, and row 254 stays free of a cross.
TEST(RenderRecords, ClippedFileHasNoCrossAndTwoThreadBars) {
    auto d = Draw({{0, 15, 1}, {0, 12, 0}}, {}, {}, 1, {}, /*clipped=*/true);
    EXPECT_TRUE(d.s.ClippedFlag);
    EXPECT_EQ(d.r.zeroCount, 2);
    EXPECT_EQ(d.r.label2, "THREAD-X = 15   THREAD-Y = 12");
    EXPECT_EQ(ColumnsOf(d.img, 3, kRed), Range(317, 359));
    // 12 mm: h = 16.95, Trunc(322.05) = 322 .. Trunc(355.95) = 355.
    EXPECT_EQ(ColumnsOf(d.img, 6, kRed), Range(322, 354));
    EXPECT_TRUE(ColumnsOf(d.img, 254, kRed).empty());
}

TEST(RenderRecords, ThreadHeightsShownWithTwoDecimals) {
    // Threads are rounded to two decimals and the gnomon to three, with trailing zeros dropped:
    // 7.004 becomes 7, while 7.0005 becomes 7.001.
    EXPECT_EQ(ThreadText("DRAAD", 12.345, 7.004), "DRAAD-X = 12.35   DRAAD-Y = 7");
    EXPECT_EQ(GnomonText(7.0005), "GNOMON = 7.001");
    EXPECT_EQ(ScaleText(0.001), "SCALE 1 : 0.001");
}

TEST(RenderRecords, LineOverwritesCrossAndLeavesOutItsLastPixel) {
    // (0, 0) -> (10, 0): from pixel 339 to Trunc(339 + 28.25) = 367.
    auto d = Draw({{0, 15, 0}, {1, 0, 0}, {2, 10, 0}});
    // Only the part of the cross left of the foot stays red; the line, drawn later, covers the
    // rest.
    EXPECT_EQ(ColumnsOf(d.img, 254, kRed), Range(333, 338));
    EXPECT_EQ(ColumnsOf(d.img, 254, kBlack), Range(339, 366));
}

TEST(RenderRecords, LayersChooseColourAndVisibility) {
    RenderStyle style;
    // The index is the letter's distance from A: 65 gives 0, 69 gives 4.
    style.LayerColour[0] = kBlue;     // A
    style.LayerColour[4] = kFuchsia;  // E, hidden below
    style.LayerVisibility[0] = '+';
    // The first value of a code 9 record is a character code, here 'A', 'E', '$' and '2'.
    const double A = 65, E = 69, dollar = 36, other = 50;
    auto d = Draw({{0, 10, 0},
                   {1, 0, 10}, {2, 20, 10},              // before any layer record: black
                   {9, A, 0}, {1, 0, 20}, {2, 20, 20},   // A: blue
                   {9, E, 0}, {1, 0, 30}, {2, 20, 30},   // E hidden
                   {9, dollar, 0}, {1, 0, 40}, {2, 20, 40},  // "$": always, black
                   {9, other, 0}, {1, 0, 50}, {2, 20, 50}},  // no letter: shown, black
                  style);
    // The drawing's y runs up and the picture's down. For y = 10, 254 - 28.22 = 225.78 is cut to
    // row 225.
    auto row = [&](double y) { return int(-y * 508.0 / 180 + 254); };
    // 20 mm is 56.5 pixels: 339 + 56.5 = 395.5 is cut to 395, and that end pixel is left out.
    EXPECT_EQ(ColumnsOf(d.img, row(10), kBlack), Range(339, 394));
    EXPECT_EQ(ColumnsOf(d.img, row(20), kBlue), Range(339, 394));
    EXPECT_TRUE(ColumnsOf(d.img, row(30), kFuchsia).empty());
    // Black is checked too: a hidden layer must not fall back to the default colour.
    EXPECT_TRUE(ColumnsOf(d.img, row(30), kBlack).empty());
    EXPECT_EQ(ColumnsOf(d.img, row(40), kBlack), Range(339, 394));
    EXPECT_EQ(ColumnsOf(d.img, row(50), kBlack), Range(339, 394));
}

// A code 2 record with no code 1 before it draws nothing and does not become a starting point for
// the next one either, or the line from (0, 10) to (30, 10) would appear.
TEST(RenderRecords, ArcGroupsAndOrphanPointsDrawNothing) {
    auto d = Draw({{0, 10, 0}, {2, 0, 10}, {2, 30, 10}, {3, 0, 0}, {3, 5, 5}, {3, 1, 90},
                   {4, 0, 20}, {4, 9, 9}, {4, 1, 360}});
    EXPECT_EQ(test::CountColour(d.img, kBlack), 0);
    EXPECT_EQ(d.s.RecordList.size(), 9u);
}

// The delta is added to the offset and then zeroed: 339 + 28 = 367 and 254 + 14 = 268. Without the
// zeroing, the second pass would shift the drawing again.
TEST(RenderRecords, PanDeltaMovesOriginOnceAndIsCleared) {
    auto d = Draw({{0, 10, 0}}, {}, {}, 1, {28, 14});
    EXPECT_EQ(d.s.Origin, (PixelPoint{367, 268}));
    EXPECT_EQ(d.s.PanOffset, (PixelPoint{28, 14}));
    EXPECT_EQ(d.s.PanDelta, (PixelPoint{0, 0}));
    QImage again = NewDrawingPicture({});
    RenderRecords(d.s, {}, {}, "THREAD", again);
    EXPECT_EQ(d.s.Origin, (PixelPoint{367, 268}));
}

TEST(RenderRecords, ScaleHalvesLengths) {
    auto d = Draw({{0, 20, 0}, {1, 0, 0}, {2, 20, 0}}, {}, {}, 2);
    // 20 mm at 1 : 2 is 10 paper mm: 339 .. Trunc(367.25) - 1; bar h = 14.125.
    EXPECT_EQ(ColumnsOf(d.img, 254, kBlack), Range(339, 366));
    EXPECT_EQ(ColumnsOf(d.img, 3, kRed), Range(324, 352));
}

TEST(RenderRecords, DottedClipWindowCentredOnArea) {
    RenderStyle style;
    style.ClipWindowVisible = true;
    // The shift of 100 pixels must not move the window, which lies 10 mm inside the picture's
    // edges: 10 * 678 / 240 = 28.25.
    auto d = Draw({{0, 10, 0}}, style, {}, 1, {100, 0});
    // Corners Round(28.25) = 28, Round(28.22) = 28, Round(649.75) = 650, Round(479.78) = 480.
    auto left = RowsOf(d.img, 28, kRed);
    ASSERT_FALSE(left.empty());
    EXPECT_GE(left.front(), 28);
    EXPECT_LE(left.back(), 479);
    // The side is 480 - 28 = 452 pixels high, and dots cover between a quarter and about half of
    // it.
    EXPECT_LT(left.size(), 452u / 2 + 2);  // dotted, not solid
    EXPECT_GT(left.size(), 452u / 4);
    EXPECT_FALSE(RowsOf(d.img, 649, kRed).empty());
    EXPECT_TRUE(RowsOf(d.img, 27, kRed).empty());
    EXPECT_TRUE(RowsOf(d.img, 651, kRed).empty());
    EXPECT_FALSE(ColumnsOf(d.img, 479, kRed).empty());
    EXPECT_TRUE(ColumnsOf(d.img, 481, kRed).empty());
}

TEST(RenderRecords, AspectFactorsSizeThePicture) {
    const auto g = ViewGeometry::FromAspect(1.5, 0.5);
    // 678 * 1.5 = 1017 and 508 * 0.5 = 254.
    EXPECT_EQ(g.PictureWidth(), 1017);
    EXPECT_EQ(g.PictureHeight(), 254);
    auto d = Draw({{0, 10, 0}}, {}, g);
    EXPECT_EQ(d.img.size(), QSize(1017, 254));
    EXPECT_EQ(d.s.Origin, (PixelPoint{508, 127}));  // Round(508.5) = 508, halves to even
}

TEST(RenderRecords, HostileValuesDrawSafely) {
    // Fault guarded: coordinates of 1e300 overflowed the painter's integer coordinates.
    auto d = Draw({{0, 1e300, 0}, {1, 0, 0}, {2, 1e300, 0}, {2, -1e300, 1e300}, {9, 1e300, 0},
                   {1, 0, -1e300}, {2, 1e-300, 1e300}});
    EXPECT_EQ(d.r.zeroCount, 1);
    // The segment to +1e300 runs from the foot to the right edge of the picture.
    auto cols = ColumnsOf(d.img, 254, kBlack);
    // Stops here on an empty list, on which front() and back() are undefined.
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(cols.front(), 339);
    EXPECT_EQ(cols.back(), 677);
    // The gnomon bar of an absurd length covers the whole row.
    EXPECT_EQ(ColumnsOf(d.img, 3, kRed).size(), 678u);

    DrawingState s;
    s.RecordList = {{1, 0, 0}};
    // Adding the delta would leave the range of int: 2147483000 + 2000 is more than 2147483647.
    // The offset has to stop at the limit on both axes instead of wrapping round.
    s.PanOffset = {2147483000, -2147483000};
    s.PanDelta = {2000, -2000};
    QImage img = NewDrawingPicture({});
    RenderRecords(s, {}, {}, "THREAD", img);
    EXPECT_EQ(s.PanOffset, (PixelPoint{2147483647, -2147483647 - 1}));
}

TEST(RenderCommand, WritesTheWindowsPictureAndRefusesScalingAClippedFile) {
    QTemporaryDir dir;
    const std::vector<LineRecord> recs = {{0, 20, 0}, {9, 65, 0}, {1, 0, 0}, {2, 20, 10}};
    const auto path = test::WriteRecords(dir, "d.rlt", recs);
    const QString png = dir.filePath("d.png");
    QProcess p;
    p.start(UMBRIX_CLI, {"render", QString::fromStdString(path), png, "--scale", "2", "--shift",
                         "10,-5", "--colour", "A=blue", "--clip-visible"});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    RenderStyle style;
    style.LayerColour[0] = kBlue;
    style.LayerVisibility[0] = '+';
    style.ClipWindowVisible = true;
    // The same drawing made directly. The shift of 10,-5 mm becomes 28 pixels right and 14 down:
    // 28.25 and 14.11, with y turned over.
    auto d = Draw({recs.begin(), recs.end()}, style, {}, 2, {28, 14});
    QImage written(png);
    ASSERT_FALSE(written.isNull());
    // QImage treats pictures of different formats as unequal, hence the conversion before a
    // comparison of every pixel.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), d.img);

    const auto clipped = test::WriteRecords(dir, "c.clt", {{0, 20, 1}});
    p.start(UMBRIX_CLI, {"render", QString::fromStdString(clipped), dir.filePath("c.png"), "--scale", "2"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("clipped file"));
}

// The thumbnail of a dial far larger than the 1 : 1 view showed a cropped corner: --fit scales
// and centres the whole drawing (a clipped file with its clip window) into the picture.
TEST(RenderCommand, FitShowsTheWholeDrawingCentred) {
    QTemporaryDir dir;
    // A closed rectangle around the foot, so row 254 meets only its left and right sides.
    const auto box = [](double a, double b) {
        return std::vector<LineRecord>{{9, 65, 0}, {1, -a, -b}, {2, a, -b}, {2, a, b}, {2, -a, b}, {2, -a, -b}};
    };
    struct Case {
        const char* name;
        std::vector<LineRecord> header;
        double a, b;  // the box's half width and height
    };
    // Both boxes are 10 : 6 wide, so the width decides: 90 % of 678 pixels, centred on 339.
    for (const Case& c : {Case{"wide sundial", {{0, 20, 0}}, 5000, 3000},
                          Case{"clipped file beyond the paper", {{0, 20, 1}}, 400, 240}}) {
        SCOPED_TRACE(c.name);
        std::vector<LineRecord> recs = c.header;
        for (const LineRecord& r : box(c.a, c.b)) recs.push_back(r);
        const auto path = test::WriteRecords(dir, "d.rlt", recs);
        const QString png = dir.filePath("d.png");
        QProcess p;
        p.start(UMBRIX_CLI, {"render", QString::fromStdString(path), png, "--fit", "--force"});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QImage img(png);
        const std::vector<int> cols = ColumnsOf(img, 254, kBlack);
        ASSERT_EQ(cols.size(), 2u);
        // 0.45 * 678 = 305.1, so the sides are expected near columns 33.9 and 644.1; the tolerance
        // covers cutting to whole pixels.
        EXPECT_NEAR(cols[0], 339 - 0.45 * 678, 1.5);
        EXPECT_NEAR(cols[1], 339 + 0.45 * 678, 1.5);
        // Column 200 lies inside the box and away from the foot cross, so it meets just the top
        // and bottom sides. Centred, their rows add up to twice 254, whatever the height.
        const std::vector<int> rows = RowsOf(img, 200, kBlack);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_NEAR(rows[0] + rows[1], 2 * 254, 2);  // centred up and down too
    }

    struct Refusal {
        std::vector<LineRecord> recs;
        QStringList extra;
        const char* message;  // empty: drawn
    };
    // --fit chooses scale and shift itself, so giving either one is refused. A lone starting
    // point, which has no extent to fit, is still drawn.
    for (const Refusal& r : {Refusal{{{0, 20, 0}, {1, 0, 0}, {2, 20, 10}}, {"--scale", "2"}, "--fit"},
                             Refusal{{{0, 20, 0}, {1, 0, 0}, {2, 20, 10}}, {"--shift", "10,0"}, "--fit"},
                             // Too wide for a double's sum: drawn at 1 : 1 instead of garbage.
                             Refusal{{{0, 20, 0}, {1, -1e300, 0}, {2, 1e300, 0}}, {}, ""},
                             Refusal{{{0, 20, 0}, {1, 5, 5}}, {"--size", "64"}, ""}}) {
        SCOPED_TRACE(r.extra.join(" ").toStdString());
        const auto path = test::WriteRecords(dir, "e.rlt", r.recs);
        QProcess p;
        p.start(UMBRIX_CLI, QStringList{"render", QString::fromStdString(path), dir.filePath("e.png"),
                                        "--fit", "--force"} + r.extra);
        ASSERT_TRUE(p.waitForFinished(30000));
        const QByteArray err = p.readAllStandardError();
        // Tests the first character: an empty message means the command has to succeed and leave a
        // readable picture.
        if (*r.message) {
            EXPECT_EQ(p.exitCode(), 1);
            EXPECT_TRUE(err.contains(r.message)) << err.toStdString();
        } else {
            EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
            EXPECT_FALSE(QImage(dir.filePath("e.png")).isNull());
        }
    }
}

TEST(ReadRecordList, KeepsFifteenDigitsAndRejectsBadFiles) {
    QTemporaryDir dir;
    auto path = test::WriteRecords(dir, "a.rlt", {{0, 0.1 + 0.2, 0}, {1, 1.0 / 3, -2.5}});
    auto list = ReadRecordList(path);
    ASSERT_EQ(list.size(), 2u);
    // 0.1 + 0.2 is 0.30000000000000004 as a double; rounded to fifteen digits it equals 0.3
    // exactly.
    EXPECT_EQ(list[0].x, 0.3);
    EXPECT_EQ(list[1].x, 0.333333333333333);
    EXPECT_EQ(list[1].y, -2.5);
    EXPECT_EQ(list[1].code, 1);

    auto empty = test::WriteRecords(dir, "empty.rlt", {});
    // An empty file and a missing one give IoError, while a record with an unknown code such as 47
    // gives FormatError.
    EXPECT_THROW(ReadRecordList(empty), IoError);
    auto badCode = test::WriteRecords(dir, "bad.rlt", {{0, 1, 0}, {47, 0, 0}});
    EXPECT_THROW(ReadRecordList(badCode), FormatError);
    EXPECT_THROW(ReadRecordList(dir.filePath("missing.rlt").toStdString()), IoError);

    // A file far bigger than any dial (sparse on disk) is refused before anything is read.
    QFile huge(dir.filePath("huge.rlt"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One record over the limit at 24 bytes each, about 1.6 GB in length, made by resizing without
    // writing any data.
    ASSERT_TRUE(huge.resize(qint64(kMaxDrawRecords + 1) * 24));
    huge.close();
    // Written out instead of EXPECT_THROW because the message must name the limit, 64 * 1048576 =
    // 67108864.
    try {
        ReadRecordList(huge.fileName().toStdString());
        ADD_FAILURE() << "a file of 64 million and one records was read";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("at most 67108864 records"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace umbrix

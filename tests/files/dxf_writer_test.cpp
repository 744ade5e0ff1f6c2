/*
 * Checks the DXF drawing made from line records, from single number fields and layer names up to
 * whole files. The export tests write records to a temporary folder, run DxfExport and compare the
 * output as a flat list of lines, in which a group code and its value alternate. Further tests
 * feed it damaged or out-of-range sources and check that no partial drawing appears and an old one
 * survives. The last test lets ezdxf read a drawing, so the format is also judged by an
 * independent reader.
 */
#include "files/dxf_writer.h"

#include <gtest/gtest.h>

#include "engine/errors.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;

TEST(DxfNumberTest, TwelveCharacterFields) {
    // Four decimals, padded on the left to 12 characters. -0.00001 rounds to zero and loses its
    // minus sign, -12345678.25 takes 14 characters rather than being cut, and 1e20 switches to
    // exponent form, which fits 12 again.
    struct Case {
        double v;
        const char* want;
    } cases[] = {
        {12.3456, "     12.3456"}, {-85, "    -85.0000"}, {0, "      0.0000"},
        {-0.00001, "      0.0000"}, {1234567.5, "1234567.5000"}, {-12345678.25, "-12345678.2500"},
        {1e20, "1.000000e+20"},
    };
    for (const auto& c : cases) EXPECT_EQ(DxfNumber(c.v), c.want) << c.v;
}

TEST(DxfNumberTest, LayerNames) {
    EXPECT_EQ(DxfLayerName(65), "L_A");
    EXPECT_EQ(DxfLayerName(72.0000001), "L_H");
    EXPECT_EQ(DxfLayerName(36), "L_$");
    EXPECT_EQ(DxfLayerName(7), "L_7") << "control characters are named by their number";
    // A code too large for a 64-bit integer is held at the largest one, 2^63 - 1, so the name
    // stays defined.
    EXPECT_EQ(DxfLayerName(1e300), "L_9223372036854775807");
}

class DxfExportTest : public TempDirTest {
protected:
    // Each call overwrites in.rlt and out.dxf, so a test with several exports must compare one
    // result before making the next. The check on the last two characters makes sure that the
    // final line is ended too, which the split list would not show.
    std::vector<std::string> Export(const std::vector<LineRecord>& recs) {
        DxfExport(Write("in.rlt", recs), P("out.dxf"));
        const std::string text = ReadText(P("out.dxf"));
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        return Lines(text, "\r\n");
    }
    // Group 8 is the layer, 10 and 20 are the start point, 11 and 21 the end point. The leading
    // spaces in the codes are part of the expected text.
    static std::vector<std::string> Line(const char* layer, const char* x1, const char* y1,
                                         const char* x2, const char* y2) {
        return {"0", "LINE", "  8", layer, " 10", x1, " 20", y1, " 11", x2, " 21", y2};
    }
    static void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }
};

TEST_F(DxfExportTest, FlatDialWithOneHourLine) {
    // The gnomon length 10 becomes a bar centred on x 0, from -5 to 5 at y 85. The code 65 names
    // layer L_A for the points after it, while the bar and the cross keep layers of their own.
    const auto got = Export({{0, 10, 0}, {9, 65, 0}, {1, 0, 0}, {2, 12.3456, -85}});
    std::vector<std::string> want = {"0", "SECTION", "2", "ENTITIES"};
    Append(want, Line("L_$", "     -5.0000", "     85.0000", "      5.0000", "     85.0000"));
    Append(want, Line("0", "     -2.0000", "      0.0000", "      2.0000", "      0.0000"));
    Append(want, Line("0", "      0.0000", "      2.0000", "      0.0000", "     -2.0000"));
    Append(want, {"0", "POLYLINE", "  8", "L_A", "66", "1",
                  "0", "VERTEX", "  8", "L_A", " 10", "      0.0000", " 20", "      0.0000",
                  "0", "VERTEX", "  8", "L_A", " 10", "     12.3456", " 20", "    -85.0000",
                  "0", "SEQEND", "  8", "L_A", "0", "ENDSEC", "0", "EOF"});
    EXPECT_EQ(got, want);
}

// The first records decide the furniture. A third value of 0 in the first record draws the cross
// and 1 leaves it out; a gnomon length of 0 leaves out the bar.
TEST_F(DxfExportTest, FurnitureByKindOfFile) {
    // Bifilar: bars of 30 at y 85 and of 50 at y 84.
    auto got = Export({{0, 30, 0}, {0, 50, 0}});
    std::vector<std::string> want = {"0", "SECTION", "2", "ENTITIES"};
    Append(want, Line("L_$", "    -15.0000", "     85.0000", "     15.0000", "     85.0000"));
    Append(want, Line("L_$", "    -25.0000", "     84.0000", "     25.0000", "     84.0000"));
    Append(want, Line("0", "     -2.0000", "      0.0000", "      2.0000", "      0.0000"));
    Append(want, Line("0", "      0.0000", "      2.0000", "      0.0000", "     -2.0000"));
    Append(want, {"0", "ENDSEC", "0", "EOF"});
    EXPECT_EQ(got, want);

    // Clipped: the bar but no cross. A single record is enough.
    got = Export({{0, 10, 1}});
    want = {"0", "SECTION", "2", "ENTITIES"};
    Append(want, Line("L_$", "     -5.0000", "     85.0000", "      5.0000", "     85.0000"));
    Append(want, {"0", "ENDSEC", "0", "EOF"});
    EXPECT_EQ(got, want);

    // Graph file: gnomon 0, clipped: neither.
    got = Export({{0, 0, 1}, {8, 0, 0}});
    EXPECT_EQ(got, (std::vector<std::string>{"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"}));
}

TEST_F(DxfExportTest, ArcsCirclesAndLayers) {
    // An arc takes three records: start point, centre, then radius and sweep. DXF arcs run
    // anticlockwise, so a sweep of -90 from angle 0 is written with its ends exchanged, from 270
    // to 0. A circle takes its centre from the second record and its radius from the third: centre
    // (1, 2), radius 3.
    const auto got = Export({{0, 0, 1}, {1, 5, 5}, {9, 36, 0}, {3, 10, 0}, {0, 0, 0}, {0, 10, -90},
                             {4, 0, 0}, {0, 1, 2}, {0, 3, 0}, {1, 0, 0}, {2, 1, 1}});
    std::vector<std::string> want = {"0", "SECTION", "2", "ENTITIES",
        "0", "ARC", "  8", "L_$", " 10", "      0.0000", " 20", "      0.0000", " 40", "     10.0000",
        " 50", "    270.0000", " 51", "      0.0000",
        "0", "CIRCLE", "  8", "L_$", " 10", "      1.0000", " 20", "      2.0000", " 40", "      3.0000",
        "0", "POLYLINE", "  8", "L_$", "66", "1",
        "0", "VERTEX", "  8", "L_$", " 10", "      0.0000", " 20", "      0.0000",
        "0", "VERTEX", "  8", "L_$", " 10", "      1.0000", " 20", "      1.0000",
        "0", "SEQEND", "  8", "L_$", "0", "ENDSEC", "0", "EOF"};
    EXPECT_EQ(got, want) << "the lone code-1 point before the layer is not exported";
}

TEST_F(DxfExportTest, ArcAnglesAnticlockwise) {
    // Start (0, 10) around (0, 0) by +270: start 90, end 360 (kept: only beyond 360 is reduced).
    auto got = Export({{0, 0, 1}, {3, 0, 10}, {0, 0, 0}, {0, 10, 270}});
    // With neither bar nor cross the arc begins at index 4, after the section head, which puts the
    // values of groups 50 and 51 at 15 and 17.
    EXPECT_EQ(got.at(15), "     90.0000");
    EXPECT_EQ(got.at(17), "    360.0000");
    // Start (-10, 0) by +300: start 180, end 480 -> 120.
    got = Export({{0, 0, 1}, {3, -10, 0}, {0, 0, 0}, {0, 10, 300}});
    EXPECT_EQ(got.at(15), "    180.0000");
    EXPECT_EQ(got.at(17), "    120.0000");
}

TEST_F(DxfExportTest, BrokenSources) {
    // The record with radius and sweep is missing, so the arc cannot be completed.
    EXPECT_THROW(DxfExport(Write("arc.rlt", {{0, 0, 1}, {3, 1, 0}, {0, 0, 0}}), P("a.dxf")),
                 FormatError);
    EXPECT_FALSE(fs::exists(P("a.dxf"))) << "nothing half-written";
    EXPECT_THROW(DxfExport(Write("empty.rlt", {}), P("e.dxf")), IoError);
    EXPECT_THROW(DxfExport(P("missing.rlt"), P("m.dxf")), IoError);
}

// Found while fuzzing: an arc whose start lies near the largest double has an infinite radius,
// which was written as "inf". It is refused and the old drawing stays.
TEST_F(DxfExportTest, ArcBeyondTheRangeOfNumbersIsRefused) {
    WriteFileAtomically(P("a.dxf"), "old");
    // Squaring 1e200 gives 1e400, beyond the largest double of about 1.8e308. Records are counted
    // from 1, so the message names the fifth, where the arc is complete; its second and third
    // records are accepted here with code 3 instead of 0.
    const std::string src = Write("arc.rlt", {{0, 10, 0}, {9, 65, 0}, {3, 1e200, 1e200}, {3, 0, 0}, {3, 1, 90}});
    try {
        DxfExport(src, P("a.dxf"));
        ADD_FAILURE() << "not refused";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("arc.rlt: record 5: an arc or circle"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ReadText(P("a.dxf")), "old");
}

TEST_F(DxfExportTest, EzdxfReadsEntitiesLayersAndCoordinates) {
    const std::string python = "/usr/bin/python3";
    if (!testing::HaveProgram(python) || Shell(python + " -c 'import ezdxf'").status != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // The returned lines are not needed; the call is made for the out.dxf it leaves in the folder
    // for the script.
    Export({{0, 10, 0}, {9, 65, 0}, {1, 0, 0}, {2, 30, 40}, {2, 35, 45}, {9, 75, 0}, {1, -1, -2},
            {2, -3, -4}, {9, 36, 0}, {3, 10, 0}, {0, 0, 0}, {0, 10, -90}, {4, 0, 0}, {0, 5, 5},
            {0, 2, 0}});
    const std::string script = P("check.py");
    WriteFileAtomically(script, R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    t = e.dxftype()
    if t == 'POLYLINE':
        pts = ' '.join('%g,%g' % (v.dxf.location[0], v.dxf.location[1]) for v in e.vertices)
        print(t, e.dxf.layer, pts)
    elif t == 'LINE':
        print(t, e.dxf.layer, '%g,%g %g,%g' % (e.dxf.start[0], e.dxf.start[1], e.dxf.end[0], e.dxf.end[1]))
    elif t == 'ARC':
        print(t, e.dxf.layer, '%g,%g r%g %g..%g' % (e.dxf.center[0], e.dxf.center[1], e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle))
    elif t == 'CIRCLE':
        print(t, e.dxf.layer, '%g,%g r%g' % (e.dxf.center[0], e.dxf.center[1], e.dxf.radius))
)");
    const auto run = Shell(python + " " + script + " " + P("out.dxf"));
    ASSERT_EQ(run.status, 0) << run.err;
    // The script prints with %g, so numbers are compared by value and the padding does not matter.
    EXPECT_EQ(run.out,
              "LINE L_$ -5,85 5,85\n"
              "LINE 0 -2,0 2,0\n"
              "LINE 0 0,2 0,-2\n"
              "POLYLINE L_A 0,0 30,40 35,45\n"
              "POLYLINE L_K -1,-2 -3,-4\n"
              "ARC L_$ 0,0 r10 270..0\n"
              "CIRCLE L_$ 5,5 r2\n");
}

}  // namespace
}  // namespace umbrix

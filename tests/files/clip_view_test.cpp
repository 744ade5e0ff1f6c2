// The clip view beside a clipped file: its name, its text read back exactly, a damaged or foreign
// one refused with the file named, and the clip writing it with the companion and nowhere else.
#include "files/clip_view.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/errors.h"
#include "files/atomic_file.h"
#include "files/clipped_files.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;

TEST(ClipViewTest, NamedAfterTheClippedFile) {
    const struct {
        const char* clipped;
        const char* view;
    } rows[] = {{"wall.clt", "wall.clv"},
                {"maps/WALL.CLT", "maps/WALL.CLV"},
                {"my.dials/sun", "my.dials/sun.clv"},
                {"dir.x/.clt", "dir.x/.clt.clv"}};
    for (const auto& r : rows) EXPECT_EQ(ClipViewPathFor(r.clipped), r.view) << r.clipped;
}

TEST(ClipViewTest, ReadsBackWhatItWrites) {
    const ClipView v{0.1 + 0.2, -1234567, 89, 219.5, 1e-3 * 7, 15.0 / 3.7};
    const std::string text = FormatClipView(v);
    EXPECT_EQ(text.substr(0, 16), "clip view\nscale\t");
    EXPECT_EQ(ParseClipView(text, "a.clv"), v);
    // Written on another system: CR LF.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ParseClipView(crlf, "a.clv"), v);
}

TEST(ClipViewTest, RefusesADamagedViewNamingTheFileAndLine) {
    const std::string good = "clip view\nscale\t2\nfoot\t3\t-4\nwindow\t220\t160\ngnomon\t7.5\n";
    ASSERT_NO_THROW(ParseClipView(good, "v.clv"));
    const struct {
        std::string text;
        const char* message;
    } rows[] = {
        {"", "v.clv: line 1: not a clip view"},
        {"layer\ttext\tx\ty\tdirection\n", "v.clv: line 1: not a clip view"},
        {"clip view\nscale\t2\n", "v.clv: line 3: five lines expected"},
        {good + "more\n", "v.clv: line 6: five lines expected"},
        {"clip view\nscale\t2\nfoot\t3\nwindow\t220\t160\ngnomon\t7.5\n", "v.clv: line 3: 2 numbers expected"},
        {"clip view\nfoot\t3\t-4\nscale\t2\nwindow\t220\t160\ngnomon\t7.5\n", "v.clv: line 2: \"scale\" expected"},
        {"clip view\nscale\tnan\nfoot\t3\t-4\nwindow\t220\t160\ngnomon\t7.5\n", "v.clv: line 2: \"nan\" is not a number"},
        {"clip view\nscale\t1,5\nfoot\t3\t-4\nwindow\t220\t160\ngnomon\t7.5\n", "v.clv: line 2: \"1,5\" is not a number"},
        {"clip view\nscale\t0\nfoot\t3\t-4\nwindow\t220\t160\ngnomon\t7.5\n", "v.clv: line 2: the scale is out of range"},
        {"clip view\nscale\t2\nfoot\t3.5\t-4\nwindow\t220\t160\ngnomon\t7.5\n", "v.clv: line 3: the foot is not"},
        {"clip view\nscale\t2\nfoot\t3\t-1e300\nwindow\t220\t160\ngnomon\t7.5\n", "v.clv: line 3: the foot is not"},
        {"clip view\nscale\t2\nfoot\t3\t-4\nwindow\t0\t160\ngnomon\t7.5\n", "v.clv: line 4: the window is not positive"},
        {"clip view\nscale\t2\nfoot\t3\t-4\nwindow\t220\t160\ngnomon\t1e999\n", "v.clv: line 5: \"1e999\" is not"},
    };
    for (const auto& r : rows) {
        try {
            ParseClipView(r.text, "v.clv");
            ADD_FAILURE() << "accepted: " << r.text;
        } catch (const FormatError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(r.message, 0), 0u) << e.what();
        }
    }
    // It belongs to the clipped file whose first record is its scaled gnomon, and to no other.
    const ClipView v = ParseClipView(good, "v.clv");
    EXPECT_NO_THROW(CheckClipViewBelongs(v, {0, 7.5, 1.0}, "v.clv", "v.clt"));
    for (const LineRecord& other : {LineRecord{0, 7.25, 1.0}, LineRecord{0, 7.5, 0.0}, LineRecord{9, 7.5, 1.0}})
        EXPECT_THROW(CheckClipViewBelongs(v, other, "v.clv", "v.clt"), FormatError);
}

class ClipViewExportTest : public TempDirTest {};

// The clip writes its scale, foot and window with the companion; the clipped file itself is
// the same, byte for byte, with or without.
TEST_F(ClipViewExportTest, TheClipWritesItsViewWithTheCompanionOnly) {
    const std::string src = Write("sun.rlt", {{0, 15, 0}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}});
    DrawingView view;
    view.DrawScale = 4;
    view.ClipWidth = 200;
    view.ClipHeight = 150;
    const CompanionWriter companion = [](const std::string& clq, const std::string&) {
        WriteFileAtomically(clq, "companion\n");
    };
    ClipExport(src, ClippedFileNamesFor(P("with.clt")), view, FootOffset{12, -5}, companion);
    ClipExport(src, ClippedFileNamesFor(P("without.clt")), view, FootOffset{12, -5});
    EXPECT_EQ(ReadText(P("with.clt")), ReadText(P("without.clt")));
    EXPECT_FALSE(fs::exists(P("without.clv")));
    const ClipView v = ReadClipView(P("with.clv"));
    EXPECT_EQ(v, (ClipView{4, 12, -5, 200, 150, 15.0 / 4}));
    EXPECT_NO_THROW(CheckClipViewBelongs(v, ReadLineFile(P("with.clt")).front(), P("with.clv"), P("with.clt")));

    // Clipped again without data: the earlier view goes with the earlier companion.
    ClipExport(src, ClippedFileNamesFor(P("with.clt")), view, FootOffset{0, 0});
    EXPECT_FALSE(fs::exists(P("with.clq")));
    EXPECT_FALSE(fs::exists(P("with.clv")));

    // A file of the dial maker's own under the name stays as it was; the clip has no view.
    {
        std::ofstream own(P("own.clv"));
        own << "my notes\n";
    }
    ClipExport(src, ClippedFileNamesFor(P("own.clt")), view, FootOffset{0, 0}, companion);
    EXPECT_TRUE(fs::exists(P("own.clq")));
    EXPECT_EQ(ReadText(P("own.clv")), "my notes\n");
    EXPECT_EQ(Hidden(), "");
}

}  // namespace
}  // namespace umbrix

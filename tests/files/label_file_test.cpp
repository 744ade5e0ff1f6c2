// The label file: what a dial maker may read and edit, what is refused with the file and line,
// and the check that a label file belongs to the drawing it is shown with.
#include "files/label_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/errors.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;

class LabelFileTest : public TempDirTest {};

// Equality below is exact, so the values are chosen to lose something in a careless writer: 0.1 +
// 0.2 is 0.30000000000000004, not 0.3, and the last text mixes two-byte and three-byte UTF-8
// characters.
TEST_F(LabelFileTest, RoundTripsExactlyAndReadsAsText) {
    const std::vector<Label> labels = {
        {'A', "15", 0.1 + 0.2, -123.456789012345678, 89.99999999999999},
        {'K', "21/6", -1e-9, 1234.5, -180},
        {'L', "+23.44\xC2\xB0", 3, 4, 0},
        {'R', "\xC3\xA9t\xC3\xA9 \xE2\x99\x88", 5, 6, 45.5},
    };
    WriteLabelFile(P("d.rll"), labels);
    EXPECT_EQ(ReadLabelFile(P("d.rll")), labels);
    const auto lines = Lines(ReadText(P("d.rll")));
    // One header line and four labels; label i therefore stands on lines[i + 1].
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "layer\ttext\tx\ty\tdirection");
    // Numbers take a short readable form that still reads back exactly: a whole number such as
    // -180 gets no decimal point.
    EXPECT_EQ(lines[2], "K\t21/6\t-1e-09\t1234.5\t-180");
    EXPECT_EQ(ReadLabelFile(P("d.rll"))[0].x, 0.1 + 0.2);
}

TEST_F(LabelFileTest, AcceptsWhatAnEditorLeaves) {
    // A byte-order mark, CR LF line ends and blank lines from an editor on another system.
    const auto labels = ParseLabelFile("\xEF\xBB\xBFlayer\ttext\tx\ty\tdirection\r\nA\t12:30\t1\t2\t3\r\n\r\n", "e.rll");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0], (Label{'A', "12:30", 1, 2, 3}));
    // A header alone is a valid file with no labels, unlike a file of zero bytes, which is refused
    // in the next test.
    EXPECT_TRUE(ParseLabelFile("layer\ttext\tx\ty\tdirection\n", "h.rll").empty());
}

TEST_F(LabelFileTest, DamagedFilesNameTheFileAndLine) {
    const std::string head = "layer\ttext\tx\ty\tdirection\n";
    struct Case {
        std::string content, message;
    } cases[] = {
        {"", "x.rll: line 1: the file is empty"},
        {"layer text x y direction\n", "x.rll: line 1: this is not a label file"},
        {head + "A\t6\t1\t2\n", "x.rll: line 2: a label has 5 fields separated by tabs, this line has 4"},
        {head + "A\t6\t1\t2\t0\nAB\t7\t1\t2\t0\n", "x.rll: line 3: the layer is not a letter A..Z"},
        {head + "a\t6\t1\t2\t0\n", "x.rll: line 2: the layer is not a letter A..Z"},
        {head + "A\t\t1\t2\t0\n", "x.rll: line 2: the text is empty"},
        {head + "A\t6\x1b[2J\t1\t2\t0\n", "x.rll: line 2: the text holds a control character"},
        {head + "A\t6\xC2\x85\t1\t2\t0\n", "x.rll: line 2: the text holds a control character"},
        {head + "A\t\xC0\xAF\t1\t2\t0\n", "x.rll: line 2: the text is not UTF-8"},
        {head + "A\t\xFF\t1\t2\t0\n", "x.rll: line 2: the text is not UTF-8"},
        {head + "A\t6\tnan\t2\t0\n", "x.rll: line 2: x 'nan' is not a number"},
        {head + "A\t6\t1,5\t2\t0\n", "x.rll: line 2: x '1,5' is not a number"},
        {head + "A\t6\t1\t1e300\t0\n", "x.rll: line 2: the anchor lies beyond"},
        {head + "A\t6\t1\t2\tinf\n", "x.rll: line 2: direction 'inf' is not a number"},
        {head + "A\t6\t1\t2\t1e999\n", "x.rll: line 2: direction '1e999' is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        try {
            ParseLabelFile(c.content, "x.rll");
            // Reached only when nothing was thrown. It records the failure and the loop goes on to
            // the other cases.
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            // rfind from position 0 can match only at the start, so a message here may be just the
            // beginning of the real one, as with "the anchor lies beyond".
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST_F(LabelFileTest, RefusedLabelsAreNotWrittenAndTheOldFileStays) {
    WriteLabelFile(P("d.rll"), {{'A', "6", 1, 2, 0}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Label& bad : {Label{'A', "x\ty", 0, 0, 0}, Label{'A', "7", nan, 0, 0}, Label{'$', "7", 0, 0, 0}}) {
        // The sound label comes first, so a writer that put lines straight into the file before
        // meeting the bad one would already have lost the old content.
        EXPECT_THROW(WriteLabelFile(P("d.rll"), {{'A', "7", 1, 2, 0}, bad}), FormatError);
        EXPECT_EQ(ReadLabelFile(P("d.rll")), (std::vector<Label>{{'A', "6", 1, 2, 0}}));
    }
    // A file that cannot be opened is an IoError; FormatError is kept for content that is wrong.
    EXPECT_THROW(ReadLabelFile(P("missing.rll")), IoError);
}

TEST_F(LabelFileTest, LabelPathFollowsTheDrawing) {
    EXPECT_EQ(LabelPathFor("garden.rlt"), "garden.rll");
    // Only the last letter of the extension changes and it keeps its case; the dot in the folder
    // name a.b is not taken for an extension.
    EXPECT_EQ(LabelPathFor("/d/a.b/WALL.CLT"), "/d/a.b/WALL.CLL");
    EXPECT_EQ(LabelPathFor("/d/a.b/wall.clt"), "/d/a.b/wall.cll");
    EXPECT_EQ(LabelPathFor("/d/a.b/wall"), "/d/a.b/wall.rll");
}

TEST_F(LabelFileTest, LabelsMustLieOnALineOfTheirLayer) {
    const std::vector<LineRecord> drawing = {
        {kGnomon, 40, 0}, {kLayer, 'A', 0}, {kStart, 0, 0},  {kNext, 100, 0},
        {kLayer, 'K', 0}, {kStart, 0, 50},  {kNext, 0, 150}, {kNext, 50, 150},
    };
    // An anchor may lie anywhere along a line, not just on its points: (25, 150) is halfway along
    // K's second stretch. The default tolerance accepts 0.4 off the line, while a distance of 1 is
    // refused below.
    const std::vector<Label> good = {{'A', "12", 100, 0, 0}, {'A', "x", 50, 0.4, 0}, {'K', "21/6", 25, 150, 0}};
    EXPECT_NO_THROW(CheckLabelsBelong(good, drawing, "d.rll", "d.rlt"));
    struct Case {
        Label label;
        std::string message;
    } cases[] = {
        {{'A', "12", 100, 1, 0}, "d.rll: line 3: the label \"12\" of layer A lies on no line of layer A in d.rlt"},
        {{'K', "12", 100, 0, 0}, "d.rll: line 3: the label \"12\" of layer K lies on no line of layer K in d.rlt"},
        {{'B', "12", 100, 0, 0}, "d.rll: line 3: the label \"12\" of layer B lies on no line of layer B in d.rlt"},
    };
    for (const auto& c : cases) {
        try {
            // These labels never came from a file, so the line is counted from their place in the
            // list: header 1, good label 2, the bad one 3.
            CheckLabelsBelong({good[0], c.label}, drawing, "d.rll", "d.rlt");
            ADD_FAILURE() << c.message;
        } catch (const FormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Fault fixed: after blank lines the message counted labels, not lines of the file.
    const std::string text = std::string(kLabelHeader) + "\n\nA\t12\t100\t0\t0\n\n\r\nA\t13\t100\t1\t0\n";
    try {
        CheckLabelsBelong(ParseLabelFile(text, "d.rll"), drawing, "d.rll", "d.rlt");
        ADD_FAILURE() << "the label off its line was not refused";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()), "d.rll: line 6: the label \"13\" of layer A lies on no line of layer A in d.rlt");
    }
}

TEST_F(LabelFileTest, TextStandsBeyondTheLineEnd) {
    // A line ending at (100, 0) running to the right: the text's box starts a quarter height past
    // the end; running up, the box's lower edge does.
    const double h = 4;
    // Two characters of 0.6 x 4 make the box 4.8 wide. Its centre lies half that width plus a
    // quarter height past the end, at 100 + 2.4 + 1 = 103.4.
    const LabelBox right = LabelTextBox({'A', "12", 100, 0, 0}, h);
    EXPECT_DOUBLE_EQ(right.width, 2 * 0.6 * h);
    EXPECT_NEAR(right.cx - right.width / 2, 100 + h / 4, 1e-12);
    EXPECT_NEAR(right.cy, 0, 1e-12);
    // The letters stay upright whatever the direction, so here half the height counts instead of
    // half the width: the centre is at 100 + 2 + 1 = 103.
    const LabelBox up = LabelTextBox({'A', "12:30", 0, 100, 90}, h);
    EXPECT_NEAR(up.cx, 0, 1e-12);
    EXPECT_NEAR(up.cy - h / 2, 100 + h / 4, 1e-12);
    // The degree sign is two bytes but one character, so the width is that of 7 characters, 16.8,
    // not of 8 bytes.
    EXPECT_DOUBLE_EQ(LabelTextWidth("+23.44\xC2\xB0", h), 7 * 0.6 * h);
}

}  // namespace
}  // namespace umbrix

// umbrix-cli compute --labels and dial --labels, run as the dial maker runs them.
#include <gtest/gtest.h>

#include "files/label_file.h"
#include "files/line_labels.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

namespace fs = std::filesystem;

// The command first changes into the test's temp directory, so bare names such as d.txt or
// temp.rlt resolve there and the files the CLI writes land beside them. P() gives the same files
// as full paths for reading them back.
class LabelsCli : public testing::TempDirTest {
protected:
    Run Cli(const std::string& args) const {
        return Shell("cd '" + dir.string() + "' && '" UMBRIX_CLI "' " + args);
    }
    // The labels of the file, checked against the drawing beside it.
    std::vector<Label> CheckedLabels(const std::string& drawing, const std::string& labels) const {
        const std::vector<Label> out = ReadLabelFile(P(labels));
        // A mismatch between labels and drawing is recorded as a failure without ending the test,
        // so the caller still gets the labels for its own checks.
        EXPECT_NO_THROW(CheckLabelsBelong(out, ReadLineFile(P(drawing)), P(labels), P(drawing), kMostLabelLineTolerance));
        return out;
    }
};

TEST_F(LabelsCli, ComputeWritesTheLabelsOnlyWhenAsked) {
    ASSERT_EQ(Cli("defaults --all-families d.txt").status, 0);
    const Run r = Cli("compute d.txt --labels");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("temp.rll"), std::string::npos) << r.out;
    const std::vector<Label> labels = CheckedLabels("temp.rlt", "temp.rll");
    EXPECT_GT(labels.size(), 50u);
    // Both texts are kept from the labelled run, to show below that leaving out --labels changes
    // neither the drawing nor the data file.
    const std::string dial = ReadText(P("temp.rlt")), data = ReadText(P("temp.rlq"));

    // The files of the first run are still there, hence --force.
    const Run again = Cli("compute d.txt --force");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.find("temp.rll"), std::string::npos) << again.out;
    EXPECT_FALSE(fs::exists(P("temp.rll")));  // the old labels would not fit a changed dial
    EXPECT_EQ(ReadText(P("temp.rlt")), dial);
    EXPECT_EQ(ReadText(P("temp.rlq")), data);
}

TEST_F(LabelsCli, DialWritesTheLabelsBesideTheDrawing) {
    const std::string dial = "dial --phi 52 --family A:6:18:1 --family M:10:60:10 --prayer --out sun.rlt";
    const Run r = Cli(dial + " --labels");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> hours, prayers;
    // The M family's labels are in the file too and go through CheckedLabels, but neither list
    // collects them.
    for (const Label& l : CheckedLabels("sun.rlt", "sun.rll")) {
        if (l.layer == 'A') hours.push_back(l.text);
        if (l.layer == 'R') prayers.push_back(l.text);
    }
    // The vectors compare in file order: A:6:18:1 must give 13 labels, 6 to 18, each once and
    // ascending.
    EXPECT_EQ(hours, (std::vector<std::string>{"6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                                               "16", "17", "18"}));
    EXPECT_EQ(prayers, (std::vector<std::string>{"Dhuhr", "Asr", "Asr II"}));
    const std::string labelled = ReadText(P("sun.rlt"));

    ASSERT_EQ(Cli(dial + " --force").status, 0);
    EXPECT_FALSE(fs::exists(P("sun.rll")));
    EXPECT_EQ(ReadText(P("sun.rlt")), labelled);

    // A drawing named like its own label file would be overwritten by it.
    const Run clash = Cli("dial --family A:6:18:1 --labels --out x.rll");
    // The clash must be found before writing starts: x.rll may exist neither as drawing nor as
    // label file.
    EXPECT_EQ(clash.status, 1);
    EXPECT_NE(clash.err.find("x.rll"), std::string::npos) << clash.err;
    EXPECT_FALSE(fs::exists(P("x.rll")));
}

}  // namespace
}  // namespace umbrix

// "calculate and draw" with "write labels": the label file beside the sundial file and its
// companion, committed with them, and nothing changed for a dial without labels.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "engine/errors.h"
#include "engine/label_words.h"
#include "files/label_file.h"
#include "files/line_labels.h"
#include "input/calculate.h"
#include "input/data_file.h"
#include "settings/messages.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

namespace fs = std::filesystem;

class CalculateLabels : public testing::TempDirTest {
protected:
    // Every family, the date and declination presets, the marks: the whole dial.
    static DataInput WholeDial() {
        DataInput in;
        in.SetDialDefaults();
        in.SetLineDefaults();
        for (char letter = 'A'; letter <= 'W'; ++letter) in.SetFamilyChecked(letter, true);
        in.datePreset = 1;
        in.declPreset = 1;
        in.SetChecked(27, true);
        in.SetChecked(28, true);
        in.language = kGerman;
        return in;
    }
    CalculateResult Compute(const DataInput& in, const std::string& folder, bool labels) {
        fs::create_directories(P(folder));
        CalculateOptions o;
        o.outDir = P(folder);
        o.writeLabels = labels;
        o.mayOverwrite = [](const std::string&) { return true; };
        return Calculate(in, o);
    }
};

TEST_F(CalculateLabels, WritesTheLabelsBesideAnUnchangedDialAndCompanion) {
    const DataInput in = WholeDial();
    const CalculateResult with = Compute(in, "with", true);
    const CalculateResult without = Compute(in, "without", false);
    ASSERT_TRUE(with.written);
    EXPECT_EQ(with.labelPath, P("with/temp.rll"));
    EXPECT_EQ(without.labelPath, "");
    EXPECT_FALSE(fs::exists(P("without/temp.rll")));
    // Labels add a file and change nothing in the two there were.
    EXPECT_EQ(ReadText(with.sundialPath), ReadText(without.sundialPath));
    EXPECT_EQ(ReadText(with.companionPath), ReadText(without.companionPath));
    EXPECT_EQ(ReadText(without.companionPath), FormatDataFile(in));

    const std::vector<Label> labels = ReadLabelFile(with.labelPath);
    EXPECT_EQ(ReadText(with.labelPath), FormatLabelFile(labels));
    const std::vector<LineRecord> records = ReadLineFile(with.sundialPath);
    // Every anchor lies on its own layer's lines, to within the thinning the numbering follows
    // them by, not merely near one.
    EXPECT_NO_THROW(CheckLabelsBelong(labels, records, with.labelPath, with.sundialPath, kMostLabelLineTolerance));

    std::set<char> drawn, labelled;
    char layer = 0;
    for (const LineRecord& r : records) {
        if (r.code == kLayer) layer = static_cast<char>(r.x);
        if ((r.code == kStart || r.code == kNext) && layer >= 'A' && layer <= 'W') drawn.insert(layer);
    }
    for (const Label& l : labels) labelled.insert(l.layer);
    EXPECT_EQ(labelled, drawn);
    EXPECT_GE(drawn.size(), 20u);
    // Words in the dial's language.
    std::set<std::string> signs;
    for (int s = 0; s < 12; ++s) signs.insert(std::string(ZodiacSignName(s, kGerman)));
    for (const Label& l : labels) {
        if (l.layer == 'U' || l.layer == 'V') {
            EXPECT_TRUE(signs.count(l.text)) << l.text;
        }
        if (l.layer == 'R') {
            EXPECT_TRUE(l.text == "Dhuhr" || l.text == "Asr" || l.text == "Asr II") << l.text;
        }
    }
}

TEST_F(CalculateLabels, AnOldLabelFileGoesWhenTheDialIsWrittenWithoutLabels) {
    DataInput in = WholeDial();
    ASSERT_TRUE(Compute(in, "d", true).written);
    ASSERT_TRUE(fs::exists(P("d/temp.rll")));
    ASSERT_TRUE(Compute(in, "d", false).written);
    EXPECT_FALSE(fs::exists(P("d/temp.rll")));
    // A file of the dial maker's own by that name is no label file: it stays.
    std::ofstream(P("d/temp.rll")) << "my notes";
    ASSERT_TRUE(Compute(in, "d", false).written);
    EXPECT_EQ(ReadText(P("d/temp.rll")), "my notes");
}

TEST_F(CalculateLabels, ARefusedOverwriteWritesNoLabels) {
    for (const char* name : {"temp.rlt", "temp.rlq", "temp.rll"}) std::ofstream(P(name)) << "old " << name;
    DataInput in = WholeDial();
    CalculateOptions o;
    o.outDir = dir.string();
    o.writeLabels = true;
    o.mayOverwrite = [](const std::string&) { return false; };
    const CalculateResult r = Calculate(in, o);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.labelPath, "");
    for (const char* name : {"temp.rlt", "temp.rlq", "temp.rll"})
        EXPECT_EQ(ReadText(P(name)), std::string("old ") + name);
    // Without labels the refused calculation leaves the old label file too.
    o.writeLabels = false;
    EXPECT_FALSE(Calculate(in, o).written);
    EXPECT_EQ(ReadText(P("temp.rll")), "old temp.rll");
}

TEST_F(CalculateLabels, AFolderWhereTheLabelsGoIsRefusedBeforeTheDialIsComputed) {
    fs::create_directories(P("temp.rll"));
    DataInput in = WholeDial();
    CalculateOptions o;
    o.outDir = dir.string();
    o.writeLabels = true;
    EXPECT_THROW(Calculate(in, o), IoError);
    EXPECT_FALSE(fs::exists(P("temp.rlt")));
    EXPECT_FALSE(fs::exists(P("temp.rlq")));
    // Without labels the folder is none of the calculation's business.
    o.writeLabels = false;
    EXPECT_TRUE(Calculate(in, o).written);
    EXPECT_TRUE(fs::is_directory(P("temp.rll")));
}

// The three files go in together: when the label file cannot take its place, the old dial and
// its companion stay.
TEST_F(CalculateLabels, WhenTheLabelsCannotBePutInPlaceTheOldDialStays) {
    struct Obstacle : LineSink {
        std::function<void()> once;
        void WriteLineRecord(std::int32_t, double, double) override {
            if (once) std::exchange(once, nullptr)();
        }
    } obstacle;
    std::ofstream(P("temp.rlt")) << "old dial";
    std::ofstream(P("temp.rlq")) << "old data";
    obstacle.once = [&] { fs::create_directories(P("temp.rll/inside")); };
    DataInput in = WholeDial();
    CalculateOptions o;
    o.outDir = dir.string();
    o.writeLabels = true;
    o.mayOverwrite = [](const std::string&) { return true; };
    o.extraSink = &obstacle;
    EXPECT_THROW(Calculate(in, o), IoError);
    EXPECT_EQ(ReadText(P("temp.rlt")), "old dial");
    EXPECT_EQ(ReadText(P("temp.rlq")), "old data");
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

}  // namespace
}  // namespace umbrix

// "write labels" is remembered with the last-used data and nowhere else.
#include <gtest/gtest.h>

#include "input/data_file.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

namespace fs = std::filesystem;

class WriteLabelsRemembered : public testing::TempDirTest {
protected:
    static DataInput Dial(bool writeLabels) {
        DataInput in;
        in.SetDialDefaults();
        in.SetLineDefaults();
        in.SetText("Edit_phi", "40");
        EXPECT_TRUE(in.dates.AddEntry("21/6"));
        EXPECT_TRUE(in.declinations.Add("5"));
        in.writeLabels = writeLabels;
        return in;
    }
};

TEST_F(WriteLabelsRemembered, OnlyTheLastUsedDataCarriesTheSwitch) {
    const DataInput on = Dial(true), off = Dial(false);
    WriteDataFile(on, P("umbrix_2.ini"));
    EXPECT_EQ(ReadText(P("umbrix_2.ini")), FormatDataFile(off) + "labels=1\r\n");
    // Switched off, the file is exactly what it always was.
    fs::create_directories(P("off"));
    WriteDataFile(off, P("off/umbrix_2.ini"));
    EXPECT_EQ(ReadText(P("off/umbrix_2.ini")), FormatDataFile(off));
    // Companions and default values never hold it.
    EXPECT_EQ(FormatDataFile(on), FormatDataFile(off));
    WriteDataFile(on, P("garden.rlq"));
    EXPECT_EQ(ReadText(P("garden.rlq")), FormatDataFile(off));
    SaveDefaultValues(on, P("umbrix_3.ini"));
    EXPECT_EQ(SplitDataFileLines(ReadText(P("umbrix_3.ini"))).size(), 107u);  // 105, a date, a declination
}

TEST_F(WriteLabelsRemembered, ANewSundialTakesTheSwitchFromTheLastUsedData) {
    WriteDataFile(Dial(true), P("umbrix_2.ini"));
    DataInput next;
    OpenNewSundial(next, P("umbrix_2.ini"));
    EXPECT_TRUE(next.writeLabels);
    EXPECT_EQ(next.Text("Edit_phi"), "40");
    EXPECT_EQ(next.dates.entries(), std::vector<std::string>{"21/6"});
    EXPECT_EQ(next.declinations.DeclCount(), 1);

    struct Case {
        const char* name;
        std::string content;
        bool want;
    } cases[] = {
        {"an older file without the line", FormatDataFile(Dial(false)), false},
        {"switched off by hand", FormatDataFile(Dial(false)) + "labels=0\r\n", false},
        {"no file at all", "", false},
        {"a damaged file", "not a data file\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(P("umbrix_2.ini"));
        if (!c.content.empty()) std::ofstream(P("umbrix_2.ini"), std::ios::binary) << c.content;
        DataInput in;
        in.writeLabels = true;  // from the dial designed before
        OpenNewSundial(in, P("umbrix_2.ini"));
        EXPECT_EQ(in.writeLabels, c.want);
    }
}

// Loading a dial's companion (which never holds the switch) keeps the dial maker's choice.
TEST_F(WriteLabelsRemembered, ACompanionLeavesTheSwitchAsItWas) {
    WriteDataFile(Dial(false), P("garden.rlq"));
    for (bool before : {true, false}) {
        DataInput in;
        in.writeLabels = before;
        ReadDataFile(in, P("garden.rlq"));
        EXPECT_EQ(in.writeLabels, before);
    }
}

}  // namespace
}  // namespace umbrix

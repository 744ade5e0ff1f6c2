// umbrix-cli shadow: the point and the sun of the core, for a drawing's companion, with the
// day's track; every bad input named.
#include <gtest/gtest.h>

#include "input/calculate.h"
#include "input/data_file.h"
#include "input/shadow.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A vertical wall (incl 90) with declination 20 at latitude 48.85. The tests give this same input
// to the CLI through a file and to ShadowCaster directly, so a change here moves both sides of the
// comparison together.
DataInput Wall() {
    DataInput in;
    in.SetDialDefaults();
    in.SetLineDefaults();
    in.dialKind = 0;
    in.SetText(kFileNameField, "wall");
    in.SetText("Edit_jaar", "2026");
    in.SetText("Edit_phi", "48.85");
    in.SetText("Edit_incl", "90");
    in.SetText("Edit_decl", "20");
    in.SetText("Edit_gnomon", "100");
    in.SetText("Edit_st_mer", "-15");
    in.SetText("Edit_pl_mer", "-2.35");
    in.SetFamilyChecked('A', true);
    return in;
}

// Rounds to two decimals as the CLI prints them; the expected lines are compared as text, so the
// number of decimals has to match.
std::string Fixed(double v) { return FormatDegrees(v, 2); }

class ShadowCliTest : public TempDirTest {
protected:
    // Unlike a run from within the temp directory, this one stays in the current directory, so
    // callers pass full paths from P() or companionPath.
    Run Cli(const std::string& args) const { return Shell(std::string(UMBRIX_CLI) + " shadow " + args); }
};

TEST_F(ShadowCliTest, PrintsThePointAndTheSunOfTheCompanion) {
    CalculateOptions options;
    options.outDir = dir.string();
    const CalculateResult drawn = Calculate(Wall(), options);
    ASSERT_TRUE(drawn.written);
    const auto r = Cli(drawn.companionPath + " --date 2026-05-03 --time 15:30 --summer-time");
    ASSERT_EQ(r.status, 0) << r.err;
    ShadowCaster caster(Wall());
    // The clock time is in decimal hours: 15:30 becomes 15.5, and the last field stands for
    // --summer-time.
    const DialShadow s = caster.At({2026, 5, 3, 15.5, true});
    ASSERT_TRUE(s.lit());
    // The whole output is compared, so an extra line or a changed space fails as well as a wrong
    // number.
    EXPECT_EQ(r.out, "shadow " + Fixed(s.x) + " " + Fixed(s.y) + "\nsun azimuth " + Fixed(s.sun.azimuth) +
                         " altitude " + Fixed(s.sun.altitude) + "\n");
    // in the afternoon the sun stands west of south and the tip to the east of the foot
    EXPECT_GT(s.sun.azimuth, 0);

    // The time also takes seconds. An unlit moment is a valid answer with status 0, not an error.
    const auto night = Cli(drawn.companionPath + " --date 2026-05-03 --time 23:00:30");
    ASSERT_EQ(night.status, 0) << night.err;
    EXPECT_EQ(Lines(night.out)[0], "not lit: the sun is below the horizon");
}

TEST_F(ShadowCliTest, DayStepsPrintTheWholeDay) {
    WriteDataFile(Wall(), P("wall.txt"));
    const auto r = Cli(P("wall.txt") + " --date 2026-12-21 --time 12:00 --day-steps 30");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // Two lines for the moment asked for, then the day's track: 24 hours in steps of 30 minutes
    // are 48 steps, and with both 00:00 and 24:00 printed that makes 49 lines.
    ASSERT_EQ(lines.size(), 2u + 49u);
    ShadowCaster caster(Wall());
    const DialShadow at930 = caster.At({2026, 12, 21, 9.5, false});
    ASSERT_TRUE(at930.lit());
    // 09:30 is 570 minutes, step 19 of 30 minutes counted from 00:00, and the track starts after
    // the two leading lines.
    EXPECT_EQ(lines[2 + 19], "09:30 shadow " + Fixed(at930.x) + " " + Fixed(at930.y) + " sun azimuth " +
                                 Fixed(at930.sun.azimuth) + " altitude " + Fixed(at930.sun.altitude));
    // rfind with position 0 tests for a prefix, so the sun's figures at the end of the line are
    // left open.
    EXPECT_TRUE(lines[2].rfind("00:00 not lit: the sun is below the horizon sun azimuth ", 0) == 0) << lines[2];
    EXPECT_TRUE(lines.back().rfind("24:00 not lit", 0) == 0) << lines.back();
}

TEST_F(ShadowCliTest, BadInputEndsWithStatusOneSayingWhatIsWrong) {
    WriteDataFile(Wall(), P("wall.txt"));
    {
        // Binary mode keeps the \r\n line ends as written on every platform. The file stops after
        // three values, and the block closes it so that its text is on disk before the CLI reads
        // it.
        std::ofstream damaged(P("damaged.rlq"), std::ios::binary);
        damaged << "0\r\nwall\r\n2026\r\n";
    }
    const std::string ok = P("wall.txt") + " ";
    // Each message is a part of what stderr must contain, not the full text. The rows differ in
    // one fault apiece; 2026-02-29, for example, is well formed but 2026 is not a leap year.
    const struct {
        std::string args;
        std::string message;
    } rows[] = {
        {ok + "--date 2026-02-29 --time 12:00", "date: '2026-02-29' is not a date that exists"},
        {ok + "--date 2300-01-01 --time 12:00", "years 1900 to 2200"},
        {ok + "--date 3.5.2026 --time 12:00", "'3.5.2026' is not a date"},
        {ok + "--date 2026-05-03 --time 25:00", "time: '25:00' is not a clock time from 00:00 to 24:00"},
        {ok + "--date 2026-05-03 --time 12:60", "'12:60'"},
        {ok + "--date 2026-05-03 --time 12:00 --day-steps 0", "--day-steps: '0'"},
        {P("damaged.rlq") + " --date 2026-05-03 --time 12:00", "damaged.rlq"},
        {P("missing.rlq") + " --date 2026-05-03 --time 12:00", "missing.rlq: no such data file"},
        {dir.string() + " --date 2026-05-03 --time 12:00", dir.string()},  // a folder
    };
    for (const auto& row : rows) {
        const auto r = Cli(row.args);
        EXPECT_EQ(r.status, 1) << row.args;
        // Errors go to stderr alone, so a script reading stdout gets no half result.
        EXPECT_TRUE(r.out.empty()) << row.args;
        EXPECT_TRUE(Has(r.err, row.message)) << row.args << "\n" << r.err;
    }
}

}  // namespace
}  // namespace umbrix

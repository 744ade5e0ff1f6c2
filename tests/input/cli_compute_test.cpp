// umbrix-cli defaults and compute, run as the dial maker runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "input/data_file.h"

namespace umbrix {
namespace {

class CliCompute : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("umbrix_cli_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Runs umbrix-cli in the test folder; returns the exit status, stderr in err_.
    int Run(const std::string& args) {
        const std::string cmd =
            "cd '" + dir_.string() + "' && '" UMBRIX_CLI "' " + args + " >out.txt 2>err.txt";
        const int status = std::system(cmd.c_str());
        err_ = Slurp(Path("err.txt"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
    std::string err_;
};

TEST_F(CliCompute, DefaultsWritesTheBuiltInDataFile) {
    ASSERT_EQ(Run("defaults d.txt"), 0) << err_;
    DataInput want;
    want.SetDialDefaults();
    want.SetLineDefaults();
    EXPECT_EQ(Slurp(Path("d.txt")), FormatDataFile(want));
    ASSERT_EQ(Run("defaults --kind 5 --all-families e.txt"), 0) << err_;
    const auto lines = SplitDataFileLines(Slurp(Path("e.txt")));
    ASSERT_EQ(lines.size(), 105u);
    EXPECT_EQ(lines[0], "4");
    EXPECT_EQ(lines[15 + 22], "1");  // W
    EXPECT_EQ(lines[15 + 23], "0");  // X has no family
}

TEST_F(CliCompute, RefusesAnExistingSundialFileWithoutForce) {
    ASSERT_EQ(Run("defaults d.txt"), 0) << err_;
    std::ofstream(Path("temp.rlt")) << "keep me";
    EXPECT_EQ(Run("compute d.txt"), 1);
    EXPECT_NE(err_.find("temp.rlt exists"), std::string::npos) << err_;
    EXPECT_EQ(Slurp(Path("temp.rlt")), "keep me");
    EXPECT_FALSE(std::filesystem::exists(Path("temp.rlq")));
}

TEST_F(CliCompute, ComputesTheDefaultsAndEveryKindWithEveryFamily) {
    ASSERT_EQ(Run("defaults d.txt"), 0) << err_;
    ASSERT_EQ(Run("compute d.txt"), 0) << err_;
    EXPECT_EQ(std::filesystem::file_size(Path("temp.rlt")), 24u);  // the gnomon record alone
    EXPECT_EQ(Slurp(Path("temp.rlq")), Slurp(Path("d.txt")));
    EXPECT_EQ(Run("compute d.txt"), 1);  // now it exists
    EXPECT_EQ(Run("compute d.txt --force"), 0) << err_;
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        const std::string dir = "k" + std::to_string(kind);
        std::filesystem::create_directories(Path(dir));
        ASSERT_EQ(
            Run("defaults --all-families --kind " + std::to_string(kind) + " " + dir + "/d.txt"),
            0);
        ASSERT_EQ(
            Run("compute " + dir + "/d.txt --out-dir " + dir + " --fine --substyle --beads 14,2,z"),
            0)
            << err_;
        EXPECT_GT(std::filesystem::file_size(Path(dir + "/temp.rlt")), 24u * 1000);
        EXPECT_TRUE(std::filesystem::exists(Path(dir + "/temp.rlq")));
    }
}

TEST_F(CliCompute, FieldMessagesGoToStandardError) {
    ASSERT_EQ(Run("defaults d.txt"), 0);
    auto lines = SplitDataFileLines(Slurp(Path("d.txt")));
    lines[5] = "95";
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    std::ofstream(Path("d.txt"), std::ios::binary) << text;
    ASSERT_EQ(Run("compute d.txt"), 0) << err_;
    EXPECT_EQ(err_, "d.txt: line 6: latitude '95': latitude out of range\n");
    // The companion holds what was computed: latitude 0.
    EXPECT_EQ(SplitDataFileLines(Slurp(Path("temp.rlq")))[5], "0");
}

TEST_F(CliCompute, ReportsBadInputClearly) {
    EXPECT_EQ(Run("compute missing.txt"), 1);
    EXPECT_NE(err_.find("missing.txt: no such data file"), std::string::npos) << err_;
    std::ofstream(Path("short.txt")) << "0\r\ntemp\r\n";
    EXPECT_EQ(Run("compute short.txt"), 1);
    EXPECT_NE(err_.find("short.txt: 2 lines"), std::string::npos) << err_;
    ASSERT_EQ(Run("defaults d.txt"), 0);
    for (const char* beads : {"7", "30,11", "30,1,y", "x"}) {
        EXPECT_EQ(Run(std::string("compute d.txt --beads ") + beads), 1) << beads;
        EXPECT_NE(err_.find("--beads"), std::string::npos) << err_;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("temp.rlt")));
}

// Fault fixed: "1e400", "nan" or "1e-300" in a data file ended as "'' is not a valid number",
// naming neither the file, the line nor the field; and a number in exponent form beyond what the
// field holds ("1e308", "1e-300") was called not numeric: it is out of range, and the field gets
// its reset value as for "95" in the latitude.
TEST_F(CliCompute, UnreadableNumbersNameTheFileTheLineAndTheField) {
    ASSERT_EQ(Run("defaults --all-families d.txt"), 0);
    const auto defaults = SplitDataFileLines(Slurp(Path("d.txt")));
    const struct {
        int line;
        const char* text;
        const char* field;
        const char* says;   // after "FILE: line N: FIELD 'TEXT': "
        const char* reset;  // the value computed with; nullptr: nothing computed
    } rows[] = {
        {84, "nan", "step of A", "not numeric", nullptr},
        {6, "nan", "latitude", "not numeric", nullptr},
        {6, "1e1", "latitude", "not numeric", nullptr},  // within the bounds: the field's own word
        {84, "1e400", "step of A", "step out of range", "1"},
        {64, "1e-300", "end of A", "end  out of range", "24"},
        {6, "1e308", "latitude", "latitude out of range", "0"},
        {6, "-1e-300", "latitude", "latitude out of range", "0"},
        {9, "1e400", "gnomon", "gnomon out of range", "1"},
    };
    for (const auto& row : rows) {
        std::filesystem::remove(Path("temp.rlt"));
        auto lines = defaults;
        lines[static_cast<std::size_t>(row.line - 1)] = row.text;
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        std::ofstream(Path("d.txt"), std::ios::binary) << text;
        const std::string where = "d.txt: line " + std::to_string(row.line) + ": " + row.field;
        EXPECT_EQ(Run("compute d.txt"), row.reset ? 0 : 1) << row.text << ": " << err_;
        EXPECT_NE(err_.find(where + " '" + row.text + "': " + row.says), std::string::npos) << err_;
        if (row.reset) {
            EXPECT_EQ(SplitDataFileLines(Slurp(Path("temp.rlq")))[static_cast<std::size_t>(row.line - 1)],
                      row.reset);
            continue;
        }
        EXPECT_NE(err_.find("umbrix-cli: " + where + ": '' is not a valid number"), std::string::npos)
            << err_;
        EXPECT_FALSE(std::filesystem::exists(Path("temp.rlt")));
    }
}

// Fault fixed: a data file saved with a byte order mark was refused with an invisible character
// in the message; "../escape", an empty or a NUL file name were refused without the file and the
// line, the NUL printed raw.
TEST_F(CliCompute, ByteOrderMarkIsReadAndBadFileNamesAreNamedByLine) {
    ASSERT_EQ(Run("defaults d.txt"), 0);
    const std::string plain = Slurp(Path("d.txt"));
    std::ofstream(Path("bom.txt"), std::ios::binary) << "\xEF\xBB\xBF" + plain;
    EXPECT_EQ(Run("compute bom.txt"), 0) << err_;
    EXPECT_EQ(Slurp(Path("temp.rlq")), plain);

    auto lines = SplitDataFileLines(plain);
    const struct {
        std::string name;
        const char* shown;
    } rows[] = {{"../escape", "'../escape'"},
                {"", "''"},
                {std::string("a\0b", 3), "'a\\x00b'"},
                {"\x1b[31mred", "'\\x1B[31mred'"}};
    for (const auto& row : rows) {
        lines[1] = row.name;
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        std::ofstream(Path("d.txt"), std::ios::binary) << text;
        EXPECT_EQ(Run("compute d.txt --force"), 1) << row.shown;
        EXPECT_NE(err_.find(std::string("umbrix-cli: d.txt: line 2: the file name ") + row.shown +
                            " is not a plain file name"),
                  std::string::npos)
            << err_;
        EXPECT_EQ(err_.find_first_of(std::string("\0\x1b", 2)), std::string::npos) << "raw control character";
    }
}

// Fault fixed: a step of 0 in a data file reached the engine, and a step too small to run ended
// in an error outside the calculation's own, without the file or the line.
TEST_F(CliCompute, StepsFromADataFileAreCompletedOrRefusedByName) {
    ASSERT_EQ(Run("defaults d.txt"), 0);
    auto lines = SplitDataFileLines(Slurp(Path("d.txt")));
    lines[15] = "1";     // A checked
    lines[83] = "0";     // step A
    auto save = [&] {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        std::ofstream(Path("d.txt"), std::ios::binary) << text;
    };
    save();
    ASSERT_EQ(Run("compute d.txt"), 0) << err_;
    EXPECT_EQ(SplitDataFileLines(Slurp(Path("temp.rlq")))[83], "0.01");
    lines[83] = "0.001";
    save();
    EXPECT_EQ(Run("compute d.txt --force"), 1);
    EXPECT_EQ(err_,
              "umbrix-cli: d.txt: line 84: step of A: a step of 0.001 cannot run from 0 to 24 "
              "(at least 0.01, and at most a million lines)\n");
}

}  // namespace
}  // namespace umbrix

// The data file: its exact layout, reading it back through the field checks, and refusing files
// that do not follow the layout without half-changing what was loaded.
#include "input/data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/errors.h"

namespace umbrix {
namespace {

// The usual starting state here. Both default calls are made because a fresh DataInput has no dial
// kind and the writer refuses it.
DataInput Defaults() {
    DataInput in;
    in.SetDialDefaults();
    in.SetLineDefaults();
    return in;
}

// Puts the line end after the last line too, as the writer does, so with the default end a joined
// list has the same form as a saved file.
std::string Join(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string s;
    for (const auto& l : lines) s += l + end;
    return s;
}

// The 105 lines add up as 15 for the dial, 26 check boxes, 10 begins, 2 presets, 10 more begins,
// 20 ends, 20 steps and 2 list counts. R, X, Y and Z have a check box but no begin, end or step; K
// and L have presets instead.
TEST(DataFile, DefaultsGiveExactly105Lines) {
    const std::vector<std::string> lines = DataFileLines(Defaults());
    // clang-format off
    const std::vector<std::string> want = {
        "0", "temp", "2022", "-15", "-5.5", "51.5", "90", "0", "15", "15", "15", "0", "0", "0", "1.3333",
        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",     // A..M
        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",     // N..Z
        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",                    // begin A..J
        "0", "0",                                                            // K and L presets
        "0", "-180", "0", "0", "0", "0", "0", "0", "0", "6",                 // begin M..W
        "24", "24", "24", "24", "24", "24", "24", "24", "24", "24",          // end A..J
        "90", "180", "24", "24", "12", "12", "12", "12", "12", "12",         // end M..W
        "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",                    // step A..J
        "10", "22.5", "1", "1", "1", "1", "1", "1", "1", "1",                // step M..W
        "0", "0"};
    // clang-format on
    EXPECT_EQ(lines, want);
    const std::string text = FormatDataFile(Defaults());
    // Eleven characters are "0" and "temp" with their CR LF (3 + 6) and then the first two digits
    // of the year 2022.
    EXPECT_EQ(text.substr(0, 11), "0\r\ntemp\r\n20");
    // The last six characters are the two list counts, each with its CR LF, so the final line is
    // ended as well.
    EXPECT_EQ(text.substr(text.size() - 6), "0\r\n0\r\n");
}

// The writer and the reader share one layout table, so two swapped slots would still read back
// and every round trip would pass. Here each slot gets a value of its own and is found on the
// line this table names, written and read.
TEST(DataFile, EverySlotLiesOnItsLineWrittenAndRead) {
    struct Slot {
        int line;  // counted from 0
        const char* element;
        const char* value;
    };
    // clang-format off
    const Slot slots[] = {
        {1, "Edit_filenaam", "wall"}, {2, "Edit_jaar", "2031"}, {3, "Edit_st_mer", "-14"},
        {4, "Edit_pl_mer", "-4.25"}, {5, "Edit_phi", "52.5"}, {6, "Edit_incl", "89"},
        {7, "Edit_decl", "3"}, {8, "Edit_gnomon", "16"}, {9, "Edit_xdraad", "17"},
        {10, "Edit_ydraad", "18"}, {11, "Edit_rotatie", "4"}, {12, "Edit_incl_mirror", "5"},
        {13, "Edit_decl_mirror", "6"}, {14, "Edit_brekingsindex", "1.34"},
        {41, "beginA", "1.01"}, {42, "beginB", "1.02"}, {43, "beginC", "1.03"}, {44, "beginD", "1.04"},
        {45, "beginE", "1.05"}, {46, "beginF", "1.06"}, {47, "beginG", "1.07"}, {48, "beginH", "1.08"},
        {49, "beginI", "1.09"}, {50, "beginJ", "1.1"},
        {53, "beginM", "2.01"}, {54, "beginN", "2.02"}, {55, "beginO", "2.03"}, {56, "beginP", "2.04"},
        {57, "beginQ", "2.05"}, {58, "beginS", "2.06"}, {59, "beginT", "2.07"}, {60, "beginU", "2.08"},
        {61, "beginV", "2.09"}, {62, "beginW", "6.1"},
        {63, "endA", "3.01"}, {64, "endB", "3.02"}, {65, "endC", "3.03"}, {66, "endD", "3.04"},
        {67, "endE", "3.05"}, {68, "endF", "3.06"}, {69, "endG", "3.07"}, {70, "endH", "3.08"},
        {71, "endI", "3.09"}, {72, "endJ", "3.1"},
        {73, "endM", "4.01"}, {74, "endN", "4.02"}, {75, "endO", "4.03"}, {76, "endP", "4.04"},
        {77, "endQ", "4.05"}, {78, "endS", "4.06"}, {79, "endT", "4.07"}, {80, "endU", "4.08"},
        {81, "endV", "4.09"}, {82, "endW", "4.1"},
        {83, "stepA", "0.51"}, {84, "stepB", "0.52"}, {85, "stepC", "0.53"}, {86, "stepD", "0.54"},
        {87, "stepE", "0.55"}, {88, "stepF", "0.56"}, {89, "stepG", "0.57"}, {90, "stepH", "0.58"},
        {91, "stepI", "0.59"}, {92, "stepJ", "0.6"},
        {93, "stepM", "5.01"}, {94, "stepN", "5.02"}, {95, "stepO", "5.03"}, {96, "stepP", "5.04"},
        {97, "stepQ", "5.05"}, {98, "stepS", "5.06"}, {99, "stepT", "5.07"}, {100, "stepU", "5.08"},
        {101, "stepV", "5.09"}, {102, "stepW", "5.1"},
    };
    // clang-format on
    DataInput in = Defaults();
    // Kind and presets are plain numbers rather than text elements, so they cannot stand in the
    // slot table and are set and checked by hand.
    in.dialKind = 4;
    in.datePreset = 1;
    in.declPreset = 2;
    // SetText applies the field's check, so each table value must lie within its field's bounds:
    // beginW is 6.1 because that field takes 6..12. Stopping at a message here keeps a refused
    // value from looking like a misplaced line.
    for (const Slot& s : slots) ASSERT_FALSE(in.SetText(s.element, s.value).message) << s.element;
    // Success is reported in opposite ways: dates.Add gives something false when the date is
    // taken, declinations.Add gives true.
    ASSERT_FALSE(in.dates.Add("7", "8"));
    // Three declinations against one date make the two counts differ, so swapped count lines would
    // show.
    for (const char* d : {"9", "-10", "11"}) ASSERT_TRUE(in.declinations.Add(d));

    const std::vector<std::string> written = DataFileLines(in);
    // 105 fixed lines, 1 date and 3 declinations.
    ASSERT_EQ(written.size(), 109u);
    EXPECT_EQ(written[0], "4");
    EXPECT_EQ(written[51], "1");
    EXPECT_EQ(written[52], "2");
    EXPECT_EQ(written[103], "1");
    EXPECT_EQ(written[104], "3");
    // List entries follow the fixed lines with the dates first. The reader has only the two counts
    // to tell where one list ends and the next begins.
    EXPECT_EQ(std::vector<std::string>(written.begin() + 105, written.end()),
              (std::vector<std::string>{"7/8", "9", "-10", "11"}));
    for (const Slot& s : slots) EXPECT_EQ(written[s.line], s.value) << s.element;

    // This file is put together by index and not by the writer, so an error shared by writer and
    // reader cannot cancel out. Both list counts stay "0", so no entries need to follow.
    std::vector<std::string> file(105, "0");
    file[0] = "4";
    file[51] = "1";
    file[52] = "2";
    for (const Slot& s : slots) file[s.line] = s.value;
    // Each table value differs from the default, so a slot the reader skipped would keep its
    // default and fail below.
    DataInput read = Defaults();
    EXPECT_TRUE(ParseDataFile(Join(file), read, "d.txt").empty());
    EXPECT_EQ(read.dialKind, 4);
    EXPECT_EQ(read.datePreset, 1);
    EXPECT_EQ(read.declPreset, 2);
    for (const Slot& s : slots) EXPECT_EQ(read.Text(s.element), s.value) << s.element;

    // The check boxes of A..Z on lines 15..40, each alone.
    for (int n = 1; n <= 26; ++n) {
        DataInput one = Defaults();
        // Box n belongs on index 14 + n: box 1 (A) on 15 and box 26 (Z) on 40. Checking one box at
        // a time shows any swap, which a file with every box checked would hide.
        one.SetChecked(n, true);
        std::vector<std::string> lines = DataFileLines(one);
        for (int line = 15; line <= 40; ++line)
            EXPECT_EQ(lines[static_cast<std::size_t>(line)], line == 14 + n ? "1" : "0") << "box " << n;
        std::vector<std::string> box(105, "0");
        box[14 + n] = "1";
        DataInput back = Defaults();
        // The messages are ignored on purpose: the zeros that fill the file are out of range for
        // some fields, such as step M, and only the boxes matter here.
        ParseDataFile(Join(box), back, "d.txt");
        for (int m = 1; m <= 26; ++m) EXPECT_EQ(back.Checked(m), m == n) << "box " << n << " read " << m;
    }
}

TEST(DataFile, ListsFollowTheFixedLinesAndReadBack) {
    DataInput in = Defaults();
    ASSERT_FALSE(in.dates.Add("21", "6"));
    ASSERT_FALSE(in.dates.Add("21", "12"));
    ASSERT_TRUE(in.declinations.Add("-11.5"));
    // K is the 11th letter, so its check box is on index 14 + 11 = 25.
    in.SetFamilyChecked('K', true);
    in.datePreset = 1;
    in.declPreset = 2;
    const auto lines = DataFileLines(in);
    ASSERT_EQ(lines.size(), 108u);
    EXPECT_EQ(lines[25], "1");  // K
    EXPECT_EQ(lines[51], "1");
    EXPECT_EQ(lines[52], "2");
    EXPECT_EQ(lines[103], "2");
    EXPECT_EQ(lines[104], "1");
    EXPECT_EQ(lines[105], "21/6");
    EXPECT_EQ(lines[106], "21/12");
    EXPECT_EQ(lines[107], "-11.5");

    // Starts without defaults, so the equality at the end holds only if the whole state came from
    // the file.
    DataInput back;
    EXPECT_TRUE(ParseDataFile(FormatDataFile(in), back, "d.txt").empty());
    EXPECT_EQ(back.dates.entries(), (std::vector<std::string>{"21/6", "21/12"}));
    EXPECT_EQ(back.declinations.entries(), std::vector<std::string>{"-11.5"});
    // Reading entries must also turn the lists green, as adding them by hand does; a list left
    // empty after a load is not green.
    EXPECT_TRUE(back.dates.Green());
    EXPECT_TRUE(back.declinations.Green());
    EXPECT_EQ(back, in);
}

TEST(DataFile, LoadedValuesPassTheChangeChecks) {
    auto lines = DataFileLines(Defaults());
    lines[5] = "95";    // latitude
    lines[62] = "10";   // begin W: the check sees the whole text "10", which is in 6..12
    lines[93] = "0";    // step M below 1
    lines[83] = "0";    // step A: 0 passes the change check, then the zero rule applies
    lines[3] = "1a";    // standard meridian
    lines[2] = "1899";  // the year is checked only when the field is left
    DataInput in;
    // Messages come in the order of the lines in the file, not in the order they were changed
    // above: meridian on index 3, latitude on 5, step M on 93. The year and step A give no
    // message.
    const auto messages = ParseDataFile(Join(lines), in, "d.txt");
    EXPECT_EQ(messages, (std::vector<std::string>{"not numeric, program makes field empty",
                                                  "latitude out of range", "step out of range"}));
    // Two outcomes of a failed check: an out-of-range number is replaced by the field's reset
    // value (0 for latitude, 10 for step M), while text that is not a number leaves the field
    // empty.
    EXPECT_EQ(in.Text("Edit_phi"), "0");
    EXPECT_EQ(in.Text("Edit_st_mer"), "");
    EXPECT_EQ(in.Text("beginW"), "10");
    EXPECT_EQ(in.Text("stepM"), "10");
    EXPECT_EQ(in.Text("stepA"), "0.01");
    EXPECT_EQ(in.Text("Edit_jaar"), "1899");
}

// Fault fixed: a step of 0 got from a data file into the engine, which could never end its loop.
// A load now completes it as leaving the field does; steps without the zero rule keep their check.
TEST(DataFile, StepOfZeroGetsTheZeroRuleWhenLoaded) {
    // Zero is judged by value, so "0.000", "00" and "-0" all become 0.01, while 0.001 is not zero
    // and stays. Steps M and N go back to their own defaults of 10 and 22.5, and a begin of 0 is
    // an ordinary value.
    const struct {
        const char* field;
        const char* text;
        const char* want;
    } rows[] = {
        {"stepA", "0", "0.01"},   {"stepJ", "0.000", "0.01"}, {"stepQ", "00", "0.01"},
        {"stepW", "-0", "0.01"},  {"stepA", "0.5", "0.5"},    {"stepA", "0.001", "0.001"},
        {"stepM", "0", "10"},     {"stepN", "0", "22.5"},     {"beginA", "0", "0"},
    };
    for (const auto& row : rows) {
        auto lines = DataFileLines(Defaults());
        const int line = DataFileLineOf(row.field);
        // DataFileLineOf gives 0 for an element without a line. The index below would then wrap
        // round to a huge unsigned number, so the test has to stop here.
        ASSERT_GT(line, 0) << row.field;
        lines[static_cast<std::size_t>(line - 1)] = row.text;
        DataInput in;
        ParseDataFile(Join(lines), in, "d.txt");
        EXPECT_EQ(in.Text(row.field), row.want) << row.field << " " << row.text;
    }
}

TEST(DataFile, NotesTellTheLineFieldAndTextOfEveryMessage) {
    auto lines = DataFileLines(Defaults());
    // The later line is changed first, so the order of the notes shows that they follow the file.
    lines[83] = "1e400";  // step A
    lines[5] = "95";      // latitude
    DataInput in;
    std::vector<DataFileNote> notes;
    // The notes are an optional extra: the returned messages are the same, and each note adds
    // where its message came from.
    const auto messages = ParseDataFile(Join(lines), in, "d.txt", &notes);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].line, 6);
    EXPECT_EQ(notes[0].element, "Edit_phi");
    // A note keeps the text as it stood in the file, although the field itself already holds the
    // reset value.
    EXPECT_EQ(notes[0].text, "95");
    EXPECT_EQ(notes[0].message, messages[0]);
    EXPECT_EQ(notes[1].line, 84);
    EXPECT_EQ(notes[1].element, "stepA");
    EXPECT_EQ(notes[1].text, "1e400");
    EXPECT_EQ(notes[1].message, "step out of range");
    EXPECT_EQ(DataFileLineOf("Edit_filenaam"), 2);
    EXPECT_EQ(DataFileLineOf("stepW"), 103);
    // Box 28 is not stored in the file, so it has no line and the answer is 0.
    EXPECT_EQ(DataFileLineOf("CheckBox28"), 0);
}

TEST(DataFile, ReaderTakesAnyLineEnd) {
    const auto lines = DataFileLines(Defaults());
    for (const char* end : {"\r\n", "\n", "\r"}) {
        // A fresh state for each line end, so that nothing read in the round before can make the
        // comparison pass.
        DataInput in;
        ParseDataFile(Join(lines, end), in, "d.txt");
        EXPECT_EQ(in, Defaults()) << "line end " << (end[0] == '\r' ? "CR" : "LF");
    }
    // The last line without an end counts too.
    std::string text = Join(lines);
    // Cuts off the final CR LF. The declination count is then unended; if it were not counted, the
    // file would have 104 lines and be refused.
    text.resize(text.size() - 2);
    DataInput in;
    ParseDataFile(text, in, "d.txt");
    EXPECT_EQ(in, Defaults());
    // CR LF is one line end and not two, yet the empty line between two of them is kept. Dropping
    // it would move every later field up by a line.
    EXPECT_EQ(SplitDataFileLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(DataFile, CheckMarksOnlyForOneAndKeepsTheFileLessOnes) {
    auto lines = DataFileLines(Defaults());
    lines[15] = "1";    // A
    lines[16] = "yes";  // B: only "1" checks a box
    lines[40] = "1";    // Z, always disabled, still read
    DataInput in;
    // Boxes 27 and 28 have no line in the file, so a load must leave them as they were.
    in.SetChecked(27, true);
    in.SetChecked(28, true);
    ParseDataFile(Join(lines), in, "d.txt");
    EXPECT_TRUE(in.FamilyChecked('A'));
    EXPECT_FALSE(in.FamilyChecked('B'));
    EXPECT_TRUE(in.FamilyChecked('Z'));
    EXPECT_TRUE(in.Checked(27));
    EXPECT_TRUE(in.Checked(28));
}

struct BadFile {
    const char* what;
    std::size_t line;  // 0-based line to change
    const char* value;
    const char* wantInMessage;
};

TEST(DataFile, RefusesFilesOffTheLayoutAndKeepsWhatWasLoaded) {
    const BadFile cases[] = {
        {"dial kind not a number", 0, "flat", "d.txt: line 1: the dial kind 'flat'"},
        {"dial kind out of range", 0, "6", "d.txt: line 1: the dial kind 6 is outside 0..5"},
        {"dial kind with a fraction", 0, "1.5", "line 1: the dial kind '1.5' is not a whole"},
        {"date preset out of range", 51, "3", "line 52: the date-line preset 3"},
        {"declination preset negative", 52, "-1", "line 53: the declination-line preset -1"},
        {"date count not a number", 103, "two", "line 104: the number of dates 'two'"},
        {"negative declination count", 104, "-1", "line 105: the number of declinations -1"},
        {"count beyond the file", 103, "3", "105 lines, but 3 dates and 0 declinations need 108"},
    };
    DataInput loaded;
    loaded.SetDialDefaults();
    loaded.SetLineDefaults();
    // Latitude 12 and the date 5/3 are not in the spoiled files, which hold 51.5 and no dates, so
    // a load that stopped halfway would show in the comparison.
    loaded.SetText("Edit_phi", "12");
    ASSERT_FALSE(loaded.dates.Add("5", "3"));
    const DataInput before = loaded;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = DataFileLines(Defaults());
        lines[c.line] = c.value;
        try {
            // The same object goes through all the cases: the reader has to find the fault before
            // it changes anything, or the comparison with the earlier state fails.
            ParseDataFile(Join(lines), loaded, "d.txt");
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.wantInMessage), std::string::npos) << e.what();
        }
        EXPECT_EQ(loaded, before);
    }
}

TEST(DataFile, RefusesShortFilesAndBadListEntries) {
    DataInput in;
    auto lines = DataFileLines(Defaults());
    // Removes the declination count, leaving 104 lines, one short of the least a file can have.
    lines.pop_back();
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the exact text and throws again, so that the outer macro
                // still sees the exception and checks its type.
                ParseDataFile(Join(lines), in, "d.txt");
            } catch (const FormatError& e) {
                EXPECT_STREQ(e.what(), "d.txt: 104 lines, a data file has at least 105");
                throw;
            }
        },
        FormatError);
    // Empty text is refused like any short file; only a file that does not exist gives the
    // built-in defaults.
    EXPECT_THROW(ParseDataFile("", in, "d.txt"), FormatError);

    struct Entry {
        const char* date;
        const char* decl;
    };
    // Each pair has one bad entry beside a good one, so the refusal can be put down to that entry:
    // the first four spoil the date, the last four the declination. Unlike a bad field value, a
    // bad list entry refuses the whole file.
    for (const Entry e :
         {Entry{"21-6", "5"}, Entry{"32/1", "5"}, Entry{"1.5/3", "5"}, Entry{"1/13", "5"},
          Entry{"1/1", "-95"}, Entry{"1/1", "abc"}, Entry{"1/1", "-."}, Entry{"1/1", "nan"}}) {
        auto l = DataFileLines(Defaults());
        // Both counts are raised to match the two lines added, or the file would be refused for
        // its length or its entries never be read.
        l[103] = "1";
        l[104] = "1";
        l.push_back(e.date);
        l.push_back(e.decl);
        EXPECT_THROW(ParseDataFile(Join(l), in, "d.txt"), FormatError) << e.date << " " << e.decl;
    }
    // "31/2" is a date entry: the day is not checked against the month.
    auto l = DataFileLines(Defaults());
    l[103] = "1";
    l.push_back("31/2");
    ParseDataFile(Join(l), in, "d.txt");
    EXPECT_EQ(in.dates.entries(), std::vector<std::string>{"31/2"});
}

TEST(DataFile, WriterRefusesAStateItCouldNotReadBack) {
    // The kind of a fresh state is one the reader would not accept, so the writer throws rather
    // than produce such a file.
    DataInput fresh;  // no dial kind selected yet
    EXPECT_THROW(DataFileLines(fresh), FormatError);
}

// Gives each test a folder of its own, named after the test. It is emptied before use as well as
// removed afterwards, since a run that broke off may have left files behind.
class DataFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("umbrix_datafile_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Only builds the name and creates nothing, so tests can use it for files that must not exist.
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(DataFileOnDisk, WriteThenReadGivesTheSameStateWithCrLf) {
    DataInput in = Defaults();
    // Changed values matter here: a missing file reads as the defaults, so a default state would
    // compare equal even if nothing had been written.
    in.SetText("Edit_phi", "-33.9");
    in.SetFamilyChecked('W', true);
    in.dialKind = 4;
    WriteDataFile(in, Path("d.rlq"));
    // Binary mode keeps the CR LF pairs as they are on disk; text mode on Windows would turn them
    // into single line feeds.
    std::ifstream f(Path("d.rlq"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), FormatDataFile(in));
    DataInput back;
    EXPECT_TRUE(ReadDataFile(back, Path("d.rlq")).empty());
    EXPECT_EQ(back, in);
}

TEST_F(DataFileOnDisk, MissingFileGivesTheBuiltInDefaultsAndKeepsCheckMarks) {
    DataInput in;
    in.SetFamilyChecked('C', true);
    ASSERT_TRUE(in.declinations.Add("5"));
    in.dialKind = 3;
    // A missing file is neither an error nor a message. The fields, the dial kind and the lists go
    // back to the built-in state, but the family check marks stay.
    EXPECT_TRUE(ReadDataFile(in, Path("umbrix_2.ini")).empty());
    EXPECT_EQ(in.Text("Edit_phi"), "51.5");
    EXPECT_EQ(in.Text(kFileNameField), "temp");
    EXPECT_EQ(in.dialKind, 0);
    EXPECT_EQ(in.declinations.DeclCount(), 0);
    EXPECT_FALSE(in.declinations.Green());
    EXPECT_TRUE(in.FamilyChecked('C'));
}

TEST_F(DataFileOnDisk, DefaultValuesAlwaysCarryTheNameDefaultAndNeverRenameTheDial) {
    DataInput in = Defaults();
    in.SetText(kFileNameField, "garden");
    in.SetText("Edit_phi", "40");
    SaveDefaultValues(in, Path("umbrix_3.ini"));
    // The name "default" goes into the file only; the dial being saved keeps its own name.
    EXPECT_EQ(in.Text(kFileNameField), "garden");
    DataInput later = Defaults();
    later.SetText(kFileNameField, "patio");
    ASSERT_TRUE(later.declinations.Add("5"));
    // Takes the values from the file but puts the dial's own name back. The file holds no
    // declinations, so the one added above is gone.
    LoadDefaultValues(later, Path("umbrix_3.ini"));
    EXPECT_EQ(later.Text(kFileNameField), "patio");
    EXPECT_EQ(later.Text("Edit_phi"), "40");
    EXPECT_EQ(later.declinations.DeclCount(), 0);
    // A plain read does not protect the name, so it shows what the name line of the file really
    // holds.
    DataInput check;
    ReadDataFile(check, Path("umbrix_3.ini"));
    EXPECT_EQ(check.Text(kFileNameField), "default");
}

TEST_F(DataFileOnDisk, NewSundialStartsFromTheLastUsedDataWithoutDrawingExtras) {
    DataInput in;
    in.SetChecked(27, true);
    in.SetChecked(28, true);
    // Unlike a plain read, opening a new sundial also clears boxes 27 and 28.
    OpenNewSundial(in, Path("umbrix_2.ini"));  // none yet: the built-in defaults
    EXPECT_EQ(in.Text("Edit_phi"), "51.5");
    EXPECT_EQ(in.Text("Edit_incl"), "90");
    EXPECT_FALSE(in.Checked(27));
    EXPECT_FALSE(in.Checked(28));
    in.SetText("Edit_phi", "10");
    WriteDataFile(in, Path("umbrix_2.ini"));
    DataInput next;
    OpenNewSundial(next, Path("umbrix_2.ini"));
    EXPECT_EQ(next.Text("Edit_phi"), "10");
}

// A window opens the last-used data and the defaults without the dial maker choosing the file:
// one that cannot be read gives its reason and the built-in values, never a half-loaded dial.
TEST_F(DataFileOnDisk, UnreadableSettingsFilesGiveTheirReasonAndTheBuiltInValues) {
    {
        std::ofstream f(Path("umbrix_2.ini"), std::ios::binary);
        auto lines = DataFileLines(Defaults());
        // Kind 9 is outside 0..5, so this file can be opened but is refused for its content.
        lines[0] = "9";
        f << Join(lines);
    }
    // A folder under the settings file's name exists but cannot be read as a file, which is a
    // different failure from bad content.
    std::filesystem::create_directory(Path("umbrix_3.ini"));
    DataInput in = Defaults();
    in.SetText("Edit_phi", "12");
    in.SetText(kFileNameField, "garden");
    in.SetFamilyChecked('A', true);
    in.SetChecked(28, true);
    ASSERT_TRUE(in.declinations.Add("5"));
    // The expected state is made from the same input, so family A and box 28 stay checked while
    // the list is emptied and the fields return to their defaults.
    DataInput builtIn = in;
    builtIn.declinations.Clear();
    builtIn.SetDialDefaults();
    builtIn.SetLineDefaults();

    DataInput opened = in;
    const auto m = OpenNewSundial(opened, Path("umbrix_2.ini"));
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], Path("umbrix_2.ini") + ": line 1: the dial kind 9 is outside 0..5; " +
                        std::string(kBuiltInValuesNote));
    DataInput want = builtIn;
    // Only opening a new sundial clears box 28; loading the default values below leaves it
    // checked.
    want.SetChecked(28, false);
    EXPECT_EQ(opened, want);

    // A missing file gives a message here, while a plain read of a missing file says nothing.
    for (const char* name : {"umbrix_3.ini", "gone.ini"}) {  // a folder; a file removed since
        SCOPED_TRACE(name);
        DataInput loaded = in;
        const auto lm = LoadDefaultValues(loaded, Path(name));
        ASSERT_EQ(lm.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the path.
        EXPECT_EQ(lm[0].rfind(Path(name), 0), 0u) << lm[0];
        EXPECT_NE(lm[0].find(kBuiltInValuesNote), std::string::npos) << lm[0];
        EXPECT_EQ(loaded.Text(kFileNameField), "garden");
        // The dial's own name is kept even when the load fails. It is set to the built-in "temp"
        // only after that check, so that one comparison covers the rest of the state.
        loaded.SetText(kFileNameField, "temp");
        EXPECT_EQ(loaded, builtIn);
    }
}

TEST_F(DataFileOnDisk, FolderIsAnInputOutputError) {
    DataInput in;
    // A folder exists, so it must not pass for a missing file and quietly give the defaults. It is
    // an IoError and not a FormatError, because no content was read that could be wrong.
    EXPECT_THROW(ReadDataFile(in, dir_.string()), IoError);
}

}  // namespace
}  // namespace umbrix

// The calculation from the data-input state: the order of the families, the polar circles, the
// date and declination sets, and the overwrite rule.
#include "input/calculate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../engine/engine_fixture.h"
#include "engine/errors.h"
#include "engine/formules.h"
#include "files/line_file.h"
#include "input/data_file.h"

namespace umbrix {
namespace {

DataInput Defaults() {
    DataInput in;
    in.SetDialDefaults();
    in.SetLineDefaults();
    return in;
}

// The letters of the layer records, in file order.
std::string Layers(const std::vector<LineRecord>& records) {
    std::string s;
    for (const auto& r : records)
        if (r.code == kLayer) s += static_cast<char>(r.x);
    return s;
}

std::vector<LineRecord> Families(const DataInput& in, const BeadsChoice& beads = {}) {
    Engine engine(ReadDial(in));
    MemorySink sink;
    engine.SetSink(&sink);
    CalculateFamilies(engine, in, beads);
    return sink.records;
}

TEST(Calculate, PreparesTheModelFromTheFieldTexts) {
    DataInput in = Defaults();
    in.SetText("Edit_incl", "0.00005");
    in.SetText("Edit_decl", "30");
    in.SetText("Edit_st_mer", "-15");
    in.SetText("Edit_jaar", "2031");
    in.dialKind = 4;
    Engine e(ReadDial(in));
    // Within 0.0001 degree of horizontal the plane is horizontal and faces no direction.
    EXPECT_EQ(e.dial().incl, 0);
    EXPECT_EQ(e.dial().decl, 0);
    EXPECT_DOUBLE_EQ(e.dial().phi, 51.5 * rad);
    EXPECT_DOUBLE_EQ(e.dial().st_mer, -15 * rad);
    EXPECT_EQ(e.dial().jaar, 2031);
    EXPECT_EQ(e.dial().kind, '5');
    EXPECT_EQ(e.given().file_name, "temp");
    SunYearCoefficients want;
    PrepareSunYear(want, 2031);
    EXPECT_EQ(EquationOfTime(e.sun().coefficients(), 100.5), EquationOfTime(want, 100.5));
}

TEST(Calculate, TextsThatAreNoNumbersEndTheCalculation) {
    DataInput in = Defaults();
    in.SetText("Edit_jaar", "2022.5");  // the year is a whole number
    EXPECT_THROW(ReadDial(in), ConversionError);
    in = Defaults();
    in.SetText("Edit_phi", "-");  // left unfinished: the field was never left
    EXPECT_THROW(ReadDial(in), ConversionError);
    in = Defaults();
    in.dialKind = -1;
    EXPECT_THROW(ReadDial(in), FormatError);
}

TEST(Calculate, FamiliesRunInOrderAToW) {
    DataInput in = Defaults();
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c != 'K') in.SetFamilyChecked(c, true);  // X, Y, Z have no family
    in.declPreset = 2;                               // L: no preset, empty list: no line
    EXPECT_EQ(Layers(Families(in)), "ABCDEFGHIJMNOPQRSTUVW");
}

TEST(Calculate, PolarLatitudeSkipsOToWAndTheMarks) {
    for (const char* phi : {"70", "-70", "66.57"}) {
        DataInput in = Defaults();
        in.SetText("Edit_phi", phi);
        for (char c = 'M'; c <= 'W'; ++c) in.SetFamilyChecked(c, true);
        in.SetFamilyChecked('C', true);
        in.SetChecked(28, true);
        EXPECT_EQ(Layers(Families(in)), "CMN") << phi;
    }
    DataInput in = Defaults();
    in.SetText("Edit_phi", "-66.56");  // on the polar circle: still drawn
    for (char c = 'M'; c <= 'W'; ++c) in.SetFamilyChecked(c, true);
    EXPECT_EQ(Layers(Families(in)), "MNOPQRSTUVW");
}

TEST(Calculate, DeclinationLinesPresetsThenList) {
    DataInput in = Defaults();
    in.SetFamilyChecked('L', true);
    in.declPreset = 1;
    ASSERT_TRUE(in.declinations.Add("5"));
    ASSERT_TRUE(in.declinations.Add("-5"));
    EXPECT_EQ(Layers(Families(in)), std::string(9, 'L'));  // one layer record per line
    in.declPreset = 0;
    EXPECT_EQ(Layers(Families(in)), std::string(5, 'L'));
    in.declPreset = 2;
    in.declinations.Clear();
    EXPECT_TRUE(Families(in).empty());  // "none" and an empty list: not even a layer record
    in.SetFamilyChecked('K', true);
    in.datePreset = 2;
    EXPECT_TRUE(Families(in).empty());
}

// Notes the date the engine holds whenever a K line starts.
class DateSink : public LineSink {
public:
    explicit DateSink(Engine& e) : engine_(e) {}
    void WriteLineRecord(std::int32_t code, double x, double) override {
        if (code == kLayer && static_cast<char>(x) == 'K')
            dates.push_back({engine_.state().Day, engine_.state().Month});
    }
    std::vector<DayMonth> dates;

private:
    EngineProbe engine_;
};

TEST(Calculate, DateLinesPresetDatesThenTheListInOrder) {
    DataInput in = Defaults();
    in.SetFamilyChecked('K', true);
    in.datePreset = 1;
    ASSERT_FALSE(in.dates.Add("5", "3"));
    ASSERT_FALSE(in.dates.Add("25", "12"));
    Engine engine(ReadDial(in));
    DateSink sink(engine);
    engine.SetSink(&sink);
    CalculateFamilies(engine, in, {});
    std::vector<DayMonth> want;
    for (int month = 1; month <= 12; ++month) {
        want.push_back({1, month});
        want.push_back({16, month});
    }
    want.push_back({5, 3});
    want.push_back({25, 12});
    EXPECT_EQ(sink.dates, want);

    in.datePreset = 2;  // "none": only the list
    in.dates.Clear();
    ASSERT_FALSE(in.dates.Add("21", "6"));
    DateSink only(engine);
    engine.SetSink(&only);
    CalculateFamilies(engine, in, {});
    EXPECT_EQ(only.dates, (std::vector<DayMonth>{{21, 6}}));
}

TEST(Calculate, MarksFollowTheFamiliesOnlyWhenAsked) {
    DataInput in = Defaults();
    in.SetFamilyChecked('C', true);
    in.SetFamilyChecked('H', true);
    const std::string without = Layers(Families(in));
    EXPECT_EQ(without, "CH");
    in.SetChecked(28, true);
    BeadsChoice beads;
    beads.BeadsInLayerZ = true;
    EXPECT_EQ(Layers(Families(in, beads)), "CHZ");
    beads.BeadsInLayerZ = false;
    EXPECT_EQ(Layers(Families(in, beads)), "CHCH");  // marks of C, then of H, in their layers
}

class CalculateOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("umbrix_calc_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Slurp(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
};

TEST_F(CalculateOnDisk, RefusedOverwriteLeavesBothFilesUntouched) {
    {
        std::ofstream(Path("temp.rlt")) << "old dial";
        std::ofstream(Path("temp.rlq")) << "old data";
    }
    DataInput in = Defaults();
    CalculateOptions o;
    o.outDir = dir_.string();
    std::string asked;
    o.mayOverwrite = [&](const std::string& p) {
        asked = p;
        return false;
    };
    const CalculateResult r = Calculate(in, o);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(asked, Path("temp.rlt"));
    EXPECT_EQ(Slurp(Path("temp.rlt")), "old dial");
    EXPECT_EQ(Slurp(Path("temp.rlq")), "old data");
    // Without anyone to ask, an existing file is never replaced.
    o.mayOverwrite = nullptr;
    EXPECT_FALSE(Calculate(in, o).written);
    EXPECT_EQ(Slurp(Path("temp.rlt")), "old dial");
}

TEST_F(CalculateOnDisk, WritesTheSundialFileAndItsCompanion) {
    DataInput in = Defaults();
    in.SetText(kFileNameField, "garden");
    in.SetFamilyChecked('A', true);
    in.SetChecked(27, true);
    CalculateOptions o;
    o.outDir = dir_.string();
    MemorySink copy;
    o.extraSink = &copy;
    const CalculateResult r = Calculate(in, o);
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.sundialPath, Path("garden.rlt"));
    EXPECT_EQ(Slurp(Path("garden.rlq")), FormatDataFile(in));
    const std::vector<LineRecord> records = ReadLineFile(Path("garden.rlt"));
    EXPECT_EQ(records, copy.records);
    EXPECT_EQ(r.records, records.size());
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0], (LineRecord{kGnomon, 15, 0}));
    EXPECT_EQ(records[1], (LineRecord{kLayer, 'Z', 0}));  // the substyle
    EXPECT_EQ(Layers(records), "ZA");
    EXPECT_GT(r.shadowPointCalls, 0u);

    // A second calculation asks, and replaces both when allowed.
    in.SetFamilyChecked('A', false);
    o.extraSink = nullptr;
    o.mayOverwrite = [](const std::string&) { return true; };
    ASSERT_TRUE(Calculate(in, o).written);
    EXPECT_EQ(ReadLineFile(Path("garden.rlt")).size(), 4u);  // gnomon and substyle only
    EXPECT_EQ(Slurp(Path("garden.rlq")), FormatDataFile(in));
}

TEST_F(CalculateOnDisk, AFailingFamilyLeavesTheOldFilesInPlace) {
    {
        std::ofstream(Path("temp.rlt")) << "old dial";
        std::ofstream(Path("temp.rlq")) << "old data";
    }
    DataInput in = Defaults();
    in.SetFamilyChecked('B', true);
    in.SetText("stepB", "0");  // loaded, never left: the zero rule has not run
    CalculateOptions o;
    o.outDir = dir_.string();
    o.mayOverwrite = [](const std::string&) { return true; };
    EXPECT_THROW(Calculate(in, o), FormatError);
    EXPECT_EQ(Slurp(Path("temp.rlt")), "old dial");
    EXPECT_EQ(Slurp(Path("temp.rlq")), "old data");
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) entries += e.is_regular_file();
    EXPECT_EQ(entries, 2u);  // no temporary file left behind
}

TEST(Calculate, FileNamesThatLeaveTheFolderAreRefused) {
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "tab\there"}) {
        DataInput in = Defaults();
        in.SetText(kFileNameField, name);
        EXPECT_THROW(SundialBaseName(in), FormatError) << name;
    }
    DataInput in = Defaults();
    in.SetText(kFileNameField, "garden.v2");
    EXPECT_EQ(SundialBaseName(in), "garden.v2");
}

// Fault fixed: the companion was in place before the sundial file replaced the old one, so a
// failure of that last step left a new NAME.rlq beside the old NAME.rlt.
TEST_F(CalculateOnDisk, SundialFileAndCompanionStayTogetherWhenTheLastReplaceFails) {
    // Takes the sundial file's name with a folder while the dial is being computed.
    struct Obstacle : LineSink {
        std::function<void()> once;
        void WriteLineRecord(std::int32_t, double, double) override {
            if (once) std::exchange(once, nullptr)();
        }
    } obstacle;
    for (bool oldPair : {true, false}) {
        SCOPED_TRACE(oldPair);
        std::filesystem::remove_all(Path("temp.rlt"));
        std::filesystem::remove_all(Path("temp.rlq"));
        if (oldPair) {
            std::ofstream(Path("temp.rlt")) << "old dial";
            std::ofstream(Path("temp.rlq")) << "old data";
        }
        obstacle.once = [&] {
            std::filesystem::remove(Path("temp.rlt"));
            std::filesystem::create_directories(Path("temp.rlt/inside"));
        };
        DataInput in = Defaults();
        in.SetFamilyChecked('A', true);
        CalculateOptions o;
        o.outDir = dir_.string();
        o.mayOverwrite = [](const std::string&) { return true; };
        o.extraSink = &obstacle;
        EXPECT_THROW(Calculate(in, o), IoError);
        EXPECT_TRUE(std::filesystem::is_directory(Path("temp.rlt")));
        if (oldPair)
            EXPECT_EQ(Slurp(Path("temp.rlq")), "old data");
        else
            EXPECT_FALSE(std::filesystem::exists(Path("temp.rlq")));
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    }
}

// Fault fixed: the engine's own refusal of a step escaped the calculation as an error of another
// type, naming neither the field nor the data file.
TEST(Calculate, FieldsThatCannotBeCalculatedAreNamed) {
    const struct {
        const char* field;
        const char* text;
        const char* message;
        bool conversion;
    } rows[] = {
        {"stepA", "0", "d.txt: line 84: step of A: a step of 0 cannot run from 0 to 24", false},
        {"stepB", "0.005", "d.txt: line 85: step of B: a step of 0.005 cannot run", false},
        {"stepA", "", "d.txt: line 84: step of A: '' is not a valid number", true},
        {"beginA", "-", "d.txt: line 42: begin of A: '-' is not a valid number", true},
        {"Edit_phi", "", "d.txt: line 6: latitude: '' is not a valid number", true},
        {"Edit_jaar", "2022.5", "d.txt: line 3: year: '2022.5' is not a valid number", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        DataInput in = Defaults();
        in.SetFamilyChecked('A', true);
        in.SetFamilyChecked('B', true);
        in.SetText(row.field, row.text);
        CalculateOptions o;
        o.outDir = "no such folder: the check comes before any file";
        o.dataFile = "d.txt";
        try {
            Calculate(in, o);
            ADD_FAILURE() << "not refused";
        } catch (const ConversionError& e) {
            EXPECT_TRUE(row.conversion);
            EXPECT_EQ(std::string(e.what()).rfind(row.message, 0), 0u) << e.what();
        } catch (const FormatError& e) {
            EXPECT_FALSE(row.conversion);
            EXPECT_EQ(std::string(e.what()).rfind(row.message, 0), 0u) << e.what();
        }
    }
    // Without a data file the field alone is named, as the window shows it.
    DataInput in = Defaults();
    in.SetText("Edit_phi", "");
    try {
        ReadDial(in);
        ADD_FAILURE() << "not refused";
    } catch (const ConversionError& err) {
        EXPECT_STREQ(err.what(), "latitude: '' is not a valid number");
    }
}

}  // namespace
}  // namespace umbrix

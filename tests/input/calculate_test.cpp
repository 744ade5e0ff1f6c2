// The calculation from the data-input state: the order of the families, the polar circles, the
// date and declination sets, and the overwrite rule.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/errors.h"
#include "engine/formules.h"
#include "input/calculate.h"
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
    Engine engine;
    MemorySink sink;
    PrepareEngine(engine, in);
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
    Engine e;
    PrepareEngine(e, in);
    // Within 0.0001 degree of horizontal the plane is horizontal and faces no direction.
    EXPECT_EQ(e.dial.incl, 0);
    EXPECT_EQ(e.dial.decl, 0);
    EXPECT_DOUBLE_EQ(e.dial.phi, 51.5 * rad);
    EXPECT_DOUBLE_EQ(e.dial.st_mer, -15 * rad);
    EXPECT_EQ(e.dial.jaar, 2031);
    EXPECT_EQ(e.dial.kind, '5');
    EXPECT_EQ(e.dial.filenaam, "temp");
    SunYearCoefficients want;
    PrepareSunYear(want, 2031);
    EXPECT_EQ(EquationOfTime(e.sun, 100.5), EquationOfTime(want, 100.5));
}

TEST(Calculate, TextsThatAreNoNumbersEndTheCalculation) {
    DataInput in = Defaults();
    in.SetText("Edit_jaar", "2022.5");  // the year is a whole number
    Engine e;
    EXPECT_THROW(PrepareEngine(e, in), ConversionError);
    in = Defaults();
    in.SetText("Edit_phi", "-");  // left unfinished: the field was never left
    EXPECT_THROW(PrepareEngine(e, in), ConversionError);
    in = Defaults();
    in.dialKind = -1;
    EXPECT_THROW(PrepareEngine(e, in), FormatError);
}

TEST(Calculate, FamiliesRunInOrderAToW) {
    DataInput in = Defaults();
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c != 'K') in.SetFamilyChecked(c, true);  // X, Y, Z have no family
    in.declPreset = 2;  // L: no preset, empty list: no line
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

class CalculateOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("umbrix_calc_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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

}  // namespace
}  // namespace umbrix

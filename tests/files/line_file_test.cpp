#include "files/line_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "engine/errors.h"

namespace umbrix {
namespace {

namespace fs = std::filesystem;

class LineFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("umbrix-lf-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string P(const char* name) const { return (dir / name).string(); }
    void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path dir;
};

TEST_F(LineFileTest, RecordLayoutIsLittleEndianWithZeroReservedBytes) {
    unsigned char b[24];
    PackLineRecord({9, 65, 0.5}, b);
    const unsigned char want[24] = {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x50, 0x40,
                                    0, 0, 0, 0, 0, 0, 0xE0, 0x3F};
    for (int i = 0; i < 24; ++i) EXPECT_EQ(b[i], want[i]) << "byte " << i;
    EXPECT_EQ(UnpackLineRecord(b), (LineRecord{9, 65, 0.5}));
}

TEST_F(LineFileTest, WriteAndReadBack) {
    const std::vector<LineRecord> recs = {{0, 10, 0}, {9, 65, 0}, {1, -1.5, 2.25}, {2, 3e-5, -7.81}};
    WriteLineFile(P("a.rlt"), recs);
    EXPECT_EQ(fs::file_size(P("a.rlt")), 96u);
    EXPECT_EQ(ReadLineFile(P("a.rlt")), recs);
}

TEST_F(LineFileTest, AbandonedWriterLeavesTheOldFileIntact) {
    WriteLineFile(P("a.rlt"), {{0, 10, 0}});
    {
        LineFileWriter w(P("a.rlt"));
        w.WriteLineRecord(1, 2, 3);
        // no Close: as if the computation failed half way
    }
    EXPECT_EQ(ReadLineFile(P("a.rlt")), (std::vector<LineRecord>{{0, 10, 0}}));
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file must be removed";
}

TEST_F(LineFileTest, UnwritableFolderIsAClearError) {
    EXPECT_THROW(LineFileWriter(P("missing/a.rlt")), IoError);
}

TEST_F(LineFileTest, HostileFiles) {
    unsigned char rec[24];
    std::string good;
    PackLineRecord({0, 10, 0}, rec);
    good.assign(reinterpret_cast<char*>(rec), 24);

    WriteBytes(P("empty.rlt"), "");
    EXPECT_TRUE(ReadLineFile(P("empty.rlt")).empty());

    WriteBytes(P("partial.rlt"), good + "12345");
    LineFileReader partial(P("partial.rlt"));
    EXPECT_EQ(partial.record_count(), 1u);
    EXPECT_EQ(partial.trailing_bytes(), 5u);

    PackLineRecord({47, 0, 0}, rec);
    WriteBytes(P("code.rlt"), good + std::string(reinterpret_cast<char*>(rec), 24));
    try {
        ReadLineFile(P("code.rlt"));
        FAIL() << "code 47 accepted";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("record 2: code 47"), std::string::npos) << e.what();
    }

    PackLineRecord({2, std::numeric_limits<double>::quiet_NaN(), 0}, rec);
    WriteBytes(P("nan.rlt"), std::string(reinterpret_cast<char*>(rec), 24));
    EXPECT_THROW(ReadLineFile(P("nan.rlt")), FormatError);

    PackLineRecord({2, 1e300, -1e300}, rec);  // huge but finite: read as it is
    WriteBytes(P("huge.rlt"), std::string(reinterpret_cast<char*>(rec), 24));
    EXPECT_EQ(ReadLineFile(P("huge.rlt"))[0].x, 1e300);

    EXPECT_THROW(ReadLineFile(P("nothere.rlt")), IoError);
    EXPECT_THROW(ReadLineFile(dir.string()), IoError);
}


// Fault fixed: a layer record of 1e300 became layer L_9223372036854775807 in SVG and DXF, and an
// arc group cut off by the end of the file was refused by some exports (without the file's name)
// and drawn by others. The one reader now refuses both for every reader, naming file and record.
TEST_F(LineFileTest, LayerCodesAndArcGroupsFollowOneRule) {
    struct Case {
        const char* name;
        std::vector<LineRecord> records;
        const char* refusal;  // nullptr: read whole
    } cases[] = {
        {"huge layer", {{0, 10, 0}, {9, 1e300, 0}, {1, 0, 0}}, "record 2: layer 1e+300 is not a layer code"},
        {"negative huge layer", {{0, 10, 0}, {9, -2147483648.0, 0}}, "record 2: layer -2147483648 is not"},
        {"largest layer", {{0, 10, 0}, {9, 2147483647.5, 0}}, nullptr},
        {"arc cut after its start", {{0, 10, 0}, {3, 10, 0}}, "record 2: the file ends inside an arc or circle group"},
        {"circle cut after its centre", {{0, 10, 0}, {4, 10, 0}, {2, 0, 0}}, "record 2: the file ends inside"},
        {"whole arc at the end", {{0, 10, 0}, {3, 10, 0}, {2, 0, 0}, {2, 10, 90}}, nullptr},
        // The records of a group are its data whatever their codes: a 3 inside starts nothing.
        {"arc code inside a group", {{3, 10, 0}, {3, 0, 0}, {4, 10, 90}}, nullptr},
        {"second group cut", {{3, 10, 0}, {2, 0, 0}, {2, 10, 90}, {4, 1, 1}, {2, 0, 0}},
         "record 4: the file ends inside"},
    };
    for (const Case& c : cases) {
        const std::string path = P("case.rlt");
        WriteLineFile(path, c.records);
        try {
            const auto read = ReadLineFile(path);
            EXPECT_EQ(c.refusal, nullptr) << c.name << ": read whole";
            EXPECT_EQ(read, c.records) << c.name;
        } catch (const FormatError& e) {
            ASSERT_NE(c.refusal, nullptr) << c.name << ": " << e.what();
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(path + ": " + c.refusal, 0), 0u) << c.name << ": " << what;
        }
    }
}

// Fault fixed: the label check read a 2 TB sparse sundial file into memory, reserving its whole
// size first, and ended in a bare std::bad_alloc.
TEST_F(LineFileTest, HugeFileIsRefusedBeforeAnythingIsReserved) {
    const std::string path = P("big.rlt");
    WriteBytes(path, "");
    if (::truncate(path.c_str(), std::int64_t{1} << 41) != 0) GTEST_SKIP() << "no sparse files here";
    try {
        ReadLineFile(path);
        FAIL() << "a 2 TB file was read";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("big.rlt: holds 91625968981 records; at most 67108864"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace umbrix

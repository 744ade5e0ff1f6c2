// What umbrix-cli's writing commands may replace or remove: an existing target only with
// --force, a drawing's companion and label file always together with the drawing, and never a
// file of the dial maker's own that merely carries a companion's name.
#include <gtest/gtest.h>

#include <cstdlib>

#include "files/label_file.h"
#include "input/data_file.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

namespace fs = std::filesystem;

class FileSetsCli : public testing::TempDirTest {
protected:
    Run Cli(const std::string& args) const { return Shell("cd '" + dir.string() + "' && '" UMBRIX_CLI "' " + args); }
    void Put(const std::string& name, const std::string& text) const { std::ofstream(P(name), std::ios::binary) << text; }
    // The latitude line of a data file (its sixth line).
    std::string Latitude(const std::string& name) const { return SplitDataFileLines(ReadText(P(name))).at(5); }
    static std::string LabelFileText() { return std::string(kLabelHeader) + "\nA\t12\t0\t0\t0\n"; }
};

// Fault fixed: graph and defaults replaced any file without --force (a drawing became a graph).
TEST_F(FileSetsCli, EveryWritingCommandKeepsAnExistingTargetUnlessForced) {
    ASSERT_EQ(Cli("dial --family A:6:18:1 --out sun.rlt").status, 0);
    ASSERT_EQ(Cli("clip sun.rlt cut.clt").status, 0);
    ASSERT_EQ(Cli("defaults d.txt").status, 0);
    fs::create_directory(P("out"));
    const struct {
        const char* command;
        const char* target;
    } rows[] = {
        {"compute d.txt --out-dir out", "out/temp.rlt"},
        {"dial --family A:6:18:1 --out T.rlt", "T.rlt"},
        {"clip sun.rlt T.clt", "T.clt"},
        {"plot cut.clt T.plt", "T.plt"},
        {"dxf sun.rlt T.dxf", "T.dxf"},
        {"list cut.clt T.txt", "T.txt"},
        {"svg sun.rlt T.svg", "T.svg"},
        {"pdf sun.rlt T.pdf", "T.pdf"},
        {"render sun.rlt T.png", "T.png"},
        {"graph eot 2026 --out T.clt", "T.clt"},
        {"graph timelimit 50 90 0 --out T.clt", "T.clt"},
        {"defaults T.txt", "T.txt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        Put(row.target, "keep me");
        const Run kept = Cli(row.command);
        EXPECT_EQ(kept.status, 1) << kept.err;
        EXPECT_NE(kept.err.find("--force"), std::string::npos) << kept.err;
        EXPECT_EQ(ReadText(P(row.target)), "keep me");
        const Run forced = Cli(std::string(row.command) + " --force");
        EXPECT_EQ(forced.status, 0) << forced.err;
        EXPECT_NE(ReadText(P(row.target)), "keep me");
        EXPECT_EQ(Hidden(), "");
    }
}

// Fault fixed: dial --force left the companion of the earlier dial beside the new drawing, and
// the drawing window showed and copied its latitude.
TEST_F(FileSetsCli, DialWritesItsCompanionOrRemovesTheStaleOne) {
    ASSERT_EQ(Cli("defaults d.txt").status, 0);
    ASSERT_EQ(Cli("compute d.txt").status, 0);
    ASSERT_EQ(Latitude("temp.rlq"), "51.5");
    Run r = Cli("dial --phi -33 --decl 12.5 --family A:6:18:1 --substyle --out temp.rlt --force");
    ASSERT_EQ(r.status, 0) << r.err;
    DataInput back;
    ParseDataFile(ReadText(P("temp.rlq")), back, P("temp.rlq"));
    EXPECT_EQ(back.Text("Edit_phi"), "-33");
    EXPECT_EQ(back.Text("Edit_decl"), "12.5");
    EXPECT_EQ(back.Text(kFileNameField), "temp");
    EXPECT_TRUE(back.FamilyChecked('A'));
    EXPECT_FALSE(back.FamilyChecked('B'));
    EXPECT_EQ(back.Text("beginA") + " " + back.Text("endA") + " " + back.Text("stepA"), "6 18 1");

    // Computed again from its companion, the dial is the same drawing.
    fs::create_directory(P("again"));
    ASSERT_EQ(Cli("compute temp.rlq --out-dir again --substyle").status, 0);
    EXPECT_EQ(ReadText(P("again/temp.rlt")), ReadText(P("temp.rlt")));

    // A family given twice has no place in a data file: the stale companion goes instead.
    r = Cli("dial --phi 10 --family A:6:11:1 --family A:12:18:1 --out temp.rlt --force");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(P("temp.rlq")));
    EXPECT_EQ(Hidden(), "");
}

// Fault fixed: clip --force of a sundial without companion left the earlier clip's companion
// beside the new clipped file, and deleted any file named NAME.cll.
TEST_F(FileSetsCli, ClipRemovesOnlyWhatAnEarlierClipLeft) {
    ASSERT_EQ(Cli("dial --family A:6:18:1 --out face.rlt").status, 0);
    ASSERT_EQ(Cli("dial --phi 20 --family A:6:18:1 --out other.rlt").status, 0);
    fs::remove(P("other.rlq"));
    ASSERT_EQ(Cli("clip face.rlt face.clt").status, 0);
    ASSERT_TRUE(fs::exists(P("face.clq")));

    fs::remove(P("face.clt"));
    Run r = Cli("clip other.rlt face.clt");
    EXPECT_EQ(r.status, 1) << "the stale companion goes only with --force";
    EXPECT_NE(r.err.find("face.clq: exists already"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(P("face.clq")));
    EXPECT_FALSE(fs::exists(P("face.clt")));
    Put("face.cll", LabelFileText());
    r = Cli("clip other.rlt face.clt --force");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(P("face.clq")));
    EXPECT_FALSE(fs::exists(P("face.cll")));
    ASSERT_EQ(Cli("clip other.rlt ref.clt").status, 0);
    EXPECT_EQ(ReadText(P("face.clt")), ReadText(P("ref.clt")));

    // A file of the dial maker's own under the label file's name is not a label file.
    Put("face.cll", "my notes on the face\n");
    r = Cli("clip other.rlt face.clt --force");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(P("face.cll")), "my notes on the face\n");
    EXPECT_EQ(Hidden(), "");
}

// Fault fixed: when the old label file could not be removed, compute, dial and clip exited 1
// with the old drawing and companion already replaced. Needs root (chattr +i); skipped elsewhere.
TEST_F(FileSetsCli, ALabelFileThatCannotGoLeavesTheWholeOldSet) {
    ASSERT_EQ(Cli("defaults --all-families d.txt").status, 0);
    ASSERT_EQ(Cli("compute d.txt").status, 0);
    ASSERT_EQ(Cli("clip temp.rlt temp.clt").status, 0);
    Put("temp.rll", LabelFileText());
    Put("temp.cll", LabelFileText());
    const std::string rlt = ReadText(P("temp.rlt")), rlq = ReadText(P("temp.rlq"));
    const std::string clt = ReadText(P("temp.clt")), clq = ReadText(P("temp.clq"));
    const std::string files = " '" + P("temp.rll") + "' '" + P("temp.cll") + "' 2>/dev/null";
    if (std::system(("chattr +i" + files).c_str()) != 0) GTEST_SKIP() << "chattr +i is not available here";
    struct Unlock {
        std::string files;
        ~Unlock() { (void)std::system(("chattr -i" + files).c_str()); }
    } unlock{files};
    const struct {
        const char* command;
        const char* names;
    } rows[] = {
        {"compute d.txt --fine --force", "temp.rll"},
        {"dial --phi 10 --family A:6:18:1 --out temp.rlt --force", "temp.rll"},
        {"clip temp.rlt temp.clt --scale 2 --force", "temp.cll"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        const Run r = Cli(row.command);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(row.names), std::string::npos) << r.err;
        EXPECT_EQ(ReadText(P("temp.rlt")), rlt);
        EXPECT_EQ(ReadText(P("temp.rlq")), rlq);
        EXPECT_EQ(ReadText(P("temp.clt")), clt);
        EXPECT_EQ(ReadText(P("temp.clq")), clq);
        EXPECT_EQ(Hidden(), "");
    }
    EXPECT_EQ(ReadText(P("temp.rll")), LabelFileText());
}

}  // namespace
}  // namespace umbrix

// umbrix-cli with inputs that are no regular files: every input of every command, as a FIFO, a
// link to a FIFO and a pipe, answers at once with a message naming it. Each run is bounded by
// `timeout`, so a command that waits on a FIFO fails here instead of hanging the suite.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "files/line_file.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

namespace fs = std::filesystem;

class InputCli : public testing::TempDirTest {
protected:
    // Runs in the test folder with at most three seconds; status 124 means it was still waiting.
    Run Cli(const std::string& args, const std::string& stdinFrom = "") const {
        return Shell("cd '" + dir.string() + "' && " + (stdinFrom.empty() ? "" : "cat " + stdinFrom + " | ") +
                     "QT_QPA_PLATFORM=offscreen timeout -s KILL 3 '" UMBRIX_CLI "' " + args);
    }
    void Fifo(const std::string& name) { ASSERT_EQ(::mkfifo(P(name).c_str(), 0600), 0) << name; }
    // The odd input of one kind under `name`.
    void MakeOdd(const std::string& kind, const std::string& name) {
        if (kind == "fifo") return Fifo(name);
        Fifo(name + ".fifo");
        fs::create_symlink(name + ".fifo", P(name));
    }
    // A sundial file, its clipped file and a data file, all regular.
    void Dials() {
        WriteLineFile(P("sun.rlt"), {{0, 20, 0}, {9, 65, 0}, {1, 0, 0}, {2, 100, 50}, {1, 0, 0}, {2, -80, 60}});
        ASSERT_EQ(Cli("clip sun.rlt cut.clt").status, 0);
        ASSERT_EQ(Cli("defaults d.txt").status, 0);
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

// Fault fixed: a FIFO as a data, line or label file blocked every command for good.
TEST_F(InputCli, FifoOrLinkToOneIsRefusedByNameByEveryCommand) {
    // ODD stands for the odd input; the message names it.
    const struct {
        const char* command;
        const char* odd;
        int status;           // 0: the command goes on without it
        const char* message;  // after "ODD: is a FIFO or pipe, not a "
    } rows[] = {
        {"dump ODD", "odd.rlt", 1, "line file"},
        {"dxf ODD out.dxf", "odd.rlt", 1, "line file"},
        {"clip ODD out.clt", "odd.rlt", 1, "line file"},
        {"plot ODD out.plt", "odd.clt", 1, "line file"},
        {"list ODD out.txt", "odd.clt", 1, "line file"},
        {"list ODD -", "odd.clt", 1, "line file"},
        {"render ODD out.png", "odd.rlt", 1, "line file"},
        {"svg ODD out.svg", "odd.rlt", 1, "line file"},
        {"pdf ODD out.pdf", "odd.rlt", 1, "line file"},
        {"compute ODD", "odd.txt", 1, "data file"},
        // The companion of the sundial file, read for the clipped file's own.
        {"clip sun.rlt out.clt", "sun.rlq", 1, "data file"},
        // The label file beside the source: the export goes on without the numbers.
        {"dxf sun.rlt out.dxf", "sun.rll", 0, "label file"},
        {"svg sun.rlt out.svg", "sun.rll", 0, "label file"},
        {"pdf sun.rlt out.pdf", "sun.rll", 0, "label file"},
        {"clip sun.rlt out.clt", "sun.rll", 0, "label file"},
        {"plot cut.clt out.plt", "cut.cll", 0, "label file"},
        {"list cut.clt out.txt", "cut.cll", 0, "label file"},
    };
    // The regular files are made once and laid out afresh for every row: a row then costs one
    // run of the program, which keeps the test quick under the sanitizers.
    Dials();
    const fs::path made = dir.string() + ".made";
    fs::remove_all(made);
    fs::copy(dir, made, fs::copy_options::recursive);
    for (const char* kind : {"fifo", "link"}) {
        for (const auto& row : rows) {
            fs::remove_all(dir);
            fs::copy(made, dir, fs::copy_options::recursive);
            MakeOdd(kind, row.odd);
            std::string command = row.command;
            if (const auto at = command.find("ODD"); at != std::string::npos) command.replace(at, 3, row.odd);
            const Run r = Cli(command);
            const std::string what = std::string(kind) + ": " + command;
            EXPECT_NE(r.status, 124) << what << ": still waiting after 3 seconds";
            EXPECT_EQ(r.status, row.status) << what << ": " << r.err;
            EXPECT_TRUE(Has(r.err, std::string(row.odd) + ": is a FIFO or pipe, not a " + row.message))
                << what << ": " << r.err;
        }
    }
    fs::remove_all(made);
}

// Fault fixed: the stale-label check of compute opened a link to a FIFO after the new pair was in
// place, and waited there for good.
TEST_F(InputCli, ComputeLooksAtALeftLabelFileWithoutWaiting) {
    Dials();
    MakeOdd("link", "temp.rll");
    const Run r = Cli("compute d.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(P("temp.rll"))) << "a link to a FIFO is no label file and stays";
    EXPECT_TRUE(fs::exists(P("temp.rlt")));
}

// Fault fixed: `cat s.rlt | umbrix-cli dump /dev/stdin` printed nothing and exited 0, as the
// reader trusted the size of a pipe.
TEST_F(InputCli, PipeIsRefusedNotReadAsEmpty) {
    Dials();
    const struct {
        const char* command;
        const char* from;
        const char* kind;
    } rows[] = {
        {"dump /dev/stdin", "sun.rlt", "line file"},
        {"dxf /dev/stdin out.dxf", "sun.rlt", "line file"},
        {"clip /dev/stdin out.clt", "sun.rlt", "line file"},
        {"plot /dev/stdin out.plt", "cut.clt", "line file"},
        {"list /dev/stdin -", "cut.clt", "line file"},
        {"render /dev/stdin out.png", "sun.rlt", "line file"},
        {"svg /dev/stdin out.svg", "sun.rlt", "line file"},
        {"pdf /dev/stdin out.pdf", "sun.rlt", "line file"},
        {"compute /dev/stdin", "d.txt", "data file"},
    };
    for (const auto& row : rows) {
        const Run r = Cli(row.command, row.from);
        EXPECT_EQ(r.status, 1) << row.command << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << row.command << ": " << r.out;
        EXPECT_TRUE(Has(r.err, std::string("/dev/stdin: is a FIFO or pipe, not a ") + row.kind))
            << row.command << ": " << r.err;
    }
}

// Fault fixed: an arc group cut off by the end of the file was refused by dxf and clip without the
// file's name and drawn or listed by the others.
TEST_F(InputCli, ArcGroupCutByTheEndIsRefusedByEveryCommandWithTheFileName) {
    WriteLineFile(P("arc.rlt"), {{0, 20, 0}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}, {3, 10, 0}, {2, 0, 0}});
    WriteLineFile(P("arc.clt"), {{0, 20, 1}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}, {3, 10, 0}, {2, 0, 0}});
    WriteLineFile(P("layer.rlt"), {{0, 20, 0}, {9, 1e300, 0}, {1, 0, 0}, {2, 10, 0}});
    for (const char* command : {"dump arc.rlt", "dxf arc.rlt", "clip arc.rlt out.clt", "plot arc.clt", "list arc.clt",
                                "render arc.rlt arc.png", "svg arc.rlt", "pdf arc.rlt"}) {
        const Run r = Cli(command);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_TRUE(Has(r.err, ": record 5: the file ends inside an arc or circle group")) << command << ": " << r.err;
        EXPECT_TRUE(Has(r.err, "umbrix-cli: arc.")) << command << ": " << r.err;
    }
    for (const char* command : {"dxf layer.rlt", "svg layer.rlt", "dump layer.rlt"}) {
        const Run r = Cli(command);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_TRUE(Has(r.err, "layer.rlt: record 2: layer 1e+300 is not a layer code")) << command << ": " << r.err;
    }
    EXPECT_FALSE(fs::exists(P("arc.dxf")) || fs::exists(P("layer.dxf")) || fs::exists(P("layer.svg")));
}

}  // namespace
}  // namespace umbrix

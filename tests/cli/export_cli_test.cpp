// umbrix-cli's export and graph commands, run as the dial maker runs them, their files checked
// with real readers where they are installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <set>
#include <thread>

#include "engine/formules.h"
#include "files/atomic_file.h"
#include "files/line_file.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;

// Runs the clip, export and graph commands as real processes in a temporary folder and judges them
// by exit status, output streams and the files they leave. The usual path is a small made-up dial,
// clipped and then exported. Plot refuses a dial that has not been clipped, while dxf, svg and pdf
// are also run on the dial itself. The failure tests compare the folder's names or the target's
// old content before and after, so a partial or stray write shows up.
class ExportCliTest : public TempDirTest {
protected:
    // The shell splits the arguments at spaces, so paths passed here must not contain any.
    Run Cli(const std::string& args) const { return Shell(std::string(UMBRIX_CLI) + " " + args); }

    // A horizontal dial of gnomon 20: hour lines from the foot and an arc of date line.
    std::string Sundial() {
        // A record is a code and two numbers. The first carries the gnomon length, 20; code 9 sets
        // the layer by its letter's character code, 65 for A and 75 for K.
        std::vector<LineRecord> recs = {{0, 20, 0}, {9, 65, 0}};
        // Steps of 15 degrees from -90 to 90 give 13 separate lines on layer A, the number the DXF
        // check expects. The angle is measured from the y axis, so h = 0 ends at (0, 180).
        for (int h = -6; h <= 6; ++h) {
            const double a = h * 15 * Pi / 180;
            recs.push_back({1, 0, 0});
            recs.push_back({2, 180 * std::sin(a), 180 * std::cos(a)});
        }
        recs.push_back({9, 75, 0});
        // The arc has 81 points, from (-120, 76) through (0, 60) to (120, 76). Only the first has
        // the start code; the others continue the same line.
        for (int k = -40; k <= 40; ++k) recs.push_back({k == -40 ? kStart : kNext, k * 3.0, 60 + 0.01 * k * k});
        return Write("sun.rlt", recs);
    }
    // Hidden names are listed too, so a forgotten temporary file makes two listings differ. A
    // change of content alone does not.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }
};

TEST_F(ExportCliTest, WholeRoadFromSundialToEveryExport) {
    const std::string sun = Sundial();
    // The target is named cut.old.clt, but the result is expected in cut.clt, without the middle
    // part.
    auto r = Cli("clip " + sun + " " + P("cut.old.clt") + " --scale 2 --shift 10,5");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto clipped = ReadLineFile(P("cut.clt"));
    // The records below are read by index, so a short file has to stop the test here.
    ASSERT_GE(clipped.size(), 7u);
    // The scale divides: gnomon 20 at scale 2 becomes 10.
    EXPECT_EQ(clipped[0], (LineRecord{0, 10, 1.0}));
    // The cross starts one unit left of its centre, so centre (10, 5) gives (9, 5). The shift is
    // not divided by the scale.
    EXPECT_EQ(clipped[2], (LineRecord{1, 9, 5})) << "the foot cross moved to (10, 5)";

    const std::string cut = P("cut.clt");
    // Without a target name each export takes the source's name with its own extension, which the
    // existence checks below rely on.
    EXPECT_EQ(Cli("plot " + cut).status, 0);
    EXPECT_EQ(Cli("dxf " + cut).status, 0);
    EXPECT_EQ(Cli("dxf " + sun).status, 0);
    EXPECT_EQ(Cli("list " + cut + " --factor 2").status, 0);
    EXPECT_EQ(Cli("svg " + sun + " --scale 2 --colour A=red --hide K").status, 0);
    EXPECT_EQ(Cli("pdf " + cut).status, 0);
    EXPECT_EQ(Cli("svg " + sun + " " + P("least.svg") + " --scale 0.001").status, 0) << "the window's smallest";
    // Both ends of the range are allowed: 0.001 above and 1e6 here. The values just outside are
    // refused in the bad-argument test.
    EXPECT_EQ(Cli("pdf " + sun + " " + P("most.pdf") + " --scale 1e6").status, 0);
    for (const char* f : {"cut.plt", "cut.dxf", "sun.dxf", "cut.txt", "sun.svg", "cut.pdf"})
        EXPECT_TRUE(fs::exists(P(f))) << f;

    const std::string list = ReadText(P("cut.txt"));
    // The list multiplies by its factor: the clipped gnomon 10 times 2 is 20, and the cross start
    // (9, 5) becomes (18, 10).
    EXPECT_NE(list.find("Length of gnomon =        20.00\n"), std::string::npos);
    EXPECT_NE(list.find("\nCross at the footpoint of the gnomon\n1         18.00         10.00\n"),
              std::string::npos);
    // A target of - means standard output. Full equality also shows that no other message is mixed
    // into the list.
    EXPECT_EQ(Cli("list " + cut + " - --factor 2").out, list) << "standard output holds the same";
    r = Cli("list " + cut + " -");
    EXPECT_NE(r.out.find("\n1          9.00          5.00\n"), std::string::npos) << "factor 1 by default";

    const std::string svg = ReadText(P("sun.svg"));
    EXPECT_NE(svg.find("id=\"L_A\""), std::string::npos);
    // Layer K was hidden, so its group must be absent, while A was only recoloured and stays.
    EXPECT_EQ(svg.find("id=\"L_K\""), std::string::npos);

    // The outside readers are optional: when a program or the ezdxf module is absent, its check is
    // skipped and the test still passes.
    if (testing::HaveProgram("/usr/bin/python3") && Shell("/usr/bin/python3 -c 'import ezdxf'").status == 0) {
        // The quotes pass through C++, the shell and Python in turn; the tripled backslashes leave
        // a plain quoted "L_A" for Python.
        r = Shell("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                  "print(len(d.modelspace().query('POLYLINE[layer==\\\"L_A\\\"]')))\" " + P("sun.dxf"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "13\n");
    }
    if (testing::HaveProgram("/usr/bin/hp2xx")) {
        r = Shell("/usr/bin/hp2xx -q -m png -f " + P("cut.png") + " " + P("cut.plt"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(P("cut.png")));
    }
    if (testing::HaveProgram("/usr/bin/rsvg-convert")) {
        r = Shell("/usr/bin/rsvg-convert -f png -o " + P("sun.png") + " " + P("sun.svg"));
        EXPECT_EQ(r.status, 0) << r.err;
    }
    if (testing::HaveProgram("/usr/bin/pdfinfo")) {
        r = Shell("/usr/bin/pdfinfo " + P("cut.pdf"));
        EXPECT_EQ(r.status, 0) << r.err;
        // pdfinfo can complain about a damaged file and still exit with 0, so its error stream
        // must be empty as well.
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
}

TEST_F(ExportCliTest, DialFromTheDefaultsClipsWithItsCompanion) {
    ASSERT_EQ(Cli("defaults " + P("d.txt") + " --all-families").status, 0);
    // The result is called temp whatever the name of the input file, so the paths below do not
    // follow from d.txt.
    auto r = Cli("compute " + P("d.txt") + " --out-dir " + dir.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string sun = P("temp.rlt");
    ASSERT_TRUE(fs::exists(sun)) << r.out << r.err;
    ASSERT_TRUE(fs::exists(P("temp.rlq")));

    r = Cli("clip " + sun + " " + P("cut.old.clt") + " --scale 2");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(fs::exists(P("cut.clt")));
    ASSERT_TRUE(fs::exists(P("cut.clq")));
    const auto companion = Lines(ReadText(P("cut.clq")), "\r\n");
    auto source = Lines(ReadText(P("temp.rlq")), "\r\n");
    ASSERT_GT(source.size(), 2u);
    EXPECT_EQ(companion.at(1), "cut") << "the file-name line names the clipped file";
    // Putting the one expected difference into the source lets a single comparison cover all other
    // lines.
    source[1] = "cut";
    EXPECT_EQ(companion, source) << "everything else is the dial's data";

    for (const char* c : {"plot", "dxf", "list", "svg", "pdf"}) {
        r = Cli(std::string(c) + " " + P("cut.clt"));
        EXPECT_EQ(r.status, 0) << c << ": " << r.err;
    }
    // The first clip made cut.clt, so without --force a second one must be refused.
    r = Cli("clip " + sun + " " + P("cut.clt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("exists already"), std::string::npos) << r.err;
}

TEST_F(ExportCliTest, GraphCommands) {
    // Without --out the graph is written to the current folder, hence the cd first. Cli could not
    // do this.
    auto r = Shell("cd " + dir.string() + " && " + UMBRIX_CLI + " graph eot 2026");
    ASSERT_EQ(r.status, 0) << r.err;
    // A record takes 24 bytes, so 803 records make 19272 bytes.
    EXPECT_EQ(fs::file_size(P("eot_decl.clt")), 803u * 24u);
    r = Cli("graph timelimit -33.5 90 -45 --out " + P("tl.clt"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadLineFile(P("tl.clt"))[0], (LineRecord{0, 0, 1.0}));
    // A graph can be drawn to SVG like any clipped file.
    EXPECT_EQ(Cli("svg " + P("tl.clt")).status, 0);
}

TEST_F(ExportCliTest, HelpNamesTheCommands) {
    auto r = Cli("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* c : {"clip", "plot", "dxf", "list", "svg", "pdf", "graph"})
        EXPECT_NE(r.out.find(c), std::string::npos) << c;
    r = Cli("clip --help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--shift"), std::string::npos);
}

TEST_F(ExportCliTest, BadArgumentsAreOneClearLineAndWriteNothing) {
    const std::string sun = Sundial();
    ASSERT_EQ(Cli("clip " + sun).status, 0);
    const std::string cut = P("sun.clt");
    // Taken after the clip, so that sun.clt belongs to the expected names. Every case must leave
    // this set unchanged, which also keeps the cases independent of their order.
    const std::set<std::string> before = Files();
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"dxf " + P("missing.rlt"), "missing.rlt: No such file or directory"},
        {"clip " + sun + " " + P("x.clt") + " --scale abc", "--scale: 'abc' is not a number"},
        {"clip " + sun + " " + P("x.clt") + " --scale 0", "--scale: the scale must lie in 0.001..1000000"},
        // The smallest scale is the drawing window's; a scale of 1e61 once wrote stack memory into
        // the title of the SVG and PDF.
        {"clip " + sun + " " + P("x.clt") + " --scale 0.0009", "--scale: the scale must lie in 0.001..1000000"},
        {"svg " + sun + " " + P("x.svg") + " --scale 1e61", "--scale: the scale must lie in 0.001..1000000"},
        {"pdf " + sun + " " + P("x.pdf") + " --scale 1000001", "--scale: the scale must lie in 0.001..1000000"},
        {"clip " + sun + " " + P("x.clt") + " --clip 220", "--clip: '220' is not a pair"},
        {"clip " + sun + " " + P("x.clt") + " --aspect 3,1", "--aspect: the factors must lie in 0.5..2"},
        {"clip " + sun, "sun.clt: exists already (use --force to replace it)"},
        {"clip " + cut + " " + P("y.clt"), "is clipped already"},
        {"clip " + sun + " " + P("nofolder/x.clt"), "nofolder"},
        {"plot " + sun + " " + P("x.plt"), "is not a clipped file; clip it first"},
        {"plot " + cut + " " + P("x.plt") + " --hide A1", "--hide: '1' is not a layer letter"},
        {"svg " + sun + " " + P("x.svg") + " --colour A=pink", "--colour: 'A=pink'"},
        {"svg " + sun + " " + P("x.svg") + " --margin -1", "--margin"},
        {"dxf " + sun + " " + sun, "is the source file itself"},
        {"list " + cut + " " + P("x.txt") + " --factor 0.005", "Factor to small"},
        {"graph eot 1800 --out " + P("x.clt"), "YEAR: 1800 lies outside 1900..2200"},
        {"graph eot 2022.5 --out " + P("x.clt"), "is not a whole number"},
        {"graph timelimit 91 0 0 --out " + P("x.clt"), "PHI: 91 lies outside -90..90"},
        {"graph timelimit 50 x 0 --out " + P("x.clt"), "INCL: 'x' is not a number"},
    };
    for (const auto& c : cases) {
        const auto r = Cli(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        // rfind from position 0 finds the text only at the very start, so this tests a prefix.
        EXPECT_EQ(r.err.rfind("umbrix-cli: ", 0), 0u) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        // Exactly one newline: a usage text or a second message after the error would fail.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
        EXPECT_EQ(Files(), before) << c.args;
    }
    // Comes after the loop because it rewrites sun.clt, which the cases use as their source.
    EXPECT_EQ(Cli("clip " + sun + " --force").status, 0) << "--force replaces";
}

TEST_F(ExportCliTest, CorruptSourceIsRefused) {
    // A record with code 47: the reader names the file and the record.
    std::string bytes(24, '\0');
    // The file is two whole records of 24 bytes, so its length is right and only the code is
    // wrong. Records are counted from 1, and the first bad one is named.
    bytes[0] = 47;
    WriteFileAtomically(P("bad.rlt"), bytes + bytes);
    const auto r = Cli("dxf " + P("bad.rlt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("record 1: code 47 is not a line-file code"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(P("bad.dxf")));
}

// Fault fixed: --force replaced FIFOs and symbolic links by regular files.
TEST_F(ExportCliTest, TargetsThatAreNoFilesAreRefusedEvenWithForce) {
    const std::string sun = Sundial();
    ASSERT_EQ(Cli("clip " + sun).status, 0);
    WriteFileAtomically(P("real.txt"), "kept");
    // Opening a FIFO for writing waits until someone reads it, so a command that did not refuse it
    // beforehand would hang here.
    ASSERT_EQ(::mkfifo(P("fifo").c_str(), 0644), 0);
    // The link leads to an ordinary writable file; a command that followed it would change the
    // content checked at the end.
    fs::create_symlink(P("real.txt"), P("link"));
    fs::create_directory(P("folder"));
    const struct {
        const char* target;
        const char* says;
    } rows[] = {{"fifo", "is a FIFO"}, {"link", "is a symbolic link"}, {"folder", "is a folder"}};
    for (const auto& row : rows) {
        for (const std::string& cmd : {"list " + P("sun.clt"), "dxf " + sun, "svg " + sun}) {
            const auto r = Cli(cmd + " " + P(row.target) + " --force");
            EXPECT_EQ(r.status, 1) << cmd << " " << row.target;
            EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        }
    }
    // symlink_status looks at the entry itself and not at what a link points to, so a replaced
    // entry would be noticed.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(P("fifo"))));
    EXPECT_TRUE(fs::is_symlink(P("link")));
    EXPECT_EQ(ReadText(P("real.txt")), "kept");
}

// Fault fixed: a private file (600) replaced with --force came back as 644.
TEST_F(ExportCliTest, ReplacedTargetKeepsItsMode) {
    const std::string sun = Sundial();
    WriteFileAtomically(P("sun.dxf"), "old");
    // chmod sets the mode exactly, whatever the umask was when the file was made.
    ASSERT_EQ(::chmod(P("sun.dxf").c_str(), 0600), 0);
    ASSERT_EQ(Cli("dxf " + sun + " --force").status, 0);
    struct stat st {};
    ASSERT_EQ(::stat(P("sun.dxf").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Shows that the file really was replaced; an untouched one would keep its mode too.
    EXPECT_NE(ReadText(P("sun.dxf")), "old");
}

// Fault fixed: the plot file wrote 9223372036854775807 for a huge gnomon and the list "inf" for
// a huge factor. Both are refused, and the old file stays.
TEST_F(ExportCliTest, ImpossibleNumbersAreRefused) {
    // These files are written directly in clipped form, since the plot command accepts nothing
    // else. Each has one extreme number: the gnomon in the first, the line's end, record 4, in the
    // others.
    Write("huge.clt", {{0, 1e300, 1}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}});
    Write("far.clt", {{0, 10, 1}, {9, 65, 0}, {1, 0, 0}, {2, 1e12, 0}});
    Write("cut.clt", {{0, 10, 1}, {9, 65, 0}, {1, 0, 0}, {2, 1e13, 0}});
    const struct {
        std::string args, target, says;
    } rows[] = {
        {"plot " + P("huge.clt"), "huge.plt", "the gnomon bar: a point lies more than a kilometre"},
        {"plot " + P("far.clt"), "far.plt", "record 4: a point lies more than a kilometre"},
        {"list " + P("cut.clt") + " --factor 10", "cut.txt", "record 4: times the factor 10"},
        {"list " + P("huge.clt") + " --factor 1e300", "huge.txt", "record 1: times the factor 1E300"},
    };
    for (const auto& row : rows) {
        // An old target together with --force rules out a refusal merely because the file exists,
        // and its content shows whether anything was written.
        WriteFileAtomically(P(row.target), "old");
        const auto r = Cli(row.args + " " + P(row.target) + " --force");
        EXPECT_EQ(r.status, 1) << row.args;
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        EXPECT_EQ(ReadText(P(row.target)), "old") << row.args;
    }
    EXPECT_EQ(Hidden(), "");
}

// Fault fixed: SIGINT or SIGTERM during a DXF, SVG or PDF export left its hidden temporary file
// (37 MB seen). The export runs in a child that is ended as soon as its temporary file appears.
TEST_F(ExportCliTest, AnExportEndedBySigtermLeavesNoTemporaryFile) {
    std::vector<LineRecord> big = {{0, 20, 0}, {9, 65, 0}, {1, 0, 0}};
    // So many points keep each export busy long enough to be caught while writing. The remainders
    // keep the coordinates between 0 and 99.6.
    for (int i = 0; i < 400000; ++i) big.push_back({2, i % 997 * 0.1, i % 991 * 0.1});
    const std::string src = Write("big.rlt", big);
    for (const char* kind : {"dxf", "svg", "pdf"}) {
        SCOPED_TRACE(kind);
        const std::string target = P(std::string("big.") + kind);
        WriteFileAtomically(target, "old");
        // Fork and exec make the child the tool itself. Through a shell, the signal could reach
        // the shell instead.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child only redirects its output and starts the tool. If that fails, _exit ends
            // it without running the test program's exit handlers or flushing its copied buffers.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(UMBRIX_CLI, UMBRIX_CLI, kind, src.c_str(), target.c_str(), "--force", nullptr);
            ::_exit(127);
        }
        // Poll until the export has its temporary file open, then end it.
        bool seen = false;
        int status = 0;
        // At most 60000 rounds of at least a millisecond each, so the wait lasts about a minute or
        // somewhat longer before giving up.
        for (int i = 0; i < 60000 && !seen; ++i) {
            seen = !Hidden().empty();
            // WNOHANG returns at once. If the child has already ended, this collects it and leaves
            // seen false, so the assertion below stops the test before a signal goes to a process
            // number no longer in use.
            if (!seen && ::waitpid(child, &status, WNOHANG) == child) break;
            if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(seen) << "the export ended before it could be interrupted";
        ::kill(child, SIGTERM);
        // Waits for the child's end, so the folder is examined only after its cleanup.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The tool must die of the signal itself, even though it removes its file first; an
        // ordinary exit with an error status would fail.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        // The next kind depends on this too: a leftover file would look like its own temporary
        // file and the signal would come too early.
        EXPECT_EQ(Hidden(), "");
        EXPECT_EQ(ReadText(target), "old");
    }
}

}  // namespace
}  // namespace umbrix

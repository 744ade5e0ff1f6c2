// Replacing files: pairs that change together or not at all, targets that are not files, the
// mode of a replaced file, and interrupted writers that leave nothing behind.
#include "files/atomic_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/errors.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;

class AtomicFileTest : public TempDirTest {
protected:
    void Put(const std::string& name, const std::string& text) { WriteFileAtomically(P(name), text); }
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
};

// Fault fixed: a drawing and its companion could be split when the last rename failed, leaving
// a new companion beside the old drawing.
TEST_F(AtomicFileTest, PairStaysTogetherWhenTheLastReplaceFails) {
    for (bool oldCompanion : {true, false}) {
        SCOPED_TRACE(oldCompanion ? "old companion" : "no companion yet");
        fs::remove_all(P("dial.rlt"));
        fs::remove_all(P("dial.rlq"));
        Put("dial.rlt", "old dial");
        if (oldCompanion) Put("dial.rlq", "old data");
        {
            AtomicFile companion(P("dial.rlq"));
            AtomicFile drawing(P("dial.rlt"));
            companion.Write("new data");
            drawing.Write("new dial");
            // Something takes the drawing's name while the dial is computed: a folder.
            fs::remove(P("dial.rlt"));
            fs::create_directories(P("dial.rlt/inside"));
            EXPECT_THROW(CommitTogether(companion, drawing), IoError);
        }
        EXPECT_TRUE(fs::is_directory(P("dial.rlt")));
        if (oldCompanion)
            EXPECT_EQ(ReadText(P("dial.rlq")), "old data");
        else
            EXPECT_FALSE(fs::exists(P("dial.rlq")));
        EXPECT_EQ(Hidden(), "");
    }
}

TEST_F(AtomicFileTest, PairReplacesBothOnSuccess) {
    Put("dial.rlt", "old dial");
    Put("dial.rlq", "old data");
    {
        AtomicFile companion(P("dial.rlq"));
        AtomicFile drawing(P("dial.rlt"));
        companion.Write("new data");
        drawing.Write("new dial");
        CommitTogether(companion, drawing);
    }
    EXPECT_EQ(ReadText(P("dial.rlt")), "new dial");
    EXPECT_EQ(ReadText(P("dial.rlq")), "new data");
    EXPECT_EQ(Hidden(), "");
}

// A dial with labels is three files: when the drawing cannot take its name, the data and label
// files already in place go back to their old content (or away, where there was none).
TEST_F(AtomicFileTest, SetOfThreeStaysTogetherWhenTheLastReplaceFails) {
    Put("dial.rlt", "old dial");
    Put("dial.rlq", "old data");
    {
        AtomicFile data(P("dial.rlq")), labels(P("dial.rll")), drawing(P("dial.rlt"));
        data.Write("new data");
        labels.Write("new labels");
        drawing.Write("new dial");
        fs::remove(P("dial.rlt"));
        fs::create_directories(P("dial.rlt/inside"));
        AtomicFile* const set[] = {&data, &labels, &drawing};
        EXPECT_THROW(CommitTogether(set), IoError);
    }
    EXPECT_EQ(ReadText(P("dial.rlq")), "old data");
    EXPECT_FALSE(fs::exists(P("dial.rll")));
    EXPECT_EQ(Hidden(), "");

    fs::remove_all(P("dial.rlt"));
    Put("dial.rlt", "old dial");
    {
        AtomicFile data(P("dial.rlq")), labels(P("dial.rll")), drawing(P("dial.rlt"));
        data.Write("new data");
        labels.Write("new labels");
        drawing.Write("new dial");
        AtomicFile* const set[] = {&data, &labels, &drawing};
        CommitTogether(set);
    }
    EXPECT_EQ(ReadText(P("dial.rlt")), "new dial");
    EXPECT_EQ(ReadText(P("dial.rlq")), "new data");
    EXPECT_EQ(ReadText(P("dial.rll")), "new labels");
    EXPECT_EQ(Hidden(), "");
}

// A drawing written without labels takes the label file of the earlier drawing with it: the
// removal belongs to the set, and returns with the rest when the set fails.
TEST_F(AtomicFileTest, AFileRemovedWithTheSetReturnsWhenTheSetFails) {
    for (bool drawingBlocked : {true, false}) {
        SCOPED_TRACE(drawingBlocked ? "drawing blocked" : "all in place");
        fs::remove_all(P("dial.rlt"));
        Put("dial.rlt", "old dial");
        Put("dial.rlq", "old data");
        Put("dial.rll", "old labels");
        {
            AtomicFile data(P("dial.rlq")), drawing(P("dial.rlt"));
            data.Write("new data");
            drawing.Write("new dial");
            AtomicFile* const set[] = {&data, &drawing};
            const std::string removals[] = {P("dial.rll"), P("never.rll")};
            if (drawingBlocked) {
                fs::remove(P("dial.rlt"));
                fs::create_directories(P("dial.rlt/inside"));
                EXPECT_THROW(CommitTogether(set, removals), IoError);
            } else {
                CommitTogether(set, removals);
            }
        }
        EXPECT_EQ(ReadText(P("dial.rlq")), drawingBlocked ? "old data" : "new data");
        if (drawingBlocked)
            EXPECT_EQ(ReadText(P("dial.rll")), "old labels");
        else
            EXPECT_FALSE(fs::exists(P("dial.rll")));
        EXPECT_EQ(Hidden(), "");
    }
}

// Fault fixed: a replaced file came back owned by whoever wrote it (640 nobody:nogroup became
// root:root) and lost its setgid bit. Giving a file away needs root.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsOwnerGroupAndSetgidBit) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    Put("f", "old");
    ASSERT_EQ(::chown(P("f").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(P("f").c_str(), 02640), 0);
    Put("f", "new");
    struct stat st {};
    ASSERT_EQ(::lstat(P("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 02640u);
    EXPECT_EQ(ReadText(P("f")), "new");
}

// The temporary file is not handed to a program started meanwhile, and a new file follows the
// umask in force, whatever it is.
TEST_F(AtomicFileTest, TemporaryFileClosesOnExecAndANewFileFollowsTheUmask) {
    {
        AtomicFile f(P("t"));
        int cloexec = -1;
        for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            if (fs::read_symlink(e.path(), ec).filename().string().starts_with(".t."))
                cloexec = ::fcntl(std::stoi(e.path().filename().string()), F_GETFD) & FD_CLOEXEC;
        }
        EXPECT_EQ(cloexec, FD_CLOEXEC);
    }
    for (mode_t mask : {027, 077, 002}) {
        SCOPED_TRACE(mask);
        const mode_t before = ::umask(mask);
        fs::remove(P("new"));
        Put("new", "x");
        ::umask(before);
        EXPECT_EQ(Mode(P("new")), 0666u & ~mask);
    }
}

// Fault fixed: --force replaced FIFOs, devices and links by regular files.
TEST_F(AtomicFileTest, TargetsThatAreNoRegularFilesAreRefused) {
    Put("real.txt", "kept");
    fs::create_directory(P("folder"));
    ASSERT_EQ(::mkfifo(P("fifo").c_str(), 0644), 0);
    fs::create_symlink(P("real.txt"), P("link"));
    fs::create_symlink(P("nowhere"), P("dangling"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = P("sock");
    const bool haveSocket = sockPath.size() < sizeof addr.sun_path;
    if (haveSocket) {
        std::memcpy(addr.sun_path, sockPath.c_str(), sockPath.size() + 1);
        ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    }
    // A device node can be made by root only; without it the row is left out.
    const bool haveDevice = ::mknod(P("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const struct {
        const char* name;
        const char* says;
        bool present;
    } rows[] = {
        {"folder", "is a folder", true},
        {"fifo", "is a FIFO", true},
        {"link", "is a symbolic link", true},
        {"dangling", "is a symbolic link", true},
        {"sock", "is a socket", haveSocket},
        {"device", "is a device", haveDevice},
    };
    for (const auto& row : rows) {
        if (!row.present) continue;
        SCOPED_TRACE(row.name);
        struct stat before {};
        ::lstat(P(row.name).c_str(), &before);
        try {
            WriteFileAtomically(P(row.name), "replaced");
            ADD_FAILURE() << "not refused";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(row.says), std::string::npos) << e.what();
        }
        struct stat after {};
        ::lstat(P(row.name).c_str(), &after);
        EXPECT_EQ(before.st_mode, after.st_mode);
        EXPECT_EQ(before.st_ino, after.st_ino);
    }
    ::close(sock);
    EXPECT_EQ(ReadText(P("real.txt")), "kept");
    EXPECT_EQ(Hidden(), "");
}

// Fault fixed: a private file (600) came back as 644.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsMode) {
    for (mode_t mode : {0600, 0640, 0444, 0755}) {
        SCOPED_TRACE(mode);
        Put("f", "old");
        ASSERT_EQ(::chmod(P("f").c_str(), mode), 0);
        Put("f", "new");
        EXPECT_EQ(ReadText(P("f")), "new");
        EXPECT_EQ(Mode(P("f")), mode);
    }
    const mode_t mask = ::umask(022);
    fs::remove(P("new"));
    Put("new", "x");
    ::umask(mask);
    EXPECT_EQ(Mode(P("new")), 0644u);
}

// Fault fixed: SIGINT or SIGTERM during an export left its hidden temporary file behind. The
// child writes half a file, then is interrupted.
TEST_F(AtomicFileTest, AnInterruptedWriterRemovesItsTemporaryFiles) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        Put("target", "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(sig, SIG_DFL);  // whatever the test runner's parent chose to ignore
            InstallInterruptCleanup();
            AtomicFile a(P("target"));
            AtomicFile b(P("other"));
            a.Write("half of a new file");
            ::raise(sig);
            ::_exit(0);  // not reached: the signal ends the child
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_EQ(ReadText(P("target")), "old");
        EXPECT_FALSE(fs::exists(P("other")));
        EXPECT_EQ(Hidden(), "");
    }
}

}  // namespace
}  // namespace umbrix

// The atomic writer under failures the disk and the kernel can give but a test folder never
// does on its own: this program replaces rename, unlink, fchmod, fchown and operator new with
// versions that fail when a test asks, and otherwise pass the call on. They live in a test
// program of their own so that no other test runs with them.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <thread>

#include "engine/errors.h"
#include "files/atomic_file.h"
#include "tests/support/temp_dir.h"

namespace fault {
// Each returns 0 to let the call through, or the errno it is to fail with.
std::function<int(std::string_view from, std::string_view to)> rename;
std::function<int(std::string_view path)> unlink;
int fchmod = 0;
int fchown = 0;
// The next operator new throws std::bad_alloc.
bool failNextNew = false;

void Clear() {
    rename = nullptr;
    unlink = nullptr;
    fchmod = fchown = 0;
    failNextNew = false;
}
}  // namespace fault

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    if (fault::rename)
        if (const int err = fault::rename(from, to)) {
            errno = err;
            return -1;
        }
    return real(from, to);
}

extern "C" int unlink(const char* path) noexcept {
    static const auto real = Real<int (*)(const char*)>("unlink");
    if (fault::unlink)
        if (const int err = fault::unlink(path)) {
            errno = err;
            return -1;
        }
    return real(path);
}

extern "C" int fchmod(int fd, mode_t mode) noexcept {
    static const auto real = Real<int (*)(int, mode_t)>("fchmod");
    if (fault::fchmod) {
        errno = fault::fchmod;
        return -1;
    }
    return real(fd, mode);
}

extern "C" int fchown(int fd, uid_t uid, gid_t gid) noexcept {
    static const auto real = Real<int (*)(int, uid_t, gid_t)>("fchown");
    if (fault::fchown) {
        errno = fault::fchown;
        return -1;
    }
    return real(fd, uid, gid);
}

#ifndef __SANITIZE_ADDRESS__
// Both sides of the replacement use malloc and free; the compiler only sees the names.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (fault::failNextNew) {
        fault::failNextNew = false;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace umbrix {
namespace {

namespace fs = std::filesystem;

bool EndsWith(std::string_view s, std::string_view end) { return s.size() >= end.size() && s.substr(s.size() - end.size()) == end; }

class AtomicFileFaults : public testing::TempDirTest {
protected:
    void TearDown() override {
        fault::Clear();
        TempDirTest::TearDown();
    }
    void Put(const std::string& name, const std::string& text) { WriteFileAtomically(P(name), text); }
    // The old drawing, data and label file of a dial, and a new set for them, not yet committed.
    struct NewSet {
        NewSet(const std::string& rlq, const std::string& rll, const std::string& rlt)
            : data(rlq), labels(rll), drawing(rlt) {}
        AtomicFile data, labels, drawing;
        AtomicFile* files[3] = {&data, &labels, &drawing};
    };
    std::unique_ptr<NewSet> OldDialAndNewSet() {
        Put("dial.rlt", "old dial");
        Put("dial.rlq", "old data");
        Put("dial.rll", "old labels");
        auto set = std::make_unique<NewSet>(P("dial.rlq"), P("dial.rll"), P("dial.rlt"));
        set->data.Write("new data");
        set->labels.Write("new labels");
        set->drawing.Write("new dial");
        return set;
    }
    void ExpectOld() {
        EXPECT_EQ(ReadText(P("dial.rlt")), "old dial");
        EXPECT_EQ(ReadText(P("dial.rlq")), "old data");
        EXPECT_EQ(ReadText(P("dial.rll")), "old labels");
    }
};

// Fault fixed: a failed chmod left the new file private (600) with success reported; an owner
// the dial maker may not give away is no failure, any other refusal is.
TEST_F(AtomicFileFaults, OwnerAndModeFailures) {
    const struct {
        const char* name;
        int fchmod, fchown;
        const char* says;  // nullptr: replaced
    } rows[] = {
        {"chmod fails", EIO, 0, "cannot keep the permissions of the file (Input/output error)"},
        {"chown refused to a non-root user", 0, EPERM, nullptr},
        {"chown fails otherwise", 0, EIO, "cannot keep the owner of the file (Input/output error)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Put("f", "old");
        ASSERT_EQ(::chmod(P("f").c_str(), 0640), 0);
        fault::fchmod = row.fchmod;
        fault::fchown = row.fchown;
        try {
            WriteFileAtomically(P("f"), "new");
            EXPECT_EQ(row.says, nullptr) << "reported as done";
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()), P("f") + ": " + (row.says ? row.says : "replaced"));
        }
        fault::Clear();
        EXPECT_EQ(ReadText(P("f")), row.says ? "old" : "new");
        struct stat st {};
        ::stat(P("f").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(Hidden(), "");
    }
    // A new file that cannot get its mode is not written either.
    fault::fchmod = EIO;
    EXPECT_THROW(WriteFileAtomically(P("new"), "x"), IoError);
    fault::Clear();
    EXPECT_FALSE(fs::exists(P("new")));
}

// Fault fixed: when the drawing could not take its name and the data file could not go back
// either, the message repeated the path and did not say that the old data survive only under
// a hidden name.
TEST_F(AtomicFileFaults, AnOldFileThatCannotReturnIsNamedWithWhereItIsKept) {
    auto set = OldDialAndNewSet();
    fault::rename = [this](std::string_view from, std::string_view to) {
        if (to == P("dial.rlt")) return EIO;
        if (to == P("dial.rlq") && EndsWith(from, "~")) return EBUSY;
        return 0;
    };
    std::string message;
    try {
        CommitTogether(set->files);
        ADD_FAILURE() << "reported as done";
    } catch (const IoError& e) {
        message = e.what();
    }
    fault::Clear();
    set.reset();
    const std::string hidden = Hidden();
    ASSERT_TRUE(hidden.starts_with(".dial.rlq.")) << hidden;
    const std::string kept = P(hidden.substr(0, hidden.find(' ')));
    EXPECT_EQ(ReadText(kept), "old data");
    EXPECT_EQ(message, P("dial.rlt") + ": cannot replace the file (Input/output error); and the old " + P("dial.rlq") +
                           " could not be put back (Device or resource busy); it is kept as " + kept);
    EXPECT_EQ(ReadText(P("dial.rlt")), "old dial");
    EXPECT_EQ(ReadText(P("dial.rll")), "old labels");
}

// Fault fixed: a hidden copy of an old file that could not be removed after success stayed
// behind without a word.
TEST_F(AtomicFileFaults, AnOldCopyLeftBehindIsReported) {
    auto set = OldDialAndNewSet();
    fault::unlink = [](std::string_view path) { return EndsWith(path, "~") ? EACCES : 0; };
    try {
        CommitTogether(set->files);
        ADD_FAILURE() << "reported as done";
    } catch (const IoError& e) {
        const std::string what = e.what();
        EXPECT_TRUE(what.starts_with(P("dial.rlt") + ": the new files are in place, but a copy of the old " +
                                     P("dial.rlq") + " is left as " + P(".dial.rlq.")))
            << what;
        EXPECT_NE(what.find("; a copy of the old " + P("dial.rll") + " is left as"), std::string::npos) << what;
    }
    fault::Clear();
    EXPECT_EQ(ReadText(P("dial.rlt")), "new dial");
    EXPECT_EQ(ReadText(P("dial.rlq")), "new data");
    EXPECT_EQ(ReadText(P("dial.rll")), "new labels");
}

#ifndef __SANITIZE_ADDRESS__
// Fault fixed: only an IoError rolled the set back; running out of memory halfway left the data
// file new beside the old drawing, with its old copy under a hidden name.
TEST_F(AtomicFileFaults, AnyExceptionHalfwayRollsTheSetBack) {
    auto set = OldDialAndNewSet();
    fault::rename = [this](std::string_view, std::string_view to) {
        if (to == P("dial.rlq")) fault::failNextNew = true;  // the first file is in place
        return 0;
    };
    EXPECT_THROW(CommitTogether(set->files), std::bad_alloc);
    fault::Clear();
    set.reset();
    ExpectOld();
    EXPECT_EQ(Hidden(), "");
}
#endif

// A file the set removes (an earlier drawing's label file) that cannot go stops the set before
// anything is replaced.
TEST_F(AtomicFileFaults, ARemovalThatFailsLeavesEveryOldFile) {
    Put("dial.rlt", "old dial");
    Put("dial.rlq", "old data");
    Put("dial.rll", "old labels");
    AtomicFile data(P("dial.rlq")), drawing(P("dial.rlt"));
    data.Write("new data");
    drawing.Write("new dial");
    AtomicFile* const files[] = {&data, &drawing};
    const std::string removals[] = {P("dial.rll")};
    fault::rename = [this](std::string_view from, std::string_view) { return from == P("dial.rll") ? EPERM : 0; };
    try {
        CommitTogether(files, removals);
        ADD_FAILURE() << "reported as done";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  P("dial.rll") + ": cannot remove the old file (Operation not permitted); nothing was replaced");
    }
    fault::Clear();
    ExpectOld();
    EXPECT_EQ(Hidden(), "");
}

// Fault fixed: in the desktop program an interrupt went to another thread than the one renaming
// the set, whose handler removed the temporary files and ended the process halfway: data and
// labels new, drawing old, an old copy left under a hidden name. Now the set is completed first.
TEST_F(AtomicFileFaults, AnInterruptOnAnotherThreadWaitsForTheSet) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGTERM, SIG_DFL);
        InstallInterruptCleanup();
        // A thread that holds no signal back, as the toolkit's pool threads do.
        std::thread([] {
            for (;;) ::pause();
        }).detach();
        auto set = OldDialAndNewSet();
        fault::rename = [this](std::string_view, std::string_view to) {
            if (to == P("dial.rll")) {
                ::kill(::getpid(), SIGTERM);
                ::usleep(200000);  // time for the other thread's handler to run
            }
            return 0;
        };
        try {
            CommitTogether(set->files);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);  // not reached: the deferred signal ends the process when the set is in place
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(ReadText(P("dial.rlt")), "new dial");
    EXPECT_EQ(ReadText(P("dial.rlq")), "new data");
    EXPECT_EQ(ReadText(P("dial.rll")), "new labels");
    EXPECT_EQ(Hidden(), "");
}

}  // namespace
}  // namespace umbrix

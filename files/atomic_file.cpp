#include "files/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/errors.h"

namespace umbrix {

namespace {

std::string Reason() { return std::strerror(errno); }
std::string Reason(int err) { return std::strerror(err); }

// ---- the temporary files a signal must remove ----
// A fixed table of plain character buffers, so the signal handler only reads memory that never
// moves and calls nothing but unlink. A path is copied in before its slot is marked ready, and a
// slot is unmarked only after its file is gone or renamed.
constexpr int kSlots = 16;
constexpr std::size_t kSlotPath = 4096;
struct TempSlot {
    std::atomic<bool> claimed{false};
    std::atomic<bool> ready{false};
    char path[kSlotPath];
};
TempSlot g_temps[kSlots];

int RememberTemp(const std::string& path) {
    if (path.size() >= kSlotPath) return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!g_temps[i].claimed.compare_exchange_strong(expected, true)) continue;
        std::memcpy(g_temps[i].path, path.c_str(), path.size() + 1);
        g_temps[i].ready.store(true);
        return i;
    }
    return -1;  // more files open at once than any command writes: left to the folder
}

void ForgetTemp(int slot) {
    if (slot < 0) return;
    g_temps[slot].ready.store(false);
    g_temps[slot].claimed.store(false);
}

// ---- interrupts while files change ----
// A signal goes to whichever thread does not hold it back, in the desktop program often a pool
// thread of the toolkit, not the one writing. While any thread is changing files (creating a
// temporary file, or renaming a drawing and its companions into place), the handler only notes
// the signal; the last change to end then ends the process by it. So an interrupt never splits a
// set, and never leaves the old file of a set under its hidden second name.
std::atomic<int> g_changing{0};
std::atomic<int> g_pendingSignal{0};

// Removes every temporary file still open and ends the process by `sig` as the signal itself
// would have. Async-signal-safe: it reads the slot table and calls unlink, sigaction,
// pthread_sigmask and raise only.
void EndByInterrupt(int sig) {
    for (auto& t : g_temps)
        if (t.ready.load()) ::unlink(t.path);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(sig);
}

extern "C" void DeferOrEnd(int sig) {
    // Noted before the count is read: a change that ends meanwhile finds the note and ends the
    // process itself.
    g_pendingSignal.store(sig);
    if (g_changing.load() == 0) EndByInterrupt(sig);
}

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// A change of files in progress: the interrupting signals are held back on this thread and
// deferred on every other one until the change is complete.
class ChangingFiles {
public:
    ChangingFiles() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kInterrupts) sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &old_);
        g_changing.fetch_add(1);
    }
    ~ChangingFiles() {
        // A signal held for this thread arrives as the mask returns, and is only noted while the
        // count still includes this change.
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
        if (g_changing.fetch_sub(1) == 1)
            if (const int sig = g_pendingSignal.load()) EndByInterrupt(sig);
    }
    ChangingFiles(const ChangingFiles&) = delete;
    ChangingFiles& operator=(const ChangingFiles&) = delete;

private:
    sigset_t old_;
};

const char* KindOf(mode_t m) {
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a FIFO";
    if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
    if (S_ISSOCK(m)) return "a socket";
    if (S_ISLNK(m)) return "a symbolic link";
    return "not a regular file";
}

// The process's file-creation mask, read without changing it: umask() can only be read by
// setting it, which would race with every other thread creating a file meanwhile. Where the
// kernel does not tell, a new file is kept private to its owner.
mode_t CurrentUmask() {
    constexpr mode_t kPrivate = 077;
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kPrivate;
    char buf[4096];
    std::size_t used = 0;
    for (ssize_t n; used < sizeof buf && (n = ::read(fd, buf + used, sizeof buf - used)) > 0;)
        used += static_cast<std::size_t>(n);
    ::close(fd);
    const std::string_view status(buf, used);
    constexpr std::string_view kKey = "\nUmask:";
    const std::size_t at = status.find(kKey);
    if (at == std::string_view::npos) return kPrivate;
    std::size_t pos = at + kKey.size();
    while (pos < status.size() && (status[pos] == '\t' || status[pos] == ' ')) ++pos;
    unsigned mask = 0;
    const auto [end, ec] = std::from_chars(status.data() + pos, status.data() + status.size(), mask, 8);
    if (ec != std::errc() || end == status.data() + pos || mask > 0777) return kPrivate;
    return static_cast<mode_t>(mask);
}

// Gives the finished temporary file what the file it replaces has: its owner and group and its
// permission, setgid and sticky bits; a new file is an ordinary document (0666 less the umask).
// A dial maker who may not give a file away keeps the group where he can and the owner he has:
// that refusal (EPERM) is no error. Any other failure is.
void KeepTargetAttributes(int fd, const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (::fchmod(fd, 0666 & ~CurrentUmask()) != 0)
            throw IoError(path, "cannot set the permissions of the new file (" + Reason() + ")");
        return;
    }
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
        if (errno != EPERM) throw IoError(path, "cannot keep the owner of the file (" + Reason() + ")");
        if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0 && errno != EPERM)
            throw IoError(path, "cannot keep the group of the file (" + Reason() + ")");
    }
    // After the owner: changing the owner clears the setgid bit. The setuid bit is not carried
    // over: a dial's file is a document, and the new content is not what was trusted before.
    if (::fchmod(fd, st.st_mode & 03777) != 0)
        throw IoError(path, "cannot keep the permissions of the file (" + Reason() + ")");
}

// Makes the renames in a folder survive a power cut; a folder that cannot be synced is no error.
void SyncFolder(const std::string& path) {
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The hidden name "FOLDER/.NAME.XXXXXX" pattern for a file beside `path`.
std::string HiddenPattern(const std::string& path) {
    const std::filesystem::path target(path);
    const std::filesystem::path dir = target.parent_path();
    return (dir.empty() ? std::string(".") : dir.string()) + "/." + target.filename().string() + ".XXXXXX";
}

// The old file at `path`, kept under a hidden second name while a set replaces or removes it,
// so that it can return untouched should the set fail. A file to be replaced is linked there
// (its name never goes missing); where the folder allows no second name (no hard links), and for
// a file the set removes, it is moved there. Only made while files are changing (ChangingFiles):
// no interrupt may end the process while it exists.
class OldFileKept {
public:
    // Keeps the file that `path` names now: a regular file or, for a removal, a symbolic link.
    // Throws IoError when it cannot be kept (then nothing has changed).
    static std::unique_ptr<OldFileKept> ForReplacement(const std::string& path, const std::string& backup) {
        auto kept = std::unique_ptr<OldFileKept>(new OldFileKept(path, backup));
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kept;  // nothing to keep
        kept->had_ = true;
        kept->linked_ = ::link(path.c_str(), backup.c_str()) == 0;
        if (!kept->linked_ && std::rename(path.c_str(), backup.c_str()) != 0)
            throw IoError(path, "cannot keep the old file while replacing it (" + Reason() + "); nothing was replaced");
        return kept;
    }
    static std::unique_ptr<OldFileKept> ForRemoval(const std::string& path) {
        auto kept = std::unique_ptr<OldFileKept>(new OldFileKept(path, HiddenPattern(path)));
        kept->removal_ = true;
        const std::string& backup = kept->backup_;
        const int fd = ::mkostemp(kept->backup_.data(), O_CLOEXEC);
        if (fd < 0) throw IoError(path, "cannot remove the old file (" + Reason() + "); nothing was replaced");
        ::close(fd);
        // The file takes the place of the empty one just made, in one step.
        if (std::rename(path.c_str(), backup.c_str()) != 0) {
            const int err = errno;
            ::unlink(backup.c_str());
            if (err == ENOENT) return kept;  // gone already
            throw IoError(path, "cannot remove the old file (" + Reason(err) + "); nothing was replaced");
        }
        kept->had_ = true;
        return kept;
    }

    // The new file did not take the name: the old one stays (or returns) where it was.
    // Empty, or what went wrong.
    std::string Unchanged() {
        if (!had_) return {};
        return linked_ ? Drop() : Return();
    }
    // The set failed after the new file took the name (or the old one was removed): the old file
    // returns, or the new one goes where there was none. Empty, or what went wrong.
    std::string PutBack() {
        if (had_) return Return();
        if (removal_ || ::unlink(path_.c_str()) == 0 || errno == ENOENT) return {};
        return path_ + " could not be removed again (" + Reason() + ")";
    }
    // The whole set is in place: the second name goes. Empty, or what went wrong.
    std::string Drop() {
        if (!had_ || ::unlink(backup_.c_str()) == 0 || errno == ENOENT) return {};
        return "a copy of the old " + path_ + " is left as " + backup_ + " (" + Reason() + "); remove it";
    }

private:
    OldFileKept(std::string path, std::string backup) : path_(std::move(path)), backup_(std::move(backup)) {}
    std::string Return() {
        if (std::rename(backup_.c_str(), path_.c_str()) == 0) return {};
        return "the old " + path_ + " could not be put back (" + Reason() + "); it is kept as " + backup_;
    }

    std::string path_, backup_;
    bool had_ = false, linked_ = false, removal_ = false;
};

void Append(std::string& all, const std::string& one) {
    if (one.empty()) return;
    if (!all.empty()) all += "; ";
    all += one;
}

}  // namespace

void CheckReplaceable(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        throw IoError(path, Reason());
    }
    if (S_ISREG(st.st_mode)) return;
    std::string why = std::string("is ") + KindOf(st.st_mode) + ", not a file that can be replaced";
    if (S_ISLNK(st.st_mode)) why += "; name the file it points to";
    throw IoError(path, why);
}

void InstallInterruptCleanup() {
    for (int s : kInterrupts) {
        struct sigaction old {};
        if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = DeferOrEnd;
        sigemptyset(&sa.sa_mask);
        // The handler stays while a change is deferred, so a second signal is deferred too;
        // it sets the default itself before it ends the process.
        sa.sa_flags = SA_NODEFER;
        ::sigaction(s, &sa, nullptr);
    }
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    CheckReplaceable(path_);
    std::string pattern = HiddenPattern(path_);
    // No signal may come between creating the file and remembering it; the descriptor is not
    // handed to any program this one starts.
    ChangingFiles changing;
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw IoError(path_, "cannot create a file here (" + Reason() + ")");
    temp_ = pattern;
    slot_ = RememberTemp(temp_);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        const std::string why = Reason();
        ::close(fd);
        Forget();
        throw IoError(path_, why);
    }
}

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Write(const void* data, std::size_t size) {
    if (!file_) throw IoError(path_, "file is closed");
    if (size && std::fwrite(data, 1, size, file_) != size) throw IoError(path_, "write failed (" + Reason() + ")");
}

void AtomicFile::FinishWriting() {
    if (!file_) throw IoError(path_, "file is closed");
    std::string why;
    if (std::fflush(file_) != 0) why = "write failed (" + Reason() + ")";
    if (why.empty()) {
        // mkostemp creates the file readable by its owner only.
        try {
            KeepTargetAttributes(::fileno(file_), path_);
        } catch (const IoError& e) {
            why = e.reason();
        }
    }
    if (why.empty() && ::fsync(::fileno(file_)) != 0) why = "write failed (" + Reason() + ")";
    if (std::fclose(file_) != 0 && why.empty()) why = "write failed (" + Reason() + ")";
    file_ = nullptr;
    if (!why.empty()) {
        Forget();
        throw IoError(path_, why);
    }
}

void AtomicFile::ReplaceTarget() {
    if (temp_.empty()) throw IoError(path_, "file is closed");
    try {
        // Checked again right before the rename: something else may have taken the name since.
        CheckReplaceable(path_);
    } catch (...) {
        Forget();
        throw;
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        const std::string w = Reason();
        Forget();
        throw IoError(path_, "cannot replace the file (" + w + ")");
    }
    ForgetTemp(slot_);
    slot_ = -1;
    temp_.clear();
}

void AtomicFile::Commit() {
    if (file_) FinishWriting();
    {
        ChangingFiles changing;
        ReplaceTarget();
    }
    SyncFolder(path_);
}

void AtomicFile::Forget() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    ForgetTemp(slot_);
    slot_ = -1;
    temp_.clear();
}

void AtomicFile::Abandon() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    Forget();
}

void CommitTogether(std::span<AtomicFile* const> files, std::span<const std::string> removals) {
    if (files.empty()) return;
    try {
        for (AtomicFile* f : files)
            if (f->file_) f->FinishWriting();
    } catch (...) {
        for (AtomicFile* f : files) f->Abandon();
        throw;
    }
    std::string leftOver;
    {
        ChangingFiles changing;
        // Every old file the set replaces or removes is kept until the whole set is in place;
        // the last file's rename is the moment the set changes.
        std::vector<std::unique_ptr<OldFileKept>> olds;
        std::size_t next = 0;  // the file to replace next
        std::string notBack;   // old files that could not return, and where they are
        try {
            olds.reserve(removals.size() + files.size());
            for (const std::string& gone : removals) olds.push_back(OldFileKept::ForRemoval(gone));
            for (; next < files.size(); ++next) {
                AtomicFile& f = *files[next];
                std::unique_ptr<OldFileKept> old;
                if (next + 1 < files.size()) old = OldFileKept::ForReplacement(f.path_, f.temp_ + "~");
                try {
                    f.ReplaceTarget();
                } catch (...) {
                    if (old) Append(notBack, old->Unchanged());
                    throw;
                }
                if (old) olds.push_back(std::move(old));
            }
        } catch (...) {
            for (std::size_t j = next; j < files.size(); ++j) files[j]->Abandon();
            for (auto it = olds.rbegin(); it != olds.rend(); ++it) Append(notBack, (*it)->PutBack());
            if (notBack.empty()) throw;
            // The set could not return whole: what failed first, then where each old file is.
            try {
                throw;
            } catch (const IoError& e) {
                throw IoError(e.path(), e.reason() + "; and " + notBack);
            } catch (const std::exception& e) {
                throw IoError(files.back()->path_, e.what() + ("; and " + notBack));
            }
        }
        for (auto& old : olds) Append(leftOver, old->Drop());
    }
    for (AtomicFile* f : files) SyncFolder(f->path_);
    if (!leftOver.empty())
        throw IoError(files.back()->path_, "the new files are in place, but " + leftOver);
}

void CommitTogether(std::span<AtomicFile* const> files) { CommitTogether(files, {}); }

void CommitTogether(AtomicFile& first, AtomicFile& last) {
    AtomicFile* const files[] = {&first, &last};
    CommitTogether(files);
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
    AtomicFile f(path);
    f.Write(content);
    f.Commit();
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    return (std::filesystem::path(dir) / std::filesystem::path(name)).string();
}

}  // namespace umbrix

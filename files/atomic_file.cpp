#include "files/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/errors.h"

namespace umbrix {

namespace {

std::string Reason() { return std::strerror(errno); }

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

extern "C" void RemoveTempsAndEnd(int sig) {
    for (auto& t : g_temps)
        if (t.ready.load()) ::unlink(t.path);
    // The handler was reset to the default on entry and the signal is not held back: raising it
    // again ends the process exactly as the signal would have.
    ::raise(sig);
}

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Holds the interrupting signals back while a pair of files is renamed into place.
class InterruptsHeld {
public:
    InterruptsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kInterrupts) sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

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

// The mode a new file gets: what the target has now, or what a new document gets.
mode_t TargetMode(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes the renames in a folder survive a power cut; a folder that cannot be synced is no error.
void SyncFolder(const std::string& path) {
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The old file at `path`, kept under a second name while a pair replaces it, so that it can
// return untouched should the pair fail. Where the folder allows no second name (no hard links),
// the old file is moved aside instead. Interrupting signals must be held back while it exists.
class OldFileKept {
public:
    OldFileKept(std::string path, std::string backup)
        : path_(std::move(path)), backup_(std::move(backup)) {
        struct stat st {};
        if (::lstat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;  // nothing to keep
        had_ = true;
        linked_ = ::link(path_.c_str(), backup_.c_str()) == 0;
        if (!linked_ && std::rename(path_.c_str(), backup_.c_str()) != 0)
            throw IoError(path_, "cannot keep the old file while replacing it (" + Reason() + ")");
    }
    // The new file did not take the name: the old one stays (or returns) where it was.
    void Unchanged() {
        if (!had_) return;
        if (linked_)
            ::unlink(backup_.c_str());
        else
            std::rename(backup_.c_str(), path_.c_str());
    }
    // The new file took the name but its partner failed: the old file returns, or the new one
    // goes where there was none.
    bool PutBack() {
        if (had_) return std::rename(backup_.c_str(), path_.c_str()) == 0;
        return ::unlink(path_.c_str()) == 0;
    }
    // Both files are in place: the second name goes.
    void Drop() {
        if (had_) ::unlink(backup_.c_str());
    }

    const std::string& path() const { return path_; }

private:
    std::string path_, backup_;
    bool had_ = false, linked_ = false;
};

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
        sa.sa_handler = RemoveTempsAndEnd;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND | SA_NODEFER;
        ::sigaction(s, &sa, nullptr);
    }
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    CheckReplaceable(path_);
    std::filesystem::path target(path_);
    std::string name = target.filename().string();
    std::filesystem::path dir = target.parent_path();
    std::string pattern = (dir.empty() ? std::string(".") : dir.string()) + "/." + name + ".XXXXXX";
    // Held back so that no signal can come between creating the file and remembering it.
    {
        InterruptsHeld held;
        int fd = ::mkstemp(pattern.data());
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
}

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Write(const void* data, std::size_t size) {
    if (!file_) throw IoError(path_, "file is closed");
    if (size && std::fwrite(data, 1, size, file_) != size) throw IoError(path_, "write failed (" + Reason() + ")");
}

void AtomicFile::FinishWriting() {
    if (!file_) throw IoError(path_, "file is closed");
    bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    const std::string why = ok ? "" : Reason();
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (!ok) {
        const std::string w = why.empty() ? Reason() : why;
        Forget();
        throw IoError(path_, "write failed (" + w + ")");
    }
    // mkstemp creates the file readable by its owner only: a replaced file keeps its own mode,
    // a new dial file is an ordinary document.
    ::chmod(temp_.c_str(), TargetMode(path_));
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
    ReplaceTarget();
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

void CommitTogether(std::span<AtomicFile* const> files) {
    if (files.empty()) return;
    try {
        for (AtomicFile* f : files)
            if (f->file_) f->FinishWriting();
    } catch (...) {
        for (AtomicFile* f : files) f->Abandon();
        throw;
    }
    InterruptsHeld held;
    // The files before the last each keep their old file until the whole set is in place.
    std::vector<std::unique_ptr<OldFileKept>> olds;
    const auto putBackAll = [&olds]() {
        std::string failed;
        for (auto it = olds.rbegin(); it != olds.rend(); ++it)
            if (!(*it)->PutBack()) failed += (failed.empty() ? "" : ", ") + (*it)->path();
        return failed;
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        AtomicFile& f = *files[i];
        const bool last = i + 1 == files.size();
        std::unique_ptr<OldFileKept> old;
        try {
            if (!last) old = std::make_unique<OldFileKept>(f.path_, f.temp_ + "~");
            f.ReplaceTarget();
        } catch (const IoError& e) {
            if (old) old->Unchanged();
            for (std::size_t j = i; j < files.size(); ++j) files[j]->Abandon();
            const std::string failed = putBackAll();
            if (!failed.empty())
                throw IoError(f.path_, std::string(e.what()) + "; and " + failed +
                                           " could not be put back (" + Reason() + ")");
            throw;
        }
        if (old) olds.push_back(std::move(old));
    }
    for (auto& old : olds) old->Drop();
    for (AtomicFile* f : files) SyncFolder(f->path_);
}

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

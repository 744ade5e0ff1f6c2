#pragma once
// Writing a file so that a failure never destroys the file it was replacing: everything goes to
// a temporary file in the same folder, which is renamed over the target only when complete.
//
// Targets: only a missing file or a regular file is replaced. A folder, FIFO, device node or
// socket is refused, and so is a symbolic link (it is not followed: name the file it points to).
// A replaced file keeps its owner and group (as far as the dial maker may give them) and its
// permission, setgid and sticky bits; a new one gets 0666 less the umask.
// A command interrupted by SIGINT, SIGTERM or SIGHUP removes its temporary files before it ends
// (InstallInterruptCleanup), and the old targets stay as they were; an interrupt that comes
// while a set of files changes, on whatever thread, waits until the set is complete.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace umbrix {

class AtomicFile {
public:
    // Creates the temporary file beside `path`. Throws IoError when the target is not a file that
    // may be replaced (CheckReplaceable) or the folder is not writable.
    explicit AtomicFile(std::string path);
    // Without Commit the temporary file is removed and the target is left as it was.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(const void* data, std::size_t size);
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    // Flushes, syncs and renames the temporary file over the target. Throws IoError.
    void Commit();
    // Gives up: removes the temporary file.
    void Abandon();
    const std::string& path() const { return path_; }

    // Flushes, syncs and closes the temporary file without replacing the target yet, and gives it
    // the owner, group and mode the target will have. Throws IoError (the temporary file is then
    // removed).
    void FinishWriting();
    // The temporary file, which holds the content until Commit; after FinishWriting another
    // writer may replace it whole (the clipped export lets its companion writer fill it).
    const std::string& temp_path() const { return temp_; }

private:
    friend void CommitTogether(std::span<AtomicFile* const> files, std::span<const std::string> removals);
    // Renames the finished temporary file over the target, after checking the target again.
    void ReplaceTarget();
    void Forget();

    std::string path_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    int slot_ = -1;  // the interrupt cleanup's record of temp_
};

// Commits a drawing and its companion as one pair. Both temporary files are finished first;
// then `first` replaces its target and `last` replaces its own. Should `last` fail, the old
// target of `first` is put back (or the new one removed where there was none), so after any
// failure both old files are exactly as they were, and after success both are new. SIGINT,
// SIGTERM and SIGHUP wait until the pair is in place. Throws IoError.
void CommitTogether(AtomicFile& first, AtomicFile& last);
// The same for a drawing with several companions (its data file and its label file): the files
// replace their targets in the order given, and should any fail, every one already in place
// returns to its old file (or goes where there was none).
void CommitTogether(std::span<AtomicFile* const> files);
// The same, and the files named in `removals` (a companion or label file of an earlier drawing
// that must not be shown with the new one) go as part of the set: a removal that fails leaves
// every old file as it was. A name that holds nothing by then is no error. Rolls back after any
// exception, not only IoError. Should an old file fail to return, the IoError says where it is
// kept; should a kept old file fail to go after success, the new files stay and the IoError says
// which hidden file is left.
void CommitTogether(std::span<AtomicFile* const> files, std::span<const std::string> removals);

// Throws IoError unless `path` names no file at all or a regular file (a symbolic link is not
// followed and is refused).
void CheckReplaceable(const std::string& path);

// Makes SIGINT, SIGTERM and SIGHUP remove every temporary file still open before the process
// ends by the signal as it would have. A signal the process ignores stays ignored.
void InstallInterruptCleanup();

// Writes a whole text file atomically.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Joins a folder and a file name with the platform's separator ("" folder: the bare name).
std::string JoinPath(std::string_view dir, std::string_view name);

}  // namespace umbrix

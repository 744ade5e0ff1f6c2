#include "files/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/errors.h"

namespace umbrix {

namespace {
std::string Reason() { return std::strerror(errno); }
}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    std::filesystem::path target(path_);
    std::string name = target.filename().string();
    std::filesystem::path dir = target.parent_path();
    std::string pattern = (dir.empty() ? std::string(".") : dir.string()) + "/." + name + ".XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw IoError(path_, "cannot create a file here (" + Reason() + ")");
    temp_ = pattern;
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        const std::string why = Reason();
        ::close(fd);
        ::unlink(temp_.c_str());
        throw IoError(path_, why);
    }
}

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Write(const void* data, std::size_t size) {
    if (!file_) throw IoError(path_, "file is closed");
    if (size && std::fwrite(data, 1, size, file_) != size) throw IoError(path_, "write failed (" + Reason() + ")");
}

void AtomicFile::Commit() {
    if (!file_) throw IoError(path_, "file is closed");
    bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    const std::string why = ok ? "" : Reason();
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (!ok) {
        ::unlink(temp_.c_str());
        temp_.clear();
        throw IoError(path_, "write failed (" + (why.empty() ? Reason() : why) + ")");
    }
    // mkstemp creates the file readable by its owner only; a dial file is an ordinary document.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp_.c_str(), 0666 & ~mask);
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        const std::string w = Reason();
        ::unlink(temp_.c_str());
        temp_.clear();
        throw IoError(path_, "cannot replace the file (" + w + ")");
    }
    temp_.clear();
}

void AtomicFile::Abandon() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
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

#include "files/bounded_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/errors.h"

namespace umbrix {

namespace {

const char* KindOfOpened(mode_t m) {
    if (S_ISDIR(m)) return "a folder";
    // An unnamed pipe (a command's output fed to /dev/stdin) and a named one look alike here.
    if (S_ISFIFO(m)) return "a FIFO or pipe";
    if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
    if (S_ISSOCK(m)) return "a socket";
    return "no regular file";
}

}  // namespace

InputFile::InputFile(const std::string& path, std::string_view kind) : path_(path) {
    // O_NONBLOCK makes the opening of a FIFO return at once instead of waiting for a writer.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw IoError(path, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        const int e = errno;
        ::close(fd_);
        throw IoError(path, std::strerror(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        throw IoError(path, std::string("is ") + KindOfOpened(st.st_mode) + ", not a " +
                                std::string(kind) + "; only a regular file is read");
    }
    // A regular file never blocks, but a reader should not see EAGAIN from a flag meant for FIFOs.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags != -1) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    size_ = static_cast<std::uint64_t>(st.st_size);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t InputFile::Read(void* data, std::size_t n) {
    auto* p = static_cast<char*>(data);
    std::size_t got = 0;
    while (got < n) {
        const ssize_t k = ::read(fd_, p + got, n - got);
        if (k == 0) break;
        if (k < 0) {
            if (errno == EINTR) continue;
            throw IoError(path_, std::string("cannot be read: ") + std::strerror(errno));
        }
        got += static_cast<std::size_t>(k);
    }
    return got;
}

std::FILE* InputFile::ReleaseToStream() {
    std::FILE* f = ::fdopen(fd_, "rb");
    if (!f) throw IoError(path_, std::strerror(errno));
    fd_ = -1;
    return f;
}

std::string ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string_view kind) {
    InputFile in(path, kind);
    auto tooLarge = [&] {
        return FormatError(path + ": more than " + std::to_string(maxBytes) +
                           " bytes is too large for a " + std::string(kind));
    };
    if (in.size() > maxBytes) throw tooLarge();
    // The size is where the reading should end, yet a file still growing must not pass the bound.
    std::string content(static_cast<std::size_t>(in.size()) + 1, '\0');
    std::size_t got = in.Read(content.data(), content.size());
    while (got == content.size() && content.size() <= maxBytes) {
        content.resize(std::min(content.size() * 2, maxBytes + 1));
        got += in.Read(content.data() + got, content.size() - got);
    }
    if (got > maxBytes) throw tooLarge();
    content.resize(got);
    return content;
}

std::string ReadFileHead(const std::string& path, std::size_t n, std::string_view kind) {
    InputFile in(path, kind);
    std::string head(n, '\0');
    head.resize(in.Read(head.data(), n));
    return head;
}

}  // namespace umbrix

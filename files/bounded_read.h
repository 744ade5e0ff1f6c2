#pragma once
// Opening and reading a file that a dial maker may hand us: a line file, a data file, a label
// file, a settings file. Every reader opens its input here, so that one rule holds everywhere:
// only a regular file is read. A FIFO would block the opening until some writer appears (forever,
// in a window's thread); a pipe has no size to trust; a folder or a device is no drawing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace umbrix {

// A regular file open for reading. The opening never waits (O_NONBLOCK, cleared once the file is
// known to be regular), and the kind of file is taken from the opened descriptor itself, so a
// link swapped between a check and the opening changes nothing.
class InputFile {
public:
    // Throws IoError naming `path`: the reason of a failed opening, or "is a FIFO, not a KIND;
    // only a regular file is read" (likewise a pipe, a folder, a device, a socket).
    InputFile(const std::string& path, std::string_view kind);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size the file had when it was opened, in bytes.
    std::uint64_t size() const { return size_; }
    // Reads up to `n` bytes; fewer only at the end of the file. Throws IoError.
    std::size_t Read(void* data, std::size_t n);
    // Hands the descriptor to a stdio stream ("rb"), which the caller closes. Throws IoError.
    std::FILE* ReleaseToStream();

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// The whole content of `path`, a regular file of at most maxBytes bytes. Throws IoError when the
// file cannot be opened or read or is no regular file (InputFile), FormatError
// "PATH: more than N bytes is too large for a KIND" beyond maxBytes.
std::string ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string_view kind);

// The first `n` bytes of `path` (fewer when the file is shorter), for a look at a header.
// Throws IoError as InputFile does.
std::string ReadFileHead(const std::string& path, std::size_t n, std::string_view kind);

}  // namespace umbrix

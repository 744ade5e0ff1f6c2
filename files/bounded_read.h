#pragma once
// Reading a whole text file that a dial maker may hand us: a data file, a label file.
#include <cstddef>
#include <string>
#include <string_view>

namespace umbrix {

// The whole content of `path`, but never more than maxBytes + 1 bytes read: a FIFO or a device
// has no size to check beforehand. Throws IoError when the file cannot be read, FormatError
// "PATH: more than N bytes is too large for a KIND" beyond maxBytes.
std::string ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string_view kind);

}  // namespace umbrix

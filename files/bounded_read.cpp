#include "files/bounded_read.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/errors.h"

namespace umbrix {

std::string ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string_view kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError(path, std::strerror(errno));
    std::string content;
    char buf[1 << 16];
    while (content.size() <= maxBytes) {
        in.read(buf, sizeof buf);
        content.append(buf, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) throw IoError(path, "read failed");
    if (content.size() > maxBytes)
        throw FormatError(path + ": more than " + std::to_string(maxBytes) + " bytes is too large for a " +
                          std::string(kind));
    return content;
}

}  // namespace umbrix

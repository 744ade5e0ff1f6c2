#pragma once
// Writing a file so that a failure never destroys the file it was replacing: everything goes to
// a temporary file in the same folder, which is renamed over the target only when complete.
#include <cstdio>
#include <string>
#include <string_view>

namespace umbrix {

class AtomicFile {
public:
    // Creates the temporary file beside `path`. Throws IoError when the folder is not writable.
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

private:
    std::string path_;
    std::string temp_;
    std::FILE* file_ = nullptr;
};

// Writes a whole text file atomically.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Joins a folder and a file name with the platform's separator ("" folder: the bare name).
std::string JoinPath(std::string_view dir, std::string_view name);

}  // namespace umbrix

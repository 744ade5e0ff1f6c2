#pragma once
// The plain PDF text our writers share: objects counted as they are written, so the
// cross-reference table that ends the file gives every object's exact offset.
#include <cstddef>
#include <string>
#include <vector>

#include "files/atomic_file.h"

namespace umbrix {

class PdfFile {
public:
    explicit PdfFile(AtomicFile& file) : file_(file) {}
    void Put(const std::string& s) {
        text_ += s;
        if (text_.size() >= kFlushBytes) Flush();
    }
    void Flush() {
        file_.Write(text_);
        offset_ += text_.size();
        text_.clear();
    }
    std::size_t Offset() const { return offset_ + text_.size(); }
    void BeginObject(int n) {
        if (static_cast<std::size_t>(n) >= offsets_.size()) offsets_.resize(static_cast<std::size_t>(n) + 1);
        offsets_[static_cast<std::size_t>(n)] = Offset();
        Put(std::to_string(n) + " 0 obj\n");
    }
    void EndObject() { Put("endobj\n"); }
    const std::vector<std::size_t>& offsets() const { return offsets_; }
    // The cross-reference table and the trailer naming the catalogue and the information
    // dictionary, then everything to the file. Throws FormatError (naming `target`) when an
    // offset needs more than the ten digits of a cross-reference entry.
    void Finish(int root, int info, const std::string& target);

private:
    static constexpr std::size_t kFlushBytes = 1 << 16;
    AtomicFile& file_;
    std::string text_;
    std::size_t offset_ = 0;
    std::vector<std::size_t> offsets_;
};

// A PDF string's bytes: the brackets and the backslash escaped, bytes above ASCII in octal.
std::string PdfLiteral(const std::string& bytes);

}  // namespace umbrix

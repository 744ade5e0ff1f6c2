/*
 * Closes a PDF body with the table and trailer built from the offsets BeginObject recorded, and
 * escapes text for bracketed strings.
 */
#include "files/pdf_file.h"

#include <charconv>
#include <cstdio>

#include "engine/errors.h"

namespace umbrix {

void PdfFile::Finish(int root, int info, const std::string& target) {
    // Taken before the table is put, because startxref must give the byte where "xref" begins.
    const std::size_t xref = Offset();
    Put("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n");
    // Object numbers must run without gaps: one never begun keeps offset 0 yet is listed as in
    // use.
    for (std::size_t n = 1; n < offsets_.size(); ++n) {
        // Ten digits, zero-padded: a PDF cross-reference entry is exactly 20 bytes.
        char digits[24];
        const auto res = std::to_chars(digits, digits + sizeof digits, offsets_[n]);
        const auto width = static_cast<std::size_t>(res.ptr - digits);
        if (res.ec != std::errc() || width > 10) throw FormatError(target + ": the drawing is too large for one PDF file");
        Put(std::string(10 - width, '0') + std::string(digits, res.ptr) + " 00000 n \n");
    }
    Put("trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + std::to_string(root) +
        " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    // Put writes only from 64 KiB up, so the tail is still in memory here; committing stays with
    // the caller.
    Flush();
}

std::string PdfLiteral(const std::string& bytes) {
    std::string out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '(' || ch == ')' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x80) {
            char oct[8];
            // Always three digits, so a digit that follows stays text: byte 0xE9 before "1" gives
            // \3511.
            std::snprintf(oct, sizeof oct, "\\%03o", c);
            out += oct;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace umbrix

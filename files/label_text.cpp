/*
 * Picks a drawing's labels by layer, settles their text height, and turns their UTF-8 texts into
 * what an output can set: plain ASCII, single-byte WinAnsi, or DXF text with its escapes. The
 * three converters share one path: CodePoints decodes the bytes, control characters are dropped,
 * and each remaining character is mapped by itself.
 */
#include "files/label_text.h"

#include <cstdio>

namespace umbrix {

double LabelHeightOfDrawing(double gnomonLength) {
    const double h = LabelHeightFor(gnomonLength);
    // Written as h > 0 so that a NaN takes the fallback too, as zero and negative heights do.
    return h > 0 ? h : kLabelHeightWithoutGnomon;
}

// The pointers point into `labels` and keep its order, so they hold only while that vector lives
// and is not reallocated.
std::vector<const Label*> LabelsOfLayer(const std::vector<Label>& labels, char letter) {
    std::vector<const Label*> out;
    for (const Label& l : labels)
        if (l.layer == letter) out.push_back(&l);
    return out;
}

std::u32string CodePoints(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the text fails here, which keeps the loop below from
        // reading past it.
        bool ok = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C2 BD gives 2, then 2 * 64 + 0x3D = U+00BD.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            // Only one byte is skipped, so decoding resumes at the next one: a lone E2 82 yields
            // two U+FFFD.
            ++i;
            continue;
        }
        out += cp;
        i += len;
    }
    return out;
}

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The bare letters of Latin-1's accented letters, U+00C0 .. U+00FF, in order; "" where the
// character is no letter (the multiplication and division signs).
const char* const kBareLatin1[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y",
};

}  // namespace

std::string AsciiLabelText(std::string_view utf8) {
    std::string out;
    for (char32_t c : CodePoints(utf8)) {
        // The degree sign vanishes here, so "23°" becomes "23".
        if (IsControl(c) || c == U'\u00B0') continue;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c >= 0xC0 && c <= 0xFF)
            out += kBareLatin1[c - 0xC0];
        else if (c == U'\u00BD')
            out += "1/2";
        else if (c == U'\u00B7')
            out += '+';  // the middle dot between the dates of lines that lie on each other
        else if (c == U'\u0152' || c == U'\u0153')
            out += c == U'\u0152' ? "OE" : "oe";
        else
            out += '?';
    }
    return out;
}

std::string WinAnsiLabelText(std::string_view utf8) {
    std::string out;
    for (char32_t c : CodePoints(utf8)) {
        if (IsControl(c)) continue;
        // WinAnsi holds ASCII and U+00A0..U+00FF at their own code (U+00AD, the soft hyphen,
        // included).
        out += (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) ? static_cast<char>(c) : '?';
    }
    return out;
}

std::string DxfLabelText(std::string_view utf8) {
    std::string out;
    for (char32_t c : CodePoints(utf8)) {
        if (IsControl(c)) continue;
        if (c == U'\u00B0') {
            out += "%%d";
        } else if (c == U'\u00B1') {
            out += "%%p";
        } else if (c == '%') {
            out += "%%%";
        } else if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
        } else {
            char buf[16];
            // Hexadecimal, at least four digits: U+0153 is written \U+0153.
            std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

}  // namespace umbrix

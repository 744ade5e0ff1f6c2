#pragma once
// Shared pieces of the fuzz targets: a scratch folder of the process, whole-file helpers, the
// view options an exporter input starts with, and checks that end the run with a message (a
// libFuzzer finding, or a failed corpus replay).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/errors.h"
#include "files/export_view.h"

namespace umbrix::fuzz {

[[noreturn]] inline void Fail(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
    std::abort();
}
#define FUZZ_CHECK(cond, ...) \
    do {                      \
        if (!(cond)) ::umbrix::fuzz::Fail(#cond, ##__VA_ARGS__); \
    } while (0)

// One folder per process, in memory where the system has /dev/shm; removed at exit.
inline const std::string& Scratch() {
    static const std::string dir = [] {
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/umbrix-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) Fail("mkdtemp");
        static std::string keep;
        keep = pattern;
        std::atexit([] { std::filesystem::remove_all(keep); });
        return pattern;
    }();
    return dir;
}

inline std::string ScratchPath(std::string_view name) { return Scratch() + "/" + std::string(name); }

inline void WriteWhole(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write", path);
}

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names in the scratch folder that start with ".": temporary files left behind. A dial may
// itself be named with a leading "." (".sun" writes .sun.rlt): its own files are `expected`.
inline std::string HiddenFiles(std::initializer_list<std::string_view> expected = {}) {
    std::string found;
    DIR* d = ::opendir(Scratch().c_str());
    if (!d) return found;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        bool known = n == "." || n == "..";
        for (std::string_view x : expected) known = known || n == x;
        if (!known && n[0] == '.') found += n + " ";
    }
    ::closedir(d);
    return found;
}

// Empties the scratch folder between inputs.
inline void ClearScratch() {
    for (const auto& e : std::filesystem::directory_iterator(Scratch()))
        std::filesystem::remove_all(e.path());
}

// The view options an exporter input starts with, then the line file. Each byte picks from a
// table that holds the usual values, the edges and the absurd, so the fuzzer reaches them all.
inline constexpr std::size_t kViewBytes = 12;

struct FuzzView {
    DrawingView view;
    double factor = 1;  // the coordinate list's factor
};

inline FuzzView ViewFromBytes(const std::uint8_t* b) {
    static constexpr double kScales[] = {1, 2, 0.5, 10, 1e-3, 1e6, 3.7, 1e300};
    static constexpr double kClips[] = {220, 160, 0, -10, 1e-3, 50, 1e7, 1e300};
    static constexpr double kAspects[] = {1, 0.5, 2, 1.5};
    static constexpr double kFactors[] = {1, 0.01, 2, 1000, 1e300, 0.5, 7, 1e6};
    FuzzView f;
    DrawingView& v = f.view;
    v.DrawScale = kScales[b[0] % 8];
    v.PanOffset = {static_cast<std::int8_t>(b[1]) * 4, static_cast<std::int8_t>(b[2]) * 4};
    v.ClipWidth = kClips[b[3] % 8];
    v.ClipHeight = kClips[b[4] % 8];
    v.PaintWidth = 678 * kAspects[b[5] % 4];
    v.PaintHeight = 508 * kAspects[(b[5] >> 2) % 4];
    const std::uint32_t hidden = static_cast<std::uint32_t>(b[6]) | (std::uint32_t(b[7]) << 8) |
                                 (std::uint32_t(b[8]) << 16) | (std::uint32_t(b[9] & 3) << 24);
    for (int i = 0; i < 26; ++i)
        if (hidden >> i & 1) v.LayerVisibility[static_cast<std::size_t>(i)] = '-';
    for (int i = 0; i < 26; ++i)
        v.LayerColour[static_cast<std::size_t>(i)] = static_cast<LayerColourIndex>((b[10] + i) % 6);
    f.factor = kFactors[b[11] % 8];
    return f;
}

// Runs an exporter from an input of view bytes and a line file, with an old target in place.
// Only the core's documented errors may end it, and then the old target must be untouched and no
// temporary file left. Returns the target's new content, or nothing when the export was refused.
template <class Export>
bool RunExport(const std::uint8_t* data, std::size_t size, const char* targetName, Export&& run,
               std::string& output) {
    if (size < kViewBytes) return false;
    ClearScratch();
    const FuzzView fv = ViewFromBytes(data);
    const std::string source = ScratchPath("source.rlt");
    const std::string target = ScratchPath(targetName);
    WriteWhole(source, std::string_view(reinterpret_cast<const char*>(data) + kViewBytes,
                                        size - kViewBytes));
    const std::string old = "the old target";
    WriteWhole(target, old);
    bool done = false;
    try {
        run(source, target, fv);
        done = true;
    } catch (const IoError&) {
    } catch (const FormatError&) {
    }
    const std::string left = HiddenFiles();
    FUZZ_CHECK(left.empty(), left);
    output = ReadWhole(target);
    if (!done) FUZZ_CHECK(output == old, "a refused export changed its target");
    return done;
}

inline bool HasNonFinite(std::string_view text) {
    for (std::string_view word : {"inf", "nan", "INF", "NAN"})
        if (text.find(word) != std::string_view::npos) return true;
    return false;
}

// True when `text` is UTF-8 as a reader expects it: no stray continuation byte, no sequence cut
// short, no overlong form, no UTF-16 surrogate and nothing beyond U+10FFFF.
inline bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int more = 0;
        std::uint32_t cp = 0, least = 0;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) { more = 1; cp = c & 0x1Fu; least = 0x80; }
        else if (c >= 0xE0 && c <= 0xEF) { more = 2; cp = c & 0x0Fu; least = 0x800; }
        else if (c >= 0xF0 && c <= 0xF4) { more = 3; cp = c & 0x07u; least = 0x10000; }
        else return false;
        if (i + static_cast<std::size_t>(more) >= text.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = cp << 6 | (d & 0x3Fu);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// What is wrong with `xml` as an XML document, or "" when it is well-formed: valid UTF-8 with
// no control character but tab, LF and CR; an optional declaration, then exactly one root
// element; every element closed in order; attribute values quoted, never holding "<", and
// unique within their element; "&" only as a predefined or numeric character reference.
// Enough of XML for what our writers make (no DOCTYPE, no CDATA).
inline std::string XmlProblem(std::string_view xml) {
    if (!ValidUtf8(xml)) return "not valid UTF-8";
    for (char ch : xml) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return "control character " + std::to_string(c);
    }
    const auto at = [&](std::size_t p) { return "at byte " + std::to_string(p); };
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const auto isNameChar = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == ':' || c == '-' || c == '.';
    };
    const auto isNameStart = [&](char c) { return isNameChar(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.'; };
    // A reference after "&" at p: returns the position past its ";", or npos.
    const auto reference = [&](std::size_t p) -> std::size_t {
        const std::size_t semi = xml.find(';', p);
        if (semi == std::string_view::npos) return semi;
        const std::string_view name = xml.substr(p + 1, semi - p - 1);
        for (std::string_view known : {"amp", "lt", "gt", "quot", "apos"})
            if (name == known) return semi + 1;
        if (name.size() < 2 || name[0] != '#') return std::string_view::npos;
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t cp = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::string_view::npos;
        const bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                             (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
        return allowed ? semi + 1 : std::string_view::npos;
    };
    const auto name = [&](std::size_t& p) {
        const std::size_t begin = p;
        if (p >= xml.size() || !isNameStart(xml[p])) return std::string_view();
        while (p < xml.size() && isNameChar(xml[p])) ++p;
        return xml.substr(begin, p - begin);
    };

    std::size_t p = 0;
    if (xml.substr(0, 5) == "<?xml") {
        p = xml.find("?>");
        if (p == std::string_view::npos) return "an unclosed declaration";
        p += 2;
    }
    std::vector<std::string_view> open;
    int roots = 0;
    while (p < xml.size()) {
        if (xml[p] != '<') {
            if (open.empty() && !isSpace(xml[p])) return "text outside the root element " + at(p);
            if (xml[p] == '&') {
                const std::size_t next = reference(p);
                if (next == std::string_view::npos) return "a bad reference " + at(p);
                p = next;
            } else {
                ++p;
            }
            continue;
        }
        if (xml.substr(p, 4) == "<!--") {
            const std::size_t end = xml.find("--", p + 4);
            if (end == std::string_view::npos || xml.substr(end, 3) != "-->") return "a bad comment " + at(p);
            p = end + 3;
            continue;
        }
        if (xml.substr(p, 2) == "<?") {
            const std::size_t end = xml.find("?>", p);
            if (end == std::string_view::npos) return "an unclosed instruction " + at(p);
            p = end + 2;
            continue;
        }
        if (xml.substr(p, 2) == "</") {
            p += 2;
            const std::string_view n = name(p);
            while (p < xml.size() && isSpace(xml[p])) ++p;
            if (n.empty() || p >= xml.size() || xml[p] != '>') return "a bad end tag " + at(p);
            if (open.empty() || open.back() != n) return "</" + std::string(n) + "> closes nothing open " + at(p);
            open.pop_back();
            ++p;
            continue;
        }
        ++p;
        const std::string_view n = name(p);
        if (n.empty()) return "a bad start tag " + at(p);
        if (open.empty() && ++roots > 1) return "a second root element " + at(p);
        std::vector<std::string_view> attributes;
        for (;;) {
            const std::size_t before = p;
            while (p < xml.size() && isSpace(xml[p])) ++p;
            if (p >= xml.size()) return "an unclosed start tag <" + std::string(n);
            if (xml.substr(p, 2) == "/>") { p += 2; break; }
            if (xml[p] == '>') { open.push_back(n); ++p; break; }
            if (p == before) return "attributes not apart " + at(p);
            const std::string_view a = name(p);
            if (a.empty()) return "a bad attribute " + at(p);
            for (std::string_view seen : attributes)
                if (seen == a) return "attribute " + std::string(a) + " twice " + at(p);
            attributes.push_back(a);
            while (p < xml.size() && isSpace(xml[p])) ++p;
            if (p >= xml.size() || xml[p] != '=') return "an attribute without a value " + at(p);
            ++p;
            while (p < xml.size() && isSpace(xml[p])) ++p;
            if (p >= xml.size() || (xml[p] != '"' && xml[p] != '\'')) return "an unquoted value " + at(p);
            const char quote = xml[p++];
            while (p < xml.size() && xml[p] != quote) {
                if (xml[p] == '<') return "\"<\" in a value " + at(p);
                if (xml[p] == '&') {
                    const std::size_t next = reference(p);
                    if (next == std::string_view::npos) return "a bad reference " + at(p);
                    p = next;
                } else {
                    ++p;
                }
            }
            if (p >= xml.size()) return "an unclosed value";
            ++p;
        }
    }
    if (!open.empty()) return "<" + std::string(open.back()) + "> is never closed";
    if (roots != 1) return "no root element";
    return "";
}

// Checks a PDF as our writer makes it: the header and its binary-marker line, then plain
// printable ASCII lines (every other byte is escaped in strings), a startxref that points at
// the cross-reference table, each of whose entries points at its object, and %%EOF at the end.
inline void CheckPdf(const std::string& out) {
    FUZZ_CHECK(out.rfind("%PDF-", 0) == 0);
    const std::size_t body = out.find('\n', out.find('\n') + 1) + 1;
    for (std::size_t i = body; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        FUZZ_CHECK(c == '\n' || (c >= 0x20 && c < 0x7F), "byte " + std::to_string(c) + " at " + std::to_string(i));
    }
    const std::string_view eof = "%%EOF\n";
    FUZZ_CHECK(out.size() > eof.size() && out.compare(out.size() - eof.size(), eof.size(), eof) == 0);
    const auto sx = out.rfind("startxref\n");
    FUZZ_CHECK(sx != std::string::npos);
    const long xref = std::strtol(out.c_str() + sx + 10, nullptr, 10);
    FUZZ_CHECK(xref > 0 && static_cast<std::size_t>(xref) < out.size());
    FUZZ_CHECK(out.compare(static_cast<std::size_t>(xref), 4, "xref") == 0);
    // Each entry "oooooooooo ggggg n" points at "k 0 obj".
    std::size_t entry = out.find("\n", static_cast<std::size_t>(xref));
    entry = out.find("\n", entry + 1) + 1;  // past the "0 n" subsection line
    for (int k = 0;; ++k) {
        if (out.compare(entry, 7, "trailer") == 0) break;
        const long offset = std::strtol(out.c_str() + entry, nullptr, 10);
        if (k > 0) {
            const std::string obj = std::to_string(k) + " 0 obj";
            FUZZ_CHECK(out.compare(static_cast<std::size_t>(offset), obj.size(), obj) == 0, obj);
        }
        entry += 20;
        FUZZ_CHECK(entry < out.size());
    }
    FUZZ_CHECK(!HasNonFinite(out.substr(0, static_cast<std::size_t>(xref))));
}

// Checks an SVG as our writer makes it: a well-formed XML document whose root is one svg
// element closed at the very end, a title whose scale is a number, and no number that is
// infinite or not a number.
inline void CheckSvg(const std::string& out) {
    FUZZ_CHECK(out.rfind("<?xml", 0) == 0);
    const std::string problem = XmlProblem(out);
    FUZZ_CHECK(problem.empty(), problem);
    const std::string_view end = "</svg>\n";
    FUZZ_CHECK(out.size() > end.size() && out.compare(out.size() - end.size(), end.size(), end) == 0);
    FUZZ_CHECK(out.find("</svg>") == out.size() - end.size());
    const std::string_view title = "<title>Umbrix drawing at scale 1:";
    const std::size_t t = out.find(title);
    FUZZ_CHECK(t != std::string::npos);
    const std::size_t from = t + title.size(), to = out.find("</title>", from);
    FUZZ_CHECK(to != std::string::npos);
    double scale = 0;
    const auto r = std::from_chars(out.data() + from, out.data() + to, scale);
    FUZZ_CHECK(r.ec == std::errc() && r.ptr == out.data() + to, "the title's scale " + out.substr(from, to - from));
    FUZZ_CHECK(!HasNonFinite(out));
}

}  // namespace umbrix::fuzz

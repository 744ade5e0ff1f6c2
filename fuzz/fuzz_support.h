#pragma once
// Shared pieces of the fuzz targets: a scratch folder of the process, whole-file helpers, the
// view options an exporter input starts with, and checks that end the run with a message (a
// libFuzzer finding, or a failed corpus replay).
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

}  // namespace umbrix::fuzz

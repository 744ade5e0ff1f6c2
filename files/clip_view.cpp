/*
 * Turns the clip view of a clipped drawing into text and back, and ties the two files together by
 * name and by content. ReadClipView loads the text under a size bound and hands it to
 * ParseClipView, which fills a ClipView only from lines that pass its checks. Whether the view
 * goes with a given drawing is a separate step: the caller passes that drawing's first record to
 * CheckClipViewBelongs. No state is kept between calls.
 */
#include "files/clip_view.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "files/bounded_read.h"
#include "files/export_view.h"

namespace umbrix {

namespace {

// Five short lines; anything longer is no clip view.
constexpr std::size_t kClipViewMaxBytes = 4096;
// The foot of any drawing lies well within a kilometre of its window.
constexpr double kFootLimit = 1e9;

// Empty parts are kept, so a doubled tab counts as an extra field, and even an empty line yields
// one part, which makes f[0] below valid. The parts are views into the given text, which must
// outlive them.
std::vector<std::string_view> Split(std::string_view line, char sep) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(sep, start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::string ClipViewPathFor(const std::string& clippedPath) {
    const std::size_t slash = clippedPath.find_last_of('/');
    const std::size_t dot = clippedPath.find_last_of('.');
    // The dot must belong to the file name, not to a folder: "a.b/wall" has no extension, and
    // neither has "dir/.clt", where the dot opens the name. In "wall.clt" the size 8 less the
    // dot's position 4 gives the 4 wanted.
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) &&
                        clippedPath.size() - dot == 4;
    if (!hasExt) return clippedPath + ".clv";
    std::string out = clippedPath;
    out.back() = (out.back() >= 'A' && out.back() <= 'Z') ? 'V' : 'v';
    return out;
}

bool IsClipViewFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Opened without following a link or waiting: something may have taken the name since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    // One byte more than the header, so that the line break is compared too and a first line such
    // as "clip views" does not pass.
    char head[kClipViewHeader.size() + 1];
    std::size_t used = 0;
    // A read may deliver fewer bytes than asked, hence the loop; an error or an early end leaves a
    // short head, which fails the comparison.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        for (ssize_t n; used < sizeof head && (n = ::read(fd, head + used, sizeof head - used)) > 0;)
            used += static_cast<std::size_t>(n);
    ::close(fd);
    return std::string_view(head, used) == std::string(kClipViewHeader) + "\n";
}

std::string FormatClipView(const ClipView& v) {
    std::string out(kClipViewHeader);
    out += "\nscale\t" + FormatRoundTrip(v.scale);
    out += "\nfoot\t" + std::to_string(v.footX) + "\t" + std::to_string(v.footY);
    out += "\nwindow\t" + FormatRoundTrip(v.windowWidth) + "\t" + FormatRoundTrip(v.windowHeight);
    out += "\ngnomon\t" + FormatRoundTrip(v.gnomon) + "\n";
    return out;
}

ClipView ParseClipView(std::string_view content, const std::string& path) {
    std::vector<std::string_view> lines = Split(content, '\n');
    // The text ends in a line break: nothing follows the last line.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (std::string_view& l : lines)
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    auto fail = [&](std::size_t line, const std::string& why) {
        return FormatError(path + ": line " + std::to_string(line) + ": " + why);
    };
    if (lines.empty() || lines[0] != kClipViewHeader) throw fail(1, "not a clip view (\"clip view\" expected)");
    static constexpr const char* kKeys[] = {"scale", "foot", "window", "gnomon"};
    static constexpr std::size_t kFields[] = {1, 2, 2, 1};
    if (lines.size() != 5) throw fail(std::min<std::size_t>(lines.size() + 1, 6), "five lines expected");
    double n[4][2] = {};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::vector<std::string_view> f = Split(lines[k + 1], '\t');
        if (f[0] != kKeys[k]) throw fail(k + 2, std::string("\"") + kKeys[k] + "\" expected");
        if (f.size() != kFields[k] + 1)
            throw fail(k + 2, std::to_string(kFields[k]) + (kFields[k] == 1 ? " number" : " numbers") + " expected");
        for (std::size_t i = 0; i < kFields[k]; ++i)
            if (!TryParseReal(f[i + 1], n[k][i]) || !std::isfinite(n[k][i]))
                throw fail(k + 2, "\"" + std::string(f[i + 1]) + "\" is not a number");
    }
    ClipView v;
    v.scale = n[0][0];
    if (!(v.scale >= kMinDrawScale && v.scale <= kMaxDrawScale)) throw fail(2, "the scale is out of range");
    // Checked before the casts below, which are then exact: a whole number up to 1e9 fits in 64
    // bits.
    for (double foot : n[1])
        if (std::fabs(foot) > kFootLimit || foot != std::trunc(foot))
            throw fail(3, "the foot is not a whole number of millimetres within range");
    v.footX = static_cast<std::int64_t>(n[1][0]);
    v.footY = static_cast<std::int64_t>(n[1][1]);
    v.windowWidth = n[2][0];
    v.windowHeight = n[2][1];
    if (!(v.windowWidth > 0 && v.windowHeight > 0)) throw fail(4, "the window is not positive");
    v.gnomon = n[3][0];
    return v;
}

ClipView ReadClipView(const std::string& path) {
    return ParseClipView(ReadFileBounded(path, kClipViewMaxBytes, "clip view"), path);
}

void CheckClipViewBelongs(const ClipView& v, const LineRecord& first, const std::string& viewPath,
                          const std::string& clippedPath) {
    // ClipWriter puts the scaled gnomon first with y = 1, so a length of 100 at scale 4 must
    // appear here as 25. The comparison has no tolerance, so it relies on the round-trip precision
    // of FormatClipView.
    if (first.code != kGnomon || first.y != 1.0 || first.x != v.gnomon)
        throw FormatError(viewPath + ": belongs to another clip than " + clippedPath);
}

}  // namespace umbrix

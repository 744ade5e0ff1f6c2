/*
 * Reads, checks, writes and places the text labels that accompany a drawing. Reading and writing
 * pass each label through the same LabelFault test, so a file written here meets the rules it is
 * later parsed by. Labels are matched to a drawing by measuring each anchor against the polylines
 * of its own layer, with a segment index per layer to narrow the search. The text box functions
 * derive a label's position from its anchor, direction and height alone, which keeps the outputs
 * in agreement.
 */
#include "files/label_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "files/bounded_read.h"
#include "files/segment_index.h"

namespace umbrix {

namespace {

// A label file holds a few hundred short lines; anything far larger is not one.
constexpr std::size_t kLabelFileMaxBytes = 16u << 20;
// Counted in bytes, not characters: 100 two-byte characters just fit.
constexpr std::size_t kLabelTextMaxBytes = 200;

// Number of UTF-8 code points, or -1 when the bytes are not well-formed UTF-8 (overlong forms,
// surrogates and values beyond U+10FFFF included).
long Utf8Length(std::string_view s) {
    long n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        std::uint32_t cp;
        if (c < 0x80) {
            len = 1, cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        } else {
            return -1;
        }
        // A sequence cut off by the end of the text is refused here, before its continuation bytes
        // are read.
        if (i + len > s.size()) return -1;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return -1;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest value that needs each length, indexed by len. C0 80 decodes to 0, below the
        // 0x80 required of two bytes, and is refused as overlong; the degree sign C2 B0 decodes to
        // 0xB0 and passes.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
        i += len;
    }
    return n;
}

// Why a text may not be a label's text, or "" when it may.
std::string TextFault(std::string_view text) {
    if (text.empty()) return "the text is empty";
    if (text.size() > kLabelTextMaxBytes)
        return "the text is longer than " + std::to_string(kLabelTextMaxBytes) + " bytes";
    // The encoding is checked before the control characters, since the C2 scan below relies on C2
    // being a lead byte, which holds only in well-formed UTF-8. Refusing controls also keeps tabs
    // and line ends out of the text, where they would break up the record in the label file.
    if (Utf8Length(text) < 0) return "the text is not UTF-8";
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return "the text holds a control character";
    // C1 controls, U+0080..U+009F, are two bytes C2 80..C2 9F.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xC2 && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return "the text holds a control character";
    return "";
}

std::string LabelFault(const Label& l) {
    if (l.layer < 'A' || l.layer > 'Z') return "the layer is not a letter A..Z";
    if (auto f = TextFault(l.text); !f.empty()) return f;
    // Finiteness comes before the range test because a NaN compares false with the limit and would
    // slip through it.
    if (!std::isfinite(l.x) || !std::isfinite(l.y)) return "the anchor is not a finite number";
    if (std::fabs(l.x) > kLabelCoordinateLimit || std::fabs(l.y) > kLabelCoordinateLimit)
        return "the anchor lies beyond " + FormatReal(kLabelCoordinateLimit) + " mm";
    if (!std::isfinite(l.direction)) return "the direction is not a finite number";
    return "";
}

// Empty fields are kept, so n tabs give n + 1 fields and a missing value shows up as an empty
// field instead of shifting the others. The views point into the caller's line.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        out.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos) return out;
        from = tab + 1;
    }
}

[[noreturn]] void Fail(const std::string& path, std::size_t lineNo, const std::string& why) {
    throw FormatError(path + ": line " + std::to_string(lineNo) + ": " + why);
}

// Judges the syntax only; LabelFault tests afterwards whether the value is finite and within
// range.
double Number(std::string_view field, const char* what, const std::string& path, std::size_t lineNo) {
    double v;
    if (!TryParseReal(field, v)) Fail(path, lineNo, std::string(what) + " '" + std::string(field) + "' is not a number");
    return v;
}

}  // namespace

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // t is the position of the point's projection along the segment, 0 at a and 1 at b. Clamping
    // it makes the nearer end count beyond the ends: from (13, 4) to the segment (0, 0)-(10, 0), t
    // = 1.3 becomes 1 and the distance is hypot(3, 4) = 5. A zero length would divide by zero, so
    // t is set to 0.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

std::string LabelPathFor(const std::string& drawingPath) {
    const std::size_t slash = drawingPath.find_last_of('/');
    const std::size_t dot = drawingPath.find_last_of('.');
    // The dot must belong to the file name, not to a folder: "a.b/garden" has no extension and
    // becomes "a.b/garden.rll". The length of 4 counts the dot and three letters.
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) &&
                        drawingPath.size() - dot == 4;
    if (!hasExt) return drawingPath + ".rll";
    std::string out = drawingPath;
    const char last = out.back();
    out.back() = (last >= 'A' && last <= 'Z') ? 'L' : 'l';
    return out;
}

bool IsLabelFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Opened without following a link or waiting: something may have taken the name since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    // Room for the header and a three-byte order mark in front of it; nothing further needs
    // reading.
    char head[kLabelHeader.size() + 3];
    std::size_t used = 0;
    // The type is tested again on the open descriptor, since the name may have changed hands after
    // lstat. The loop gathers short reads and stops at the end of the file or an error; too few
    // bytes then fail the header comparison.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        for (ssize_t n; used < sizeof head && (n = ::read(fd, head + used, sizeof head - used)) > 0;)
            used += static_cast<std::size_t>(n);
    ::close(fd);
    std::string_view text(head, used);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text.starts_with(kLabelHeader);
}

std::vector<std::string> StaleLabelFile(const std::string& labelPath) {
    if (labelPath.empty() || !IsLabelFile(labelPath)) return {};
    return {labelPath};
}

// Writes the labels as given, without checking them; WriteLabelFile does that first.
std::string FormatLabelFile(const std::vector<Label>& labels) {
    std::string out(kLabelHeader);
    out += '\n';
    std::size_t size = out.size();
    // The 78 bytes beyond the text cover the layer letter, four tabs, the newline and three
    // numbers of 24 characters.
    for (const Label& l : labels) size += l.text.size() + 3 * 26;  // room for three numbers, tabs, newline
    out.reserve(size);
    for (const Label& l : labels) {
        out += l.layer;
        out += '\t';
        out += l.text;
        out += '\t';
        AppendRoundTrip(out, l.x);
        out += '\t';
        AppendRoundTrip(out, l.y);
        out += '\t';
        AppendRoundTrip(out, l.direction);
        out += '\n';
    }
    return out;
}

std::vector<Label> ParseLabelFile(std::string_view content, const std::string& path) {
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    std::vector<Label> labels;
    std::size_t lineNo = 0;
    bool headerSeen = false;
    while (!content.empty()) {
        const std::size_t nl = content.find('\n');
        std::string_view line = content.substr(0, nl);
        content = nl == std::string_view::npos ? std::string_view() : content.substr(nl + 1);
        // Blank lines and the header count too, so the number in a message is the one an editor
        // shows.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // This stands before the skipping of empty lines, so a blank first line is refused as a
        // wrong header.
        if (!headerSeen) {
            if (line != kLabelHeader)
                Fail(path, lineNo, "this is not a label file (the first line must be the header 'layer, text, x, y, direction' separated by tabs)");
            headerSeen = true;
            continue;
        }
        if (line.empty()) continue;
        const auto f = SplitTabs(line);
        if (f.size() != 5)
            Fail(path, lineNo, "a label has 5 fields separated by tabs, this line has " + std::to_string(f.size()));
        Label l;
        l.line = lineNo;
        if (f[0].size() != 1) Fail(path, lineNo, "the layer is not a letter A..Z");
        l.layer = f[0][0];
        l.text = std::string(f[1]);
        l.x = Number(f[2], "x", path, lineNo);
        l.y = Number(f[3], "y", path, lineNo);
        l.direction = Number(f[4], "direction", path, lineNo);
        if (auto why = LabelFault(l); !why.empty()) Fail(path, lineNo, why);
        labels.push_back(std::move(l));
    }
    // Reached without a header only when there was no line at all, for instance a file holding
    // just a byte-order mark.
    if (!headerSeen) Fail(path, 1, "the file is empty, not a label file");
    return labels;
}

std::vector<Label> ReadLabelFile(const std::string& path) {
    return ParseLabelFile(ReadFileBounded(path, kLabelFileMaxBytes, "label file"), path);
}

void WriteLabelFile(const std::string& path, const std::vector<Label>& labels) {
    // All labels are checked before the file is touched. The message gives the label's place in
    // the list, counted from 1, not a line number.
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (auto why = LabelFault(labels[i]); !why.empty())
            throw FormatError(path + ": label " + std::to_string(i + 1) + " (\"" + labels[i].text + "\"): " + why);
    WriteFileAtomically(path, FormatLabelFile(labels));
}

std::vector<bool> LabelsOnLines(const std::vector<Label>& labels, const std::vector<LineRecord>& records,
                                double tolerance) {
    // The polylines of each layer as segments; a lone start point counts as a segment of length 0.
    struct Segment {
        double ax, ay, bx, by;
    };
    // layers[L] and near[L] grow in step, so the number the index hands back is the segment's
    // position in layers[L].
    std::vector<std::vector<Segment>> layers(26);
    std::array<SegmentIndex, 26> near;
    int layer = -1;
    bool havePoint = false;
    double px = 0, py = 0;
    for (const LineRecord& r : records) {
        if (r.code == kLayer) {
            // The range is tested on the double before the cast, so a huge or NaN value gives -1
            // and the points that follow are ignored until the next layer record.
            const double code = std::trunc(r.x);
            layer = (code >= 'A' && code <= 'Z') ? static_cast<int>(code) - 'A' : -1;
            havePoint = false;
        } else if (r.code == kStart || r.code == kNext) {
            if (layer >= 0) {
                const auto L = static_cast<std::size_t>(layer);
                // A start point, or a continuation with no point before it, becomes a zero-length
                // segment. Start (0, 0) and next (10, 0) therefore add the point (0, 0) and then
                // the segment to (10, 0).
                const Segment s = r.code == kNext && havePoint ? Segment{px, py, r.x, r.y} : Segment{r.x, r.y, r.x, r.y};
                layers[L].push_back(s);
                near[L].Add(s.ax, s.ay, s.bx, s.by);
            }
            px = r.x, py = r.y, havePoint = true;
        } else {
            // Any other record breaks the polyline, so no segment is drawn across it.
            havePoint = false;
        }
    }
    // The indexes are completed after the last Add and before the first query.
    for (SegmentIndex& index : near) index.Finish();
    std::vector<bool> onLine(labels.size(), false);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        const auto L = static_cast<std::size_t>(std::clamp(l.layer - 'A', 0, 25));
        bool on = false;
        near[L].ForEachNear(l.x, l.y, tolerance, [&](std::size_t n) {
            const Segment& s = layers[L][n];
            // The index only proposes candidates; the exact distance decides. With tolerance 0.5,
            // a label 0.4 mm off the line passes and one 0.6 mm off does not.
            on = on || SegmentDistance(l.x, l.y, s.ax, s.ay, s.bx, s.by) <= tolerance;
        });
        onLine[i] = on;
    }
    return onLine;
}

void CheckLabelsBelong(const std::vector<Label>& labels, const std::vector<LineRecord>& records,
                       const std::string& labelPath, const std::string& drawingPath, double tolerance) {
    const std::vector<bool> onLine = LabelsOnLines(labels, records, tolerance);
    // Stops at the first label in list order that misses its layer.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        if (!onLine[i])
            Fail(labelPath, l.line ? l.line : i + 2,
                 "the label \"" + l.text + "\" of layer " + std::string(1, l.layer) + " lies on no line of layer " +
                     std::string(1, l.layer) + " in " + drawingPath);
    }
}

double LabelTextWidth(std::string_view text, double height) {
    // Counting code points keeps the degree sign from widening the box: "+23.44°" is 8 bytes but 7
    // characters, so at height 3 it is 0.6 * 3 * 7 = 12.6 wide. Malformed text falls back to its
    // byte count, since -1 would give a negative width.
    const long n = Utf8Length(text);
    return 0.6 * height * static_cast<double>(n < 0 ? static_cast<long>(text.size()) : n);
}

LabelBox LabelTextBox(const Label& label, double height) {
    return LabelTextBox(label, height, LabelTextWidth(label.text, height));
}

LabelBox LabelTextBox(const Label& label, double height, double width) {
    LabelBox box;
    box.height = height;
    box.width = width;
    const double a = label.direction * (3.14159265358979323846 / 180);
    const double ux = std::cos(a), uy = std::sin(a);
    // Half the box's extent along the direction, plus a gap of a quarter of the height, so the
    // text stands clear of the line's end whichever way the line runs.
    const double reach = 0.5 * (box.width * std::fabs(ux) + height * std::fabs(uy)) + 0.25 * height;
    // For height 4 and width 12, direction 0 gives a reach of 6 + 1 = 7, so the box begins 1 unit
    // past the anchor; direction 90 gives 2 + 1 = 3, leaving the same gap above it.
    box.cx = label.x + ux * reach;
    box.cy = label.y + uy * reach;
    return box;
}

}  // namespace umbrix

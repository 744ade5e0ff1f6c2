/*
 * Turns line records into text lines for a coordinate table, keeping one builder's state from
 * record to record. Callers take HeadLines first, pass the records to AddRecord in file order,
 * then call Finish, because labels are held back until the next layer record or the end. One entry
 * point gathers the lines in memory, while the other streams from file to file and empties its
 * buffers as it goes. Both go through the same builder, so the same records, factor and labels
 * give the same lines.
 */
#include "files/coordinate_list.h"

#include <charconv>
#include <cmath>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"

namespace umbrix {

std::string FixedField(double v, int width) {
    char buf[400];
    // The largest double has 309 digits before the point, so 400 characters hold it with its sign,
    // point and two decimals.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    std::string s(buf, res.ptr);
    // -12.5 in width 14 gives "-12.50" with 8 spaces before it; a longer number is kept whole and
    // pushes its column out.
    if (s.size() < static_cast<std::size_t>(width))
        s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

std::string FamilyTitle(std::int64_t L, const std::string& crossTitle) {
    static const char* const titles[] = {
        "Local suntime",
        "Local suntime + EoT curve for a complete year",
        "Local suntime + EoT curve, period 21/12 - 21/6",
        "Local suntime + EoT curve, period 21/6 - 21/12",
        "Standard time",
        "Standard time + EoT curve for a complete year",
        "Standard time + EoT curve, period 21/12 - 21/6",
        "Standard time + EoT curve, period 21/6 - 21/12",
        "Sidereal time, period 21/12 - 21/6",
        "Sidereal time, period 21/6 - 21/12",
        "Date lines ( month, day)",
        "Declination lines",
        "Suns height",
        "Suns azimuth",
        "Babylonian time",
        "Italian time",
        "Antique time",
        "Islamic prayer lines",
        "Planetary time, period 21/12 - 21/6",
        "Planetary time, period 21/6 - 21/12",
        "Ascendants, period 21/12 - 21/6",
        "Ascendants, period 21/6 - 21/12",
        "Astrological houses",
    };
    if (L == 36) return crossTitle;
    // The 23 titles match codes 65 to 87 in order, so 69 ('E') takes titles[4], "Standard time".
    // Adding or removing a title means changing this range too.
    if (L >= 65 && L <= 87) return titles[L - 65];
    if (L >= 88 && L <= 90) return "Unknown";
    return "kop lijnsoort";
}

// labels_ must stay declared before listed_: members are initialised in that order, and listed_
// takes its size from labels_.
CoordinateListBuilder::CoordinateListBuilder(double MultiplyFactor, std::vector<Label> labels)
    : factor_(MultiplyFactor), labels_(std::move(labels)), listed_(labels_.size(), false) {}

std::vector<std::string> CoordinateListBuilder::HeadLines() const {
    std::vector<std::string> head = {
        "Umbrix - coordinates of the sundial",
        "",
        "All coordinates are related to the",
        "centerpoint of the rectangular sundial.",
        "",
        "The meaning of the numbers 1,2 in column 1 is:",
        "1 : startpoint of a line",
        "2 : succesive points of a line",
        "",
        "The 2 other columns give the x,y coordinates.",
        std::string(46, '_'),
        "",
    };
    // Position 8 is the blank line after the "2 :" explanation, so the label line joins the list
    // of column 1 marks. A change to the lines above it moves this place.
    if (!labels_.empty()) head.insert(head.begin() + 8, "L : a label, its text after its x,y");
    return head;
}

std::string CoordinateListBuilder::Coordinates(double x, double y) const {
    const double X = x * factor_;
    const double Y = y * factor_;
    // Written as a negated test so that NaN, which fails every comparison, is refused as well.
    if (!(std::fabs(X) <= kMaxListedMillimetres && std::fabs(Y) <= kMaxListedMillimetres))
        throw FormatError("record " + std::to_string(index_) + ": times the factor " +
                          FormatReal(factor_) +
                          ", a coordinate lies beyond 1E13 mm, where its hundredths are lost");
    return FixedField(X, 14) + FixedField(Y, 14);
}

void CoordinateListBuilder::ListLabelsOfLayer(std::int64_t L, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // The cast keeps characters above 127 positive where char is signed; otherwise they would
        // not equal their layer code. listed_ stops a second listing when a layer comes back.
        if (listed_[i] || static_cast<unsigned char>(labels_[i].layer) != L) continue;
        out.push_back("L" + Coordinates(labels_[i].x, labels_[i].y) + "  " + labels_[i].text);
        listed_[i] = true;
    }
}

void CoordinateListBuilder::Finish(std::vector<std::string>& out) {
    ListLabelsOfLayer(layer_, out);
    // Labels left over here have no family title above them. Each call takes every label of that
    // layer, so they come out grouped by layer.
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (!listed_[i]) ListLabelsOfLayer(static_cast<unsigned char>(labels_[i].layer), out);
}

void CoordinateListBuilder::AddRecord(const LineRecord& r, std::vector<std::string>& out) {
    ++index_;
    const double X = r.x * factor_;
    const double Y = r.y * factor_;
    // A layer record's x is a character code, not a length, so it is exempt from the limit.
    const bool listed = r.code == kGnomon || r.code == kStart || r.code == kNext;
    if (listed && !(std::fabs(X) <= kMaxListedMillimetres && std::fabs(Y) <= kMaxListedMillimetres))
        throw FormatError("record " + std::to_string(index_) + ": times the factor " +
                          FormatReal(factor_) +
                          ", a coordinate lies beyond 1E13 mm, where its hundredths are lost");
    switch (r.code) {
        case kGnomon:
            // A negative value is listed as a plain coordinate pair marked "0".
            if (X > 0)
                out.push_back("Length of gnomon = " + FixedField(X, 12));
            else if (X == 0)
                out.push_back("Length of gnomon is not known");
            else
                out.push_back("0" + FixedField(X, 14) + FixedField(Y, 14));
            out.emplace_back();
            break;
        case kStart:
        case kNext:
            out.push_back(std::to_string(r.code) + FixedField(X, 14) + FixedField(Y, 14));
            break;
        case kLayer:
            // Must run before layer_ changes, so that the labels close the family they belong to.
            ListLabelsOfLayer(layer_, out);
            layer_ = Trunc(r.x);
            out.emplace_back();
            out.push_back(FamilyTitle(Trunc(r.x), CrossTitle));
            // The cross title serves just the first layer record; a "$" layer after that gets this
            // text.
            CrossTitle = "Type of lines unknown";
            break;
        default:
            break;
    }
}

std::vector<std::string> BuildCoordinateList(const std::vector<LineRecord>& records,
                                             double MultiplyFactor, const std::vector<Label>& labels) {
    CoordinateListBuilder b(MultiplyFactor, labels);
    std::vector<std::string> lines = b.HeadLines();
    for (const auto& r : records) b.AddRecord(r, lines);
    b.Finish(lines);
    return lines;
}

void WriteCoordinateListFile(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += '\n';
    }
    WriteFileAtomically(path, text);
}

void CoordinateListExport(const std::string& source, const std::string& target,
                          double MultiplyFactor, const std::vector<Label>& labels) {
    // NaN is refused here too. An infinite factor passes, but its products then fail the
    // coordinate limit.
    if (!(MultiplyFactor >= kMinimumMultiplyFactor))
        throw FormatError("Factor to small: the factor must be at least 0.01");
    LineFileReader reader(source);
    AtomicFile file(target);
    CoordinateListBuilder b(MultiplyFactor, labels);
    std::vector<std::string> lines = b.HeadLines();
    std::string text;
    LineRecord r;
    auto drain = [&] {
        for (const auto& l : lines) {
            text += l;
            text += '\n';
        }
        lines.clear();
        file.Write(text);
        text.clear();
    };
    std::uint64_t n = 0;
    while (reader.Next(r)) {
        try {
            b.AddRecord(r, lines);
        } catch (const FormatError& e) {
            // The builder knows the record number but not the file, so the name is added here.
            throw FormatError(source + ": " + e.what());
        }
        // Emptying the buffers every 4096 records keeps memory use from growing with the number of
        // points.
        if (++n % 4096 == 0) drain();
    }
    b.Finish(lines);
    drain();
    file.Commit();
}

}  // namespace umbrix

#pragma once
// The coordinate list for building the real dial: every point of a clipped file numbered 1
// (start of a line) or 2 (next point), its x and y in millimetres around the centre of the
// clipped rectangle times a factor, with a short explanation at the top, the gnomon length and a
// title before each family of lines.
#include <string>
#include <vector>

#include "files/label_file.h"
#include "files/line_file.h"

namespace umbrix {

inline constexpr double kMinimumMultiplyFactor = 0.01;
// Beyond this many millimetres a double no longer holds the hundredths the list shows (and an
// infinite product would show as "inf"): such a coordinate is refused, not listed.
inline constexpr double kMaxListedMillimetres = 1e13;

// Fixed point with 2 decimals, right-aligned in `width` characters (wider when it needs more).
std::string FixedField(double v, int width);

// The title of the family in layer L (a character code); `crossTitle` is used for "$".
std::string FamilyTitle(std::int64_t L, const std::string& crossTitle);

// Builds the list one record at a time, so a file of any size can be listed without holding it.
// With labels (paper millimetres, from the clipped file's label file) every label is listed once,
// after the points of its layer's first family, as "L", its anchor times the factor in the two
// columns, and its text; the head gains a line that says so. Without labels the list is exactly
// as it always was.
class CoordinateListBuilder {
public:
    explicit CoordinateListBuilder(double MultiplyFactor, std::vector<Label> labels = {});
    // The twelve head lines (thirteen with labels).
    std::vector<std::string> HeadLines() const;
    // Appends the lines of one record to `out`. Throws FormatError when a coordinate times the
    // factor lies beyond kMaxListedMillimetres.
    void AddRecord(const LineRecord& r, std::vector<std::string>& out);
    // After the last record: the labels of the last layer, and any whose layer never came.
    void Finish(std::vector<std::string>& out);

private:
    // The labels of the layer whose points were listed last, when they are not listed yet.
    void ListLabelsOfLayer(std::int64_t L, std::vector<std::string>& out);
    std::string Coordinates(double x, double y) const;

    double factor_;
    std::uint64_t index_ = 0;  // records seen, for the messages
    std::string CrossTitle = "Cross at the footpoint of the gnomon";
    std::vector<Label> labels_;
    std::vector<bool> listed_;
    std::int64_t layer_ = 0;  // character code of the last layer record
};

// The whole list for records held in memory (the drawing window's record list).
std::vector<std::string> BuildCoordinateList(const std::vector<LineRecord>& records,
                                             double MultiplyFactor,
                                             const std::vector<Label>& labels = {});

// Writes the lines as a text file, a line end after each, atomically.
void WriteCoordinateListFile(const std::string& path, const std::vector<std::string>& lines);

// Lists the line file `source` into the text file `target`, streaming. Throws FormatError for a
// factor below 0.01 or a coordinate that the factor takes beyond kMaxListedMillimetres; the old
// target is then left as it was.
void CoordinateListExport(const std::string& source, const std::string& target,
                          double MultiplyFactor, const std::vector<Label>& labels = {});

}  // namespace umbrix

/*
 * Reads just the first two records of a line file and derives from them which route ExportDriver
 * takes and which lengths the drawing starts with.
 */
#include "files/export_header.h"

#include "engine/errors.h"
#include "files/line_file.h"

namespace umbrix {

ExportHeader ReadExportHeader(const std::string& path) {
    LineFileReader reader(path);
    LineRecord first, second;
    if (!reader.Next(first) || !reader.Next(second))
        throw IoError(path, "holds fewer than two records, so it cannot be exported");
    ExportHeader h;
    h.HeaderZeroCount = (first.code == kGnomon ? 1 : 0) + (second.code == kGnomon ? 1 : 0);
    // Without a code-0 record in front, ClippedFlag stays false and ExportDriver clips the file.
    if (first.code == kGnomon) {
        h.GnomonLength = first.x;
        h.ClippedFlag = first.y == 1.0;
    }
    if (second.code == kGnomon) {
        h.ThreadHeight1 = h.GnomonLength;
        h.ThreadHeight2 = second.x;
    }
    return h;
}

}  // namespace umbrix

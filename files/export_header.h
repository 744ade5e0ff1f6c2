#pragma once
// What an export reads first of a line file: whether it is a sundial file or an already clipped
// one, and the gnomon or thread heights it starts with.
#include <string>

namespace umbrix {

// The first two records of a line file, as the export driver reads them.
struct ExportHeader {
    int HeaderZeroCount = 0;   // leading code-0 records among the first two
    double GnomonLength = 0;   // x of the first record when it is a code-0 record
    bool ClippedFlag = false;  // the first record is (0, g, 1.0): already scaled and clipped
    double ThreadHeight1 = 0;  // bifilar dials: the two thread heights
    double ThreadHeight2 = 0;
};
// Throws IoError when the file cannot be read or holds fewer than two records.
ExportHeader ReadExportHeader(const std::string& path);

}  // namespace umbrix

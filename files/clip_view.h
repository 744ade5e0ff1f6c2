#pragma once
// The clip view: what a clipped file does not say about itself. A clipped file holds the dial's
// lines in paper millimetres, divided by the scale 1 : n of the clip and moved by where the dial
// maker put the gnomon foot, cut to the clip window; its companion holds the dial's data but
// neither the scale nor the foot. The clip writes them beside it (NAME.clv beside NAME.clt), so
// that the drawing window can cast the dial's shadow onto the clipped lines.
//
// Plain UTF-8 text, five lines ending in LF, numbers with round-trip precision:
//   clip view
//   scale<TAB>n
//   foot<TAB>dx<TAB>dy          whole millimetres, dy upward
//   window<TAB>width<TAB>height paper millimetres, centred on (0, 0)
//   gnomon<TAB>g                the x of the clipped file's first record: the file it belongs to
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/line_file.h"

namespace umbrix {

struct ClipView {
    double scale = 1;
    std::int64_t footX = 0, footY = 0;
    double windowWidth = 220, windowHeight = 160;
    double gnomon = 0;
    bool operator==(const ClipView&) const = default;
};

inline constexpr std::string_view kClipViewHeader = "clip view";

// The clip view of a clipped file: the last letter of the extension becomes "v", in the case of
// the letter it replaces ("wall.clt" -> "wall.clv", "WALL.CLT" -> "WALL.CLV"). A name without a
// three-letter extension gets ".clv" appended.
std::string ClipViewPathFor(const std::string& clippedPath);

// Whether `path` holds a clip view: a regular file that begins with the header line. Never
// blocks: a FIFO, device, folder or symbolic link of that name is none.
bool IsClipViewFile(const std::string& path);

std::string FormatClipView(const ClipView& v);

// Throws FormatError "PATH: line N: reason" for a text that is not exactly the five lines: a
// wrong header or keyword, a wrong number of fields, a number that is not finite, a scale outside
// the drawing's scales, a foot that is not whole or beyond 1e9 mm, a window that is not positive.
ClipView ParseClipView(std::string_view content, const std::string& path);
// Throws IoError when the file cannot be read or is no regular file, FormatError as ParseClipView.
ClipView ReadClipView(const std::string& path);

// Throws FormatError naming both files when the view was not written with the clipped file whose
// first record is `first`: that is not the scaled gnomon record the view names.
void CheckClipViewBelongs(const ClipView& v, const LineRecord& first, const std::string& viewPath,
                          const std::string& clippedPath);

}  // namespace umbrix

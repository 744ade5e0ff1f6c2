#pragma once
// A clip as the dial maker asks for it: the names of the clipped set from the name chosen, and the
// writing of the clipped file with its companion, labels and clip view as one all-or-nothing set.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "files/export_view.h"
#include "files/label_file.h"

namespace umbrix {

// Writes the companion data file of a clipped file: given the path to write it to (a file beside
// the ".clq" that takes the ".clq" name together with the clipped file) and the base name that
// goes into its file-name line.
using CompanionWriter = std::function<void(const std::string& clqPath, const std::string& base)>;

// The clipped file's names from the name the dial maker chose: the base is the name before its
// first "." and the files go into the chosen folder ("maps/dial.old.clt" writes maps/dial.clt,
// maps/dial.clq and, with labels, maps/dial.cll). An empty `cll` means the clip has no label
// file at all: none is written and none removed.
struct ClippedFileNames {
    std::string base, clt, clq, cll;
    // The clip view (scale, foot and window), written with the companion; empty: none written or
    // removed.
    std::string clv;
};
ClippedFileNames ClippedFileNamesFor(const std::string& chosenPath);

// Writes the clipped file of the sundial file `source` to names.clt (atomically). When `companion`
// is set it is called after all records are written, and the two files then replace names.clt
// and names.clq as one pair: after any failure the old .clt and .clq are both as they were.
// `labels` (dial millimetres, as in the sundial's label file) go to names.cll, each on what shows
// of its line (ClipLabels), and the set clq, cll, clt replaces the old files as one. Without labels no
// label file is written, and a label file of an earlier clip at names.cll (StaleLabelFile) is
// removed in the same set, so the new drawing is never shown with the old numbers; without
// `companion` a file at names.clq, the companion of an earlier clip, goes the same way. With
// `companion` the clip view goes to names.clv in the same set; without, an earlier clip view
// there (IsClipViewFile) is removed with it.
// The labels are placed again after the clip at the clipped file's text height, clear of each
// other and of the gnomon bar; returns how many found no room (0 without labels).
// Throws IoError (a failed companion names names.clq), FormatError; after a failure all old
// files are as they were.
std::size_t ClipExport(const std::string& source, const ClippedFileNames& names, const DrawingView& view,
                const CompanionWriter& companion = {}, const std::vector<Label>& labels = {});
// The same with the foot offset already in whole millimetres (the drawing window computes it);
// view.PanOffset is not used.
std::size_t ClipExport(const std::string& source, const ClippedFileNames& names, const DrawingView& view,
                FootOffset foot, const CompanionWriter& companion = {},
                const std::vector<Label>& labels = {});

}  // namespace umbrix

#pragma once
// The clipped file: a sundial file scaled by the drawing scale, moved by where the dial maker put
// the gnomon foot, cut to the clip window and written in paper millimetres around the window's
// centre. Also the export driver shared with the pen-plotter file, and the geometry of cutting
// lines at the window's edges.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/formules.h"
#include "files/export_view.h"
#include "files/label_file.h"
#include "files/label_place.h"
#include "files/line_file.h"

namespace umbrix {

// The clip window in paper millimetres, centred on (0, 0). Edges belong to the inside.
struct ClipWindow {
    double xmin = -110, xmax = 110, ymin = -80, ymax = 80;
    static ClipWindow Centred(double clipWidth, double clipHeight);
    // A window of zero or negative width or height has no inside at all, not even its edges.
    bool Empty() const { return !(xmax > xmin && ymax > ymin); }
    bool Inside(PlanePoint p) const;
};

struct Crossings {
    bool found = false;  // two crossings
    int count = 0;
    PlanePoint I1, I2;
};
// Where the infinite line through P and Q meets the window's edges: bottom, top, left, right in
// that order, at most two. A line through a corner may count the corner twice.
Crossings EdgeCrossings(const ClipWindow& w, PlanePoint P, PlanePoint Q);

struct ClippedSegment {
    bool visible = false;
    PlanePoint A, B;
};
// The part of the segment P-Q inside the window. When both ends lie outside, A and B come in
// the order the crossings were found, which need not be the direction P -> Q.
ClippedSegment ClipSegment(const ClipWindow& w, PlanePoint P, PlanePoint Q);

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

// Streams the records of a sundial file into a clipped file. Feed every source record in order,
// then Finish. Polylines of any length are accepted: the buffer of 367 points is flushed early and
// the line continues from its last point without a break.
class ClipWriter {
public:
    static constexpr int kBufferPoints = 367;

    ClipWriter(LineSink& out, const ClipWindow& window, double drawScale, FootOffset foot);

    // The code-0 records (divided by the drawing scale, the first marked 1.0) and, when the foot
    // lies inside the window, the layer "$" with a cross of +-1 millimetre at the foot.
    void WriteHeader(const ExportHeader& header);
    void Feed(const LineRecord& r);
    // Throws FormatError when the source ended inside an arc or circle group.
    void Finish();

    // Cuts the buffered polyline to the window and writes its pieces, each starting with code 1.
    void FlushClipPolyline();
    // An arc group (code 3 or 4, the centre, then radius and sweep in degrees) as a polyline of
    // points every 2 degrees, clipped like any other line.
    void ArcToPolyline(const LineRecord& R1, const LineRecord& R2, const LineRecord& R3);

    // The source polyline whose pieces are being written: its number among the code-1 records fed
    // (from 0); DrawnPiece::kNoOwner for an arc, or before the first.
    std::size_t SourceLine() const { return sourceLine_; }

    // The labels of the clipped file, placed again in paper millimetres on what shows of their
    // lines. `lines[i]` is the whole line of label i in dial millimetres, from the end the label
    // names (LabelLinesFromEnd; empty for a label on no line). Each label goes to the first piece
    // of its line that shows, followed from that end: where the line leaves the window, or its
    // end when that lies inside, pointing out along the piece; a line that does not show carries
    // no label. Then all of them are placed together (PlaceLabels) in `room`; the owners of
    // room.drawn are given as places in `labels`.
    PlacedLabels ClipLabels(const std::vector<Label>& labels,
                            const std::vector<std::vector<PlanePoint>>& lines, const LabelRoom& room) const;

private:
    PlanePoint Transform(double x, double y) const;
    // Where a label whose anchor lies outside the window goes: the first point of its line that
    // shows, going inward from the anchor, then the rest of that clipped piece inward (empty when
    // the line does not show).
    std::vector<PlanePoint> ShownPathInward(const std::vector<PlanePoint>& inward) const;
    void AddPoint(PlanePoint p);

    LineSink& out_;
    ClipWindow window_;
    double scale_;
    FootOffset foot_;
    std::array<PlanePoint, kBufferPoints> points_{};
    int count_ = 1;
    bool inProgress_ = false;
    int pen_ = 1;  // 1: the next visible point starts a piece; 2: it continues the piece
    int groupPending_ = 0;
    LineRecord arcStart_{};
    std::size_t sourceLine_ = DrawnPiece::kNoOwner;
    std::size_t startsFed_ = 0;
    std::array<LineRecord, 2> group_{};
};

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

// The design's export driver: reads the header of `source`, then writes the clipped file (a sundial
// file) or the pen-plotter file (an already clipped file) to `target`. Returns true when it plotted.
bool ExportDriver(const std::string& source, const std::string& target, const DrawingView& view);

}  // namespace umbrix

#pragma once
// The clipped file's records: a sundial file scaled by the drawing scale, moved by where the dial
// maker put the gnomon foot, cut to the clip window and written in paper millimetres around the
// window's centre; and the labels placed again on what shows of their lines.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/formules.h"
#include "engine/line_record.h"
#include "files/clip_window.h"
#include "files/export_header.h"
#include "files/export_view.h"
#include "files/label_file.h"
#include "files/label_place.h"

namespace umbrix {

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

}  // namespace umbrix

#pragma once
// The pen-plotter file: a clipped file as HP-GL for a serial plotter, in plotter units, turned a
// quarter turn on the plotter's bed, every visible layer with pen 1, with bars that show the
// gnomon length or the two thread heights beyond the top edge of the clip window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formules.h"
#include "files/clip_window.h"
#include "files/export_header.h"
#include "files/export_view.h"
#include "files/label_file.h"
#include "files/line_file.h"

namespace umbrix {

struct PlotterPoint {
    std::int64_t X = 0, Y = 0;
};
// A paper point (millimetres from the centre of the clip window) in plotter units: the paper y
// runs along the plotter's X, the paper x against its Y.
PlotterPoint PlotPoint(const ClipWindow& w, double x, double y);
// "PA" + X right-aligned in 7 characters + "," + Y likewise + ";".
std::string PointCommand(PlotterPoint p);

// The first line of every plot file (without its line end): switch the plotter on, set its
// handshake, initialise, pen 1, solid lines, pen speed 36.
std::string PlotHeaderLine();

// Builds the second line of the plot file from the records of a clipped file, appending text to
// `out` as it goes. Feed the records in order, then Finish, which writes the trailer.
class PlotWriter {
public:
    static constexpr int kBufferPoints = 367;

    PlotWriter(std::string& out, const ClipWindow& window, const DrawingView& view);
    // The gnomon bar, or the two thread bars, from the header of the file.
    void WriteGnomonBars(const ExportHeader& header);
    void Feed(const LineRecord& r);
    // Writes the last line, then the labels of the visible layers (paper millimetres, text
    // `labelHeight` millimetres high), then the trailer.
    // Returns how many labels of the visible layers it had no room for.
    std::size_t Finish(const std::vector<Label>& labels = {}, double labelHeight = 0);
    void FlushPlotPolyline();
    // The plotter's own lettering: "LB" with the text in 7-bit ASCII, ended by ETX, upright on
    // the paper (the paper lies a quarter turn round on the plotter, so the text runs along the
    // plotter's -Y), its middle on the middle of LabelTextBox.
    std::size_t WriteLabels(const std::vector<Label>& labels, double height);

private:
    void Add(PlanePoint p);
    // The point command of a paper point. Throws FormatError for a point (or a clip window)
    // beyond a kilometre: the plotter's whole numbers would overflow into nonsense.
    // `what` names the point in the message ("record 50", "the gnomon bar").
    std::string Command(double x, double y, const std::string& what) const;
    // "record N" for the k-th buffered point: the record it came from, not the one being fed
    // when the polyline is written out.
    std::string RecordName(int k) const;

    std::string& out_;
    std::uint64_t index_ = 0;  // records fed, for the messages
    ClipWindow window_;
    const DrawingView& view_;
    std::array<PlanePoint, kBufferPoints> points_{};
    std::array<std::uint64_t, kBufferPoints> pointRecords_{};  // the record of each point
    int count_ = 1;
    bool inProgress_ = false;
    bool visible_ = true;
    bool continuing_ = false;  // the buffer holds the rest of a line already begun
};

// Writes the plot file of the clipped file `source` to `target`, atomically and streaming, with
// `labels` (paper millimetres, as in the clipped file's label file) lettered after the lines,
// LabelHeightOfDrawing of the clipped file's gnomon high.
// Throws IoError when the source cannot be read or has fewer than two records, FormatError for a
// gnomon bar or a point more than a kilometre from the centre of the clip window; the old target
// is then left as it was. Returns how many labels of the shown layers had no room.
std::size_t PlotExport(const std::string& source, const std::string& target, const DrawingView& view,
                const std::vector<Label>& labels = {});

}  // namespace umbrix

#pragma once
// The drawing of a line file: the record list as the drawing window holds it, the drawing state
// (scale, pan, origin) and the drawing pass that paints it into a picture pixel by pixel.
// Everything here can be used without a window: umbrix-cli paints the same picture.
#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/label_file.h"
#include "files/line_file.h"

namespace umbrix {

// One entry of the record list. The records are held as numbers, not as text lines, but with
// the 15 significant digits a text line would keep (KeepFifteenDigits), 24 bytes an entry.
using DrawRecord = LineRecord;
static_assert(sizeof(DrawRecord) <= 24);

// v rounded to 15 significant digits, as the shortest general decimal form writes it.
double KeepFifteenDigits(double v);

// The largest file the drawing window holds: 64 million records, 1.5 GB in memory, far beyond
// any dial (a fine dial with every family has some hundred thousand); a wrong file chosen by
// mistake is refused with a message instead of exhausting the memory.
inline constexpr std::uint64_t kMaxDrawRecords = std::uint64_t{1} << 26;

// Reads a line file into a record list, each value kept to 15 significant digits.
// Throws IoError when the file cannot be read or holds no record, FormatError for a record
// with a code outside 0..9 or a value that is not a finite number. `trailingBytes` receives the
// number of bytes after the last whole record (a truncated file), which are not read.
std::vector<DrawRecord> ReadRecordList(const std::string& path, std::uint64_t* trailingBytes = nullptr);

// Size of the drawing area in pixels and in paper millimetres.
struct ViewGeometry {
    double PaintWidth = 678;
    double PaintHeight = 508;
    double PaperWidth = 240;
    double PaperHeight = 180;
    // The pixels the window gives the drawing area when they differ from the designed
    // Round(PaintWidth) x Round(PaintHeight); 0 while the area has its designed size. Only what
    // is seen follows them: pixels per millimetre (kx, ky) stay those of the paper, and every
    // position that goes into a file is taken from the centre of the area.
    int ShownWidth = 0;
    int ShownHeight = 0;

    // The factors of the drawing area: 678 x AspectX by 508 x AspectY pixels.
    static ViewGeometry FromAspect(double aspectX, double aspectY);
    // Pixels per paper millimetre.
    double kx() const { return PaintWidth / PaperWidth; }
    double ky() const { return PaintHeight / PaperHeight; }
    // The picture is Trunc(PaintWidth) x Trunc(PaintHeight); the area shows Round x Round. Both
    // are the shown size while the window gives the area another.
    int PictureWidth() const;
    int PictureHeight() const;
    int AreaWidth() const;
    int AreaHeight() const;
    // The centre pixel of the area, where the foot lies without a pan: Round(PaintWidth / 2),
    // or half the shown width.
    std::int64_t CentreX() const;
    std::int64_t CentreY() const;
};

// A pixel displacement or position; the components stay within 32 bits.
struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// Adds two 32-bit pixel values without overflow: a hostile shift saturates instead.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b);

// The shown file and how it lies on the drawing area.
struct DrawingState {
    std::string CurrentFileName;
    std::vector<DrawRecord> RecordList;
    double DrawScale = 1;     // the n of "1 : n"
    double GnomonLength = 0;  // x of a leading code-0 record
    bool ClippedFlag = false;
    bool DrawingLoaded = false;
    bool CompanionFound = false;
    // The numbers on the lines: the label file beside the drawing, when there is one that reads
    // and belongs to the drawing; empty otherwise.
    std::vector<Label> Labels;
    PixelPoint PanOffset;  // gnomon foot relative to the area centre, pixels, y downward
    PixelPoint PanDelta;   // waits to be added to PanOffset at the next drawing pass
    PixelPoint Origin;     // pixel position of the gnomon foot, set by every drawing pass
};

// The six pen colours of the layers.
inline constexpr QRgb kBlack = 0xFF000000, kRed = 0xFFFF0000, kFuchsia = 0xFFFF00FF,
                      kBlue = 0xFF0000FF, kLime = 0xFF00FF00, kYellow = 0xFFFFFF00,
                      kWhite = 0xFFFFFFFF;
// The dial's shadow over the drawing: dark orange, a colour no layer is drawn in.
inline constexpr QRgb kSunColour = 0xFFFF8C00;

// What the drawing pass needs of the layer styles: colour and visibility per letter A..Z and the
// clip window in paper millimetres.
struct RenderStyle {
    std::array<QRgb, 26> LayerColour;
    std::string LayerVisibility = std::string(26, '-');
    double ClipWidth = 220;
    double ClipHeight = 160;
    bool ClipWindowVisible = false;
    // "show labels": the numbers of the drawing's label file on the lines of visible layers.
    bool ShowLabels = false;
    RenderStyle() { LayerColour.fill(kBlack); }
};

// What the drawing pass found out for the status bar.
struct RenderResult {
    int zeroCount = 0;
    // The gnomon or thread text; empty when the status text keeps what it showed.
    std::string label2;
    // Numbers on the lines that would reach into the picture but had no room there.
    std::size_t labelsLeftOut = 0;
};

// "GNOMON = 15": a length shown with three decimals, Int(v * 1000 + 0.5) / 1000.
std::string GnomonText(double gnomonLength);
// "SCALE 1 : 2.5"
std::string ScaleText(double drawScale);
// "THREAD-X = 15   THREAD-Y = 12.5" with the language's word for thread.
std::string ThreadText(const std::string& msgThread, double heightX, double heightY);

// A new white picture of the drawing area's size (Trunc of the real size).
QImage NewDrawingPicture(const ViewGeometry& g);

// The drawing pass over the record list: adds PanDelta to PanOffset, sets Origin, draws the
// foot cross, the lines layer by layer, the labels (when shown) of the visible layers, the
// gnomon or thread bars and the clip window, then clears PanDelta. The labels' text is
// LabelHeightFor the gnomon (x of the first code-0 record) high, at the drawing's scale, but
// never under 8 pixels while the true height is 2 pixels or more, and none below that. The picture must already be cleared (Redraw does that). Coordinates that
// lie far outside the picture are cut before painting, so any finite value draws safely.
RenderResult RenderRecords(DrawingState& s, const ViewGeometry& g, const RenderStyle& style,
                           const std::string& msgThread, QImage& picture);

// The dial's shadow over a drawn picture, in kSunColour: the lines (x1, y1, x2, y2 in the
// millimetres of the sundial file) and a 5 x 5 pixel mark centred on the point the dial shows,
// unless `markTip` is false (a clipped file whose window ends before the point).
// Millimetres become pixels as the records do in the last drawing pass (scale and Origin).
struct ShadowLine {
    double x1, y1, x2, y2;
};
void PaintShadow(const DrawingState& s, const ViewGeometry& g, double tipX, double tipY,
                 const std::vector<ShadowLine>& lines, QImage& picture, bool markTip = true);
// The pixel of a point of the sundial file on the picture of the last drawing pass.
PixelPoint ShadowPixel(const DrawingState& s, const ViewGeometry& g, double x, double y);

}  // namespace umbrix

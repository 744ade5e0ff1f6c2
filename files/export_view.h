#pragma once
// What the drawing window holds when the dial maker exports: the drawing scale, where the gnomon
// foot has been moved to, the size of the drawing area and of the clip window, and the layer
// styles. The exporters take these as plain values so they can run without a window.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace umbrix {

// The paper the drawing area stands for, in millimetres.
inline constexpr double PaperWidth = 240;
inline constexpr double PaperHeight = 180;

// The six pen colours a layer can take, in the order of the colour window's buttons.
enum class LayerColourIndex : std::uint8_t { black, red, fuchsia, blue, lime, yellow };

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};
Rgb ColourRgb(LayerColourIndex c);
// "#rrggbb".
std::string ColourHex(LayerColourIndex c);
// Reads "black", "red", "fuchsia", "blue", "lime" or "yellow" (any case). False otherwise.
bool ParseColourName(std::string_view name, LayerColourIndex& out);

struct PanOffsetPixels {
    std::int32_t dx = 0;  // pixels to the right
    std::int32_t dy = 0;  // pixels downward
};

// The drawing scales 1 : n an export takes: the drawing window's scale dialog refuses anything
// below 1 : 0.001, and beyond 1 : 1000000 a dial of a kilometre would shrink to a millimetre.
inline constexpr double kMinDrawScale = 0.001;
inline constexpr double kMaxDrawScale = 1e6;

struct DrawingView {
    double DrawScale = 1;         // the n of "1 : n"
    PanOffsetPixels PanOffset;    // gnomon foot relative to the centre of the drawing area
    double PaintWidth = 678;      // 678 x AspectX pixels
    double PaintHeight = 508;     // 508 x AspectY pixels
    double ClipWidth = 220;       // paper millimetres
    double ClipHeight = 160;
    // Position i (0 = 'A' .. 25 = 'Z'): '+' shown, '-' hidden.
    std::string LayerVisibility = std::string(26, '+');
    std::array<LayerColourIndex, 26> LayerColour{};  // all black

    // True for the layer of character code L: '$' and anything outside A..Z always shows.
    bool LayerShown(std::int64_t L) const;
    LayerColourIndex ColourOf(std::int64_t L) const;
};

// The gnomon foot in whole paper millimetres from the centre of the clip window (halves to even).
struct FootOffset {
    std::int64_t dxmm = 0;
    std::int64_t dymm = 0;  // upward
};
FootOffset FootOffsetFromPan(const DrawingView& view);

// The pan offset that the move-footpoint window gives for a foot shifted x millimetres right
// and y millimetres up from the centre of the drawing area.
PanOffsetPixels PanOffsetFromShift(double shiftX, double shiftY, double paintWidth,
                                   double paintHeight);

// Hides the layers whose letters are in `letters` ("KL" hides the date and declination lines).
// Throws FormatError for a character that is not a letter A..Z.
void HideLayers(DrawingView& view, std::string_view letters);

}  // namespace umbrix

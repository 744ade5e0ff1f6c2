/*
 * Turns the drawing window's state into values an exporter can use. Layer letters index the
 * visibility string and the colour table by their distance from 'A', and codes outside A..Z fall
 * back to shown and black. The pan functions convert between window pixels, with y downward, and
 * paper millimetres, with y upward.
 */
#include "files/export_view.h"

#include <cctype>
#include <cstdio>

#include "engine/errors.h"
#include "engine/numeric.h"

namespace umbrix {

Rgb ColourRgb(LayerColourIndex c) {
    switch (c) {
        case LayerColourIndex::black: return {0, 0, 0};
        case LayerColourIndex::red: return {255, 0, 0};
        case LayerColourIndex::fuchsia: return {255, 0, 255};
        case LayerColourIndex::blue: return {0, 0, 255};
        case LayerColourIndex::lime: return {0, 255, 0};
        case LayerColourIndex::yellow: return {255, 255, 0};
    }
    return {};
}

std::string ColourHex(LayerColourIndex c) {
    const Rgb rgb = ColourRgb(c);
    static const char digits[] = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t v : {rgb.r, rgb.g, rgb.b}) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

// The names stand in the order of LayerColourIndex, because the matching position is cast to the
// enum. On false, out is left untouched.
bool ParseColourName(std::string_view name, LayerColourIndex& out) {
    static const char* const names[] = {"black", "red", "fuchsia", "blue", "lime", "yellow"};
    for (int i = 0; i < 6; ++i) {
        std::string_view want = names[i];
        if (want.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < want.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(name[k])) != want[k]) same = false;
        if (same) {
            out = static_cast<LayerColourIndex>(i);
            return true;
        }
    }
    return false;
}

// A visibility string too short to reach the letter hides it, as does any character other than
// '+'.
bool DrawingView::LayerShown(std::int64_t L) const {
    if (L < 65 || L > 90) return true;
    const auto i = static_cast<std::size_t>(L - 65);
    return i < LayerVisibility.size() && LayerVisibility[i] == '+';
}

LayerColourIndex DrawingView::ColourOf(std::int64_t L) const {
    if (L < 65 || L > 90) return LayerColourIndex::black;
    return LayerColour[static_cast<std::size_t>(L - 65)];
}

// With the default 678 by 508 area, a pan of (339, 127) pixels gives 339 / 678 * 240 = 120 mm
// right and 127 / 508 * 180 = 45 mm down, so dymm is -45.
FootOffset FootOffsetFromPan(const DrawingView& view) {
    FootOffset f;
    f.dxmm = RoundHalfEven(view.PanOffset.dx / view.PaintWidth * PaperWidth);
    f.dymm = -RoundHalfEven(view.PanOffset.dy / view.PaintHeight * PaperHeight);
    return f;
}

// Fractions of a pixel are cut toward zero: 10 mm right on a 678 pixel width is 28.25, stored as
// 28, which FootOffsetFromPan rounds back to 10 mm.
PanOffsetPixels PanOffsetFromShift(double shiftX, double shiftY, double paintWidth,
                                   double paintHeight) {
    PanOffsetPixels p;
    p.dx = static_cast<std::int32_t>(Trunc(shiftX * paintWidth / PaperWidth));
    p.dy = static_cast<std::int32_t>(-Trunc(shiftY * paintHeight / PaperHeight));
    return p;
}

void HideLayers(DrawingView& view, std::string_view letters) {
    // Padding to 26 keeps the index below in range for a shorter string.
    view.LayerVisibility.resize(26, '+');
    for (char c : letters) {
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u < 'A' || u > 'Z')
            throw FormatError(std::string("'") + c + "' is not a layer letter A..Z");
        view.LayerVisibility[static_cast<std::size_t>(u - 'A')] = '-';
    }
}

}  // namespace umbrix

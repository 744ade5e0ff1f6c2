#pragma once
// Per layer of a line file (letters "A".."Z"): the pen colour and whether the layer is shown,
// plus the clip window in paper millimetres. Nothing of it is saved; every run starts from the
// start state.
#include <array>
#include <cstdint>
#include <string>

#include "files/export_view.h"

namespace umbrix {

// The six pen colours (black, red, fuchsia, blue, lime, yellow), in the order of the colour
// window's buttons; the exporters use the same ones.
using Colour = LayerColourIndex;
inline constexpr int kColourCount = 6;

// How a layer's label in the layer window looks: neutral (layer absent from the shown file),
// lime (present and shown) or red (present and hidden).
enum class LabelState { Neutral, Lime, Red };

inline constexpr int kLayerCount = 26;

struct LayerStyle {
    // Index 0 = "A" .. 25 = "Z".
    std::array<Colour, kLayerCount> LayerColour{};
    // Position i is '+' when letter i is present in the shown file and visible, '-' otherwise.
    std::string LayerVisibility = std::string(kLayerCount, '-');
    std::array<LabelState, kLayerCount> LabelStates{};
    double ClipWidth = 220;   // paper millimetres
    double ClipHeight = 160;  // paper millimetres
    bool ClipWindowVisible = false;
    // "show labels": the numbers on the lines are drawn (and exported) with their layers.
    bool ShowLabels = false;

    // The start state: all black, all absent, clip window 220 x 160 and not shown.
    void Reset();

    // Layer index 0..25 of a letter 'A'..'Z', or -1.
    static int IndexOf(char letter);
    // Letter code of a layer record (Trunc of its x) to a layer index 0..25, or -1.
    static int IndexOfCode(std::int64_t code);

    // The loader found a layer record of this letter: the layer is present and shown.
    // Letters outside 'A'..'Z' are ignored.
    void MarkLayerPresent(char letter);
    // Before a load: every layer absent, every label neutral.
    void ResetLayerPresence();

    // A click on the label of layer i (0..25): an absent layer stays as it is; a shown layer
    // becomes hidden (red) and a hidden one shown (lime). Returns whether anything changed.
    bool ToggleLayer(int index);

    // Whether the lines after a layer record with this letter code are drawn: the gnomon-foot
    // layer "$" always; "A".."Z" by LayerVisibility; any other code has no entry and is drawn.
    bool IsCodeVisible(std::int64_t code) const;
    // The pen of the lines after a layer record: the layer's colour for "A".."Z", else black.
    Colour PenColourOfCode(std::int64_t code) const;

    Colour& ColourOf(char letter) { return LayerColour[static_cast<size_t>(IndexOf(letter))]; }

    // Puts the colours, the visibilities and the clip-window size into the view the exporters
    // and the drawing pass read.
    void CopyInto(DrawingView& view) const;
};

}  // namespace umbrix

/*
 * Keeps two records of each layer in step: the '+' or '-' that decides whether its lines are
 * drawn, and the state of its label. ResetLayerPresence belongs before a load, MarkLayerPresent
 * then sets the layers found, and ToggleLayer flips only those.
 */
#include "settings/layer_style.h"

namespace umbrix {

void LayerStyle::Reset() {
    LayerColour.fill(Colour::black);
    ResetLayerPresence();
    ClipWidth = 220;
    ClipHeight = 160;
    ClipWindowVisible = false;
}

int LayerStyle::IndexOf(char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1; }

int LayerStyle::IndexOfCode(std::int64_t code) {
    // The range is tested on the 64-bit value, so a huge code cannot wrap into 0..25 through the
    // cast.
    return code >= 'A' && code <= 'Z' ? static_cast<int>(code - 'A') : -1;
}

void LayerStyle::MarkLayerPresent(char letter) {
    const int i = IndexOf(letter);
    if (i < 0) return;
    LayerVisibility[static_cast<size_t>(i)] = '+';
    LabelStates[static_cast<size_t>(i)] = LabelState::Lime;
}

void LayerStyle::ResetLayerPresence() {
    LayerVisibility.assign(kLayerCount, '-');
    LabelStates.fill(LabelState::Neutral);
}

bool LayerStyle::ToggleLayer(int index) {
    if (index < 0 || index >= kLayerCount) return false;
    auto& state = LabelStates[static_cast<size_t>(index)];
    // Without this test the next line would turn an absent layer red, as if it were present and
    // hidden.
    if (state == LabelState::Neutral) return false;
    state = state == LabelState::Red ? LabelState::Lime : LabelState::Red;
    LayerVisibility[static_cast<size_t>(index)] = state == LabelState::Lime ? '+' : '-';
    return true;
}

bool LayerStyle::IsCodeVisible(std::int64_t code) const {
    if (code == '$') return true;
    const int i = IndexOfCode(code);
    if (i < 0) return true;
    return LayerVisibility[static_cast<size_t>(i)] == '+';
}

void LayerStyle::CopyInto(DrawingView& view) const {
    view.LayerVisibility = LayerVisibility;
    view.LayerColour = LayerColour;
    view.ClipWidth = ClipWidth;
    view.ClipHeight = ClipHeight;
}

Colour LayerStyle::PenColourOfCode(std::int64_t code) const {
    const int i = IndexOfCode(code);
    return i < 0 ? Colour::black : LayerColour[static_cast<size_t>(i)];
}

}  // namespace umbrix

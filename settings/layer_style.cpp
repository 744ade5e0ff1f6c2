#include "settings/layer_style.h"

namespace umbrix {

std::uint32_t ColourRgb(Colour c) {
    switch (c) {
        case Colour::Black: return 0x000000;
        case Colour::Red: return 0xFF0000;
        case Colour::Fuchsia: return 0xFF00FF;
        case Colour::Blue: return 0x0000FF;
        case Colour::Lime: return 0x00FF00;
        case Colour::Yellow: return 0xFFFF00;
    }
    return 0x000000;
}

void LayerStyle::Reset() {
    LayerColour.fill(Colour::Black);
    ResetLayerPresence();
    ClipWidth = 220;
    ClipHeight = 160;
    ClipWindowVisible = false;
}

int LayerStyle::IndexOf(char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1; }

int LayerStyle::IndexOfCode(std::int64_t code) {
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

Colour LayerStyle::PenColourOfCode(std::int64_t code) const {
    const int i = IndexOfCode(code);
    return i < 0 ? Colour::Black : LayerColour[static_cast<size_t>(i)];
}

}  // namespace umbrix

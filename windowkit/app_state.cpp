/*
 * Derives what the windows need from the shared state on each call, caching nothing.
 */
#include "windowkit/app_state.h"

#include "files/atomic_file.h"

namespace umbrix {

const Messages& AppState::Msgs() const {
    // An empty msgThread marks texts not yet filled in, so a valid index alone is not enough.
    return IsLanguage(language.LanguageIndex) && !language.Current.msgThread.empty()
               ? language.Current
               : MessagesFor(kEnglish);
}

RenderStyle AppState::RenderStyleNow() const {
    RenderStyle r;
    for (std::size_t i = 0; i < r.LayerColour.size(); ++i) {
        const Rgb c = ColourRgb(layers.LayerColour[i]);
        // Packs opaque ARGB: r 0x12, g 0x34, b 0x56 become 0xFF123456.
        r.LayerColour[i] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    r.LayerVisibility = layers.LayerVisibility;
    r.ClipWidth = layers.ClipWidth;
    r.ClipHeight = layers.ClipHeight;
    r.ClipWindowVisible = layers.ClipWindowVisible;
    r.ShowLabels = layers.ShowLabels;
    return r;
}

std::string AppState::SettingsFile(std::string_view name) const { return JoinPath(StartDir, name); }

}  // namespace umbrix

#pragma once
// The texts of the drawing window's view commands (fitting the drawing to the window, zooming,
// the "fit on load" preference) in Dutch, English, German, French and Spanish.
#include <string_view>

namespace umbrix {

enum class ViewText {
    FitCommand,      // the button's caption, with its mnemonic
    FitCommandHint,  // its tool tip: the keys of the view
    FitOnLoad,       // the preference's check box, with its mnemonic
    FitOnLoadHint,   // its tool tip
};
inline constexpr int kViewTextCount = int(ViewText::FitOnLoadHint) + 1;

// The text in a language 1..5 (English for any other).
std::string_view ViewTextIn(ViewText t, int languageIndex);

}  // namespace umbrix

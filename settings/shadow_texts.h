#pragma once
// The texts of the dial's shadow at a moment (why a dial is not lit, what the command line and
// the sun panel say) in Dutch, English, German, French and Spanish. The command line tool words
// them in English.
#include <string_view>

namespace umbrix {

enum class ShadowText {
    NotLit,         // "not lit"
    BelowHorizon,   // the reasons
    BehindPlane,
    BehindMirror,
    NoDialData,     // a drawing without its companion data file
};

// The text in a language 1..5 (English for any other).
std::string_view ShadowTextIn(ShadowText t, int languageIndex);

}  // namespace umbrix

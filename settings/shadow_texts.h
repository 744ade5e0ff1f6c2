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
    // The drawing window's sun command and its panel.
    SunCommand,       // the button's caption, with its mnemonic
    SunCommandHint,   // its tool tip
    SunPanelTitle,
    SunDate,
    SunClockTime,
    SunSummerTime,    // with its mnemonic
    SunNow,           // with its mnemonic
    SunDaySlider,     // the name of the slider through the day
    SunState,         // the name of the line that says where the sun is
    SunPosition,      // "%1: azimuth %2°, altitude %3°" (time, degrees)
    SunNowTaken,      // "now: %1 = ... %2": the computer's date, time and zone as taken, and
                      // the same moment in the dial's standard time
    SunClippedFile,   // a clipped file without its clip view: its scale and foot are not known
    SunYearSlider,    // the name of the slider through the year
    SunPlay,          // runs the day, with its mnemonic
    SunStop,          // stops it, with its mnemonic
};
inline constexpr int kShadowTextCount = int(ShadowText::SunStop) + 1;

// The text in a language 1..5 (English for any other).
std::string_view ShadowTextIn(ShadowText t, int languageIndex);

}  // namespace umbrix

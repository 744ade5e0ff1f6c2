#pragma once
// What the drawing window says about the numbers on the lines, in Dutch, English, German, French
// and Spanish.
#include <string>
#include <string_view>

namespace umbrix {

enum class LabelWindowText {
    LeftOut,  // "numbers left out for want of room: %1": the status bar, when any are
};
inline constexpr int kLabelWindowTextCount = int(LabelWindowText::LeftOut) + 1;

// The text in a language 1..5 (English for any other).
std::string_view LabelWindowTextIn(LabelWindowText t, int languageIndex);

// The status bar's words for `count` numbers left out: "" for none.
std::string LabelsLeftOutText(std::size_t count, int languageIndex);

}  // namespace umbrix

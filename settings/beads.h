#pragma once
// The choices of the beads window: the marks set on the half-analemma lines at chosen days of
// each month.
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace umbrix {

inline constexpr int kBeadsItemCount = 7;

// The three values the engine's DrawHalfAnalemmaMarks reads (BeadsChoice: the arm of each mark
// 0..10, the date pattern as a day step, layer Z or the family's layer), with the rules of the
// window that sets them.
struct Beads : BeadsChoice {

    // The day step of a radio item 0..6: 30, 15, 10, 5, 14, 9, 4. The last three patterns count
    // from day 1 with a step one short (1, 15 / 1, 10, 20 / 1, 5, 10, ...). -1 for another index.
    static int DayStepOfItem(int item);

    // What a factor answer did.
    enum class FactorAnswer { Accepted, OutOfRange, NotNumeric };
    // Takes the text typed into the factor dialog: a number 0..10 (bounds included) becomes the
    // factor; a number outside gives OutOfRange and the factor 1; a text that is not a number
    // gives NotNumeric and keeps the factor.
    FactorAnswer ApplyFactorAnswer(std::string_view text);

    // The factor as the window shows it: rounded to six decimals, shortest decimal form.
    std::string FactorLabel() const;
    // The factor as the dialog offers it: up to 10 significant digits.
    std::string FactorDefaultAnswer() const;
};

}  // namespace umbrix

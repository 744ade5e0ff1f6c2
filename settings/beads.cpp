#include "settings/beads.h"

#include <cmath>
#include <cstdio>

#include "engine/numeric.h"

namespace umbrix {

int Beads::DayStepOfItem(int item) {
    static constexpr int kSteps[kBeadsItemCount] = {30, 15, 10, 5, 14, 9, 4};
    return item >= 0 && item < kBeadsItemCount ? kSteps[item] : -1;
}

Beads::FactorAnswer Beads::ApplyFactorAnswer(std::string_view text) {
    double v = 0;
    // NaN is not a number a mark can have; it is refused like any other non-number.
    if (!TryParseReal(text, v) || std::isnan(v)) return FactorAnswer::NotNumeric;
    if (v > 10 || v < 0) {
        BeadsFactor = 1;
        return FactorAnswer::OutOfRange;
    }
    BeadsFactor = v;
    return FactorAnswer::Accepted;
}

std::string Beads::FactorLabel() const { return FormatReal(Int(BeadsFactor * 1000000 + 0.5) / 1000000); }

std::string Beads::FactorDefaultAnswer() const {
    // Round to ten significant digits first, then write the shortest form of that value.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9e", BeadsFactor);
    std::string s = buf;
    for (char& c : s)
        if (c == ',') c = '.';  // whatever LC_NUMERIC says
    double rounded = BeadsFactor;
    TryParseReal(s, rounded);
    return FormatReal(rounded);
}

}  // namespace umbrix

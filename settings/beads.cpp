#include "settings/beads.h"

#include <charconv>
#include <cmath>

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
    // std::to_chars ignores the locale: the decimal point is "." whatever LC_NUMERIC says.
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, BeadsFactor, std::chars_format::scientific, 9);
    double rounded = BeadsFactor;
    if (ec == std::errc()) TryParseReal(std::string_view(buf, static_cast<std::size_t>(end - buf)), rounded);
    return FormatReal(rounded);
}

}  // namespace umbrix

/*
 * Answers both sun queries through one direct-mapped table that computes the two values together.
 * Const calls write to it, so threads sharing an object need a lock.
 */
#include "engine/sun_year.h"

#include <cstdint>
#include <cstring>

namespace umbrix {

SunOfYear::SunOfYear(int year) : year_(year), memo_(new Memo[kMemoSize]) {
    PrepareSunYear(coefficients_, year);
}

const SunOfYear::Memo& SunOfYear::At(double t) const {
    std::uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    // The shifts fold high bits into the index; a colliding day number simply overwrites the slot.
    Memo& m = memo_[(bits ^ (bits >> 29) ^ (bits >> 41)) & (kMemoSize - 1)];
    if (m.t != t) {
        m.t = t;
        m.decl = SunDeclination(coefficients_, t);
        m.eot = EquationOfTime(coefficients_, t);
    }
    return m;
}

double SunOfYear::DeclinationOf(double t) const { return At(t).decl; }

double SunOfYear::EquationOfTimeOf(double t) const { return At(t).eot; }

}  // namespace umbrix

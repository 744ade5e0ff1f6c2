#pragma once
// The sun of one year: its coefficients, computed once for the dial's year, and the
// declination and equation of time of any day number from them.
#include <cstddef>
#include <memory>

#include "engine/formules.h"

namespace umbrix {

class SunOfYear {
public:
    explicit SunOfYear(int year = 2000);

    int year() const { return year_; }
    const SunYearCoefficients& coefficients() const { return coefficients_; }

    // The sun's declination (radians) and the equation of time (radians of hour angle) for day
    // number t: exactly the values SunDeclination and EquationOfTime give. The same day numbers
    // come back for every line of a family, so values are remembered; the remembering changes
    // no value.
    double DeclinationOf(double t) const;
    double EquationOfTimeOf(double t) const;

private:
    struct Memo {
        double t = -1;
        double decl = 0, eot = 0;
    };
    static constexpr std::size_t kMemoSize = 2048;
    const Memo& At(double t) const;

    int year_;
    SunYearCoefficients coefficients_;
    std::unique_ptr<Memo[]> memo_;
};

}  // namespace umbrix

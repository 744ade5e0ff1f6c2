/*
 * Pins how Beads turns a pattern number into a step in days, and how a typed factor is read,
 * stored and shown again. An answer goes through ApplyFactorAnswer, which may change BeadsFactor;
 * FactorLabel and FactorDefaultAnswer then format that field. Some tests set the field directly,
 * so that the formatting is checked apart from the reading.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/numeric.h"
#include "settings/beads.h"

namespace umbrix {
namespace {

TEST(Beads, DayStepsOfTheSevenPatterns) {
    const int want[] = {30, 15, 10, 5, 14, 9, 4};
    for (int i = 0; i < kBeadsItemCount; ++i) EXPECT_EQ(Beads::DayStepOfItem(i), want[i]) << i;
    EXPECT_EQ(Beads::DayStepOfItem(-1), -1);
    EXPECT_EQ(Beads::DayStepOfItem(7), -1);
}

TEST(Beads, FactorAnswers) {
    using A = Beads::FactorAnswer;
    struct Case {
        const char* answer;
        A result;
        const char* label;
    } cases[] = {
        {"10", A::Accepted, "10"},
        {"0", A::Accepted, "0"},
        {"10.5", A::OutOfRange, "1"},
        {"-1", A::OutOfRange, "1"},
        {"-0.000001", A::OutOfRange, "1"},
        {"0.1234567", A::Accepted, "0.123457"},
        {"2.5", A::Accepted, "2.5"},
        {"1e300", A::OutOfRange, "1"},
        {"abc", A::NotNumeric, "3"},
        {"", A::NotNumeric, "3"},
        {"2,5", A::NotNumeric, "3"},
        {"nan", A::NotNumeric, "3"},
    };
    for (const Case& c : cases) {
        Beads b;
        // Starting from 3 tells the two refusals apart: a number outside 0 to 10 resets the factor
        // to 1, while text that is no number leaves the 3 standing.
        b.BeadsFactor = 3;
        EXPECT_EQ(b.ApplyFactorAnswer(c.answer), c.result) << c.answer;
        EXPECT_EQ(b.FactorLabel(), c.label) << c.answer;
    }
}

TEST(Beads, DefaultAnswerHasTenDigits) {
    Beads b;
    EXPECT_EQ(b.FactorDefaultAnswer(), "1");
    b.BeadsFactor = 0.1234567;
    EXPECT_EQ(b.FactorDefaultAnswer(), "0.1234567");
    b.BeadsFactor = 2.0 / 3.0;
    EXPECT_EQ(b.FactorDefaultAnswer(), "0.6666666667");
}

// The default answer is rounded through std::to_chars now; it must stay what the C library's
// "%.9e" gave, digit for digit, over the whole range of factors and at its halfway cases.
TEST(Beads, DefaultAnswerIsWhatPrintfRoundingGave) {
    const auto byPrintf = [](double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.9e", v);
        double rounded = v;
        TryParseReal(buf, rounded);
        return FormatReal(rounded);
    };
    std::vector<double> factors = {0, 1e-300, 4.9406564584124654e-324, 0.1, 0.5, 1, 9.9999999995,
                                   9.99999999949999, 10, 1.00000000005, 1.000000000050001, 0.30000000000000004};
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // The fixed start value gives the same 20000 factors on every run. The unsigned product
        // wraps around, which is well defined, and its top 53 bits are scaled to a value between 0
        // and 10.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        factors.push_back(static_cast<double>(state >> 11) * 0x1.0p-53 * 10);
    }
    Beads b;
    for (double f : factors) {
        b.BeadsFactor = f;
        ASSERT_EQ(b.FactorDefaultAnswer(), byPrintf(f)) << std::hexfloat << f;
    }
}

}  // namespace
}  // namespace umbrix

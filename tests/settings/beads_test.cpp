#include <gtest/gtest.h>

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

}  // namespace
}  // namespace umbrix

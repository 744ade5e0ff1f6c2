/*
 * Checks how numbers are rounded, written as text and read back. Text has a short form for display
 * and a longer one that restores the exact value, and neither writing nor reading may follow the
 * user's locale. Input that is not wholly a number raises an error rather than yielding a partial
 * value.
 */
#include "engine/numeric.h"

#include <gtest/gtest.h>

#include <clocale>

#include "engine/errors.h"

namespace umbrix {
namespace {

// The rules part at halves: 2.5 becomes 2 when rounding to even but 3 when rounding away from
// zero.
TEST(Rounding, ThreeDifferentRules) {
    EXPECT_EQ(Int(-2.7), -2);
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(Trunc(1e300), INT64_MAX);  // a hostile coordinate saturates instead of overflowing
}

TEST(NumberText, ShortestGeneralForm) {
    struct Case { double v; const char* want; };
    // Fifteen significant digits are kept, which hides the tail of 0.1 + 0.2. The exponent form
    // starts at 1E15.
    const Case cases[] = {
        {1, "1"}, {2.5, "2.5"}, {0.1 + 0.2, "0.3"}, {-12.8, "-12.8"}, {1e15, "1E15"},
        {1.5e-7, "1.5E-7"}, {0.0001, "0.0001"}, {123456789012345.0, "123456789012345"},
        {22.5, "22.5"}, {2022, "2022"}, {0, "0"}, {1.0 / 3, "0.333333333333333"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatReal(c.v), c.want) << c.v;
}

TEST(NumberText, IgnoresTheLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the next setlocale call may overwrite the text behind the pointer.
    std::string saved = old ? old : "C";
    // Both locales write a decimal comma. Where neither is installed the test checks nothing.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
        EXPECT_EQ(FormatReal(2.5), "2.5");
        EXPECT_EQ(ParseReal("2.5"), 2.5);
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberText, ParsingIsStrict) {
    EXPECT_EQ(ParseReal(" 52.5 "), 52.5);
    EXPECT_EQ(ParseReal("-1e3"), -1000);
    EXPECT_EQ(ParseReal(".5"), 0.5);
    for (const char* bad : {"", "1,5", "abc", "1e999", "nan", "inf", "5x", "-"})
        EXPECT_THROW(ParseReal(bad), ConversionError) << bad;
    EXPECT_EQ(ParseInteger("2022"), 2022);
    EXPECT_THROW(ParseInteger("20.5"), ConversionError);
}

TEST(NumberText, RoundTripFormReadsBackExactly) {
    // The second value would shorten to 12.8 at fifteen digits and read back as another number.
    for (double v : {0.1, 12.799999999999999, 1e-300, -7.81, 1.0 / 3}) {
        EXPECT_EQ(ParseReal(FormatRoundTrip(v)), v);
    }
    EXPECT_EQ(FormatRoundTrip(15), "15");
}

}  // namespace
}  // namespace umbrix

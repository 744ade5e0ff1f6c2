// The texts written on the two graphs: their values, languages and the plane's value labels.
#include "graphs/graph_texts.h"

#include <gtest/gtest.h>

namespace umbrix {
namespace {

TEST(GraphTexts, PlaneValuesKeepTwoDecimalsHalvesAwayFromZero) {
    // Trailing zeros and a bare point are dropped, so 89.995 rounds to 90.00 and becomes "90". A
    // value that rounds to zero loses its minus sign, as -0.001 does.
    const std::pair<double, const char*> cases[] = {
        {12.3456, "12.35"}, {-0.333, "-0.33"}, {51.5, "51.5"}, {0, "0"},     {-0.001, "0"},
        {0.005, "0.01"},    {-0.005, "-0.01"}, {-180, "-180"}, {89.995, "90"}, {-30, "-30"}};
    for (const auto& [v, want] : cases) EXPECT_EQ(GraphValueText(v), want) << v;
}

TEST(GraphTexts, EotTitleAndMayFollowTheLanguage) {
    const std::tuple<int, const char*, const char*, const char*> cases[] = {
        {kDutch, "JAAR  2026", "Mei", "ZONNEWIJZER LOOPT VOOR"},
        {kEnglish, "YEAR  2026", "May", "SUNDIAL IS FAST"},
        {kGerman, "JAHR  2026", "Mai", "SONNENUHR GEHT VOR"},
        {kFrench, "ANNÉE  2026", "Mai", "CADRAN EN AVANCE"},
        {kSpanish, "AÑO  2026", "Mayo", "EL RELOJ DE SOL ADELANTA"}};
    for (const auto& [lang, title, may, fast] : cases) {
        const std::vector<GraphText> t = EotGraphTexts(MessagesFor(lang), 2026);
        // 16 scale texts and captions, 12 months and the title make 29. The title is last, so it
        // can be read with back().
        ASSERT_EQ(t.size(), 29u);
        EXPECT_EQ(t.back().text, title);
        EXPECT_EQ(t.back().size, 9);
        EXPECT_EQ(t[20].text, may);  // the fifth month after 16 scale texts and captions
        EXPECT_EQ(t[7].text, fast);
        // The leading blank is part of the label.
        EXPECT_EQ(t[0].text, " 15");
        EXPECT_EQ(t[0].colour, Colour::red);
        EXPECT_EQ(t[15].colour, Colour::blue);  // "DECLINATION IN DEGREES"
    }
}

TEST(GraphTexts, TimeLimitEndsWithThePlane) {
    const std::vector<GraphText> t =
        TimeLimitGraphTexts(MessagesFor(kEnglish), {"latitude", "dial inclination", "dial declination"},
                            {52, 90, -30});
    // The two captions come first, the six plane texts last, from index 45 on. Code that picks
    // texts by position depends on this order.
    ASSERT_EQ(t.size(), 51u);
    EXPECT_EQ(t[0].text, "sunrise and sunset of the place of the dial");
    EXPECT_EQ(t[0].colour, Colour::red);
    EXPECT_EQ(t[1].colour, Colour::blue);
    // The hour labels along the bottom (y 40) then the top (y 137): midnight at the left edge.
    EXPECT_EQ(t[2].text, "0");
    EXPECT_EQ(t[2].y, 40);
    // The bottom row takes indexes 2 to 14, so the top row starts 13 texts later with the same
    // label.
    EXPECT_EQ(t[15].text, "0");
    EXPECT_EQ(t[15].y, 137);
    const std::vector<std::pair<std::string, double>> tail = {
        {"latitude", 8}, {"dial inclination", 15}, {"dial declination", 20}, {"52", 8}, {"90", 15}, {"-30", 20}};
    // The three names come before the three values. Name i and value i + 3 share a height, and x
    // alone separates the columns: 88 for names, 143 for values.
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const GraphText& g = t[45 + i];
        EXPECT_EQ(g.text, tail[i].first);
        EXPECT_EQ(g.y, tail[i].second);
        EXPECT_EQ(g.x, i < 3 ? 88 : 143);
        EXPECT_EQ(g.size, 9);
    }
}

}  // namespace
}  // namespace umbrix

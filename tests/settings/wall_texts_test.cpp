#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/messages.h"
#include "settings/wall_texts.h"

namespace umbrix {
namespace {

std::set<char> Places(std::string_view s) {
    std::set<char> p;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9') p.insert(s[i + 1]);
    return p;
}

// Every text exists in the five languages, and each language fills in the same places.
TEST(WallTexts, EveryTextInFiveLanguagesWithTheSamePlaces) {
    for (int k = 0; k < kWallTextCount; ++k) {
        const auto t = static_cast<WallText>(k);
        const std::set<char> english = Places(WallTextIn(t, kEnglish));
        for (int lang = kDutch; lang <= kSpanish; ++lang) {
            EXPECT_FALSE(WallTextIn(t, lang).empty()) << "text " << k << " language " << lang;
            EXPECT_EQ(Places(WallTextIn(t, lang)), english) << "text " << k << " language " << lang;
        }
    }
}

TEST(WallTexts, FormatFillsThePlacesInOrder) {
    EXPECT_EQ(WallTextFormat(WallText::ResultMean, kEnglish, {"-20.30", "0.42", "3"}),
              "mean declination -20.30° (spread 0.42°, 3 observations)");
    EXPECT_EQ(WallTextFormat(WallText::ObservationPrefix, kFrench, {"2"}), "observation 2 : ");
    EXPECT_EQ(WallTextIn(WallText::Use, 9), "use");
}

}  // namespace
}  // namespace umbrix

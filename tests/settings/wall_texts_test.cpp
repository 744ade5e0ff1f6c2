/*
 * Checks the wall texts in two ways: the first test sweeps the whole table for gaps and mismatched
 * places, the second pins exact results for a few chosen texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/messages.h"
#include "settings/wall_texts.h"
#include "tests/support/text_table_checks.h"

namespace umbrix {
namespace {

using testing::Places;

// Every text exists in the five languages, and each language fills in the same places.
TEST(WallTexts, EveryTextInFiveLanguagesWithTheSamePlaces) {
    for (int k = 0; k < kWallTextCount; ++k) {
        const auto t = static_cast<WallText>(k);
        const std::set<char> english = Places(WallTextIn(t, kEnglish));
        for (int lang = kDutch; lang <= kSpanish; ++lang) {
            EXPECT_FALSE(WallTextIn(t, lang).empty()) << "text " << k << " language " << lang;
            // Sets are compared, so a language may reorder or repeat its places: "%2 %1 %1"
            // matches "%1 %2".
            EXPECT_EQ(Places(WallTextIn(t, lang)), english) << "text " << k << " language " << lang;
        }
    }
}

TEST(WallTexts, FormatFillsThePlacesInOrder) {
    EXPECT_EQ(WallTextFormat(WallText::ResultMean, kEnglish, {"-20.30", "0.42", "3"}),
              "mean declination -20.30° (spread 0.42°, 3 observations)");
    EXPECT_EQ(WallTextFormat(WallText::ObservationPrefix, kFrench, {"2"}), "observation 2 : ");
    // A number outside the five languages falls back to English.
    EXPECT_EQ(WallTextIn(WallText::Use, 9), "use");
}

}  // namespace
}  // namespace umbrix

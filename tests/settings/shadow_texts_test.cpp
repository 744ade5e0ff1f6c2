#include <gtest/gtest.h>

#include <string>

#include "settings/messages.h"
#include "settings/shadow_texts.h"
#include "tests/support/text_table_checks.h"

namespace umbrix {
namespace {

using testing::Mnemonics;
using testing::Places;

// Every text exists in the five languages, each language fills in the same places, and a caption
// with a key in English has exactly one key in every language.
TEST(ShadowTexts, EveryTextInFiveLanguagesWithTheSamePlacesAndKeys) {
    for (int k = 0; k < kShadowTextCount; ++k) {
        const auto t = static_cast<ShadowText>(k);
        const std::string_view english = ShadowTextIn(t, kEnglish);
        for (int lang = kDutch; lang <= kSpanish; ++lang) {
            const std::string_view text = ShadowTextIn(t, lang);
            EXPECT_FALSE(text.empty()) << "text " << k << " language " << lang;
            EXPECT_EQ(Places(text), Places(english)) << "text " << k << " language " << lang;
            EXPECT_EQ(Mnemonics(text), Mnemonics(english)) << "text " << k << " language " << lang;
        }
    }
    EXPECT_EQ(ShadowTextIn(ShadowText::SunCommand, 0), "S&un");
}

}  // namespace
}  // namespace umbrix

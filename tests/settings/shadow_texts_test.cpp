#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/messages.h"
#include "settings/shadow_texts.h"

namespace umbrix {
namespace {

// The places a text fills in (%1..%9) and its mnemonic letter, if any.
std::set<char> Places(std::string_view s) {
    std::set<char> p;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9') p.insert(s[i + 1]);
    return p;
}
std::size_t Mnemonics(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '&' && s[i + 1] != '&') ++n;
    return n;
}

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

#include <gtest/gtest.h>

#include <string>

#include "settings/label_texts.h"
#include "settings/messages.h"
#include "tests/support/text_table_checks.h"

namespace umbrix {
namespace {

using testing::Mnemonics;
using testing::Places;

// Every text exists in the five languages and fills in the same places; the count goes where
// the language puts it, and nothing is said when nothing was left out.
TEST(LabelWindowTexts, EveryTextInFiveLanguagesWithTheSamePlaces) {
    for (int k = 0; k < kLabelWindowTextCount; ++k) {
        const auto t = static_cast<LabelWindowText>(k);
        const std::string_view english = LabelWindowTextIn(t, kEnglish);
        for (int lang = kDutch; lang <= kSpanish; ++lang) {
            const std::string_view text = LabelWindowTextIn(t, lang);
            EXPECT_FALSE(text.empty()) << "text " << k << " language " << lang;
            EXPECT_EQ(Places(text), Places(english)) << "text " << k << " language " << lang;
            EXPECT_EQ(Mnemonics(text), Mnemonics(english)) << "text " << k << " language " << lang;
        }
    }
    EXPECT_EQ(LabelsLeftOutText(3, kEnglish), "numbers left out for want of room: 3");
    EXPECT_EQ(LabelsLeftOutText(12, kGerman), "Zahlen aus Platzmangel weggelassen: 12");
    EXPECT_EQ(LabelsLeftOutText(0, kFrench), "");
}

}  // namespace
}  // namespace umbrix

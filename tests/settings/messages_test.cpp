/*
 * Walks the message table by language and index to see that no text is empty or too long, then
 * pins a few texts word for word, both through MessageText and through the struct that MessagesFor
 * returns.
 */
#include "settings/messages.h"

#include <gtest/gtest.h>

namespace umbrix {
namespace {

TEST(Messages, EveryVariableInEveryLanguage) {
    for (int lang = kDutch; lang <= kSpanish; ++lang)
        for (int i = 0; i < kMessageCount; ++i) {
            const auto m = static_cast<Msg>(i);
            EXPECT_FALSE(MessageText(m, lang).empty()) << MessageName(m) << " language " << lang;
            // The limit is 166 bytes, room for 83 characters of two bytes each, as accented Latin
            // letters take in UTF-8.
            EXPECT_LE(MessageText(m, lang).size(), 83u * 2) << MessageName(m);  // UTF-8 bytes
        }
}

TEST(Messages, KnownTexts) {
    EXPECT_EQ(MessageText(Msg::msgNotNumeric, kEnglish), "not numeric, program makes field empty");
    EXPECT_EQ(MessageText(Msg::msgThread, kGerman), "FÄDEN");
    EXPECT_EQ(MessageText(Msg::msgPoints1Day, kFrench), "points tous les jours");
    EXPECT_EQ(MessageText(Msg::msgMonthMay, kSpanish), "Mayo");
    EXPECT_EQ(MessagesFor(kDutch).msgSundialFast, "ZONNEWIJZER LOOPT VOOR");
    // the French clipboard note of the time-limit graph has a trailing blank, the other not
    EXPECT_EQ(MessageText(Msg::msgTimeLimitClipboard, kFrench).back(), ' ');
    EXPECT_NE(MessageText(Msg::msgEotClipboard, kFrench).back(), ' ');
    // Language 0 falls back to the English text here.
    EXPECT_EQ(MessageText(Msg::msgOutOfRange, 0), "out of range");
}

}  // namespace
}  // namespace umbrix

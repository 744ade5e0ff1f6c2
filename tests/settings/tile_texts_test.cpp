/*
 * Checks the print window's text table in two passes. The first compares each text with its
 * English counterpart for places and keys; the second collects the Alt keys of the window's
 * controls per language and fails on a duplicate.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/messages.h"
#include "settings/tile_texts.h"
#include "tests/support/text_table_checks.h"

namespace umbrix {
namespace {

using testing::Mnemonics;
using testing::Places;

// Every text exists in the five languages with the same places and keys, and within one language
// the print window's keys are all different, so each Alt+key reaches one control.
TEST(TileTexts, EveryTextInFiveLanguagesWithTheSamePlacesAndKeys) {
    for (int k = 0; k < kTileTextCount; ++k) {
        const auto t = static_cast<TileText>(k);
        const std::string_view english = TileTextIn(t, kEnglish);
        for (int lang = kDutch; lang <= kSpanish; ++lang) {
            const std::string_view text = TileTextIn(t, lang);
            EXPECT_FALSE(text.empty()) << "text " << k << " language " << lang;
            EXPECT_EQ(Places(text), Places(english)) << "text " << k << " language " << lang;
            EXPECT_EQ(Mnemonics(text), Mnemonics(english)) << "text " << k << " language " << lang;
        }
    }
    for (int lang = kDutch; lang <= kSpanish; ++lang) {
        // A fresh set for each language, since keys need to differ only within one language.
        std::set<std::string> keys;
        for (TileText t : {TileText::Printer, TileText::Paper, TileText::Landscape, TileText::Scale, TileText::Overlap,
                           TileText::Labels, TileText::Print, TileText::SavePdf, TileText::Close}) {
            const std::string_view text = TileTextIn(t, lang);
            const auto amp = text.find('&');
            // Fatal, because the next line takes the character after the '&' and would otherwise
            // work from npos.
            ASSERT_NE(amp, std::string_view::npos);
            std::string key(text.substr(amp + 1, 1));
            // A byte of 0x80 or above begins a multi-byte UTF-8 character. Accented Latin letters
            // take two bytes, and keeping only the first could make two different letters look the
            // same.
            if (static_cast<unsigned char>(key[0]) >= 0x80) key = std::string(text.substr(amp + 1, 2));
            // Alt+P and Alt+p are the same key, so case must not hide a clash. The cast matters
            // because std::tolower is undefined for negative char values.
            for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(keys.insert(key).second) << "language " << lang << ": key " << key << " twice";
        }
    }
    EXPECT_EQ(TileTextIn(TileText::Title, 0), "Print to scale");
}

}  // namespace
}  // namespace umbrix

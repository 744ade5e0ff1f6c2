#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "settings/captions.h"
#include "settings/messages.h"

namespace umbrix {
namespace {

TEST(Captions, EveryKeyOnceWithFiveTexts) {
    std::set<std::tuple<std::string, std::string, int>> keys;
    for (const CaptionRow& r : CaptionTable()) {
        EXPECT_TRUE(keys.emplace(r.window, r.element, r.item).second)
            << "twice: " << r.window << "." << r.element << " " << r.item;
        for (int lang = 0; lang < 5; ++lang) {
            ASSERT_NE(r.text[lang], nullptr) << r.window << "." << r.element;
            EXPECT_GT(std::string(r.text[lang]).size(), 0u) << r.window << "." << r.element << " " << lang;
        }
    }
    EXPECT_EQ(keys.size(), 105u);
}

TEST(Captions, KeysPerWindow) {
    std::map<std::string, int> count;
    for (const CaptionRow& r : CaptionTable()) ++count[r.window];
    EXPECT_EQ(count["TDataform"], 69);
    EXPECT_EQ(count["Tdefaultform"], 3);
    EXPECT_EQ(count["Tfileexist"], 1);
    EXPECT_EQ(count["Tchoose2"], 6);
    EXPECT_EQ(count["Tchoose1"], 9);
    EXPECT_EQ(count["Tdefinitions"], 5);
    EXPECT_EQ(count["Tprintform"], 1);
    EXPECT_EQ(count["TBeads"], 11);
}

TEST(Captions, KnownTexts) {
    struct Case {
        const char* window;
        const char* element;
        int item, lang;
        const char* text;
    } cases[] = {
        {"TDataform", "RadioGroup3", kTitle, kDutch, "soort zonnewijzer"},
        {"TDataform", "RadioGroup3", 4, kSpanish, "reloj de sol de refracción con dos trazos"},
        {"TDataform", "RadioGroup3", 3, kSpanish, "reloj de sol plano  de refracción"},
        {"TDataform", "RadioGroup3", 2, kFrench, "cadran à mirroir"},
        {"TDataform", "CheckBox1", kTitle, kEnglish, "local time"},
        {"TDataform", "CheckBox23", kTitle, kEnglish, "astrological houses"},
        {"TDataform", "Label57", kTitle, kEnglish, "filename without extension"},
        {"TDataform", "Label52", kTitle, kGerman, "gnomon"},
        {"TBeads", "RadioGroup1", 5, kEnglish, "1, 10, 20 month"},
        {"TBeads", "CheckBox1", kTitle, kEnglish, "draw points in layer L_Z"},
        {"Tdefaultform", "Button1", kTitle, kEnglish, "&Save default values"},
        {"Tfileexist", "Label1", kTitle, kEnglish, "file exists : overwrite?"},
    };
    for (const Case& c : cases) {
        auto t = CaptionText(c.window, c.element, c.item, c.lang);
        ASSERT_TRUE(t) << c.window << "." << c.element;
        EXPECT_EQ(*t, c.text);
    }
}

TEST(Captions, NoTextOutsideTheLanguagesOrForUnknownKeys) {
    EXPECT_FALSE(CaptionText("TDataform", "CheckBox1", kTitle, 0));
    EXPECT_FALSE(CaptionText("TDataform", "CheckBox1", kTitle, 6));
    EXPECT_FALSE(CaptionText("TDataform", "CheckBox24", kTitle, kEnglish));
    EXPECT_FALSE(CaptionText("TDataform", "RadioGroup3", 6, kEnglish));
    EXPECT_FALSE(CaptionText("TDrawform", "Button5", kTitle, kDutch));
}

TEST(Captions, LabelGnomonIsTheSameWordEverywhere) {
    for (int lang = kDutch; lang <= kSpanish; ++lang)
        EXPECT_EQ(CaptionText("TDataform", "Label52", kTitle, lang), "gnomon");
}

TEST(Captions, LocalTextsOnlyForDutchEnglishGerman) {
    EXPECT_EQ(LocalCaption(LocalText::ClipVisible, kDutch), "Clip Raam Zichtbaar");
    EXPECT_EQ(LocalCaption(LocalText::ClipVisible, kEnglish), "Clip Window Visible");
    EXPECT_EQ(LocalCaption(LocalText::Height, kGerman), "Höhe");
    EXPECT_EQ(LocalCaption(LocalText::OldColour, kDutch), "Oude kleur");
    EXPECT_EQ(LocalCaption(LocalText::NewColour, kEnglish), "New color");
    for (int lang : {0, kFrench, kSpanish, 9}) EXPECT_FALSE(LocalCaption(LocalText::Width, lang)) << lang;
}

}  // namespace
}  // namespace umbrix

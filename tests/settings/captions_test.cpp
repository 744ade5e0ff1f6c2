/*
 * Checks the caption catalogue from two sides: the table walked row by row through CaptionTable(),
 * and single texts fetched by window, element, item and language through CaptionText(). One set of
 * tests looks at the table's shape, with unique keys, five non-empty texts per row and fixed
 * counts per window. Another compares chosen texts, and a hand-written English list is matched
 * against the whole table. That last match is complete only together with the uniqueness test,
 * since it compares sizes and does not look for duplicates itself. The smaller set of texts behind
 * LocalCaption() has its own test, because it covers fewer languages.
 */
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
    // The item number belongs to the key because one element can own several captions: RadioGroup3
    // has a title and the entries 0 to 5. Window and element are held as std::string, so two rows
    // with equal names collide by content.
    std::set<std::tuple<std::string, std::string, int>> keys;
    for (const CaptionRow& r : CaptionTable()) {
        // emplace reports false in second when the key is already in the set, so a duplicate row
        // is named here while the loop carries on to the remaining rows.
        EXPECT_TRUE(keys.emplace(r.window, r.element, r.item).second)
            << "twice: " << r.window << "." << r.element << " " << r.item;
        for (int lang = 0; lang < 5; ++lang) {
            // This has to be an ASSERT: building a std::string from a null pointer on the next
            // line is undefined behaviour. A null text therefore ends the whole test, and the
            // total below is not checked.
            ASSERT_NE(r.text[lang], nullptr) << r.window << "." << r.element;
            EXPECT_GT(std::string(r.text[lang]).size(), 0u) << r.window << "." << r.element << " " << lang;
        }
    }
    // Counts distinct keys, not rows. A table of 108 rows with one key repeated would still give
    // 107 here and fail only at the emplace check.
    EXPECT_EQ(keys.size(), 107u);
}

// Narrows a wrong total down to the window that lost or gained a caption. The nine counts add up
// to 107 (70 + 3 + 1 + 6 + 9 + 5 + 1 + 11 + 1), so a change to one of them goes with a change to
// the totals in the other tests.
TEST(Captions, KeysPerWindow) {
    std::map<std::string, int> count;
    // operator[] starts an unseen window at 0 before the increment. For the same reason a window
    // missing from the table reads as 0 in the checks below and fails there without throwing. A
    // window not listed below would go unnoticed in this test and show up only in the totals.
    for (const CaptionRow& r : CaptionTable()) ++count[r.window];
    EXPECT_EQ(count["TDataform"], 70);
    EXPECT_EQ(count["Tdefaultform"], 3);
    EXPECT_EQ(count["Tfileexist"], 1);
    EXPECT_EQ(count["Tchoose2"], 6);
    EXPECT_EQ(count["Tchoose1"], 9);
    EXPECT_EQ(count["Tdefinitions"], 5);
    EXPECT_EQ(count["Tprintform"], 1);
    EXPECT_EQ(count["TBeads"], 11);
    EXPECT_EQ(count["TLay_Col"], 1);
}

TEST(Captions, KnownTexts) {
    struct Case {
        const char* window;
        const char* element;
        // item is kTitle for the caption of the element itself, or the zero-based entry of a radio
        // group: item 4 of RadioGroup3 is its fifth choice, the bifilar submerged sundial.
        int item, lang;
        // Compared exactly, so spacing, accents and the & that marks a shortcut key are all part
        // of the expected text.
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
        // The lookup may come back without a value, so it must be tested before it is dereferenced
        // below. The first missing text ends the test and the later cases are not tried.
        ASSERT_TRUE(t) << c.window << "." << c.element;
        EXPECT_EQ(*t, c.text);
    }
}

// A failed lookup gives an empty result, not a fallback text or an exception. Languages are
// numbered from 1 while the row's array starts at 0, so 0 and 6 are the nearest numbers outside
// the five.
TEST(Captions, NoTextOutsideTheLanguagesOrForUnknownKeys) {
    EXPECT_FALSE(CaptionText("TDataform", "CheckBox1", kTitle, 0));
    EXPECT_FALSE(CaptionText("TDataform", "CheckBox1", kTitle, 6));
    // TDataform has check boxes 1 to 23 and then 28, so 24 falls in a gap of the numbering.
    EXPECT_FALSE(CaptionText("TDataform", "CheckBox24", kTitle, kEnglish));
    // The entries of RadioGroup3 run from 0 to 5, which makes 6 the first one past the end.
    EXPECT_FALSE(CaptionText("TDataform", "RadioGroup3", 6, kEnglish));
    // Here the window itself has no rows in the table.
    EXPECT_FALSE(CaptionText("TDrawform", "Button5", kTitle, kDutch));
}

TEST(Captions, LabelGnomonIsTheSameWordEverywhere) {
    // Relies on the language constants being consecutive, with kDutch the lowest and kSpanish the
    // highest.
    for (int lang = kDutch; lang <= kSpanish; ++lang)
        EXPECT_EQ(CaptionText("TDataform", "Label52", kTitle, lang), "gnomon");
}

// These texts are picked by an enum value instead of a window and element name, and exist in three
// languages only.
TEST(Captions, LocalTextsOnlyForDutchEnglishGerman) {
    EXPECT_EQ(LocalCaption(LocalText::ClipVisible, kDutch), "Clip Raam Zichtbaar");
    EXPECT_EQ(LocalCaption(LocalText::ClipVisible, kEnglish), "Clip Window Visible");
    EXPECT_EQ(LocalCaption(LocalText::Height, kGerman), "Höhe");
    EXPECT_EQ(LocalCaption(LocalText::OldColour, kDutch), "Oude kleur");
    EXPECT_EQ(LocalCaption(LocalText::NewColour, kEnglish), "New color");
    // French and Spanish are valid for CaptionText() but yield nothing here, just like the numbers
    // 0 and 9 that stand for no language. Code that shows a local text has to cope with an empty
    // result in those two languages.
    for (int lang : {0, kFrench, kSpanish, 9}) EXPECT_FALSE(LocalCaption(LocalText::Width, lang)) << lang;
}

}  // namespace
}  // namespace umbrix

namespace umbrix {
namespace {

// Every caption key with its English text, written out separately from the catalogue so that a
// lost, renamed or mistyped key shows up here.
struct EnglishKey {
    const char* window;
    const char* element;
    int item;
    const char* english;
};

// The order of the rows does not matter, as they are looked up by key. A new caption needs a row
// here, the new total in both places that say 107, and the new count for its window in
// KeysPerWindow.
const EnglishKey kEnglishKeys[] = {
    {"TDataform", "RadioGroup1", 0, "1/ month"},
    {"TDataform", "RadioGroup1", 1, "1,16/ month"},
    {"TDataform", "RadioGroup1", 2, "none"},
    {"TDataform", "RadioGroup2", 0, "3 lines"},
    {"TDataform", "RadioGroup2", 1, "7 lines"},
    {"TDataform", "RadioGroup2", 2, "none"},
    {"TDataform", "RadioGroup3", kTitle, "kind of sundial"},
    {"TDataform", "RadioGroup3", 0, "flat sundial"},
    {"TDataform", "RadioGroup3", 1, "bifilar sundial"},
    {"TDataform", "RadioGroup3", 2, "mirror sundial"},
    {"TDataform", "RadioGroup3", 3, "flat submerged sundial"},
    {"TDataform", "RadioGroup3", 4, "bifilar submerged sundial"},
    {"TDataform", "RadioGroup3", 5, "mirror submerged sundial"},
    {"TDataform", "Label59", kTitle, "choose"},
    {"TDataform", "Label60", kTitle, "choose"},
    {"TDataform", "CheckBox1", kTitle, "local time"},
    {"TDataform", "CheckBox2", kTitle, "local time + full analemma"},
    {"TDataform", "CheckBox3", kTitle, "local time + half analemma 21 dec - 21 jun"},
    {"TDataform", "CheckBox4", kTitle, "local time + half analemma 21 jun - 21 dec"},
    {"TDataform", "CheckBox5", kTitle, "standard time"},
    {"TDataform", "CheckBox6", kTitle, "standard time + full analemma"},
    {"TDataform", "CheckBox7", kTitle, "standard time + half analemma 21 dec - 21 jun"},
    {"TDataform", "CheckBox8", kTitle, "standard time + half analemma 21 jun - 21 dec"},
    {"TDataform", "CheckBox9", kTitle, "sidereal time 21 dec - 21 jun"},
    {"TDataform", "CheckBox10", kTitle, "sidereal time 21 jun - 21 dec"},
    {"TDataform", "CheckBox11", kTitle, "date lines ( day, month )"},
    {"TDataform", "CheckBox12", kTitle, "declination lines"},
    {"TDataform", "CheckBox13", kTitle, "altitude lines"},
    {"TDataform", "CheckBox14", kTitle, "azimuth lines"},
    {"TDataform", "CheckBox15", kTitle, "babylonian hour lines"},
    {"TDataform", "CheckBox16", kTitle, "italian hour lines"},
    {"TDataform", "CheckBox17", kTitle, "antique hour lines"},
    {"TDataform", "CheckBox18", kTitle, "islamic prayer lines"},
    {"TDataform", "CheckBox19", kTitle, "planetary hour lines 21 dec - 21 jun"},
    {"TDataform", "CheckBox20", kTitle, "planetary hour lines 21 jun - 21 dec"},
    {"TDataform", "CheckBox21", kTitle, "ascendants 21 dec - 21 jun"},
    {"TDataform", "CheckBox22", kTitle, "ascendants 21 jun - 21 dec"},
    {"TDataform", "CheckBox23", kTitle, "astrological houses"},
    {"TDataform", "Label39", kTitle, "general input"},
    {"TDataform", "Label35", kTitle, "kind of lines"},
    {"TDataform", "Label36", kTitle, "begin"},
    {"TDataform", "Label37", kTitle, "end"},
    {"TDataform", "Label38", kTitle, "step"},
    {"TDataform", "Label27", kTitle, "year"},
    {"TDataform", "Label28", kTitle, "standard meridian"},
    {"TDataform", "Label29", kTitle, "local meridian"},
    {"TDataform", "Label30", kTitle, "latitude"},
    {"TDataform", "Label31", kTitle, "dial inclination"},
    {"TDataform", "Label32", kTitle, "dial declination"},
    {"TDataform", "Label33", kTitle, "height of thread x-axis"},
    {"TDataform", "Label34", kTitle, "height of thread y-axis"},
    {"TDataform", "Label40", kTitle, "styleheight"},
    {"TDataform", "Label41", kTitle, "stylelength"},
    {"TDataform", "Label42", kTitle, "x style perforation"},
    {"TDataform", "Label43", kTitle, "y style perforation"},
    {"TDataform", "Label44", kTitle, "hourangle substyle"},
    {"TDataform", "Label45", kTitle, "angle substyle / y-axis"},
    {"TDataform", "Label52", kTitle, "gnomon"},
    {"TDataform", "Label53", kTitle, "inclination mirror"},
    {"TDataform", "Label54", kTitle, "declination mirror"},
    {"TDataform", "Label55", kTitle, "refraction index"},
    {"TDataform", "Label56", kTitle, "rotation"},
    {"TDataform", "Label57", kTitle, "filename without extension"},
    {"TDataform", "Label58", kTitle, "constants of flat sundial"},
    {"TDataform", "Button4", kTitle, "calculate and draw"},
    {"TDataform", "Button6", kTitle, "definitions"},
    {"TDataform", "CheckBox28", kTitle, "draw points on half analemmas"},
    {"TDataform", "CheckBoxWriteLabels", kTitle, "write labels"},
    {"TDataform", "Button3", kTitle, "print"},
    {"TDataform", "BitBtn3", kTitle, "cancel"},
    {"Tdefaultform", "Button1", kTitle, "&Save default values"},
    {"Tdefaultform", "Button2", kTitle, "&Load default values"},
    {"Tdefaultform", "BitBtn1", kTitle, "&Cancel"},
    {"Tfileexist", "Label1", kTitle, "file exists : overwrite?"},
    {"Tchoose2", "Label1", kTitle, "enter declination"},
    {"Tchoose2", "Label2", kTitle, "double click to add to list"},
    {"Tchoose2", "Label3", kTitle, "lines to draw"},
    {"Tchoose2", "Button1", kTitle, "remove all items"},
    {"Tchoose2", "Button2", kTitle, "accept list"},
    {"Tchoose2", "Button4", kTitle, "remove last item"},
    {"Tchoose1", "Label9", kTitle, "month"},
    {"Tchoose1", "Label2", kTitle, "year"},
    {"Tchoose1", "Label4", kTitle, "day / month"},
    {"Tchoose1", "Button1", kTitle, "remove all items"},
    {"Tchoose1", "Button2", kTitle, "accept list"},
    {"Tchoose1", "Button4", kTitle, "remove last item"},
    {"Tchoose1", "Label8", kTitle, "day"},
    {"Tchoose1", "Button3", kTitle, "add to list"},
    {"Tchoose1", "Label7", kTitle, "lines to draw"},
    {"Tdefinitions", "Label1", kTitle, "1 footpoint of gnomon"},
    {"Tdefinitions", "Label2", kTitle, "2 intersectionpoint of the style"},
    {"Tdefinitions", "Label3", kTitle, "3 styleheight"},
    {"Tdefinitions", "Label4", kTitle, "inclination and declination of the plane"},
    {"Tdefinitions", "Button1", kTitle, "save as defin.txt"},
    {"Tprintform", "Button1", kTitle, "constants to printer"},
    {"TBeads", "Label1", kTitle, "points on half analemmas"},
    {"TBeads", "Button1", kTitle, "factor"},
    {"TBeads", "RadioGroup1", kTitle, "dates"},
    {"TBeads", "RadioGroup1", 0, "1 / month"},
    {"TBeads", "RadioGroup1", 1, "1, 16 / month"},
    {"TBeads", "RadioGroup1", 2, "1, 11, 21 / month"},
    {"TBeads", "RadioGroup1", 3, "1, 6, 11, 16, 21, 26 / month"},
    {"TBeads", "RadioGroup1", 4, "1, 15 / month"},
    {"TBeads", "RadioGroup1", 5, "1, 10, 20 month"},
    {"TBeads", "RadioGroup1", 6, "1, 5, 10, 15, 20, 25 / month"},
    {"TBeads", "CheckBox1", kTitle, "draw points in layer L_Z"},
    {"TLay_Col", "CheckBoxLabels", kTitle, "show labels"},
};

// Works by counting: if 107 different keys are all found and the table has 107 unique rows, no row
// is left over. This holds only while the list above names each key once. A key written twice
// would be found twice and could hide an unlisted table row behind equal sizes.
TEST(Captions, TableHoldsExactlyTheDesignedKeysWithTheirEnglish) {
    ASSERT_EQ(std::size(kEnglishKeys), 107u);
    for (const EnglishKey& k : kEnglishKeys) {
        const auto text = CaptionText(k.window, k.element, k.item, kEnglish);
        // Stops at the first missing key, because the text is dereferenced next. Further missing
        // keys appear only after that one is restored.
        ASSERT_TRUE(text) << "missing " << k.window << "." << k.element << " " << k.item;
        EXPECT_EQ(*text, k.english) << k.window << "." << k.element << " " << k.item;
    }
    // and nothing more: the table has as many keys, each one unique (EveryKeyOnceWithFiveTexts)
    EXPECT_EQ(CaptionTable().size(), std::size(kEnglishKeys));
}

// A translation that is still the English text is an oversight, except where the word is the
// same in both languages.
TEST(Captions, DutchAndGermanAreTranslated) {
    // Words spelled alike in both languages, here the captions for "begin", "gnomon" and "factor".
    // An entry only skips the comparison: nothing fails if the texts later come to differ, so a
    // stale entry stays unnoticed.
    const std::set<std::string> sameInDutch = {"TDataform.Label36", "TDataform.Label52", "TBeads.Button1"};
    const std::set<std::string> sameInGerman = {"TDataform.Label52"};
    for (const CaptionRow& r : CaptionTable()) {
        // The item is left out of this key, so listing an element exempts its title and all its
        // entries together.
        const std::string key = std::string(r.window) + "." + r.element;
        // The language number less one is the index into the row's texts. Copying into a
        // std::string makes the comparisons below look at the characters and not at the pointers.
        const std::string english = r.text[kEnglish - 1];
        if (!sameInDutch.count(key)) { EXPECT_NE(r.text[kDutch - 1], english) << key << " " << r.item; }
        if (!sameInGerman.count(key)) { EXPECT_NE(r.text[kGerman - 1], english) << key << " " << r.item; }
    }
}

}  // namespace
}  // namespace umbrix

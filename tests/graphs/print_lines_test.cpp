// The list of the dial's constants for the printer: which lines each kind of dial lists, in the
// language of the data-input window's captions.
#include "graphs/print_lines.h"

#include <gtest/gtest.h>

#include "engine/errors.h"

namespace umbrix {
namespace {

using Strings = std::vector<std::string>;

// The kind is set after both default calls, so neither of them can overwrite it.
DataInput Defaults(int kind = 0) {
    DataInput in;
    in.SetDialDefaults();
    in.SetLineDefaults();
    in.dialKind = kind;
    return in;
}

// Nine lines that open the list for each kind of dial, so the lines specific to a kind start at
// index 9. Their values are the built-in defaults.
const Strings kGeneralBlock = {
    "Program Umbrix",        "",
    "",  // the kind line, filled in per case
    "year : 2022",           "standard meridian : -15", "local meridian : -5.5",
    "latitude : 51.5",       "dial inclination : 90",   "dial declination : 0",
};

// Works on a copy, so the shared block keeps its empty kind line for the next case.
Strings WithGeneralBlock(const std::string& kind, const Strings& rest) {
    Strings all = kGeneralBlock;
    all[2] = "type : " + kind;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

TEST(PrintLines, BuiltInFlatDialListsEighteenLines) {
    // The default is a vertical dial at latitude 51.5, which puts the style at 90 - 51.5 = 38.5
    // degrees to the plane. With a gnomon of 15 the style length is 15 / sin 38.5 = 24.1 and the
    // perforation lies 15 / tan 38.5 = 18.86 from the foot.
    const Strings want = WithGeneralBlock(
        "flat sundial", {"gnomon : 15", "", "styleheight : -38.5", "stylelength : 24.1",
                         "x style perforation : 0", "y style perforation : 18.86",
                         "hourangle substyle : 0", "angle substyle / y-axis : 180", ""});
    EXPECT_EQ(want.size(), 18u);
    EXPECT_EQ(PrintLines(Defaults(), kEnglish), want);
}

struct KindCase {
    int kind;
    Strings rest;  // the lines after the dial declination
};

TEST(PrintLines, EachKindListsWhatItNeeds) {
    // Kinds 4 and 5 list the lines of kinds 1 and 2 with the refraction index added. Kind 3 has a
    // gnomon like the flat dial, but none of its style lines.
    const KindCase cases[] = {
        // No gnomon for the threads, and no empty line after the general block.
        {1, {"height of thread x-axis : 15", "height of thread y-axis : 15", "rotation : 0", ""}},
        {2, {"gnomon : 15", "", "inclination mirror : 0", "declination mirror : 0", ""}},
        {3, {"gnomon : 15", "", "refraction index : 1.3333", ""}},
        {4, {"height of thread x-axis : 15", "height of thread y-axis : 15", "rotation : 0",
             "refraction index : 1.3333", ""}},
        {5, {"gnomon : 15", "", "inclination mirror : 0", "declination mirror : 0",
             "refraction index : 1.3333", ""}},
    };
    // Indexed by the kind number, so the flat dial keeps place 0 although the cases start at 1.
    const char* kinds[] = {"flat sundial", "bifilar sundial", "mirror sundial", "flat submerged sundial",
                           "bifilar submerged sundial", "mirror submerged sundial"};
    for (const KindCase& c : cases) {
        SCOPED_TRACE(kinds[c.kind]);
        EXPECT_EQ(PrintLines(Defaults(c.kind), kEnglish), WithGeneralBlock(kinds[c.kind], c.rest));
    }
}

TEST(PrintLines, FieldTextsAreListedAsTyped) {
    DataInput in = Defaults(1);
    in.SetText("Edit_xdraad", "12.50");
    in.SetText("Edit_rotatie", "-.5");
    const Strings lines = PrintLines(in, kEnglish);
    // The typed text is passed through without being parsed and printed again, otherwise 12.50
    // would turn into 12.5.
    EXPECT_EQ(lines[9], "height of thread x-axis : 12.50");
    EXPECT_EQ(lines[11], "rotation : -.5");
}

// A style within 0.01 degree of the plane has no perforation worth listing.
TEST(PrintLines, FlatDialWithoutStyleHeightListsNoStyleLengthOrPerforation) {
    // The overload that takes the constants lets the test set a style height directly, without
    // searching for a dial that yields it.
    PanelConstants panel = DeriveDialConstants(Defaults());
    const Strings tail = {"gnomon : 15", "", "styleheight : ?", "hourangle substyle : 0",
                          "angle substyle / y-axis : 180", ""};
    // The limit itself still counts as in the plane, for both signs.
    for (const char* height : {"0", "0.01", "-0.01"}) {
        SCOPED_TRACE(height);
        panel.styleheight = height;
        Strings want = WithGeneralBlock("flat sundial", tail);
        // Index 11 is the third line after the nine general ones, where the tail holds a
        // placeholder.
        want[11] = std::string("styleheight : ") + height;
        EXPECT_EQ(PrintLines(Defaults(), panel, kEnglish), want);
    }
    panel.styleheight = "0.02";
    // Just above the limit the style length and the two perforation lines return: 15 + 3 = 18.
    EXPECT_EQ(PrintLines(Defaults(), panel, kEnglish).size(), 18u);
}

TEST(PrintLines, StyleInThePlaneAtTheEquator) {
    DataInput in = Defaults();
    in.SetText("Edit_phi", "0");
    // A horizontal dial has a style height equal to its latitude, here 0, so this reaches the
    // short list through the real derivation.
    in.SetText("Edit_incl", "0");
    const Strings lines = PrintLines(in, kEnglish);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[11], "styleheight : 0");
    EXPECT_EQ(lines[12], "hourangle substyle : 0");
}

TEST(PrintLines, CaptionsFollowTheLanguageButTypeStaysType) {
    const Strings de = PrintLines(Defaults(), kGerman);
    // The program line is not translated either.
    EXPECT_EQ(de[0], "Program Umbrix");
    EXPECT_EQ(de[2], "type : ebene sonnenuhr");
    EXPECT_EQ(de[3], "jahr : 2022");
    EXPECT_EQ(de[6], "breitengrad : 51.5");
    EXPECT_EQ(de[11], "stabhöhe : -38.5");
    EXPECT_EQ(PrintLines(Defaults(5), kSpanish)[2], "type : reloj de sol especular y de refracción");
    // Index 11 holds a different line for each kind: the rotation for threads, the refraction
    // index for the flat submerged dial.
    EXPECT_EQ(PrintLines(Defaults(1), kDutch)[11], "rotatie : 0");
    EXPECT_EQ(PrintLines(Defaults(3), kFrench)[11], "indice de réfraction : 1.3333");
    // Before a language has been read the English captions stand.
    EXPECT_EQ(PrintLines(Defaults(), 0), PrintLines(Defaults(), kEnglish));
}

TEST(PrintLines, FlatDialWithALatitudeThatIsNoNumberThrows) {
    DataInput in = Defaults();
    in.SetText("Edit_phi", "");
    // Deriving the style needs the latitude as a number, so an empty field stops the whole list.
    EXPECT_THROW(PrintLines(in, kEnglish), ConversionError);
    in.dialKind = 1;  // only the flat dial derives constants
    // Here the empty field is listed as it is, leaving the blank after the colon.
    EXPECT_EQ(PrintLines(in, kEnglish)[6], "latitude : ");
}

}  // namespace
}  // namespace umbrix

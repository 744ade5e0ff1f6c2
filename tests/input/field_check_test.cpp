// The two field checks and the typing behaviour of the data-input model.
#include "input/field_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/data_input.h"

namespace umbrix {
namespace {

// Tests the check made on each change of a field, the completion made when the field is left, and
// DataInput, which applies both to its named fields. Type sends characters one at a time and
// collects the messages, so a value can be refused half way and later keys then meet the reset
// text. SetText replaces the whole text in one change, and Leave completes or corrects what is
// still unfinished. Bounds, reset values and special rules come from a table of field
// specifications.
const std::string kNotNumeric = "not numeric, program makes field empty";

struct ChangeCase {
    const char* what;
    const char* text;
    const char* wantText;
    const char* wantMessage;  // nullptr: no message
};

// Two refusals are kept apart: a text that is not a number empties the field, and a number outside
// the bounds puts the reset value there. Signs and points without digits pass untouched, because
// refusing the first "-" would make it impossible to type -45.
TEST(CheckFieldChange, TableOfTextsOnLatitude) {
    const ChangeCase cases[] = {
        {"empty passes silently", "", "", nullptr},
        {"a lone minus is still being typed", "-", "-", nullptr},
        {"a lone plus is still being typed", "+", "+", nullptr},
        {"a lone point is still being typed", ".", ".", nullptr},
        {"minus point reads as 0", "-.", "-.", nullptr},
        {"a letter first empties the field", "a", "", kNotNumeric.c_str()},
        {"a blank first empties the field", " 5", "", kNotNumeric.c_str()},
        {"a letter later empties the field", "1a", "", kNotNumeric.c_str()},
        {"a sign later empties the field", "1-", "", kNotNumeric.c_str()},
        {"an exponent is not a number here", "1e5", "", kNotNumeric.c_str()},
        {"a second point empties the field", "1.2.", "", kNotNumeric.c_str()},
        {"a point first counts as the first point", ".5.", "", kNotNumeric.c_str()},
        {"upper bound is accepted", "90", "90", nullptr},
        {"lower bound is accepted", "-90", "-90", nullptr},
        {"trailing point", "45.", "45.", nullptr},
        {"above the bound resets", "95", "0", "latitude out of range"},
        {"just above the bound resets", "90.0001", "0", "latitude out of range"},
        {"below the bound resets", "-90.5", "0", "latitude out of range"},
        {"eighty digits are out of range, not a crash",
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999",
         "0", "latitude out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The three numbers are the lower bound, the upper bound and the value shown after a range
        // refusal.
        const FieldCheck r = CheckFieldChange("latitude", c.text, -90, 90, 0, kEnglish);
        EXPECT_EQ(r.text, c.wantText);
        if (c.wantMessage)
            EXPECT_EQ(r.message.value_or("<none>"), c.wantMessage);
        else
            EXPECT_FALSE(r.message) << *r.message;
    }
}

// The reset value is a number turned into text without padding: 22.5 keeps its one decimal and
// 2022 gets no point.
TEST(CheckFieldChange, ResetTextIsTheShortestDecimalForm) {
    EXPECT_EQ(CheckFieldChange("step", "500", 1, 180, 22.5, kEnglish).text, "22.5");
    EXPECT_EQ(CheckFieldChange("year", "1899", 1900, 2200, 2022, kEnglish).text, "2022");
    EXPECT_EQ(CheckFieldChange("end ", "25", 0, 24, 24, kEnglish).text, "24");
}

TEST(CheckFieldChange, LongTextsKeepTheirFirstEightyCharacters) {
    // These 102 characters are cut to 80 without a message, since the value, about 1.56, still
    // lies between 0 and 2.
    const std::string digits = "1." + std::string(100, '5');
    const FieldCheck r = CheckFieldChange("x", digits, 0, 2, 0, kEnglish);
    EXPECT_FALSE(r.message);
    EXPECT_EQ(r.text, digits.substr(0, 80));
    const std::string longName(100, 'n');
    const FieldCheck m = CheckFieldChange(longName, "5", 0, 2, 0, kEnglish);
    // The name is cut before the rest is added, so the whole message is longer than 80 characters.
    EXPECT_EQ(*m.message, std::string(80, 'n') + " out of range");
}

TEST(CheckFieldChange, MessagesFollowTheLanguage) {
    EXPECT_EQ(*CheckFieldChange("latitude", "95", -90, 90, 0, kFrench).message,
              "latitude hors gamme");
    EXPECT_EQ(*CheckFieldChange("x", "q", -90, 90, 0, kDutch).message,
              "niet numeriek, programma maakt veld leeg");
}

TEST(CheckFieldExit, CompletesUnfinishedEntriesOnly) {
    for (const char* t : {"", "+", "-", ".", "+.", "-."})
        EXPECT_EQ(CheckFieldExit(t, 22.5), "22.5") << t;
    // One digit is enough to count as finished: "-0." and "+3" stay as typed and are not rewritten
    // in a tidier form.
    for (const char* t : {"0", "-0.", "12", "+3"}) EXPECT_EQ(CheckFieldExit(t, 22.5), t);
}

// Typing into the model: each keystroke is one change of the field's text.
TEST(DataInputTyping, LatitudeRefusesNinetyFiveAtItsSecondDigit) {
    DataInput in;
    in.SetText("Edit_phi", "");
    EXPECT_EQ(in.Type("Edit_phi", "95"), std::vector<std::string>{"latitude out of range"});
    EXPECT_EQ(in.Text("Edit_phi"), "0");
    in.SetText("Edit_phi", "");
    // Each prefix has to pass by itself: "-", then "-9", then "-90", which is exactly the lower
    // bound.
    EXPECT_TRUE(in.Type("Edit_phi", "-90").empty());
    EXPECT_EQ(in.Text("Edit_phi"), "-90");
}

TEST(DataInputTyping, BeginWFailsAtItsFirstKeystroke) {
    DataInput in;
    // "1" is below the first house 6: refused at once, the field shows 6, and "0" follows it.
    const auto messages = in.Type("beginW", "10");
    // Stops the test here when there is no message, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(messages.empty());
    // The two blanks are intended: the field name itself ends in one, and the message adds
    // another.
    EXPECT_EQ(messages.front(), "begin  out of range");
    // Only the first character is compared, so what becomes of the "0" typed after the reset is
    // left open.
    EXPECT_EQ(in.Text("beginW").substr(0, 1), "6");
}

TEST(DataInputTyping, AltitudeBeginStopsAt24ButItsEndDoesNot) {
    DataInput in;
    // "3" is accepted and "30" exceeds 24, so there is one message and the field falls back to 0.
    EXPECT_EQ(in.Type("beginM", "30"), std::vector<std::string>{"begin  out of range"});
    EXPECT_EQ(in.Text("beginM"), "0");
    EXPECT_TRUE(in.Type("endM", "30").empty());
    EXPECT_EQ(in.Text("endM"), "30");
}

TEST(DataInputTyping, ZeroStepIsMadeSmallForHoursButRefusedForAltitudes) {
    DataInput in;
    // Zero must pass while typing, or 0.5 could not be entered; it is replaced only on leaving.
    EXPECT_TRUE(in.Type("stepA", "0").empty());
    EXPECT_EQ(in.Text("stepA"), "0");
    in.Leave("stepA");
    EXPECT_EQ(in.Text("stepA"), "0.01");

    in.SetText("stepA", "");
    // The zero rule goes by value and not by spelling, so "0.000" ends as 0.01 too.
    in.Type("stepA", "0.000");
    in.Leave("stepA");
    EXPECT_EQ(in.Text("stepA"), "0.01");

    // Here the range check refuses zero at the keystroke itself, without waiting for Leave.
    EXPECT_EQ(in.Type("stepM", "0"), std::vector<std::string>{"step out of range"});
    EXPECT_EQ(in.Text("stepM"), "10");
    in.SetText("stepN", "");
    in.Leave("stepN");  // no zero rule: an empty step takes its reset value
    EXPECT_EQ(in.Text("stepN"), "22.5");
}

TEST(DataInputTyping, UnfinishedEntriesTakeTheResetValueWhenLeft) {
    DataInput in;
    in.SetText("Edit_decl", "");
    EXPECT_TRUE(in.Type("Edit_decl", "-.").empty());
    EXPECT_EQ(in.Text("Edit_decl"), "-.");
    // The changed flag tells the caller that leaving rewrote the text, here from "-." to "0".
    EXPECT_TRUE(in.Leave("Edit_decl").changed);
    EXPECT_EQ(in.Text("Edit_decl"), "0");
    in.SetText("Edit_phi", "-");
    in.Leave("Edit_phi");
    EXPECT_EQ(in.Text("Edit_phi"), "0");
}

TEST(DataInputTyping, YearIsCheckedOnlyWhenLeft) {
    DataInput in;
    // A check at each key would refuse the leading "1" as too small, so no year could ever be
    // typed.
    EXPECT_TRUE(in.Type("Edit_jaar", "1899").empty());
    EXPECT_EQ(in.Text("Edit_jaar"), "1899");
    const FieldEvent ev = in.Leave("Edit_jaar");
    EXPECT_EQ(ev.message.value_or(""), "year out of range");
    EXPECT_EQ(in.Text("Edit_jaar"), "2022");
    in.SetText("Edit_jaar", "");
    in.Leave("Edit_jaar");
    // An empty year is completed with the same value that replaces one out of range.
    EXPECT_EQ(in.Text("Edit_jaar"), "2022");
}

TEST(DataInputTyping, GeneralFieldNamesFollowTheLanguageOfTheCaptions) {
    DataInput in;
    in.language = kGerman;
    in.SetText("Edit_phi", "");
    // The name is translated, while the German range text is the same as the English one.
    EXPECT_EQ(in.Type("Edit_phi", "95"), std::vector<std::string>{"breitengrad out of range"});
    in.language = kFrench;
    EXPECT_EQ(in.SetText("Edit_jaar", "1").message, std::nullopt);  // the year waits for exit
    EXPECT_EQ(in.Leave("Edit_jaar").message.value_or(""), "année hors gamme");
    in.SetFieldName("Edit_phi", "phi");  // a name the window sets wins
    EXPECT_EQ(in.SetText("Edit_phi", "-91").message.value_or(""), "phi hors gamme");
    // Begin, end and step keep their fixed names in every language.
    EXPECT_EQ(in.SetText("beginW", "1").message.value_or(""), "begin  hors gamme");
}

TEST(DataInputFields, TableHoldsEveryFieldWithItsFlags) {
    // Thirteen single fields plus begin, end and step for twenty letters make 73.
    EXPECT_EQ(NumericFields().size(), 13u + 20u * 3u);
    const FieldSpec* w = FindNumericField("beginW");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lower, 6);
    EXPECT_TRUE(FindNumericField("stepQ")->zeroRule);
    EXPECT_FALSE(FindNumericField("stepN")->zeroRule);
    EXPECT_TRUE(FindNumericField("Edit_gnomon")->recompute);
    EXPECT_FALSE(FindNumericField("Edit_xdraad")->recompute);
    // Looking up an unknown name gives null, whereas the DataInput calls below throw for an
    // unknown name or index.
    EXPECT_EQ(FindNumericField("Edit_filenaam"), nullptr);
    EXPECT_EQ(FindNumericField("beginR"), nullptr);
    EXPECT_EQ(FindNumericField("endK"), nullptr);
    DataInput in;
    EXPECT_THROW(in.SetText("beginR", "1"), std::out_of_range);
    EXPECT_THROW(in.Checked(29), std::out_of_range);
}

}  // namespace
}  // namespace umbrix

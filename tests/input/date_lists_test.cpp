// The date list and the declination list with their entry checks and presets.
#include "input/date_lists.h"

#include <gtest/gtest.h>

#include "settings/messages.h"

namespace umbrix {
namespace {

// Runs the date list, the declination list and their entry checks on plain strings, with no window
// involved. The two lists report in opposite ways: adding a date returns a reason only when it is
// refused, so a false result means success, while adding a declination returns true for success.
// The field checks return the corrected text together with an optional message, and the presets
// are compared by position, which fixes their order as well.
TEST(DateList, AddsDayAndMonthAsTypedRepeatsIncluded) {
    DateList list;
    EXPECT_FALSE(list.Green());
    EXPECT_FALSE(list.Add("21", "6"));
    EXPECT_FALSE(list.Add("21", "6"));
    EXPECT_FALSE(list.Add("31", "2"));  // not checked against the length of February
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"21/6", "21/6", "31/2"}));
    EXPECT_EQ(list.DateCount(), 3);
    EXPECT_TRUE(list.Green());
    list.RemoveLast();
    EXPECT_EQ(list.DateCount(), 2);
    list.Clear();
    list.RemoveLast();  // nothing on an empty list
    EXPECT_EQ(list.DateCount(), 0);
    EXPECT_FALSE(list.Green());
}

TEST(DateList, RefusesWhatTheCalculationCouldNotDraw) {
    DateList list;
    // Each pair breaks a single rule: a fraction, an empty month, day 0, month 13 and a negative
    // day.
    for (auto [d, m] : {std::pair{"1.5", "3"}, {"1", ""}, {"0", "3"}, {"1", "13"}, {"-1", "3"}}) {
        auto reason = list.Add(d, m);
        ASSERT_TRUE(reason) << d << "/" << m;
        EXPECT_NE(reason->find("whole"), std::string::npos);
    }
    EXPECT_EQ(list.DateCount(), 0);
    EXPECT_EQ(ParseDateEntry("25/12"), (DayMonth{25, 12}));
    // A third part makes the parse fail; the year is not silently dropped.
    EXPECT_FALSE(ParseDateEntry("25/12/2022"));
}

TEST(DateEntries, DayAndMonthChecks) {
    EXPECT_EQ(CheckDayEntry("32", kEnglish).message.value_or(""), "day out of range");
    // The reset goes to 1, not to the nearest valid day 31.
    EXPECT_EQ(CheckDayEntry("32", kEnglish).text, "1");
    EXPECT_EQ(CheckMonthEntry("13", kEnglish).message.value_or(""), "month out of range");
    EXPECT_EQ(CheckMonthEntry("x", kEnglish).text, "1");  // emptied, then completed on exit
    EXPECT_EQ(CheckMonthEntry("x", kEnglish).message.value_or(""),
              "not numeric, program makes field empty");
    EXPECT_FALSE(CheckDayEntry("31", kEnglish).message);
    // The field name is translated to "dag", but the rest of the range message reads the same as
    // in English.
    EXPECT_EQ(CheckDayEntry("0", kDutch).message.value_or(""), "dag out of range");
}

TEST(DeclinationList, DoubleClickAddsOnlyValues) {
    DeclinationList list;
    for (const char* t : {"", "+", "-", ".", "-.", "+."}) EXPECT_FALSE(list.Add(t)) << t;
    EXPECT_TRUE(list.Add("23.44"));
    EXPECT_TRUE(list.Add("23.44"));
    EXPECT_FALSE(list.Add("95"));
    EXPECT_FALSE(list.Add("1a"));
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"23.44", "23.44"}));
    list.RemoveLast();
    EXPECT_EQ(list.DeclCount(), 1);
}

TEST(DeclinationEntry, NinetyFiveIsRefusedAtItsSecondDigit) {
    std::string text;
    std::vector<std::string> messages;
    // Feeds the corrected text back before the next key: "9" passes, "95" gives the one message
    // and leaves "0".
    for (char key : std::string("95")) {
        text += key;
        FieldCheck c = CheckDeclinationChange(text, kEnglish);
        if (c.message) messages.push_back(*c.message);
        text = c.text;
    }
    EXPECT_EQ(messages, std::vector<std::string>{"declination out of range"});
    EXPECT_EQ(text, "0");
    EXPECT_EQ(CheckDeclinationExit("-"), "0");
}

TEST(Presets, DatesAndDeclinationsInDrawingOrder) {
    EXPECT_EQ(PresetDates(0).size(), 12u);
    const auto both = PresetDates(1);
    ASSERT_EQ(both.size(), 24u);
    EXPECT_EQ(both[0], (DayMonth{1, 1}));
    EXPECT_EQ(both[1], (DayMonth{16, 1}));
    // First and sixteenth alternate, so month m starts at index 2 * (m - 1): February at 2, and 16
    // December at 23.
    EXPECT_EQ(both[2], (DayMonth{1, 2}));
    EXPECT_EQ(both[23], (DayMonth{16, 12}));
    EXPECT_TRUE(PresetDates(2).empty());
    EXPECT_EQ(PresetDeclinations(0), (std::vector<double>{-23.44, 0, 23.44}));
    // The first preset's three values lead and four more follow, so the list as a whole is not
    // sorted.
    EXPECT_EQ(PresetDeclinations(1), (std::vector<double>{-23.44, 0, 23.44, -20, -11.5, 11.5, 20}));
    EXPECT_TRUE(PresetDeclinations(2).empty());
}

}  // namespace
}  // namespace umbrix

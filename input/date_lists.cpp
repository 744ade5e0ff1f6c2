/*
 * Supplies the preset dates and declinations, checks the entries typed for the two free lists, and
 * appends to those lists. A date is joined to "day/month" and must parse as whole numbers in
 * range; a declination must pass its change check unaltered. Both lists keep the accepted text
 * itself, not the parsed value, so a reader parses it again.
 */
#include "input/date_lists.h"

#include "engine/numeric.h"
#include "settings/captions.h"
#include "settings/messages.h"

namespace umbrix {

// An index other than 0 or 1, such as -1 for no selection, gives an empty list. Index 1 gives 24
// dates: 1/1, 16/1, 1/2, 16/2 and so on.
std::vector<DayMonth> PresetDates(int radioGroup1Index) {
    std::vector<DayMonth> dates;
    if (radioGroup1Index != 0 && radioGroup1Index != 1) return dates;
    for (int month = 1; month <= 12; ++month) {
        dates.push_back({1, month});
        if (radioGroup1Index == 1) dates.push_back({16, month});
    }
    return dates;
}

std::vector<double> PresetDeclinations(int radioGroup2Index) {
    if (radioGroup2Index == 0) return {kDeclinationPresets, kDeclinationPresets + 3};
    if (radioGroup2Index == 1) return {kDeclinationPresets, kDeclinationPresets + 7};
    return {};
}

namespace {

// `out` is written only on success. The limit of 9 digits keeps the value at 999999999 at most,
// which fits an int.
bool WholeInRange(std::string_view text, int lower, int upper, int& out) {
    std::int64_t v = 0;
    // Only plain digits: the entry was typed into a field that takes no blanks or signs.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    if (!TryParseInteger(text, v) || v < lower || v > upper) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// Splits at the first slash. In "21/6/3" the month part is "6/3", which fails the digit test, and
// "21/" fails on its empty month.
std::optional<DayMonth> ParseDateEntry(std::string_view entry) {
    const auto slash = entry.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    DayMonth d;
    if (!WholeInRange(entry.substr(0, slash), 1, 31, d.day)) return std::nullopt;
    if (!WholeInRange(entry.substr(slash + 1), 1, 12, d.month)) return std::nullopt;
    return d;
}

namespace {
// A name given by the caller wins, then the caption in the language, then the English word.
std::string EntryName(std::string_view name, const char* label, const char* english, int language) {
    if (!name.empty()) return std::string(name);
    if (auto caption = CaptionText("Tchoose1", label, kTitle, language))
        return std::string(*caption);
    return english;
}
}  // namespace

FieldCheck CheckDayEntry(std::string_view text, int language, std::string_view name) {
    FieldCheck c =
        CheckFieldChange(EntryName(name, "Label8", "day", language), text, 1, 31, 1, language);
    // The exit check works on the text the change check returned, while the message of the change
    // check is kept.
    c.text = CheckFieldExit(c.text, 1);
    return c;
}

FieldCheck CheckMonthEntry(std::string_view text, int language, std::string_view name) {
    FieldCheck c =
        CheckFieldChange(EntryName(name, "Label9", "month", language), text, 1, 12, 1, language);
    c.text = CheckFieldExit(c.text, 1);
    return c;
}

std::string_view DeclinationEntryName(int language) {
    static constexpr std::string_view kNames[] = {"declinatie", "declination", "deklination",
                                                  "déclinaison", "declinación"};
    // The index must be tested first: the array has five names, and language 1 is at position 0.
    return IsLanguage(language) ? kNames[language - 1] : kDeclinationEntryName;
}

FieldCheck CheckDeclinationChange(std::string_view text, int language, std::string_view name) {
    return CheckFieldChange(name, text, -90, 90, 0, language);
}

std::string CheckDeclinationExit(std::string_view text) { return CheckFieldExit(text, 0); }

// The joined text is parsed as a whole, so a slash inside one part cannot slip through: day "1/2"
// with month "3" becomes "1/2/3" and is refused.
std::optional<std::string> DateList::Add(std::string_view day, std::string_view month) {
    std::string entry;
    entry.append(day).append("/").append(month);
    if (!AddEntry(entry))
        return "the date '" + entry + "' is not a whole day 1..31 and a whole month 1..12";
    return std::nullopt;
}

bool DateList::AddEntry(std::string_view entry) {
    if (!ParseDateEntry(entry)) return false;
    entries_.emplace_back(entry);
    return true;
}

void DateList::RemoveLast() {
    // Calling pop_back on an empty vector is undefined behaviour, so the test is required.
    if (!entries_.empty()) entries_.pop_back();
}

bool DeclinationList::Add(std::string_view text) {
    // Tested separately, so that a half-typed entry such as "-" is refused whatever the change
    // check makes of it.
    if (IsIncompleteEntry(text)) return false;
    // The language does not matter here, because the message is only tested for being present and
    // is never shown.
    const FieldCheck c = CheckDeclinationChange(text, kEnglish);
    // A text that the check altered is refused too, even without a message, so nothing is stored
    // that differs from what was typed.
    if (c.message || c.text != text) return false;
    entries_.emplace_back(text);
    return true;
}

void DeclinationList::RemoveLast() {
    if (!entries_.empty()) entries_.pop_back();
}

}  // namespace umbrix

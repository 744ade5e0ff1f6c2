#pragma once
// The two free lists of the data-input window: the dates of the date lines (family K), each
// "day/month" as entered, and the declinations of the declination lines (family L), each the
// text as typed. Entries are appended at the end and only the last one can be removed; repeats
// are allowed and the lists have no length limit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/field_check.h"

namespace umbrix {

// The seven declinations of the sun, degrees, that the L presets draw: "3 lines" takes the first
// three, "7 lines" all seven in this order.
inline constexpr double kDeclinationPresets[7] = {-23.44, 0, 23.44, -20, -11.5, 11.5, 20};

// The preset dates of K: "1/ month" (item 0) is the 1st of each month, "1,16/ month" (item 1)
// the 1st and the 16th month by month, "none" (item 2) nothing.
struct DayMonth {
    int day = 1;
    int month = 1;
    bool operator==(const DayMonth&) const = default;
};
std::vector<DayMonth> PresetDates(int radioGroup1Index);
// The preset declinations of L in degrees for an index of RadioGroup2 ("3 lines", "7 lines",
// "none").
std::vector<double> PresetDeclinations(int radioGroup2Index);

// Splits a date entry "21/6" into day and month. Both parts must be whole numbers, the day in
// 1..31 and the month in 1..12 (the day is not checked against the length of the month: "31/2"
// is a date entry). Empty for anything else.
std::optional<DayMonth> ParseDateEntry(std::string_view entry);

// The checks of the day and month entries of the date-list window, run when either loses the
// focus: the change check with its own name ("day" or "month", the caption of its label), bounds
// 1..31 or 1..12 and reset 1, then the exit check.
// Without a name, the caption of the entry's label in `language` is used.
FieldCheck CheckDayEntry(std::string_view text, int language, std::string_view name = {});
FieldCheck CheckMonthEntry(std::string_view text, int language, std::string_view name = {});

// The change check of the declination entry: -90..90, reset 0; and its exit check.
inline constexpr std::string_view kDeclinationEntryName = "declination";
// The word that starts the entry's out-of-range message in a language 1..5 ("declinatie",
// "declination", "deklination", "déclinaison", "declinación"); English for any other index.
std::string_view DeclinationEntryName(int language);
FieldCheck CheckDeclinationChange(std::string_view text, int language,
                                  std::string_view name = kDeclinationEntryName);
std::string CheckDeclinationExit(std::string_view text);

class DateList {
public:
    // "add to list": appends day "/" month. The day and month must be whole numbers within their
    // bounds, because the calculation draws the date line of whole days and months; "1.5" is
    // refused rather than silently rounded. Returns the reason when the entry is refused.
    std::optional<std::string> Add(std::string_view day, std::string_view month);
    // Appends an entry read from a data file; false (list unchanged) when it is no date entry.
    bool AddEntry(std::string_view entry);
    // "remove last item": nothing on an empty list.
    void RemoveLast();
    // "remove all items".
    void Clear() { entries_.clear(); }
    int DateCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<std::string>& entries() const { return entries_; }
    // The glyph of the list button: green with at least one entry, red when empty.
    bool Green() const { return !entries_.empty(); }
    bool operator==(const DateList&) const = default;

private:
    std::vector<std::string> entries_;
};

class DeclinationList {
public:
    // A double click on the declination entry: an entry that holds no value yet (empty, a lone
    // sign or point, "+." or "-.") adds nothing; otherwise the text is appended as typed. A text
    // the entry's change check would not leave standing (not a number, outside -90..90) is
    // refused too, so the list only ever holds declinations the calculation can draw.
    // Returns true when the text was added.
    bool Add(std::string_view text);
    void RemoveLast();
    void Clear() { entries_.clear(); }
    int DeclCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<std::string>& entries() const { return entries_; }
    bool Green() const { return !entries_.empty(); }
    bool operator==(const DeclinationList&) const = default;

private:
    std::vector<std::string> entries_;
};

}  // namespace umbrix

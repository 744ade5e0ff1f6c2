/*
 * Keeps the window's input as texts keyed by element name, and runs changes through the checks of
 * the field concerned. One table of letters supplies the bounds of the begin, end and step fields,
 * and the field list built from it on first use decides which keys a new DataInput holds. Typing
 * goes key by key through SetText, which runs the change check; Leave then runs the exit check and
 * the zero rule on the text that is left. The two default setters use SetText too, so they pass
 * the same checks.
 */
#include "input/data_input.h"

#include <stdexcept>

#include "input/field_check.h"
#include "settings/captions.h"

namespace umbrix {
namespace {

struct Range {
    double lower, upper, reset;
};
// The order of the rows, with begin, end and step inside each, fixes the order of the fields in
// NumericFields().
struct LetterRanges {
    char letter;
    Range begin, end, step;
    bool zeroRule;
};

// Hours for the time families; the begin of altitude lines stops at 24 like the hour families,
// houses begin at 6.
constexpr Range kHours{0, 24, 0};
// Same bounds as kHours, but an end that is reset goes to 24 and not to 0, so a begin and an end
// that are both reset still span the whole day.
constexpr Range kHoursEnd{0, 24, 24};
constexpr Range kHalfDayEnd{0, 12, 12};
// The lower bound is 0 although a step of 0 is useless: "0.25" is typed by way of "0". The zero
// rule handles a 0 that is still there when the field is left.
constexpr Range kStepHours{0, 24, 1};

// A letter without a row here (K, L, R, X..Z) has no range fields at all. The steps of M and N
// start at 1, so they go without the zero rule.
constexpr LetterRanges kLetters[] = {
    {'A', kHours, kHoursEnd, kStepHours, true},
    {'B', kHours, kHoursEnd, kStepHours, true},
    {'C', kHours, kHoursEnd, kStepHours, true},
    {'D', kHours, kHoursEnd, kStepHours, true},
    {'E', kHours, kHoursEnd, kStepHours, true},
    {'F', kHours, kHoursEnd, kStepHours, true},
    {'G', kHours, kHoursEnd, kStepHours, true},
    {'H', kHours, kHoursEnd, kStepHours, true},
    {'I', kHours, kHoursEnd, kStepHours, true},
    {'J', kHours, kHoursEnd, kStepHours, true},
    {'M', {0, 24, 0}, {0, 90, 0}, {1, 90, 10}, false},
    {'N', {-180, 180, 0}, {-180, 180, 0}, {1, 180, 22.5}, false},
    {'O', kHours, kHoursEnd, kStepHours, true},
    {'P', kHours, kHoursEnd, kStepHours, true},
    {'Q', kHours, kHalfDayEnd, kStepHours, true},
    {'S', kHours, kHalfDayEnd, kStepHours, true},
    {'T', kHours, kHalfDayEnd, kStepHours, true},
    {'U', kHours, kHalfDayEnd, kStepHours, true},
    {'V', kHours, kHalfDayEnd, kStepHours, true},
    {'W', {6, 12, 6}, kHalfDayEnd, kStepHours, true},
};

// Element names must outlive the table of string_views built from them.
const std::vector<std::string>& RangeFieldNames() {
    // Built once and never changed afterwards. Views may be taken only from the finished vector: a
    // short string can keep its characters inside the object, so growth of the vector would move
    // them.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& l : kLetters)
            for (const char* word : {"begin", "end", "step"})
                n.push_back(word + std::string(1, l.letter));
        return n;
    }();
    return names;
}

std::vector<FieldSpec> BuildFields() {
    // The three flags are zeroRule, recompute and exitOnly. Only the year is exitOnly: on the way
    // to "2022" the texts "2", "20" and "202" all lie below 1900 and would be refused while
    // typing.
    std::vector<FieldSpec> f = {
        {"Edit_jaar", "year", 1900, 2200, 2022, false, false, true, "Label27"},
        {"Edit_st_mer", "standard meridian", -180, 180, 0, false, false, false, "Label28"},
        {"Edit_pl_mer", "local meridian", -180, 180, 0, false, false, false, "Label29"},
        {"Edit_phi", "latitude", -90, 90, 0, false, true, false, "Label30"},
        {"Edit_incl", "dial inclination", 0, 180, 0, false, true, false, "Label31"},
        {"Edit_decl", "dial declination", -180, 180, 0, false, true, false, "Label32"},
        {"Edit_gnomon", "gnomon", 1, 100, 1, false, true, false, "Label52"},
        {"Edit_xdraad", "height of thread x-axis", 1, 100, 1, false, false, false, "Label33"},
        {"Edit_ydraad", "height of thread y-axis", 1, 100, 1, false, false, false, "Label34"},
        {"Edit_incl_mirror", "inclination mirror", 0, 180, 0, false, false, false, "Label53"},
        {"Edit_decl_mirror", "declination mirror", -180, 180, 0, false, false, false, "Label54"},
        {"Edit_brekingsindex", "refraction index", 1, 2, 1, false, false, false, "Label55"},
        {"Edit_rotatie", "rotation", -180, 180, 0, false, false, false, "Label56"},
    };
    // Begin, end and step carry the same fixed names in every language.
    const auto& names = RangeFieldNames();
    // Runs through the names in the order RangeFieldNames() made them, three per letter: A takes
    // 0..2, and M, the eleventh row, takes 30..32. Both loops must keep begin, end, step.
    std::size_t i = 0;
    for (const auto& l : kLetters) {
        f.push_back({names[i++], "begin ", l.begin.lower, l.begin.upper, l.begin.reset});
        f.push_back({names[i++], "end ", l.end.lower, l.end.upper, l.end.reset});
        f.push_back({names[i++], "step", l.step.lower, l.step.upper, l.step.reset, l.zeroRule});
    }
    return f;
}

}  // namespace

// The table lives until the program ends, so pointers from FindNumericField() stay valid.
const std::vector<FieldSpec>& NumericFields() {
    static const std::vector<FieldSpec> fields = BuildFields();
    return fields;
}

const FieldSpec* FindNumericField(std::string_view element) {
    for (const auto& f : NumericFields())
        if (f.element == element) return &f;
    return nullptr;
}

bool HasRangeFields(char letter) {
    for (const auto& l : kLetters)
        if (l.letter == letter) return true;
    return false;
}

// The empty string for other letters is no key of the field map, so passing it on to Text or
// SetText throws.
std::string BeginField(char letter) {
    return HasRangeFields(letter) ? "begin" + std::string(1, letter) : std::string();
}
std::string EndField(char letter) {
    return HasRangeFields(letter) ? "end" + std::string(1, letter) : std::string();
}
std::string StepField(char letter) {
    return HasRangeFields(letter) ? "step" + std::string(1, letter) : std::string();
}

// All keys are created here. Later code uses find or at, so a misspelt name throws instead of
// adding a field.
DataInput::DataInput() {
    texts_.emplace(kFileNameField, "");
    for (const auto& f : NumericFields()) texts_.emplace(f.element, "");
    // The start-up settings fill these before any data file is read.
    texts_.at("Edit_phi") = "0";
    texts_.at("Edit_incl") = "0";
    texts_.at("Edit_decl") = "0";
    // The gnomon's lower bound is 1, so the "0" of the other three would be out of range here.
    texts_.at("Edit_gnomon") = "1";
}

const std::string& DataInput::Text(std::string_view element) const {
    auto it = texts_.find(element);
    if (it == texts_.end()) throw std::out_of_range("no field named " + std::string(element));
    return it->second;
}

// The element is not checked; a name for an unknown element is stored and has no effect on
// messages. Names set here do count when two DataInput objects are compared.
void DataInput::SetFieldName(std::string_view element, std::string name) {
    names_[std::string(element)] = std::move(name);
}

std::string DataInput::FieldName(const FieldSpec& field) const {
    auto it = names_.find(field.element);
    if (it != names_.end()) return it->second;
    if (!field.label.empty())
        if (auto caption = CaptionText("TDataform", field.label, kTitle, language))
            return std::string(*caption);
    return std::string(field.name);
}

// The checked text is stored even when there is a message. `changed` compares it with the text
// held before, so a refused entry whose replacement equals the old text reports a message but no
// change.
FieldEvent DataInput::SetText(std::string_view element, std::string_view text) {
    auto it = texts_.find(element);
    if (it == texts_.end()) throw std::out_of_range("no field named " + std::string(element));
    FieldEvent ev;
    const FieldSpec* field = FindNumericField(element);
    std::string result(text);
    if (field && !field->exitOnly) {
        FieldCheck c = CheckFieldChange(FieldName(*field), text, field->lower, field->upper,
                                        field->reset, language);
        ev.message = std::move(c.message);
        result = std::move(c.text);
    }
    ev.changed = result != it->second;
    it->second = std::move(result);
    return ev;
}

// Each key is added to what the previous check left, not to what was typed. At start-up the gnomon
// holds "1", so typing "5" gives "15"; after a reset the remaining keys follow the reset text.
std::vector<std::string> DataInput::Type(std::string_view element, std::string_view keys) {
    std::vector<std::string> messages;
    for (char key : keys) {
        std::string next = Text(element);
        next += key;
        FieldEvent ev = SetText(element, next);
        if (ev.message) messages.push_back(std::move(*ev.message));
    }
    return messages;
}

FieldEvent DataInput::Leave(std::string_view element) {
    const FieldSpec* field = FindNumericField(element);
    if (!field) {
        Text(element);  // an unknown name throws; the file name has no exit check
        return {};
    }
    // A reference, so the assignments below change the stored text; `before` has to be a copy for
    // the comparison at the end.
    std::string& text = texts_.at(std::string(element));
    const std::string before = text;
    FieldEvent ev;
    // The year had no check while it was typed, so its bounds are applied now, before the exit
    // check.
    if (field->exitOnly) {
        FieldCheck c = CheckFieldChange(FieldName(*field), text, field->lower, field->upper,
                                        field->reset, language);
        ev.message = std::move(c.message);
        text = std::move(c.text);
    }
    text = CheckFieldExit(text, field->reset);
    // A step of exactly 0 would never advance the family's loop.
    if (field->zeroRule) {
        // Comes last, because it must see the text the exit check produced. It compares the
        // number, so "0.00" is replaced just as "0" is.
        if (auto v = FieldValue(text); v && *v == 0) text = "0.01";
    }
    ev.changed = text != before;
    return ev;
}

bool DataInput::Checked(int n) const {
    // The letter functions rely on this test too: 'A' gives 1 and 'Z' 26, while 'a' gives 33 and
    // throws.
    if (n < 1 || n > 28) throw std::out_of_range("no CheckBox" + std::to_string(n));
    return checks_[static_cast<std::size_t>(n - 1)];
}

void DataInput::SetChecked(int n, bool checked) {
    if (n < 1 || n > 28) throw std::out_of_range("no CheckBox" + std::to_string(n));
    checks_[static_cast<std::size_t>(n - 1)] = checked;
}

// The results of SetText are dropped, so a default outside its field's bounds would be altered
// without any message.
void DataInput::SetDialDefaults() {
    SetText(kFileNameField, "temp");
    SetText("Edit_jaar", "2022");
    SetText("Edit_st_mer", "-15");
    SetText("Edit_pl_mer", "-5.5");
    SetText("Edit_phi", "51.5");
    SetText("Edit_incl", "90");
    SetText("Edit_decl", "0");
    SetText("Edit_gnomon", "15");
    SetText("Edit_xdraad", "15");
    SetText("Edit_ydraad", "15");
    SetText("Edit_rotatie", "0");
    SetText("Edit_incl_mirror", "0");
    SetText("Edit_decl_mirror", "0");
    SetText("Edit_brekingsindex", "1.3333");
}

// These values are separate from the reset values in kLetters and partly differ: the end of M
// starts at 90 but resets to 0, and N starts at -180 and 180 but resets to 0.
void DataInput::SetLineDefaults() {
    dialKind = 0;
    for (const auto& l : kLetters) {
        const char c = l.letter;
        SetText(BeginField(c), c == 'N' ? "-180" : c == 'W' ? "6" : "0");
        // M and N must be tested first, since the letter comparison would give them "12". J and P
        // get "24", Q and W "12".
        const char* end = c == 'M'                             ? "90"
                          : c == 'N'                           ? "180"
                          : (c <= 'J' || c == 'O' || c == 'P') ? "24"
                                                               : "12";
        SetText(EndField(c), end);
        SetText(StepField(c), c == 'M' ? "10" : c == 'N' ? "22.5" : "1");
    }
    datePreset = 0;
    declPreset = 0;
    dates.Clear();
    declinations.Clear();
}

}  // namespace umbrix

#pragma once
// Everything the data-input window holds, as plain C++: the texts of its fields by element name,
// the dial kind, the check marks, the presets of the date and declination lines and the two
// lists. The window binds its widgets to this model; the data file, the calculation and
// umbrix-cli read and write it. The texts are the only copy of the dial maker's input: the dial
// model is derived from them when a calculation starts.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/date_lists.h"
#include "settings/messages.h"

namespace umbrix {

// One numeric field of the window, with the bounds and reset value its checks use.
struct FieldSpec {
    std::string_view element;  // objectName: "Edit_phi", "beginA", "stepW"
    std::string_view name;     // starts the out-of-range message: "latitude", "begin ", "step"
    double lower;
    double upper;
    double reset;
    bool zeroRule = false;   // a step left at 0 becomes "0.01"
    bool recompute = false;  // latitude, inclination, declination, gnomon: re-derive the constants
    bool exitOnly = false;   // the year: checked only when the field is left
    std::string_view label = {};  // the label whose caption names a general field ("Label30")
};

// The 13 fields of the general input followed by the begin, end and step fields of the 20
// families that have them (A..J, M..Q, S..W), in the order begin, end, step per letter.
const std::vector<FieldSpec>& NumericFields();
// The description of a numeric field, or nullptr for any other element (Edit_filenaam included).
const FieldSpec* FindNumericField(std::string_view element);

// True for the letters whose row has begin, end and step fields: A..J, M..Q, S..W.
bool HasRangeFields(char letter);
// "beginA", "endA", "stepA" for a letter; empty strings for K, L, R and X..Z.
std::string BeginField(char letter);
std::string EndField(char letter);
std::string StepField(char letter);

// The name of the file-name field, the one text element without checks.
inline constexpr std::string_view kFileNameField = "Edit_filenaam";

// What a field check produced: the message (when there is one) and whether the text changed.
struct FieldEvent {
    std::optional<std::string> message;
    bool changed = false;
};

class DataInput {
public:
    // The state at start-up: every field empty except "0" in latitude, inclination and
    // declination and "1" in the gnomon; no dial kind and no preset selected; no check marks.
    DataInput();

    // LanguageIndex of the messages (1..5); English by default.
    int language = kEnglish;

    // The text of a field by its element name. Throws std::out_of_range for an unknown name.
    const std::string& Text(std::string_view element) const;

    // The program or the dial maker changes a field's text: the change handler of the field runs
    // (for every numeric field but the year) and the checked text is stored. Edit_filenaam and
    // Edit_jaar take the text unchanged.
    FieldEvent SetText(std::string_view element, std::string_view text);
    // Types `keys` one character at a time after the current text, each a change as above.
    // Returns the messages in the order they were shown.
    std::vector<std::string> Type(std::string_view element, std::string_view keys);
    // The field loses the focus: the exit handler (the year handler for Edit_jaar).
    FieldEvent Leave(std::string_view element);

    // The name that an out-of-range message of a general-input field starts with: the caption
    // of the field's label in `language` (from the caption catalogue), unless the window has set
    // another name for the field. Begin, end and step fields carry fixed names.
    void SetFieldName(std::string_view element, std::string name);
    std::string FieldName(const FieldSpec& field) const;

    // CheckBox1..CheckBox26 are the families A..Z, CheckBox27 "draw substyle" / "draw
    // threads", CheckBox28 "draw points on half analemmas". n outside 1..28 throws
    // std::out_of_range.
    bool Checked(int n) const;
    void SetChecked(int n, bool checked);
    bool FamilyChecked(char letter) const { return Checked(letter - 'A' + 1); }
    void SetFamilyChecked(char letter, bool checked) { SetChecked(letter - 'A' + 1, checked); }

    // Selected items: RadioGroup3 the dial kind 0..5, RadioGroup1 the date preset 0..2,
    // RadioGroup2 the declination preset 0..2; -1 while nothing is selected.
    int dialKind = -1;
    int datePreset = -1;
    int declPreset = -1;
    // The DialKind character '1'..'6' of the selected item.
    char DialKindChar() const { return static_cast<char>('1' + dialKind); }

    DateList dates;
    DeclinationList declinations;
    // "write labels": the calculation writes the numbers on the lines beside the sundial file.
    // Remembered with the last-used data, never in a dial's companion data file.
    bool writeLabels = false;

    // The built-in defaults of the general input: the file name, year, meridians, latitude,
    // plane, gnomon, threads, mirror and refraction index. Check marks are kept.
    void SetDialDefaults();
    // The built-in defaults of the families: the dial kind (flat), every begin, end and step,
    // both presets, and empty lists. Check marks are kept.
    void SetLineDefaults();

    bool operator==(const DataInput&) const = default;

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::string, std::less<>> names_;
    std::array<bool, 28> checks_{};
};

}  // namespace umbrix

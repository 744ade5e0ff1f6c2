#pragma once
// The two checks every numeric field of the data-input window runs: one on each change of its
// text (while the dial maker types, or when the program puts a value in) and one when the field
// loses the focus. Both are pure: they return the new text and the message to show, and leave
// showing it to the caller (a message box in the window, stderr in umbrix-cli).
#include <optional>
#include <string>
#include <string_view>

namespace umbrix {

// Texts and names are held in at most this many characters; a longer text keeps its start.
inline constexpr std::size_t kFieldTextLimit = 80;

struct FieldCheck {
    std::string text;                    // the text the field must show now
    std::optional<std::string> message;  // the message box text, when there is one
};

// The reset value in its shortest decimal form, "." as decimal point: 0 -> "0", 22.5 -> "22.5".
std::string ResetText(double reset);

// The change check. `name` starts an out-of-range message ("latitude" gives "latitude out of
// range"); bounds are inclusive. An empty text, or a lone "+", "-" or "." still being typed,
// passes without a message. A character that cannot belong to a number, or a second ".", empties
// the field with msgNotNumeric. A value outside lower..upper becomes the reset text with the
// out-of-range message. `language` is the LanguageIndex of the message texts (1..5).
FieldCheck CheckFieldChange(std::string_view name, std::string_view text, double lower,
                            double upper, double reset, int language);

// The exit check: an entry left incomplete ("", "+", "-", ".", "+.", "-.") becomes the reset
// text, silently; any other text has passed the change check already and stays.
std::string CheckFieldExit(std::string_view text, double reset);

// True for the texts CheckFieldExit completes: nothing that can be read as a value yet.
bool IsIncompleteEntry(std::string_view text);

// The value of a text that has passed CheckFieldChange: an optional sign, digits, an optional
// point, digits; a point without digits ("-.") reads as 0. Empty when the text is no such number.
std::optional<double> FieldValue(std::string_view text);

}  // namespace umbrix

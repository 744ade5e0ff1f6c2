/*
 * Judges a numeric field's text by a small grammar: one optional sign, digits and at most one
 * point, so exponents and spaces are refused. CheckFieldChange tests the characters first and the
 * range last, through FieldValue; CheckFieldExit replaces what was left half typed. No state is
 * kept between calls.
 */
#include "input/field_check.h"

#include "engine/numeric.h"
#include "settings/messages.h"

namespace umbrix {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Cut(std::string_view s) {
    return s.size() > kFieldTextLimit ? s.substr(0, kFieldTextLimit) : s;
}

}  // namespace

std::string ResetText(double reset) { return FormatReal(reset); }

bool IsIncompleteEntry(std::string_view text) {
    return text.empty() || text == "+" || text == "-" || text == "." || text == "+." ||
           text == "-.";
}

std::optional<double> FieldValue(std::string_view text) {
    std::string_view s = text;
    std::string normal;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        if (s.front() == '-') normal += '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    int points = 0;
    for (char c : s) {
        if (c == '.')
            ++points;
        else if (!IsDigit(c))
            return std::nullopt;
    }
    if (points > 1) return std::nullopt;
    // A leading "0" and a trailing "0" make "-.5", "5." and "-." ordinary decimals.
    normal += '0';
    // A plus sign has been dropped by now: "+5" is parsed as "05", "-.5" as "-0.5" and "5." as
    // "05.0".
    normal += s;
    if (s.back() == '.') normal += '0';
    double v = 0;
    if (!TryParseReal(normal, v)) return std::nullopt;  // beyond the range of a double
    return v;
}

FieldCheck CheckFieldChange(std::string_view name, std::string_view text, double lower,
                            double upper, double reset, int language) {
    const std::string_view t = Cut(text);
    const std::string_view n = Cut(name);
    FieldCheck result{std::string(t), std::nullopt};
    if (t.empty()) return result;

    auto notNumeric = [&] {
        result.text.clear();
        result.message = MessageText(Msg::msgNotNumeric, language);
        return result;
    };
    const char first = t.front();
    if (!(first == '+' || first == '-' || first == '.' || IsDigit(first))) return notNumeric();
    // Without this return a lone sign would reach the range check with no value and be replaced by
    // the reset text.
    if (t.size() == 1 && !IsDigit(first)) return result;  // a sign or point still being typed
    int points = first == '.' ? 1 : 0;
    // The loop starts at the second character, so a sign further on, as in "1-2", makes the text
    // not numeric.
    for (char c : t.substr(1)) {
        if (c == '.')
            ++points;
        else if (!IsDigit(c))
            return notNumeric();
    }
    if (points > 1) return notNumeric();

    const std::optional<double> value = FieldValue(t);
    // Eighty digits can exceed a double; such a value lies beyond every bound anyway.
    if (!value || *value < lower || *value > upper) {
        // With bounds 1 to 100 and reset 10, "150" becomes "10" and the message starts with the
        // field's name.
        result.text = ResetText(reset);
        result.message = std::string(n) + " " + MessageText(Msg::msgOutOfRange, language);
    }
    return result;
}

std::string CheckFieldExit(std::string_view text, double reset) {
    if (IsIncompleteEntry(text)) return ResetText(reset);
    return std::string(text);
}

}  // namespace umbrix

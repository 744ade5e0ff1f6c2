#pragma once
// Rounding helpers and locale-independent number <-> text conversion.
// Three roundings exist and are never mixed up: Trunc (toward zero, the design's Int),
// RoundHalfEven (the design's Round) and RoundHalfAway (used where values are shown with
// Int(Sgn(v) * 0.5 + v)).
#include <cstdint>
#include <string>
#include <string_view>

namespace umbrix {

// Truncation toward zero of a real, as a real: Trunc(-2.7) = -2.
double Int(double x);
// Truncation toward zero to an integer; values beyond the 64-bit range saturate, NaN gives 0.
std::int64_t Trunc(double x);
// Nearest integer, halves to even: Round(2.5) = 2, Round(3.5) = 4. Saturates like Trunc.
std::int64_t RoundHalfEven(double x);
// Nearest integer, halves away from zero: 2.5 -> 3, -2.5 -> -3. Saturates like Trunc.
std::int64_t RoundHalfAway(double x);

// The shortest general decimal form with at most 15 significant digits, "." as decimal point:
// 1 -> "1", 2.5 -> "2.5", 0.1 + 0.2 -> "0.3", 1e15 -> "1E15", 1.5e-7 -> "1.5E-7".
// Fixed notation is used while the exponent lies in -5..14, scientific otherwise.
std::string FormatReal(double v);

// The shortest text that reads back to exactly the same double (up to 17 significant digits).
std::string FormatRoundTrip(double v);
// The same, added to the end of `out` without a string of its own.
void AppendRoundTrip(std::string& out, double v);

// Reads a real written with "." as decimal point, optionally with an exponent and surrounding
// blanks. Throws ConversionError for anything else (empty text, "1,5", "abc", "1e999").
double ParseReal(std::string_view text);
// Reads a whole number ("2022", "-3"); throws ConversionError otherwise.
std::int64_t ParseInteger(std::string_view text);
// Non-throwing forms: false when the text is not a number.
bool TryParseReal(std::string_view text, double& out);
bool TryParseInteger(std::string_view text, std::int64_t& out);

}  // namespace umbrix

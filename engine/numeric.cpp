/*
 * Converts between doubles, 64-bit integers and text, independently of the locale. The integer
 * roundings make a whole double first and then pass it through one shared clamp. FormatReal rounds
 * for display, while the round-trip form keeps the exact value. Both parsers trim blanks and
 * demand that the whole text be used; the throwing forms only turn a false result into a
 * ConversionError.
 */
#include "engine/numeric.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/errors.h"

namespace umbrix {

namespace {

std::int64_t Saturate(double x) {
    if (std::isnan(x)) return 0;
    // Slightly below 2^63 (about 9.223e18), so the cast at the end cannot overflow, which would be
    // undefined behaviour. Values from 9.2e18 up already go to the limit.
    constexpr double lim = 9.2e18;
    if (x >= lim) return std::numeric_limits<std::int64_t>::max();
    if (x <= -lim) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

double Int(double x) { return std::trunc(x); }

std::int64_t Trunc(double x) { return Saturate(std::trunc(x)); }

// nearbyint follows the current floating-point rounding mode; halves go to even only while the
// default to-nearest mode is in force.
std::int64_t RoundHalfEven(double x) { return Saturate(std::nearbyint(x)); }

std::int64_t RoundHalfAway(double x) { return Saturate(std::round(x)); }

std::string FormatReal(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    // Negative zero compares equal too, so it never prints as "-0".
    if (v == 0) return "0";
    // A whole number below 10^15 reads the same as its digits: the common case (hours, degrees,
    // line numbers) without the rounding below.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
        std::array<char, 24> whole{};
        const auto w = std::to_chars(whole.data(), whole.data() + whole.size(), static_cast<std::int64_t>(v));
        return std::string(whole.data(), w.ptr);
    }
    // Round to 15 significant digits first; the exponent of the rounded value decides the form.
    std::array<char, 64> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, 14);
    std::string sci(buf.data(), r.ptr);
    const auto epos = sci.find('e');
    std::string mant = sci.substr(0, epos);
    // Taken after rounding: 999999999999999.9 becomes 1.00000000000000e+15, so it prints as "1E15"
    // although the value itself is below 10^15.
    const int exp10 = std::stoi(sci.substr(epos + 1));
    bool neg = false;
    if (mant[0] == '-') {
        neg = true;
        mant.erase(0, 1);
    }
    std::string digits;
    for (char c : mant)
        if (c != '.') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = neg ? "-" : "";
    if (exp10 >= 15 || exp10 < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exp10);
        return out;
    }
    if (exp10 < 0) {
        out += "0.";
        // 0.00025 has digits "25" and exponent -4: three zeros follow the point.
        out.append(static_cast<size_t>(-exp10 - 1), '0');
        out += digits;
        return out;
    }
    const auto intDigits = static_cast<size_t>(exp10 + 1);
    // Reached when rounding removes the fraction: 99999999999999.99 leaves the digit "1" with
    // exponent 14, and 14 zeros are appended.
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, intDigits);
        out += '.';
        out += digits.substr(intDigits);
    }
    return out;
}

std::string FormatRoundTrip(double v) {
    std::string out;
    AppendRoundTrip(out, v);
    return out;
}

void AppendRoundTrip(std::string& out, double v) {
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    out.append(buf.data(), r.ptr);
}

bool TryParseReal(std::string_view text, double& out) {
    std::string_view s = TrimBlanks(text);
    // from_chars accepts no leading plus sign, so it is dropped here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    // from_chars would accept "inf" and "nan"; a dial value is always a finite decimal.
    const char c0 = (s.front() == '-' && s.size() > 1) ? s[1] : s.front();
    if (!(c0 == '.' || (c0 >= '0' && c0 <= '9'))) return false;
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // from_chars stops at the first character it cannot use: "1,5" gives 1 with the pointer at the
    // comma, and the end test rejects it. `out` is written only on success.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

double ParseReal(std::string_view text) {
    double v = 0;
    if (!TryParseReal(text, v)) throw ConversionError(std::string(text));
    return v;
}

bool TryParseInteger(std::string_view text, std::int64_t& out) {
    std::string_view s = TrimBlanks(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    std::int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // A number beyond 64 bits fails here rather than saturating as the roundings do; "2.5" fails
    // because reading stops at the point.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

std::int64_t ParseInteger(std::string_view text) {
    std::int64_t v = 0;
    if (!TryParseInteger(text, v)) throw ConversionError(std::string(text));
    return v;
}

}  // namespace umbrix

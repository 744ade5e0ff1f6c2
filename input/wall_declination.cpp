#include "input/wall_declination.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/formules.h"
#include "engine/numeric.h"
#include "settings/messages.h"
#include "settings/wall_texts.h"

namespace umbrix {

namespace {

// Around a grazing moment the sun's azimuth must move, or it cannot be told whether the sun came
// onto the wall or left it: where it stands still (furthest north or south, in the tropics) it
// only touches the wall's plane and turns back.
constexpr double kGrazeMinAzimuthChange = 0.001;  // degrees in two minutes
// An observation this far from the median is worth a second look.
constexpr double kFarFromMedian = 1;
// Observations spread wider than this are not one wall measured twice.
constexpr double kDisagree = 5;

WallText FieldName(WallField f) {
    switch (f) {
        case WallField::Latitude:
            return WallText::Latitude;
        case WallField::LocalMeridian:
            return WallText::LocalMeridian;
        case WallField::StandardMeridian:
            return WallText::StandardMeridian;
        case WallField::Date:
            return WallText::Date;
        case WallField::Time:
            return WallText::Time;
        case WallField::Side:
            return WallText::Method;
        case WallField::Angle:
        case WallField::None:
            break;
    }
    return WallText::AngleField;
}

std::string Compose(int observation, WallField field, WallProblem problem, const std::string& typed,
                    double value, double lower, double upper, int lang) {
    // A pasted page of text is not repeated in full: its start shows what went wrong.
    std::size_t cut = typed.size() > 40 ? 40 : typed.size();
    while (cut < typed.size() && cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80) --cut;
    const std::string text = cut < typed.size() ? typed.substr(0, cut) + "…" : typed;
    std::string s;
    if (observation > 0)
        s = WallTextFormat(WallText::ObservationPrefix, lang, {std::to_string(observation)});
    const std::string name(WallTextIn(FieldName(field), lang));
    const std::string shown = text.empty() ? FormatReal(value) : text;
    switch (problem) {
        case WallProblem::NotANumber:
            return s + WallTextFormat(WallText::NotANumber, lang, {name, text});
        case WallProblem::OutOfRange:
            return s + WallTextFormat(WallText::OutOfRange, lang,
                                      {name, shown, FormatReal(lower), FormatReal(upper)});
        case WallProblem::NoSuchDate:
            return s + WallTextFormat(WallText::NoSuchDate, lang, {text});
        case WallProblem::BadTime:
            return s + WallTextFormat(WallText::BadTime, lang, {text});
        case WallProblem::BadSide:
            return s + WallTextFormat(WallText::BadSide, lang, {text});
        case WallProblem::BelowHorizon:
            return s + WallTextFormat(WallText::BelowHorizon, lang, {FormatDegrees(value, 2)});
        case WallProblem::BehindWall:
            return s + WallTextFormat(WallText::BehindWall, lang, {shown});
        case WallProblem::StandsStill:
            return s + std::string(WallTextIn(WallText::StandsStill, lang));
        case WallProblem::NoObservation:
            return s + std::string(WallTextIn(WallText::NoObservation, lang));
    }
    return s;
}

std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// A run of 1..maxDigits decimal digits at the front of t, taken off t; -1 when there is none.
int TakeDigits(std::string_view& t, std::size_t minDigits, std::size_t maxDigits) {
    std::size_t n = 0;
    while (n < t.size() && n < maxDigits && t[n] >= '0' && t[n] <= '9') ++n;
    if (n < minDigits) return -1;
    int v = 0;
    std::from_chars(t.data(), t.data() + n, v);
    t.remove_prefix(n);
    return v;
}

bool TakeChar(std::string_view& t, char c) {
    if (t.empty() || t.front() != c) return false;
    t.remove_prefix(1);
    return true;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateExists(int y, int m, int d) {
    return y >= 1900 && y <= 2200 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

bool InRange(double v, double lower, double upper) { return v >= lower && v <= upper; }

void CheckPlace(const WallPlace& p) {
    if (!InRange(p.phi, -90, 90))
        throw WallMeasureError(0, WallField::Latitude, WallProblem::OutOfRange, {}, p.phi, -90, 90);
    if (!InRange(p.pl_mer, -180, 180))
        throw WallMeasureError(0, WallField::LocalMeridian, WallProblem::OutOfRange, {}, p.pl_mer, -180, 180);
    if (!InRange(p.st_mer, -180, 180))
        throw WallMeasureError(0, WallField::StandardMeridian, WallProblem::OutOfRange, {}, p.st_mer, -180,
                               180);
}

std::string DateText(const WallObservation& o) {
    return std::to_string(o.year) + "-" + std::to_string(o.month) + "-" + std::to_string(o.day);
}

SunSeen SunAtStandardTime(const WallPlace& place, const WallObservation& obs, double standardHours) {
    return umbrix::SunAtStandardTime(place, obs.year, obs.month, obs.day, standardHours).seen;
}

double StandardHours(const WallObservation& obs) { return obs.clockHours - (obs.summerTime ? 1 : 0); }

void CheckMoment(const WallObservation& obs, int observation) {
    if (!DateExists(obs.year, obs.month, obs.day))
        throw WallMeasureError(observation, WallField::Date, WallProblem::NoSuchDate, DateText(obs));
    if (!InRange(obs.clockHours, 0, 24))
        throw WallMeasureError(observation, WallField::Time, WallProblem::BadTime, FormatReal(obs.clockHours));
}

// +1 when the sun's azimuth grows with time (east, south, west: the usual course north of the
// sun), -1 when it shrinks (east, north, west), 0 when it hardly moves.
int AzimuthCourse(const WallPlace& place, const WallObservation& obs) {
    const double h = StandardHours(obs);
    const double before = SunAtStandardTime(place, obs, h - 1.0 / 60).azimuth;
    const double after = SunAtStandardTime(place, obs, h + 1.0 / 60).azimuth;
    const double change = WrapDegrees(after - before);
    if (std::fabs(change) < kGrazeMinAzimuthChange) return 0;
    return change > 0 ? 1 : -1;
}

}  // namespace

WallMeasureError::WallMeasureError(int observation_, WallField field_, WallProblem problem_,
                                   std::string text_, double value_, double lower_, double upper_)
    : std::runtime_error(
          Compose(observation_, field_, problem_, text_, value_, lower_, upper_, kEnglish)),
      observation(observation_),
      field(field_),
      problem(problem_),
      text(std::move(text_)),
      value(value_),
      lower(lower_),
      upper(upper_) {}

std::string WallErrorText(const WallMeasureError& e, int languageIndex) {
    return Compose(e.observation, e.field, e.problem, e.text, e.value, e.lower, e.upper, languageIndex);
}

double WrapDegrees(double a) {
    a = std::fmod(a, 360);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    return a;
}

std::string FormatDegrees(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double r = static_cast<double>(RoundHalfAway(v * scale)) / scale;
    if (r == 0) r = 0;  // no "-0.00"
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

void ParseWallDate(std::string_view text, int observation, WallObservation& into) {
    std::string_view t = Trim(text);
    const int y = TakeDigits(t, 4, 4);
    const bool sep1 = TakeChar(t, '-');
    const int m = TakeDigits(t, 1, 2);
    const bool sep2 = TakeChar(t, '-');
    const int d = TakeDigits(t, 1, 2);
    if (y < 0 || !sep1 || m < 0 || !sep2 || d < 0 || !t.empty() || !DateExists(y, m, d))
        throw WallMeasureError(observation, WallField::Date, WallProblem::NoSuchDate, std::string(text));
    into.year = y;
    into.month = m;
    into.day = d;
}

double ParseClockTime(std::string_view text, int observation) {
    std::string_view t = Trim(text);
    const int h = TakeDigits(t, 1, 2);
    const bool sep1 = TakeChar(t, ':');
    const int m = TakeDigits(t, 2, 2);
    int s = 0;
    if (TakeChar(t, ':')) s = TakeDigits(t, 2, 2);
    const bool valid = h >= 0 && sep1 && m >= 0 && s >= 0 && t.empty() && m <= 59 && s <= 59 &&
                       (h < 24 || (h == 24 && m == 0 && s == 0));
    if (!valid) throw WallMeasureError(observation, WallField::Time, WallProblem::BadTime, std::string(text));
    return h + m / 60.0 + s / 3600.0;
}

double ParseWallNumber(std::string_view text, int observation, WallField field, double lower, double upper) {
    double v = 0;
    if (!TryParseReal(text, v))
        throw WallMeasureError(observation, field, WallProblem::NotANumber, std::string(text));
    if (!InRange(v, lower, upper))
        throw WallMeasureError(observation, field, WallProblem::OutOfRange, std::string(Trim(text)), v, lower,
                               upper);
    return v;
}

WallPlace ParseWallPlace(std::string_view phi, std::string_view plMer, std::string_view stMer) {
    WallPlace p;
    p.phi = ParseWallNumber(phi, 0, WallField::Latitude, -90, 90);
    p.pl_mer = ParseWallNumber(plMer, 0, WallField::LocalMeridian, -180, 180);
    p.st_mer = ParseWallNumber(stMer, 0, WallField::StandardMeridian, -180, 180);
    return p;
}

// The sun's azimuth and altitude, degrees, for the place and the clock time in standard hours
// on the observation's date: the hour angle as the standard-time hour lines make it, with the
// equation of time, and the declination of the year's sun, both at the moment itself.
SunAtClock SunAtStandardTime(const WallPlace& place, int year, int month, int day, double standardHours) {
    SunYearCoefficients sun;
    PrepareSunYear(sun, year);
    // Day numbers count from January 0.0 of the year at Greenwich; the standard meridian says how
    // far the clock is from Greenwich (west positive: 15 degrees east is one hour ahead).
    const double universalHours = standardHours + place.st_mer / 15;
    const double t = JulianDay(year, month, day, 0) - JulianDay(year, 1, 0, 0) +
                     universalHours / 24;
    const double decl = SunDeclination(sun, t);
    const double hourAngle =
        (standardHours - 12) * 15 * rad + (place.st_mer * rad - place.pl_mer * rad) + EquationOfTime(sun, t);
    Vec3 v = SphToVec(decl, hourAngle);
    RotateX(v, Pi / 2 - place.phi * rad);  // equatorial to horizontal: y south, x west, z zenith
    const SphAngles s = VecToSph(v);
    return {decl, hourAngle, {s.B / rad, s.A / rad}};
}

SunSeen SunAtObservation(const WallPlace& place, const WallObservation& obs, int observation) {
    CheckMoment(obs, observation);
    return SunAtStandardTime(place, obs, StandardHours(obs));
}

ObservedDeclination MeasureOne(const WallPlace& place, const WallObservation& obs, int observation) {
    if (obs.method == WallMethod::Board) {
        if (!InRange(obs.angle, -180, 180))
            throw WallMeasureError(observation, WallField::Angle, WallProblem::OutOfRange, {}, obs.angle, -180,
                                   180);
        // The board is lit only while the sun stands in front of the wall.
        if (std::fabs(obs.angle) >= 90)
            throw WallMeasureError(observation, WallField::Angle, WallProblem::BehindWall, {}, obs.angle);
    }
    ObservedDeclination r;
    r.sun = SunAtObservation(place, obs, observation);
    if (!(r.sun.altitude > 0))
        throw WallMeasureError(observation, WallField::Time, WallProblem::BelowHorizon, {}, r.sun.altitude);
    double angle = obs.angle;
    if (obs.method != WallMethod::Board) {
        // At the grazing moment the sun lies in the wall's plane, 90 degrees from its normal, on
        // the side it comes from (coming on) or moves to (leaving).
        const int course = AzimuthCourse(place, obs);
        if (course == 0) throw WallMeasureError(observation, WallField::Time, WallProblem::StandsStill);
        angle = (obs.method == WallMethod::ComesOnto ? -90 : 90) * course;
    }
    r.declination = WrapDegrees(r.sun.azimuth - angle);
    return r;
}

WallMeasurement MeasureWall(const WallPlace& place, const std::vector<WallObservation>& observations) {
    CheckPlace(place);
    if (observations.empty()) throw WallMeasureError(0, WallField::None, WallProblem::NoObservation);
    WallMeasurement m;
    double sumSin = 0, sumCos = 0;
    for (std::size_t i = 0; i < observations.size(); ++i) {
        m.observations.push_back(MeasureOne(place, observations[i], static_cast<int>(i) + 1));
        const double d = m.observations.back().declination * rad;
        sumSin += std::sin(d);
        sumCos += std::cos(d);
    }
    // Averaging on the circle: walls facing 179 and -179 degrees average to 180, not to 0.
    m.mean = WrapDegrees(std::atan2(sumSin, sumCos) / rad);
    std::vector<double> around;  // each declination's distance from the mean, signed
    for (const ObservedDeclination& o : m.observations) around.push_back(WrapDegrees(o.declination - m.mean));
    const auto [low, high] = std::minmax_element(around.begin(), around.end());
    m.spread = *high - *low;
    std::vector<double> sorted = around;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double middle = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    m.median = WrapDegrees(m.mean + middle);
    for (std::size_t i = 0; i < n; ++i)
        if (std::fabs(WrapDegrees(m.observations[i].declination - m.median)) > kFarFromMedian)
            m.farFromMedian.push_back(static_cast<int>(i) + 1);
    m.disagree = m.spread > kDisagree;
    return m;
}

}  // namespace umbrix

#pragma once
// The wall's declination from the sun. At a noted clock time the dial maker measures where the
// sun stands relative to the wall; the sun's azimuth at that moment, from the same sun the dial
// is drawn with (declination and equation of time of the year), then gives the direction the
// wall faces. The window beside the dial declination and `umbrix-cli declination` both wrap
// MeasureWall.
//
// Conventions are the data-input window's: latitude north positive; meridians positive to the
// west (15 degrees east is -15); azimuths and declinations from the south, positive toward the
// west (clockwise seen from above), in (-180, 180].
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace umbrix {

// The place of the wall, degrees.
struct WallPlace {
    double phi = 0;     // latitude, -90..90
    double pl_mer = 0;  // local meridian, -180..180
    double st_mer = 0;  // standard meridian of the clock, -180..180
};

// How the sun was seen.
enum class WallMethod {
    Board,      // the shadow of an upright pin on a level board held square against the wall
    ComesOnto,  // the moment the sun just comes onto the wall
    Leaves,     // the moment the sun just leaves the wall
};

struct WallObservation {
    int year = 2000, month = 1, day = 1;  // a date that exists, years 1900..2200
    double clockHours = 12;               // the clock's time, hours 0..24
    bool summerTime = false;              // the clock shows standard time + 1 hour
    WallMethod method = WallMethod::Board;
    // Board only: the horizontal direction of the sun from the wall's outward normal, degrees,
    // positive toward the west; on the board the angle of the pin's shadow from the line square
    // to the wall, with the same sign. |angle| < 90.
    double angle = 0;
};

// The sun at an observation, degrees: azimuth from the south, positive west; altitude above the
// horizon (no refraction, as the dial is drawn).
struct SunSeen {
    double azimuth = 0;
    double altitude = 0;
};

struct ObservedDeclination {
    SunSeen sun;
    double declination = 0;  // of the wall, degrees, (-180, 180]
};

struct WallMeasurement {
    std::vector<ObservedDeclination> observations;
    double mean = 0;    // circular mean of the declinations, (-180, 180]
    double median = 0;  // the declination in the middle, counted around the mean
    // Width of the smallest arc around the mean that holds every declination, degrees.
    double spread = 0;
    // Numbers (from 1) of the observations more than 1 degree from the median.
    std::vector<int> farFromMedian;
    // The spread exceeds 5 degrees: the mean means nothing and must not be used.
    bool disagree = false;
};

// What is wrong with an input, and where.
enum class WallField { Latitude, LocalMeridian, StandardMeridian, Date, Time, Angle, Side, None };
enum class WallProblem {
    NotANumber,     // text: what was typed
    OutOfRange,     // value outside lower..upper
    NoSuchDate,     // text: what was typed
    BadTime,        // text: what was typed
    BadSide,        // text: what was typed
    BelowHorizon,   // value: the sun's altitude
    BehindWall,     // value: the angle
    StandsStill,    // the sun's azimuth changes too slowly for the grazing moment to tell
    NoObservation,
};

// The one error of the wall measurement. what() is the English message, naming the observation
// and the field; WallErrorText words it in another language.
class WallMeasureError : public std::runtime_error {
public:
    WallMeasureError(int observation, WallField field, WallProblem problem, std::string text = {},
                     double value = 0, double lower = 0, double upper = 0);
    int observation;  // from 1; 0 when the place or the set of observations is meant
    WallField field;
    WallProblem problem;
    std::string text;
    double value, lower, upper;
};

// The message of an error in a language 1..5 (English for any other).
std::string WallErrorText(const WallMeasureError& e, int languageIndex);

// Readers of what the dial maker types. `observation` (from 1; 0 for the place) names the
// observation in the error. All throw WallMeasureError and accept nothing but the forms given.
// "2026-05-10": a date that exists, years 1900..2200 (the years the dial's sun is made for).
void ParseWallDate(std::string_view text, int observation, WallObservation& into);
// "09:30" or "09:30:15", 00:00 to 24:00: hours.
double ParseClockTime(std::string_view text, int observation);
// A real number (decimal point ".") for the field, within lower..upper.
double ParseWallNumber(std::string_view text, int observation, WallField field, double lower,
                       double upper);
// The three numbers of the place, checked against the ranges of the data-input window.
WallPlace ParseWallPlace(std::string_view phi, std::string_view plMer, std::string_view stMer);

// The sun at a clock time in standard hours (any real number: the day runs on into the next)
// on a date of the years 1900..2200, as the dial's lines take it: the declination of the year's
// sun and the hour angle with the equation of time, both at the moment itself, radians; and the
// direction they give at the place. Does not check its input.
struct SunAtClock {
    double declination = 0;  // radians
    double hourAngle = 0;    // radians, 0 at the meridian, positive in the afternoon
    SunSeen seen;
};
SunAtClock SunAtStandardTime(const WallPlace& place, int year, int month, int day, double standardHours);

// The sun at the moment of an observation. Throws WallMeasureError for a date or time that
// does not exist.
SunSeen SunAtObservation(const WallPlace& place, const WallObservation& obs, int observation = 1);

// The wall's declination from one observation. Throws WallMeasureError when the sun is below
// the horizon, when the angle puts it behind the wall, or when the sun's direction stands still
// at a grazing moment.
ObservedDeclination MeasureOne(const WallPlace& place, const WallObservation& obs, int observation = 1);

// Every observation, their circular mean, median, spread and the ones far from the median.
// Throws WallMeasureError for the first bad input (the place first), or for an empty set.
WallMeasurement MeasureWall(const WallPlace& place, const std::vector<WallObservation>& observations);

// An angle into (-180, 180].
double WrapDegrees(double a);
// v with a fixed number of decimals, rounded half away from zero, "." as decimal point; never
// "-0.00".
std::string FormatDegrees(double v, int decimals);

}  // namespace umbrix

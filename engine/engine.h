#pragma once
// The gnomonic engine: the lines of one dial, under the names the dial maker's formulas use.
// Two engines never share state; a test builds one in a line.
//
// Calling order for one family: CalcLetter -> RunLetter -> (RunLine -> range preparation ->
// DrawFamily -> ShadowPoint and EmitPoint per point) per parameter value. Records leave the
// engine through a LineSink.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/dial.h"
#include "engine/formules.h"
#include "engine/line_record.h"
#include "engine/line_thinner.h"
#include "engine/sun_year.h"

namespace umbrix {

// In a projected coordinate: there is no point. In the begin of a range: the line has no
// visible part.
inline constexpr double NoPoint = 1e15;

// Result of RangeSearch: begin = NoPoint, or lower <= begin < end <= upper, step = end - begin.
struct SearchRange {
    double begin = NoPoint;
    double end = 0;
    double step = 0;
};

// What a line of a family is, as the engine knows it when the line begins: enough to name it.
struct LineIdentity {
    char letter = 'A';
    double param = 0;         // LineParam: the hour, altitude, azimuth, number of the line
    int month = 1, day = 1;   // K: the date of the line
    double sunDecl = 0;       // L: the declination of the line, radians
};

// Follows the lines of the families A..W as they are drawn, without the furniture and the
// marks: BeginLine for each parameter value (one line, however many polylines it becomes when
// it leaves the plotting limit and comes back), and EndLine with the points written for it when
// the line is done: all of them, or, for an observer with a LineTolerance, those it cannot do
// without (LineThinner). The engine keeps the points only when one is set, so a calculation
// without it writes exactly what it always wrote.
class LineObserver {
public:
    virtual ~LineObserver() = default;
    virtual void BeginLine(const LineIdentity& line) = 0;
    // How far from the line drawn the observer can do with it: the engine leaves out the points
    // that lie within this of the segment that replaces them. 0: every point.
    virtual double LineTolerance() const { return 0; }
    // `points`: the line's points in the order they were written; `starts`: where each of its
    // polylines begins among them (the points with record code 1), in order; empty for a line
    // of which no point fell within the plotting limit.
    virtual void EndLine(std::span<const PlanePoint> points, std::span<const std::size_t> starts) = 0;
};

// True when a family's parameter loop from `begin` to `end` in steps of `step` ends in a
// reasonable number of lines: the step is at least 0.01 (the field checks and the zero rule keep
// it there), the bounds are finite, there are at most a million lines, and the step does not get
// lost against the size of the begin. Anything else would hang the calculation.
bool StepLoopEnds(double begin, double end, double step);

// The marks on half analemmas ("beads"): chosen in the beads window before they are drawn.
struct BeadsChoice {
    double BeadsFactor = 1;   // half the arm of a mark, gnomon units
    int BeadsDayStep = 30;    // 30, 15, 10, 5, 14, 9 or 4
    bool BeadsInLayerZ = false;
};

// The coarse-then-fine search for the first and last parameter value in [lower, upper] whose
// point is inside (test(v) true): coarse steps from either end, then fine steps back towards
// the coarse value found.
template <class Test>
SearchRange RangeSearch(double lower, double upper, double coarse, double fine, Test&& test);

// The engine of one dial. Its parts, each with one owner:
// - the dial as given (DialParameters) and its constants (DialConstants), fixed when the engine
//   is made and read-only after that;
// - the sun of the dial's year (SunOfYear), likewise;
// - the point spacing, chosen when the engine is made;
// - the working state of a calculation (WorkingState): where the driver stands, which line,
//   which sun, which point. Only the driver's own steps read and write it.
class Engine {
public:
    explicit Engine(const DialParameters& dial = {}, const PointSpacing& spacing = {});

    const DialParameters& given() const { return given_; }
    const DialConstants& dial() const { return dial_; }
    const SunOfYear& sun() const { return sun_; }
    const PointSpacing& spacing() const { return spacing_; }

    // ---- records ----
    // Sends records to `sink` (not owned; nullptr: none).
    void SetSink(LineSink* sink) { sink_ = sink; }
    // Throws std::logic_error when no sink is set.
    void WriteLineRecord(std::int32_t code, double x, double y);
    std::uint64_t records_written() const { return records_; }
    // Tells `observer` (not owned; nullptr: none) about every line of the families run from now.
    void SetLineObserver(LineObserver* observer) { observer_ = observer; }

    // ---- a calculation ----
    // Prepares a letter from its field texts, writes its layer record and runs it.
    // Throws ConversionError for a text that is not a number, std::invalid_argument for a step
    // that cannot run from begin to end.
    void CalcLetter(std::string_view letter, std::string_view beginText, std::string_view endText,
                    std::string_view stepText);
    // One date line K for the day and month; one declination line L for the sun's declination
    // in degrees. CalcLetter("K", ...) draws the date of the last RunDateLine (1 January at
    // first), CalcLetter("L", ...) the declination of the sun the engine worked with last.
    void RunDateLine(int month, int day);
    void RunDeclinationLine(double degrees);
    // The gnomon records and, when asked ("draw substyle" / "draw threads"), the substyle of a
    // flat dry dial or the two threads of a bifilar dial in layer Z.
    void WriteFurniture(bool drawSubstyleOrThreads);
    // One of the half-analemma families C, D, G, H as the data input holds it.
    struct MarkedFamily {
        bool checked = false;
        std::string begin, end, step;
    };
    // The marks of the chosen days on C, G, D and H (in that order), each family only when
    // checked; families are given in the order C, D, G, H.
    void DrawHalfAnalemmaMarks(const BeadsChoice& beads, const MarkedFamily (&families)[4]);

    // ---- one sun position ----
    // The point the dial shows for the sun at declination and hour angle (radians) as the family
    // `letter` draws it: the shadow of the gnomon's tip, the crossing of the thread shadows or the
    // light spot; x is NoPoint where there is none (and for an unknown kind of dial, the point
    // the engine found last). Only the plain hour lines A and E of a dry flat dial run on below
    // the horizon, so that their straight line reaches from one edge of the drawing to the other.
    PlanePoint ShadowOf(char letter, double sunDecl, double hourAngle);
    // Crossing of the shadows of the two threads at heights hx and hy for a sun direction
    // (x, y, z) in the plane frame.
    PlanePoint ThreadCrossing(double x, double y, double z, double hx, double hy) const;

    std::uint64_t shadow_point_calls() const { return shadowCalls_; }
    std::uint64_t lines_run() const { return linesRun_; }

private:
    // The tests look into the working state and call the driver's steps one by one.
    friend class EngineProbe;

    // Where a calculation stands, under the names the dial maker's formulas use.
    struct WorkingState {
        // ---- the line-set driver ----
        char LineLetter = 'A';
        double LineBegin = 0, LineEnd = 0, LineStep = 1, LineParam = 0;
        double PlotLimit = 250;
        int PenState = 1;
        bool PointWritten = false;
        double SunDecl = 0, HourAngle = 0;

        // ---- projection ----
        Vec3 SunVec;
        double ShadowX = NoPoint, ShadowY = 0;
        double Azimuth = 0, Altitude = 0;  // radians, azimuth 0 south, positive west

        // ---- ranges of the current line ----
        double DayNumber = 0;
        double DayBegin = 0, DayEnd = 0, DayStep = 0;
        double DeclBegin = 0, DeclEnd = 0, DeclStep = 0;
        double LC = 0;  // longitude correction st_mer - pl_mer for the standard-time letters

        // ---- date, declination, altitude and azimuth lines K to N ----
        int Month = 1, Day = 1;       // the date of a K line, set before each run
        double HalfDayArc = 0;        // radians
        double HourBegin = 0, HourEnd = 0, HourStep = 0;          // hours of local apparent time
        double AzimuthBegin = 0, AzimuthEnd = 0, AzimuthStep = 0;  // degrees, M lines
        double AltitudeBegin = 0, AltitudeEnd = 0, AltitudeStep = 0;  // degrees, N lines

        // ---- marks on half analemmas ----
        int MarkFamily = 0;  // 3 C, 4 D, 7 G, 8 H
    };

    // ---- projection ----
    // Sets ShadowX/ShadowY (or ShadowX = NoPoint) for the sun at declination and hour angle
    // (radians) on the kind of dial in force, for the line letter in force; does nothing for an
    // unknown kind.
    void ShadowPoint(double sunDecl, double hourAngle);
    void ProjectSun(char letter, double sunDecl, double hourAngle);
    void FlatShadow(char letter, double sunDecl, double hourAngle);
    void BifilarShadow(double sunDecl, double hourAngle);
    void MirrorShadow(double sunDecl, double hourAngle);
    // Snell's law at a horizontal water surface, on SunVec in the horizontal frame.
    void Refract();
    // Azimuth and Altitude to SunVec in the equatorial frame; clamps Azimuth to +-179.99999 deg.
    void HorizonToSun();

    // ---- the line-set driver ----
    void RunLetter();
    void RunLine();
    void DrawFamily();
    // Writes (ShadowX, ShadowY) when inside PlotLimit; otherwise ends the polyline.
    void EmitPoint();
    // Hands the point just written to the observer's line; out of line, so a calculation without
    // an observer runs EmitPoint as lean as it always did.
    [[gnu::noinline]] void FollowPoint();
    bool Inside() const;

    // ---- hour lines A to J ----
    void PrepareHourLineRange();
    bool HourLineLit(double P);
    void PrepareSiderealRange();
    void DrawHourLine();
    void DrawSiderealLine();
    // Hour angle of the hour-line letters for time P in hours (without the equation of time).
    double HourLineAngle(double P) const;
    // Sets DayNumber, SunDecl and HourAngle of the sidereal letters for day value d.
    void SiderealHourAngle(double d);

    // ---- date, declination, altitude and azimuth lines K to N ----
    void PrepareDateLineRange(bool straightEquator);
    void DrawDateLine();
    void PrepareAltitudeRange();
    void DrawAltitudeLine();
    void PrepareAzimuthRange();
    void DrawAzimuthLine();

    // ---- Babylonian, Italian, antique, prayer and planetary hours O to T ----
    void PrepareUnequalHourRange();
    void BabylonianItalianHourAngle(double d);
    void DrawBabylonianItalianLine();
    void PrepareAntiqueRange();
    void DrawAntiqueLine();
    void DrawPrayerLine();
    void DrawPlanetaryLine();

    // ---- ascendants and houses U to W ----
    void PrepareAscendantRange();
    void AscendantHourAngle(double d);
    void DrawAscendantLine();
    void PrepareHouseRange();
    void HouseHourAngle(double d);
    void DrawHouseLine();

    // ---- marks on half analemmas ----
    void MarkHalfAnalemma(const BeadsChoice& beads);
    // A cross through (ShadowX, ShadowY) turned by angleDeg, arms of half-length factor.
    void DrawMark(double angleDeg, double factor);

    // SphToVec of the sun, remembering the sine and cosine of the last declination and hour
    // angle: a date line keeps its declination, an hour line its hour angle, point after point.
    Vec3 SunDirection(double sunDecl, double hourAngle);

    // The hour parameter loop of the marks may not run away either.
    static void CheckStepLoop(char letter, double begin, double end, double step);
    // Wraps an hour angle once into [-pi, pi].
    static double Wrap(double h);
    // The shared tail of the planetary and ascendant hour angles: the sun's hour angle when the
    // ecliptic point of longitude L rises, for a sun of right ascension alpha.
    double RisingHourAngle(double L, double alpha, double eps) const;
    void PrepareDaySearch(double lower, double upper, void (Engine::*angle)(double));
    // Stores a search result in a line's range; a line without a visible part keeps the end
    // and step it had, as the search leaves them.
    static void TakeRange(const SearchRange& r, double& begin, double& end, double& step) {
        begin = r.begin;
        if (r.begin != NoPoint) {
            end = r.end;
            step = r.step;
        }
    }
    // Walks the day range of a line whose sun position per day comes from `angle`.
    void DrawDayLine(void (Engine::*angle)(double));
    // The sun in the horizontal frame (refracted on submerged kinds) in SunVec, ShadowX reset;
    // false when it is below the horizon and may not run on.
    bool SunAboveHorizon(double sunDecl, double hourAngle, bool runOnBelow);
    // SunVec from the horizontal frame into the plane frame, by way of the mirror on mirror dials.
    void HorizontalToPlane();
    void PrepareRangeDry();
    void PrepareRangeSubmerged();
    void SetDayRange(double begin, double end);
    // The plain hour lines of a dry flat dial whose style does not lie in the plane.
    bool RunsOnBelowHorizon(char letter) const;

    // The sines and cosines of the dial's fixed angles, computed once with the same calls
    // RotateX/RotateZ would make, so results stay bit-identical.
    struct Rotations {
        double cHor = 1, sHor = 0;      // pi/2 - phi
        double cDecl = 1, sDecl = 0;    // decl
        double cIncl = 1, sIncl = 0;    // incl
        double cMd = 1, sMd = 0;        // decl_mirror
        double cMi = 1, sMi = 0;        // incl_mirror
        double cMdBack = 1, sMdBack = 0;  // -decl_mirror
        double cMiBack = 1, sMiBack = 0;  // -incl_mirror
        double cRot = 1, sRot = 0;        // rotatie
        double cRotBack = 1, sRotBack = 0;  // -rotatie
        double cToEq = 1, sToEq = 0;      // phi - pi/2
    };
    static Rotations RotationsOf(const DialConstants& d);

    // The dial, its constants and its sun: fixed for the engine's life.
    const DialParameters given_;
    const DialConstants dial_;
    const Rotations rot_;
    const SunOfYear sun_;
    const PointSpacing spacing_;

    WorkingState work_;
    double lastDecl_ = NAN, cDecl_ = 1, sDecl_ = 0;
    double lastHour_ = NAN, cHour_ = 1, sHour_ = 0;

    LineSink* sink_ = nullptr;
    LineObserver* observer_ = nullptr;
    // The points of the line in hand, for the observer; kept from line to line so they are
    // allocated once.
    LineThinner linePoints_;
    std::uint64_t records_ = 0;
    std::uint64_t shadowCalls_ = 0;
    std::uint64_t linesRun_ = 0;
};

template <class Test>
SearchRange RangeSearch(double lower, double upper, double coarse, double fine, Test&& test) {
    SearchRange r;
    // forward: the first value whose point is inside
    double v = lower;
    bool ok = test(v);
    while (!ok) {
        v = v + coarse;
        if (!(v <= upper)) break;
        ok = test(v);
    }
    if (!ok) return r;
    if (v != lower) {
        const double accepted = v;
        v = v - coarse + fine;
        // never beyond the coarse value already accepted
        while (v < accepted && !test(v)) v = v + fine;
        if (v > accepted) v = accepted;
    }
    const double begin = v;
    // backward: the last value whose point is inside
    v = upper;
    ok = test(v);
    while (!ok) {
        v = v - coarse;
        if (!(v >= begin)) break;
        ok = test(v);
    }
    // a line of a single point is not drawn
    if (!ok || !(v > begin)) return r;
    if (v != upper) {
        const double accepted = v;
        v = v + coarse - fine;
        while (v > accepted && !test(v)) v = v - fine;
        if (v < accepted) v = accepted;
    }
    r.begin = begin;
    r.end = v;
    r.step = r.end - r.begin;
    return r;
}

}  // namespace umbrix

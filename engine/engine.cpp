/*
 * Turns lettered line families into shadow points on the dial plane. CalcLetter parses a letter
 * and its range into work_ and writes a layer record. RunLetter then steps the parameter, and
 * RunLine first prepares a day or declination range and then draws along it. A sample goes sun
 * direction, horizontal frame, refraction on the submerged kinds, plane frame, projection, and its
 * result stays in work_.ShadowX and ShadowY, from where EmitPoint sends it to the sink and to an
 * observer if there is one. Nearly all steps talk through work_, so a range must be prepared
 * before its line is drawn, and a search overwrites the sun and shadow fields.
 */
#include "engine/engine.h"

#include <cmath>
#include <stdexcept>

#include "engine/numeric.h"

namespace umbrix {

// Members are initialised in the order the class declares them, so dial_ has to stay declared
// before rot_, which is computed from it.
Engine::Engine(const DialParameters& dial, const PointSpacing& spacing)
    : given_(dial),
      dial_(DeriveConstants(dial)),
      rot_(RotationsOf(dial_)),
      sun_(dial.jaar),
      spacing_(spacing) {}

// Keeps the sine and cosine of the last declination and of the last hour angle apart, because
// along many lines one of the two stands still while the other moves. The comparison is exact, so
// nearly equal angles are computed anew.
Vec3 Engine::SunDirection(double sunDecl, double hourAngle) {
    if (!(sunDecl == lastDecl_)) {
        lastDecl_ = sunDecl;
        cDecl_ = std::cos(sunDecl);
        sDecl_ = std::sin(sunDecl);
    }
    if (!(hourAngle == lastHour_)) {
        lastHour_ = hourAngle;
        cHour_ = std::cos(hourAngle);
        sHour_ = std::sin(hourAngle);
    }
    // exactly SphToVec(sunDecl, hourAngle)
    return {cDecl_ * sHour_, cDecl_ * cHour_, sDecl_};
}

// ---------------------------------------------------------------- records

void Engine::WriteLineRecord(std::int32_t code, double x, double y) {
    // A missing sink throws before anything is counted, and records_ grows only after the sink has
    // returned.
    if (!sink_) throw std::logic_error("no sink for the records is set");
    sink_->WriteLineRecord(code, x, y);
    ++records_;
}

// ---------------------------------------------------------------- projection

Engine::Rotations Engine::RotationsOf(const DialConstants& d) {
    // The angles stay fixed for the whole calculation, so their sines and cosines are taken once
    // here. The Back pairs undo the rotation of the same name, and toEq undoes hor: at latitude 52
    // hor is 38 degrees and toEq is -38.
    Rotations r;
    const double hor = Pi / 2 - d.phi;
    r.cHor = std::cos(hor);
    r.sHor = std::sin(hor);
    r.cDecl = std::cos(d.decl);
    r.sDecl = std::sin(d.decl);
    r.cIncl = std::cos(d.incl);
    r.sIncl = std::sin(d.incl);
    r.cMd = std::cos(d.decl_mirror);
    r.sMd = std::sin(d.decl_mirror);
    r.cMi = std::cos(d.incl_mirror);
    r.sMi = std::sin(d.incl_mirror);
    r.cMdBack = std::cos(-d.decl_mirror);
    r.sMdBack = std::sin(-d.decl_mirror);
    r.cMiBack = std::cos(-d.incl_mirror);
    r.sMiBack = std::sin(-d.incl_mirror);
    r.cRot = std::cos(d.rotatie);
    r.sRot = std::sin(d.rotatie);
    r.cRotBack = std::cos(-d.rotatie);
    r.sRotBack = std::sin(-d.rotatie);
    const double toEq = d.phi - Pi / 2;
    r.cToEq = std::cos(toEq);
    r.sToEq = std::sin(toEq);
    return r;
}

// Takes its own letter and leaves work_.LineLetter alone, but still overwrites work_'s sun and
// shadow. Without a shadow only x becomes NoPoint and y keeps an older value, so callers must test
// x.
PlanePoint Engine::ShadowOf(char letter, double sunDecl, double hourAngle) {
    ProjectSun(letter, sunDecl, hourAngle);
    return {work_.ShadowX, work_.ShadowY};
}

void Engine::ShadowPoint(double sunDecl, double hourAngle) {
    ProjectSun(work_.LineLetter, sunDecl, hourAngle);
}

// The letter matters only to the flat kinds, where it decides whether the line runs on below the
// horizon. A submerged kind shares the branch of its dry partner because the water has already
// been dealt with in SunAboveHorizon.
void Engine::ProjectSun(char letter, double sunDecl, double hourAngle) {
    ++shadowCalls_;
    switch (dial_.kind) {
        case '1':
        case '4':
            FlatShadow(letter, sunDecl, hourAngle);
            break;
        case '2':
        case '5':
            BifilarShadow(sunDecl, hourAngle);
            break;
        case '3':
        case '6':
            MirrorShadow(sunDecl, hourAngle);
            break;
        default:
            break;
    }
}

// Expects SunVec in the horizontal frame, after refraction. Afterwards z > 0 means that light
// reaches the dial face, and the three shadow methods test just that.
void Engine::HorizontalToPlane() {
    if (dial_.kind == '3' || dial_.kind == '6') {
        RotateZcs(work_.SunVec, rot_.cMd, rot_.sMd);
        RotateXcs(work_.SunVec, rot_.cMi, rot_.sMi);  // now in the mirror's frame
        if (work_.SunVec.z > 0) {
            // reflect in the mirror, then back to the horizontal frame and on into the plane's
            work_.SunVec.z = -work_.SunVec.z;
            // The mirror's rotations are undone in reverse order, X before Z, because rotations
            // about different axes cannot be swapped.
            RotateXcs(work_.SunVec, rot_.cMiBack, rot_.sMiBack);
            RotateZcs(work_.SunVec, rot_.cMdBack, rot_.sMdBack);
            RotateZcs(work_.SunVec, rot_.cDecl, rot_.sDecl);
            RotateXcs(work_.SunVec, rot_.cIncl, rot_.sIncl);
        }
        // when the sun was behind the mirror's face z is not positive here: no spot
        return;
    }
    RotateZcs(work_.SunVec, rot_.cDecl, rot_.sDecl);
    RotateXcs(work_.SunVec, rot_.cIncl, rot_.sIncl);
}

// ShadowX is set to NoPoint first, so an early return here or a later failed z test leaves no
// point behind. On success SunVec is in the horizontal frame, ready for HorizontalToPlane. A sun
// exactly on the horizon (z 0) counts as up.
bool Engine::SunAboveHorizon(double sunDecl, double hourAngle, bool runOnBelow) {
    work_.ShadowX = NoPoint;
    work_.SunVec = SunDirection(sunDecl, hourAngle);
    RotateXcs(work_.SunVec, rot_.cHor, rot_.sHor);
    if (work_.SunVec.z < 0 && !runOnBelow) return false;
    // Refraction belongs here, before the turn into the plane, because the water surface is level
    // and its normal is the z axis of this frame only.
    if (IsSubmergedKind(dial_.kind)) Refract();
    return true;
}

// Letters A and E keep one hour angle along the line, which makes it straight on a flat dial.
// PrepareHourLineRange applies the same kind and style test, and the two must agree: it decides
// whether DeclBegin or DayBegin holds the range that DrawHourLine reads.
bool Engine::RunsOnBelowHorizon(char letter) const {
    return dial_.kind == '1' && (letter == 'A' || letter == 'E') && std::fabs(dial_.styleheight) > 0.001;
}

void Engine::FlatShadow(char letter, double sunDecl, double hourAngle) {
    // The plain hour lines of a dry flat dial run on below the horizon, so that their
    // straight line is found from one edge of the drawing to the other.
    if (!SunAboveHorizon(sunDecl, hourAngle, RunsOnBelowHorizon(letter))) return;
    HorizontalToPlane();
    // Strictly above 0: with the sun in the plane itself the shadow would lie infinitely far away.
    // Otherwise ShadowX stays NoPoint.
    if (work_.SunVec.z > 0) {
        const PlanePoint p = CentralProject(work_.SunVec, dial_.gnomon);
        work_.ShadowX = p.x;
        work_.ShadowY = p.y;
    }
}

void Engine::BifilarShadow(double sunDecl, double hourAngle) {
    if (!SunAboveHorizon(sunDecl, hourAngle, false)) return;
    HorizontalToPlane();
    if (work_.SunVec.z > 0) {
        const Vec3& v = work_.SunVec;
        const PlanePoint p = ThreadCrossing(v.x, v.y, v.z, dial_.xdraad, dial_.ydraad);
        work_.ShadowX = p.x;
        work_.ShadowY = p.y;
    }
}

// The gnomon length here is the mirror's distance from the plane, and SunVec is the sun's
// reflected image, so the spot is found like the shadow of a pin.
void Engine::MirrorShadow(double sunDecl, double hourAngle) {
    if (!SunAboveHorizon(sunDecl, hourAngle, false)) return;
    HorizontalToPlane();
    if (work_.SunVec.z > 0) {
        const PlanePoint p = CentralProject(work_.SunVec, dial_.gnomon);
        work_.ShadowX = p.x;
        work_.ShadowY = p.y;
    }
}

// Snell's law on a unit vector: the level components shrink by n and z is rebuilt to keep length
// 1. For n 1.33 a sun on the horizon (x 1, z 0) becomes x 0.752, z 0.659, about 41 degrees high.
// The new z is never negative, so the horizon must be tested before this step.
void Engine::Refract() {
    const double n = dial_.refraction_index;
    work_.SunVec.x = work_.SunVec.x / n;
    work_.SunVec.y = work_.SunVec.y / n;
    work_.SunVec.z = std::sqrt(1 - work_.SunVec.x * work_.SunVec.x - work_.SunVec.y * work_.SunVec.y);
    CleanVec(work_.SunVec);
}

// Works in the threads' own axes and turns the crossing back into the plane's. Needs z > 0.
// Without rotation, x 0.3, y 0.4, z 0.866 with hx 10 and hy 20 gives about (6.93, 4.62); equal
// heights give the same point as a pin of that height.
PlanePoint Engine::ThreadCrossing(double x, double y, double z, double hx, double hy) const {
    Vec3 c{x, y, z};
    RotateZcs(c, rot_.cRotBack, rot_.sRotBack);
    // the thread at height hy casts the shadow that fixes x, the one at hx fixes y
    const double px = c.x * hy / c.z;
    const double py = c.y * hx / c.z;
    const double cr = rot_.cRot, sr = rot_.sRot;
    return {px * cr - py * sr, px * sr + py * cr};
}

// Turns Azimuth (0 south, west positive) and Altitude into a sun vector in the equatorial frame.
// The azimuth is held just short of 180 degrees either way, so due north keeps the side it came
// from; the limited value is stored back in work_.
void Engine::HorizonToSun() {
    const double lim = 179.99999 * rad;
    if (work_.Azimuth > lim) work_.Azimuth = lim;
    if (work_.Azimuth < -lim) work_.Azimuth = -lim;
    const double cAlt = std::cos(work_.Altitude);
    work_.SunVec = {std::sin(work_.Azimuth) * cAlt, std::cos(work_.Azimuth) * cAlt, std::sin(work_.Altitude)};
    RotateXcs(work_.SunVec, rot_.cToEq, rot_.sToEq);
}

// ---------------------------------------------------------------- driver

void Engine::CalcLetter(std::string_view letter, std::string_view beginText,
                        std::string_view endText, std::string_view stepText) {
    // Only the first character counts. An empty letter becomes a blank, which still writes its
    // layer record but draws nothing in RunLetter.
    work_.LineLetter = letter.empty() ? ' ' : letter.front();
    work_.LineBegin = ParseReal(beginText);
    work_.LineEnd = ParseReal(endText);
    work_.LineStep = ParseReal(stepText);
    // Points farther than this from the origin along either axis are dropped: a gnomon of 10 gives
    // 250. A bifilar dial has no pin, so its higher thread sets the size.
    work_.PlotLimit = 25 * dial_.gnomon;
    if (IsBifilarKind(dial_.kind)) work_.PlotLimit = 25 * std::max(dial_.xdraad, dial_.ydraad);
    WriteLineRecord(kLayer, static_cast<unsigned char>(work_.LineLetter), 0);
    RunLetter();
}

// The date has to be in work_ before CalcLetter starts the drawing. The range texts only fill the
// parameters, since K runs once without reading them.
void Engine::RunDateLine(int month, int day) {
    work_.Day = day;
    work_.Month = month;
    CalcLetter("K", "0", "0", "1");
}

void Engine::RunDeclinationLine(double degrees) {
    work_.SunDecl = degrees * rad;
    CalcLetter("L", "0", "0", "1");
}

// Ranged letters draw at least one line, even when begin lies past end: 6 to 18 by 1 gives 13
// lines, 6 to 4 gives one. K and L run once and leave LineParam as it was, R runs for 0, 1 and 2,
// and other letters draw nothing.
void Engine::RunLetter() {
    const char L = work_.LineLetter;
    const bool ranged = (L >= 'A' && L <= 'J') || (L >= 'M' && L <= 'Q') || (L >= 'S' && L <= 'W');
    if (ranged) {
        CheckStepLoop(L, work_.LineBegin, work_.LineEnd, work_.LineStep);
        work_.LineParam = work_.LineBegin;
        do {
            RunLine();
            work_.LineParam = work_.LineParam + work_.LineStep;
        } while (work_.LineParam <= work_.LineEnd);
    } else if (L == 'K' || L == 'L') {
        RunLine();
    } else if (L == 'R') {
        for (int i = 0; i <= 2; ++i) {
            work_.LineParam = i;
            RunLine();
        }
    }
}

// Also bounds the work to about a million steps: 0 to 24 by 0.01 passes with 2400, 0 to 20000 by
// 0.01 is refused. The last test catches a step lost in rounding, such as 1e18 + 1. A NaN step
// fails the first comparison.
bool StepLoopEnds(double begin, double end, double step) {
    return step >= 0.01 && std::isfinite(begin) && std::isfinite(end) &&
           !((end - begin) / step > 1e6) && begin + step != begin;
}

void Engine::CheckStepLoop(char letter, double begin, double end, double step) {
    // A step that cannot end the loop (zero, negative, or lost against huge values) is refused
    // instead of hanging; the calculation checks every field before it starts the engine.
    if (!StepLoopEnds(begin, end, step))
        throw std::invalid_argument(std::string("letter ") + letter + ": step " + FormatReal(step) +
                                    " cannot run from " + FormatReal(begin) + " to " + FormatReal(end));
}

void Engine::RunLine() {
    ++linesRun_;
    // The pen starts up, so the first point written opens a new stroke instead of joining the
    // previous line.
    work_.PenState = 1;
    // Taken before the range preparation: the antique hours at latitude 0 borrow the hour
    // line's letter and parameter for a moment.
    if (observer_) {
        observer_->BeginLine({work_.LineLetter, work_.LineParam, work_.Month, work_.Day, work_.SunDecl});
        linePoints_.Reset(observer_->LineTolerance());
    }
    if (IsDryKind(dial_.kind))
        PrepareRangeDry();
    else if (IsSubmergedKind(dial_.kind))
        PrepareRangeSubmerged();
    DrawFamily();
    if (observer_) {
        linePoints_.Finish();
        observer_->EndLine(linePoints_.points(), linePoints_.starts());
    }
}

// Takes the range without a search; samples outside the drawing limit are left for EmitPoint to
// drop.
void Engine::SetDayRange(double begin, double end) {
    work_.DayBegin = begin;
    work_.DayEnd = end;
    work_.DayStep = spacing_.DayFineStep;
}

// Days run from 172 (21 June) to 355 (21 December), or from 355 to 538, which is day 172 of the
// next year because 538 - 366 = 172. Thus a line can cover one half-year without a break at New
// Year; 1 to 367 covers the whole year.
void Engine::PrepareRangeDry() {
    switch (work_.LineLetter) {
        case 'A':
        case 'E':
            PrepareHourLineRange();
            break;
        case 'B':
        case 'F':
            SetDayRange(1, 367);
            break;
        case 'C':
        case 'G':
            SetDayRange(355, 538);
            break;
        case 'D':
        case 'H':
            SetDayRange(172, 355);
            break;
        case 'I':
        case 'J':
            PrepareSiderealRange();
            break;
        case 'K':
        case 'L':
            PrepareDateLineRange(true);
            break;
        case 'M':
            PrepareAltitudeRange();
            break;
        case 'N':
            PrepareAzimuthRange();
            break;
        case 'O':
        case 'P':
            PrepareUnequalHourRange();
            break;
        case 'Q':
            PrepareAntiqueRange();
            break;
        case 'R':
        case 'T':
            SetDayRange(172, 355);
            break;
        case 'S':
            SetDayRange(355, 538);
            break;
        case 'U':
        case 'V':
            PrepareAscendantRange();
            break;
        case 'W':
            PrepareHouseRange();
            break;
        default:
            break;
    }
}

// Most letters get a fixed season here rather than a search. Hour lines A and E always run over
// days, which fits RunsOnBelowHorizon being false for these kinds.
void Engine::PrepareRangeSubmerged() {
    switch (work_.LineLetter) {
        case 'A': case 'E': case 'D': case 'H': case 'J':
        case 'O': case 'P': case 'Q': case 'R': case 'T': case 'V': case 'W':
            SetDayRange(172, 355);
            break;
        case 'B':
        case 'F':
            SetDayRange(1, 367);
            break;
        case 'C': case 'G': case 'I': case 'S': case 'U':
            SetDayRange(355, 538);
            break;
        case 'K':
        case 'L':
            PrepareDateLineRange(false);
            break;
        case 'M':
            PrepareAltitudeRange();
            break;
        case 'N':
            PrepareAzimuthRange();
            break;
        default:
            break;
    }
}

void Engine::DrawFamily() {
    switch (work_.LineLetter) {
        case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': case 'H':
            DrawHourLine();
            break;
        case 'I':
        case 'J':
            DrawSiderealLine();
            break;
        case 'K':
        case 'L':
            DrawDateLine();
            break;
        case 'M':
            DrawAltitudeLine();
            break;
        case 'N':
            DrawAzimuthLine();
            break;
        case 'O':
        case 'P':
            DrawBabylonianItalianLine();
            break;
        case 'Q':
            DrawAntiqueLine();
            break;
        case 'R':
            DrawPrayerLine();
            break;
        case 'S':
        case 'T':
            DrawPlanetaryLine();
            break;
        case 'U':
        case 'V':
            DrawAscendantLine();
            break;
        case 'W':
            DrawHouseLine();
            break;
        default:
            break;
    }
}

// This is also the test for a missing shadow, so NoPoint must stay larger than PlotLimit.
bool Engine::Inside() const {
    return std::fabs(work_.ShadowX) <= work_.PlotLimit && std::fabs(work_.ShadowY) <= work_.PlotLimit;
}

// Pen 1 starts a stroke and 2 continues it. A point outside lifts the pen, so a line that leaves
// the area and returns is not joined across the gap: in, in, out, in writes 1, 2, nothing, 1.
void Engine::EmitPoint() {
    if (!Inside()) {
        work_.PenState = 1;
        return;
    }
    work_.PointWritten = true;
    WriteLineRecord(work_.PenState, work_.ShadowX, work_.ShadowY);
    // Must come before the pen goes to 2, because FollowPoint reads the pen to mark the start of a
    // stroke.
    if (observer_) FollowPoint();
    if (work_.PenState == 1) work_.PenState = 2;
}

void Engine::FollowPoint() { linePoints_.Add({work_.ShadowX, work_.ShadowY}, work_.PenState == 1); }

// ---------------------------------------------------------------- hour lines

double Engine::HourLineAngle(double P) const { return (P - 12) * 15 * rad + work_.LC; }

void Engine::PrepareHourLineRange() {
    const double P = work_.LineParam;
    // Letters E to H add the difference between the zone's and the place's meridian: 10 degrees
    // shifts the line by 40 minutes.
    work_.LC = (work_.LineLetter >= 'E' && work_.LineLetter <= 'H') ? dial_.st_mer - dial_.pl_mer : 0;
    if (dial_.kind == '1' && std::fabs(dial_.styleheight) > 0.001) {
        if (!HourLineLit(P)) {
            // NoPoint tells DrawHourLine to write nothing for this hour.
            work_.DeclBegin = NoPoint;
            return;
        }
        // Set after HourLineLit, which leaves its own trial angle in work_.HourAngle.
        work_.HourAngle = HourLineAngle(P);
        // Searches far beyond the declinations the sun can reach, since this straight line is
        // wanted from edge to edge of the drawing.
        const SearchRange r = RangeSearch(-90, 90, spacing_.DeclSearchStep, spacing_.DeclFineStep,
                                          [this](double v) {
                                              work_.SunDecl = v * rad;
                                              ShadowPoint(work_.SunDecl, work_.HourAngle);
                                              return Inside();
                                          });
        TakeRange(r, work_.DeclBegin, work_.DeclEnd, work_.DeclStep);
        return;
    }
    work_.HourAngle = HourLineAngle(P);
    // Half a year is enough: without the equation of time the other half would pass through the
    // same declinations and retrace the line.
    const SearchRange r = RangeSearch(172, 355, spacing_.DaySearchStep, spacing_.DayFineStep,
                                      [this](double v) {
                                          work_.SunDecl = sun_.DeclinationOf(v + 0.5);
                                          ShadowPoint(work_.SunDecl, work_.HourAngle);
                                          return Inside();
                                      });
    TakeRange(r, work_.DayBegin, work_.DayEnd, work_.DayStep);
}

// Asks whether the real sun lights the dial at this hour on some sampled day from June to
// December. Trying 0.05 hour (0.75 degree) to either side as well keeps an hour that lies just on
// the edge of the lit span. It overwrites the day range, HourAngle, SunDecl and SunVec in work_.
bool Engine::HourLineLit(double P) {
    work_.DayBegin = 172;
    work_.DayEnd = 355;
    work_.DayStep = 5;
    for (const double h : {P, P + 0.05, P - 0.05}) {
        work_.HourAngle = (h - 12) * 15 * rad + work_.LC;
        for (double d = work_.DayBegin; d <= work_.DayEnd; d = d + work_.DayStep) {
            work_.SunDecl = sun_.DeclinationOf(d + 0.5);
            // the flat projection with a gnomon of 1, for a sun above the horizon, no water
            work_.SunVec = SphToVec(work_.SunDecl, work_.HourAngle);
            RotateXcs(work_.SunVec, rot_.cHor, rot_.sHor);
            if (work_.SunVec.z < 0) continue;
            RotateZcs(work_.SunVec, rot_.cDecl, rot_.sDecl);
            RotateXcs(work_.SunVec, rot_.cIncl, rot_.sIncl);
            if (!(work_.SunVec.z > 0)) continue;
            const PlanePoint p = CentralProject(work_.SunVec, 1);
            // Rejects a sun so nearly in the plane that its shadow is practically at infinity.
            if (std::fabs(p.x) <= 1e14 && std::fabs(p.y) <= 1e14) return true;
        }
    }
    return false;
}

void Engine::DrawHourLine() {
    // Set again here because the analemma letters and the submerged kinds do not pass through
    // PrepareHourLineRange.
    work_.LC = (work_.LineLetter >= 'E' && work_.LineLetter <= 'H') ? dial_.st_mer - dial_.pl_mer : 0;
    const double P = work_.LineParam;
    if (RunsOnBelowHorizon(work_.LineLetter)) {
        work_.DayNumber = 0;
        if (work_.DeclBegin == NoPoint) return;
        work_.HourAngle = HourLineAngle(P);
        work_.PointWritten = false;
        for (double delta = work_.DeclBegin; delta <= work_.DeclEnd; delta = delta + work_.DeclStep) {
            work_.SunDecl = delta * rad;
            ShadowPoint(work_.SunDecl, work_.HourAngle);
            EmitPoint();
        }
        return;
    }
    if (work_.DayBegin == NoPoint) return;
    const double H0 = HourLineAngle(P);
    const bool mean = !(work_.LineLetter == 'A' || work_.LineLetter == 'E');
    work_.PointWritten = false;
    for (double d = work_.DayBegin; d <= work_.DayEnd; d = d + work_.DayStep) {
        // Folds days of the next year back: 400 becomes 34. Day 367 becomes day 1, so the
        // whole-year loops of B and F close on their starting point.
        work_.DayNumber = d > 366 ? d - 366 : d;
        work_.SunDecl = sun_.DeclinationOf(work_.DayNumber + 0.5);
        // the analemma letters read P as mean time: add the equation of time of the day
        const double E = mean ? sun_.EquationOfTimeOf(work_.DayNumber + 0.5) : 0;
        work_.HourAngle = H0 + E;
        ShadowPoint(work_.SunDecl, work_.HourAngle);
        EmitPoint();
    }
}

// Finds the hour angle at which the sidereal time equals LineParam on day d, and sets DayNumber
// and SunDecl along with it.
void Engine::SiderealHourAngle(double d) {
    work_.DayNumber = d > 366 ? d - 366 : d;
    work_.SunDecl = sun_.DeclinationOf(work_.DayNumber + 0.5);
    // right ascension of the sun from its declination, with the fixed obliquity 23.44 degrees
    const double r = SafeTan(work_.SunDecl) / SafeTan(23.44 * rad);
    // Near a solstice the ratio can reach or pass 1, where the arcsine fails or turns unsteady;
    // from 0.9999 on it is taken as 90 degrees.
    double alpha = std::fabs(r) <= 0.9999 ? SafeArcSin(r) : Sgn(r) * Pi / 2;
    // between 21 June and 21 December the right ascension runs from 6 h to 18 h
    if (work_.LineLetter == 'J') alpha = Pi - alpha;
    // Hour angle is sidereal time minus right ascension. With letter I, LineParam 20 and alpha 0
    // this gives 300 degrees, which the next line folds to -60. One turn is enough for parameters
    // from 0 to 24.
    work_.HourAngle = work_.LineParam * 15 * rad - alpha;
    if (std::fabs(work_.HourAngle) > Pi) work_.HourAngle = work_.HourAngle - Sgn(work_.HourAngle) * 2 * Pi;
}

// Each letter gets the half-year for which SiderealHourAngle picks its branch of the right
// ascension, so changing a season here means changing that choice too.
void Engine::PrepareSiderealRange() {
    if (work_.LineLetter == 'I')
        PrepareDaySearch(355, 538, &Engine::SiderealHourAngle);
    else
        PrepareDaySearch(172, 355, &Engine::SiderealHourAngle);
}

// Draws with the same angle function as the dry range search, so the range found fits the line
// drawn.
void Engine::DrawSiderealLine() { DrawDayLine(&Engine::SiderealHourAngle); }

}  // namespace umbrix

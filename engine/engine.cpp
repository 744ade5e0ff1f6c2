#include "engine/engine.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/numeric.h"

namespace umbrix {

Engine::Engine() : sunMemo_(new SunMemo[kSunMemoSize]) { PrepareSunYear(sun, dial.jaar); }

const Engine::SunMemo& Engine::SunAt(double t) {
    if (std::memcmp(&memoFor_, &sun, sizeof sun) != 0) {
        for (std::size_t i = 0; i < kSunMemoSize; ++i) sunMemo_[i].t = -1;
        memoFor_ = sun;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    SunMemo& m = sunMemo_[(bits ^ (bits >> 29) ^ (bits >> 41)) & (kSunMemoSize - 1)];
    if (m.t != t) {
        m.t = t;
        m.decl = SunDeclination(sun, t);
        m.eot = EquationOfTime(sun, t);
    }
    return m;
}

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

double Engine::SunDeclinationOf(double t) { return SunAt(t).decl; }

double Engine::EquationOfTimeOf(double t) { return SunAt(t).eot; }

// ---------------------------------------------------------------- records

void Engine::OpenLineFile(const std::string& path) {
    file_ = std::make_unique<LineFileWriter>(path);
    sink_ = file_.get();
}

void Engine::CloseLineFile() {
    if (!file_) return;
    file_->Close();
    file_.reset();
    sink_ = nullptr;
}

void Engine::AbandonLineFile() {
    if (file_ && sink_ == file_.get()) sink_ = nullptr;
    file_.reset();
}

void Engine::WriteLineRecord(std::int32_t code, double x, double y) {
    if (!sink_) throw std::logic_error("no sundial file is open");
    sink_->WriteLineRecord(code, x, y);
    ++records_;
}

// ---------------------------------------------------------------- projection

void Engine::RefreshRotations() {
    const DialParameters& d = dial;
    if (rot_.valid && rot_.phi == d.phi && rot_.incl == d.incl && rot_.decl == d.decl &&
        rot_.incl_mirror == d.incl_mirror && rot_.decl_mirror == d.decl_mirror &&
        rot_.rotatie == d.rotatie)
        return;
    rot_.valid = true;
    rot_.phi = d.phi;
    rot_.incl = d.incl;
    rot_.decl = d.decl;
    rot_.incl_mirror = d.incl_mirror;
    rot_.decl_mirror = d.decl_mirror;
    rot_.rotatie = d.rotatie;
    const double hor = Pi / 2 - d.phi;
    rot_.cHor = std::cos(hor);
    rot_.sHor = std::sin(hor);
    rot_.cDecl = std::cos(d.decl);
    rot_.sDecl = std::sin(d.decl);
    rot_.cIncl = std::cos(d.incl);
    rot_.sIncl = std::sin(d.incl);
    rot_.cMd = std::cos(d.decl_mirror);
    rot_.sMd = std::sin(d.decl_mirror);
    rot_.cMi = std::cos(d.incl_mirror);
    rot_.sMi = std::sin(d.incl_mirror);
    rot_.cMdBack = std::cos(-d.decl_mirror);
    rot_.sMdBack = std::sin(-d.decl_mirror);
    rot_.cMiBack = std::cos(-d.incl_mirror);
    rot_.sMiBack = std::sin(-d.incl_mirror);
    rot_.cRot = std::cos(d.rotatie);
    rot_.sRot = std::sin(d.rotatie);
    rot_.cRotBack = std::cos(-d.rotatie);
    rot_.sRotBack = std::sin(-d.rotatie);
    const double toEq = d.phi - Pi / 2;
    rot_.cToEq = std::cos(toEq);
    rot_.sToEq = std::sin(toEq);
}

void Engine::ShadowPoint(double sunDecl, double hourAngle) {
    ++shadowCalls_;
    switch (dial.kind) {
        case '1':
        case '4':
            FlatShadow(sunDecl, hourAngle);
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

void Engine::HorizontalToPlane() {
    if (dial.kind == '3' || dial.kind == '6') {
        RotateZcs(SunVec, rot_.cMd, rot_.sMd);
        RotateXcs(SunVec, rot_.cMi, rot_.sMi);  // now in the mirror's frame
        if (SunVec.z > 0) {
            // reflect in the mirror, then back to the horizontal frame and on into the plane's
            SunVec.z = -SunVec.z;
            RotateXcs(SunVec, rot_.cMiBack, rot_.sMiBack);
            RotateZcs(SunVec, rot_.cMdBack, rot_.sMdBack);
            RotateZcs(SunVec, rot_.cDecl, rot_.sDecl);
            RotateXcs(SunVec, rot_.cIncl, rot_.sIncl);
        }
        // when the sun was behind the mirror's face z is not positive here: no spot
        return;
    }
    RotateZcs(SunVec, rot_.cDecl, rot_.sDecl);
    RotateXcs(SunVec, rot_.cIncl, rot_.sIncl);
}

bool Engine::SunAboveHorizon(double sunDecl, double hourAngle, bool runOnBelow) {
    RefreshRotations();
    ShadowX = NoPoint;
    SunVec = SunDirection(sunDecl, hourAngle);
    RotateXcs(SunVec, rot_.cHor, rot_.sHor);
    if (SunVec.z < 0 && !runOnBelow) return false;
    if (IsSubmergedKind(dial.kind)) Refract();
    return true;
}

void Engine::FlatShadow(double sunDecl, double hourAngle) {
    // The plain hour lines of a dry flat dial run on below the horizon, so that their
    // straight line is found from one edge of the drawing to the other.
    const bool runOn = dial.kind == '1' && (LineLetter == 'A' || LineLetter == 'E') &&
                       std::fabs(dial.styleheight) > 0.001;
    if (!SunAboveHorizon(sunDecl, hourAngle, runOn)) return;
    HorizontalToPlane();
    if (SunVec.z > 0) {
        const PlanePoint p = CentralProject(SunVec, dial.gnomon);
        ShadowX = p.x;
        ShadowY = p.y;
    }
}

void Engine::BifilarShadow(double sunDecl, double hourAngle) {
    if (!SunAboveHorizon(sunDecl, hourAngle, false)) return;
    HorizontalToPlane();
    if (SunVec.z > 0) {
        const PlanePoint p = ThreadCrossing(SunVec.x, SunVec.y, SunVec.z, dial.xdraad, dial.ydraad);
        ShadowX = p.x;
        ShadowY = p.y;
    }
}

void Engine::MirrorShadow(double sunDecl, double hourAngle) {
    if (!SunAboveHorizon(sunDecl, hourAngle, false)) return;
    HorizontalToPlane();
    if (SunVec.z > 0) {
        const PlanePoint p = CentralProject(SunVec, dial.gnomon);
        ShadowX = p.x;
        ShadowY = p.y;
    }
}

void Engine::Refract() {
    const double n = dial.brekingsindex;
    SunVec.x = SunVec.x / n;
    SunVec.y = SunVec.y / n;
    SunVec.z = std::sqrt(1 - SunVec.x * SunVec.x - SunVec.y * SunVec.y);
    CleanVec(SunVec);
}

PlanePoint Engine::ThreadCrossing(double x, double y, double z, double hx, double hy) {
    RefreshRotations();
    Vec3 c{x, y, z};
    RotateZcs(c, rot_.cRotBack, rot_.sRotBack);
    // the thread at height hy casts the shadow that fixes x, the one at hx fixes y
    const double px = c.x * hy / c.z;
    const double py = c.y * hx / c.z;
    const double cr = rot_.cRot, sr = rot_.sRot;
    return {px * cr - py * sr, px * sr + py * cr};
}

void Engine::HorizonToSun() {
    const double lim = 179.99999 * rad;
    if (Azimuth > lim) Azimuth = lim;
    if (Azimuth < -lim) Azimuth = -lim;
    const double cAlt = std::cos(Altitude);
    SunVec = {std::sin(Azimuth) * cAlt, std::cos(Azimuth) * cAlt, std::sin(Altitude)};
    RefreshRotations();
    RotateXcs(SunVec, rot_.cToEq, rot_.sToEq);
}

// ---------------------------------------------------------------- driver

void Engine::CalcLetter(std::string_view letter, std::string_view beginText,
                        std::string_view endText, std::string_view stepText) {
    LineLetter = letter.empty() ? ' ' : letter.front();
    LineBegin = ParseReal(beginText);
    LineEnd = ParseReal(endText);
    LineStep = ParseReal(stepText);
    PlotLimit = 25 * dial.gnomon;
    if (IsBifilarKind(dial.kind)) PlotLimit = 25 * std::max(dial.xdraad, dial.ydraad);
    WriteLineRecord(kLayer, static_cast<unsigned char>(LineLetter), 0);
    RunLetter();
}

void Engine::RunLetter() {
    const char L = LineLetter;
    const bool ranged = (L >= 'A' && L <= 'J') || (L >= 'M' && L <= 'Q') || (L >= 'S' && L <= 'W');
    if (ranged) {
        CheckStepLoop(L, LineBegin, LineEnd, LineStep);
        LineParam = LineBegin;
        do {
            RunLine();
            LineParam = LineParam + LineStep;
        } while (LineParam <= LineEnd);
    } else if (L == 'K' || L == 'L') {
        RunLine();
    } else if (L == 'R') {
        for (int i = 0; i <= 2; ++i) {
            LineParam = i;
            RunLine();
        }
    }
}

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
    PenState = 1;
    // Taken before the range preparation: the antique hours at latitude 0 borrow the hour
    // line's letter and parameter for a moment.
    if (observer_) observer_->BeginLine({LineLetter, LineParam, Month, Day, SunDecl});
    if (IsDryKind(dial.kind))
        PrepareRangeDry();
    else if (IsSubmergedKind(dial.kind))
        PrepareRangeSubmerged();
    DrawFamily();
    if (observer_) observer_->EndLine();
}

void Engine::SetDayRange(double begin, double end) {
    DayBegin = begin;
    DayEnd = end;
    DayStep = spacing.DayFineStep;
}

void Engine::PrepareRangeDry() {
    switch (LineLetter) {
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

void Engine::PrepareRangeSubmerged() {
    switch (LineLetter) {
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
    switch (LineLetter) {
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

bool Engine::Inside() const {
    return std::fabs(ShadowX) <= PlotLimit && std::fabs(ShadowY) <= PlotLimit;
}

void Engine::EmitPoint() {
    if (!Inside()) {
        PenState = 1;
        return;
    }
    PointWritten = true;
    WriteLineRecord(PenState, ShadowX, ShadowY);
    if (observer_) observer_->LinePoint(PenState == 1, ShadowX, ShadowY);
    if (PenState == 1) PenState = 2;
}

// ---------------------------------------------------------------- hour lines

double Engine::HourLineAngle(double P) const { return (P - 12) * 15 * rad + LC; }

bool Engine::FlatBranch() const {
    return dial.kind == '1' && (LineLetter == 'A' || LineLetter == 'E') &&
           std::fabs(dial.styleheight) > 0.001;
}

void Engine::PrepareHourLineRange() {
    const double P = LineParam;
    LC = (LineLetter >= 'E' && LineLetter <= 'H') ? dial.st_mer - dial.pl_mer : 0;
    if (dial.kind == '1' && std::fabs(dial.styleheight) > 0.001) {
        if (!HourLineLit(P)) {
            DeclBegin = NoPoint;
            return;
        }
        HourAngle = HourLineAngle(P);
        const SearchRange r = RangeSearch(-90, 90, spacing.DeclSearchStep, spacing.DeclFineStep,
                                          [this](double v) {
                                              SunDecl = v * rad;
                                              ShadowPoint(SunDecl, HourAngle);
                                              return Inside();
                                          });
        TakeRange(r, DeclBegin, DeclEnd, DeclStep);
        return;
    }
    HourAngle = HourLineAngle(P);
    const SearchRange r = RangeSearch(172, 355, spacing.DaySearchStep, spacing.DayFineStep,
                                      [this](double v) {
                                          SunDecl = SunDeclinationOf(v + 0.5);
                                          ShadowPoint(SunDecl, HourAngle);
                                          return Inside();
                                      });
    TakeRange(r, DayBegin, DayEnd, DayStep);
}

bool Engine::HourLineLit(double P) {
    RefreshRotations();
    DayBegin = 172;
    DayEnd = 355;
    DayStep = 5;
    for (const double h : {P, P + 0.05, P - 0.05}) {
        HourAngle = (h - 12) * 15 * rad + LC;
        for (double d = DayBegin; d <= DayEnd; d = d + DayStep) {
            SunDecl = SunDeclinationOf(d + 0.5);
            // the flat projection with a gnomon of 1, for a sun above the horizon, no water
            SunVec = SphToVec(SunDecl, HourAngle);
            RotateXcs(SunVec, rot_.cHor, rot_.sHor);
            if (SunVec.z < 0) continue;
            RotateZcs(SunVec, rot_.cDecl, rot_.sDecl);
            RotateXcs(SunVec, rot_.cIncl, rot_.sIncl);
            if (!(SunVec.z > 0)) continue;
            const PlanePoint p = CentralProject(SunVec, 1);
            if (std::fabs(p.x) <= 1e14 && std::fabs(p.y) <= 1e14) return true;
        }
    }
    return false;
}

void Engine::DrawHourLine() {
    LC = (LineLetter >= 'E' && LineLetter <= 'H') ? dial.st_mer - dial.pl_mer : 0;
    const double P = LineParam;
    if (FlatBranch()) {
        DayNumber = 0;
        if (DeclBegin == NoPoint) return;
        HourAngle = HourLineAngle(P);
        PointWritten = false;
        for (double delta = DeclBegin; delta <= DeclEnd; delta = delta + DeclStep) {
            SunDecl = delta * rad;
            ShadowPoint(SunDecl, HourAngle);
            EmitPoint();
        }
        return;
    }
    if (DayBegin == NoPoint) return;
    const double H0 = HourLineAngle(P);
    const bool mean = !(LineLetter == 'A' || LineLetter == 'E');
    PointWritten = false;
    for (double d = DayBegin; d <= DayEnd; d = d + DayStep) {
        DayNumber = d > 366 ? d - 366 : d;
        SunDecl = SunDeclinationOf(DayNumber + 0.5);
        // the analemma letters read P as mean time: add the equation of time of the day
        const double E = mean ? EquationOfTimeOf(DayNumber + 0.5) : 0;
        HourAngle = H0 + E;
        ShadowPoint(SunDecl, HourAngle);
        EmitPoint();
    }
}

void Engine::SiderealHourAngle(double d) {
    DayNumber = d > 366 ? d - 366 : d;
    SunDecl = SunDeclinationOf(DayNumber + 0.5);
    // right ascension of the sun from its declination, with the fixed obliquity 23.44 degrees
    const double r = SafeTan(SunDecl) / SafeTan(23.44 * rad);
    double alpha = std::fabs(r) <= 0.9999 ? SafeArcSin(r) : Sgn(r) * Pi / 2;
    // between 21 June and 21 December the right ascension runs from 6 h to 18 h
    if (LineLetter == 'J') alpha = Pi - alpha;
    HourAngle = LineParam * 15 * rad - alpha;
    if (std::fabs(HourAngle) > Pi) HourAngle = HourAngle - Sgn(HourAngle) * 2 * Pi;
}

void Engine::PrepareSiderealRange() {
    if (LineLetter == 'I')
        PrepareDaySearch(355, 538, &Engine::SiderealHourAngle);
    else
        PrepareDaySearch(172, 355, &Engine::SiderealHourAngle);
}

void Engine::DrawSiderealLine() { DrawDayLine(&Engine::SiderealHourAngle); }

}  // namespace umbrix

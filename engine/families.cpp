// The line families K to W: date and declination lines, altitude and azimuth lines, the hours
// counted from sunrise or sunset, the antique, prayer and planetary hours, the ascendants and
// the houses.
#include <cmath>

#include "engine/engine.h"
#include "engine/numeric.h"

namespace umbrix {

namespace {
// The sun's reach: no declination beyond the fixed obliquity of 23.44 degrees.
double SunReach() { return std::sin(23.44 * rad); }
}  // namespace

double Engine::Wrap(double h) {
    if (std::fabs(h) > Pi) h = h - Sgn(h) * 2 * Pi;
    return h;
}

void Engine::PrepareDaySearch(double lower, double upper, void (Engine::*angle)(double)) {
    const SearchRange r = RangeSearch(lower, upper, spacing.DaySearchStep, spacing.DayFineStep,
                                      [this, angle](double v) {
                                          (this->*angle)(v);
                                          ShadowPoint(SunDecl, HourAngle);
                                          return Inside();
                                      });
    TakeRange(r, DayBegin, DayEnd, DayStep);
}

void Engine::DrawDayLine(void (Engine::*angle)(double)) {
    if (DayBegin == NoPoint) return;
    PointWritten = false;
    for (double d = DayBegin; d <= DayEnd; d = d + DayStep) {
        (this->*angle)(d);
        ShadowPoint(SunDecl, HourAngle);
        EmitPoint();
    }
}

// ---------------------------------------------------------------- K, L

void Engine::PrepareDateLineRange(bool straightEquator) {
    if (LineLetter == 'K') {
        // hour 12 makes this the day number of noon already
        DayNumber = DayOfYear(dial.jaar, Month, Day, 12, 0);
        SunDecl = SunDeclinationOf(DayNumber);
    }
    HalfDayArc = SemiDiurnalArc(SunDecl, dial.phi);
    if (HalfDayArc == 0) {  // the sun stays below the horizon all day
        HourBegin = NoPoint;
        return;
    }
    if (straightEquator && SunDecl == 0) {
        // the equinox line is straight on a dry dial: its two end points suffice
        const SearchRange r = RangeSearch(6, 18, spacing.DateHourSearchStep, spacing.DateHourFineStep,
                                          [this](double v) {
                                              HourAngle = (v - 12) * 15 * rad;
                                              ShadowPoint(SunDecl, HourAngle);
                                              return Inside();
                                          });
        TakeRange(r, HourBegin, HourEnd, HourStep);
        return;
    }
    double t = HalfDayArc / 15 / rad;
    // up to the next multiple of 0.2 hour, so the traced span reaches past sunrise and sunset
    t = Int((t + 0.2) * 5) / 5;
    if (t > 12) t = 12.00001;  // the sun does not set
    HourBegin = 12 - t;
    HourEnd = 12 + t;
    HourStep = spacing.DateHourFineStep;
}

void Engine::DrawDateLine() {
    if (HourBegin == NoPoint) return;
    PointWritten = false;
    for (double h = HourBegin; h <= HourEnd; h = h + HourStep) {
        HourAngle = (h - 12) * 15 * rad;
        ShadowPoint(SunDecl, HourAngle);
        EmitPoint();
    }
}

// ---------------------------------------------------------------- M, N

void Engine::PrepareAltitudeRange() {
    Altitude = LineParam * rad;
    AzimuthBegin = -180;
    AzimuthEnd = 0;
    const double step = spacing.AltLineSearchStep;
    // the first direction, coming from the north over the east, whose declination the sun
    // can still reach; only the upper bound is tested
    auto reachable = [this](double v) {
        Azimuth = v * rad;
        HorizonToSun();
        return SunVec.z <= SunReach();
    };
    double v = -180;
    bool ok = reachable(v);
    while (!ok) {
        v = v + step;
        if (!(v <= 0)) break;
        ok = reachable(v);
    }
    if (!ok) {
        AzimuthBegin = NoPoint;
        return;
    }
    if (v != -180) {
        const double accepted = v;
        v = v - step + spacing.AltLineFineStep;
        while (v < accepted && !reachable(v)) v = v + spacing.AltLineFineStep;
        if (v > accepted) v = accepted;
    }
    AzimuthBegin = v;
    AzimuthEnd = -v;  // the altitude circle is symmetric about the meridian
    AzimuthStep = spacing.AltLineFineStep;
}

void Engine::DrawAltitudeLine() {
    if (AzimuthBegin == NoPoint) return;
    PointWritten = false;
    Altitude = LineParam * rad;
    for (double a = AzimuthBegin; a <= AzimuthEnd; a = a + AzimuthStep) {
        Azimuth = a * rad;
        HorizonToSun();
        if (std::fabs(SunVec.z) <= SunReach()) {
            const SphAngles s = VecToSph(SunVec);
            SunDecl = s.A;
            HourAngle = s.B;
            ShadowPoint(SunDecl, HourAngle);
        } else {
            ShadowX = NoPoint;  // beyond the sun's reach: breaks the line
        }
        EmitPoint();
    }
}

void Engine::PrepareAzimuthRange() {
    Azimuth = LineParam * rad;
    const SearchRange r = RangeSearch(0, 90, spacing.AziLineSearchStep, spacing.AziLineFineStep,
                                      [this](double v) {
                                          Altitude = v * rad;
                                          HorizonToSun();
                                          if (std::fabs(SunVec.z) > SunReach()) return false;
                                          const SphAngles s = VecToSph(SunVec);
                                          SunDecl = s.A;
                                          HourAngle = s.B;
                                          ShadowPoint(SunDecl, HourAngle);
                                          return Inside();
                                      });
    TakeRange(r, AltitudeBegin, AltitudeEnd, AltitudeStep);
}

void Engine::DrawAzimuthLine() {
    if (AltitudeBegin == NoPoint) return;
    PointWritten = false;
    Azimuth = LineParam * rad;
    for (double h = AltitudeBegin; h <= AltitudeEnd; h = h + AltitudeStep) {
        Altitude = h * rad;
        HorizonToSun();
        const SphAngles s = VecToSph(SunVec);
        SunDecl = s.A;
        HourAngle = s.B;
        ShadowPoint(SunDecl, HourAngle);
        EmitPoint();
    }
}

// ---------------------------------------------------------------- O, P, Q, R, S, T

void Engine::BabylonianItalianHourAngle(double d) {
    DayNumber = d;
    SunDecl = SunDeclinationOf(d + 0.5);
    HalfDayArc = SemiDiurnalArc(SunDecl, dial.phi);
    // Babylonian hours count from sunrise (-HalfDayArc), Italian hours from sunset
    if (LineLetter == 'O')
        HourAngle = LineParam * 15 * rad - HalfDayArc;
    else
        HourAngle = LineParam * 15 * rad + HalfDayArc;
    HourAngle = Wrap(HourAngle);
}

void Engine::PrepareUnequalHourRange() { PrepareDaySearch(172, 355, &Engine::BabylonianItalianHourAngle); }

void Engine::DrawBabylonianItalianLine() { DrawDayLine(&Engine::BabylonianItalianHourAngle); }

void Engine::PrepareAntiqueRange() {
    if (dial.phi == 0) {
        // on the equator the days are always twelve hours long: antique hour n is the
        // local-time hour n + 6, found like a straight hour line
        LineParam = LineParam + 6;
        LineLetter = 'A';
        LC = 0;
        PrepareHourLineRange();
        LineParam = LineParam - 6;
        LineLetter = 'Q';
        return;
    }
    DayBegin = 172;
    DayEnd = 355;
    DayStep = spacing.DayFineStep;
}

void Engine::DrawAntiqueLine() {
    if (DayBegin == NoPoint) return;
    PointWritten = false;
    for (double d = DayBegin; d <= DayEnd; d = d + DayStep) {
        DayNumber = d;
        SunDecl = SunDeclinationOf(d + 0.5);
        HalfDayArc = SemiDiurnalArc(SunDecl, dial.phi);
        // the daylight from -HalfDayArc to +HalfDayArc in twelve equal hours
        HourAngle = LineParam * HalfDayArc / 6 - HalfDayArc;
        ShadowPoint(SunDecl, HourAngle);
        EmitPoint();
    }
}

void Engine::DrawPrayerLine() {
    const double n = LineParam;
    const double k = n == 0 ? 0.25 : n;
    PointWritten = false;
    for (double d = DayBegin; d <= DayEnd; d = d + DayStep) {
        DayNumber = d;
        SunDecl = SunDeclinationOf(d + 0.5);
        const double a = Pi / 2 - std::fabs(dial.phi - SunDecl);  // the sun's altitude at noon
        if (a > 0) {
            // the altitude at which a vertical rod's shadow is k rod lengths longer than at noon
            const double h = std::atan(1 / (k + 1 / SafeTan(a)));
            HourAngle = SafeArcCos((std::sin(h) - std::sin(dial.phi) * std::sin(SunDecl)) /
                                   std::cos(dial.phi) / std::cos(SunDecl));
        }
        // a day without sunrise keeps the last hour angle: the sun is below the horizon there
        ShadowPoint(SunDecl, HourAngle);
        EmitPoint();
    }
}

double Engine::RisingHourAngle(double L, double alpha, double eps) const {
    const double d2 = SafeArcSin(std::sin(L) * std::sin(eps));
    double a2 = SafeArcSin(SafeTan(d2) / SafeTan(eps));
    if (L > Pi / 2) a2 = Sgn(a2) * Pi - a2;
    if (a2 < 0) a2 = a2 + 2 * Pi;
    const double t2 = SemiDiurnalArc(d2, dial.phi);  // the point rises at hour angle -t2
    double H = -t2 - alpha + a2;
    if (std::fabs(H) >= 2 * Pi) H = H - Sgn(H) * 2 * Pi;
    return Wrap(H);
}

void Engine::DrawPlanetaryLine() {
    const double eps = SafeArcSin(sun.sin_obliquity);
    PointWritten = false;
    for (double d = DayBegin; d <= DayEnd; d = d + DayStep) {
        DayNumber = d > 366 ? d - 366 : d;
        SunDecl = SunDeclinationOf(DayNumber + 0.5);
        double alpha = SafeArcSin(SafeTan(SunDecl) / SafeTan(eps));
        double lambda = SafeArcSin(std::sin(SunDecl) / std::sin(eps));
        if (LineLetter == 'T') {
            alpha = Pi - alpha;
            lambda = Pi - lambda;
        }
        // the ecliptic point 15 n degrees east of the sun
        double L = LineParam * 15 * rad + lambda;
        if (L >= 3 * Pi / 2) L = L - 2 * Pi;
        HourAngle = RisingHourAngle(L, alpha, eps);
        ShadowPoint(SunDecl, HourAngle);
        EmitPoint();
    }
}

// ---------------------------------------------------------------- U, V, W

void Engine::AscendantHourAngle(double d) {
    const double eps = SafeArcSin(sun.sin_obliquity);
    DayNumber = d > 366 ? d - 366 : d;
    SunDecl = SunDeclinationOf(DayNumber + 0.5);
    double alpha = SafeArcSin(SafeTan(SunDecl) / SafeTan(eps));
    if (LineLetter == 'V') alpha = Pi - alpha;
    // 30.000001 degrees per sign keeps the boundary of sign 12 off the year's start
    double L = 30.000001 * LineParam * rad;
    if (L >= 3 * Pi / 2) L = L - 2 * Pi;
    HourAngle = RisingHourAngle(L, alpha, eps);
}

void Engine::PrepareAscendantRange() {
    if (LineLetter == 'U')
        PrepareDaySearch(355, 538, &Engine::AscendantHourAngle);
    else
        PrepareDaySearch(172, 355, &Engine::AscendantHourAngle);
}

void Engine::DrawAscendantLine() { DrawDayLine(&Engine::AscendantHourAngle); }

void Engine::HouseHourAngle(double d) {
    const double m = 2 * (12 - LineParam);
    const double H0 = 15 * m * rad - Pi / 2;
    double b = 0;
    if (m != 6 && dial.phi != 0) {
        const double a = SafeArcCos(std::sin(dial.phi) * std::sin(15 * m * rad));
        b = SafeArcSin(std::cos(dial.phi) / std::sin(a));
    }
    DayNumber = d > 366 ? d - 366 : d;
    SunDecl = SunDeclinationOf(DayNumber + 0.5);
    if (m == 6) {
        HourAngle = 0;  // the house of the meridian
    } else {
        const double c = dial.phi == 0 ? 0 : SafeArcSin(SafeTan(std::fabs(SunDecl)) / SafeTan(b));
        const double s = Sgn(SunDecl);
        const bool north = dial.phi >= 0;
        if (m < 6)
            HourAngle = north ? H0 - s * c : H0 + s * c;
        else
            HourAngle = north ? H0 + s * c : H0 - s * c;
    }
    if (std::fabs(HourAngle) >= 2 * Pi) HourAngle = HourAngle - Sgn(HourAngle) * 2 * Pi;
    HourAngle = Wrap(HourAngle);
}

void Engine::PrepareHouseRange() { PrepareDaySearch(172, 355, &Engine::HouseHourAngle); }

void Engine::DrawHouseLine() { DrawDayLine(&Engine::HouseHourAngle); }

}  // namespace umbrix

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
    const SearchRange r = RangeSearch(lower, upper, spacing_.DaySearchStep, spacing_.DayFineStep,
                                      [this, angle](double v) {
                                          (this->*angle)(v);
                                          ShadowPoint(work_.SunDecl, work_.HourAngle);
                                          return Inside();
                                      });
    TakeRange(r, work_.DayBegin, work_.DayEnd, work_.DayStep);
}

void Engine::DrawDayLine(void (Engine::*angle)(double)) {
    if (work_.DayBegin == NoPoint) return;
    work_.PointWritten = false;
    for (double d = work_.DayBegin; d <= work_.DayEnd; d = d + work_.DayStep) {
        (this->*angle)(d);
        ShadowPoint(work_.SunDecl, work_.HourAngle);
        EmitPoint();
    }
}

// ---------------------------------------------------------------- K, L

void Engine::PrepareDateLineRange(bool straightEquator) {
    if (work_.LineLetter == 'K') {
        // hour 12 makes this the day number of noon already
        work_.DayNumber = DayOfYear(dial_.jaar, work_.Month, work_.Day, 12, 0);
        work_.SunDecl = sun_.DeclinationOf(work_.DayNumber);
    }
    work_.HalfDayArc = SemiDiurnalArc(work_.SunDecl, dial_.phi);
    if (work_.HalfDayArc == 0) {  // the sun stays below the horizon all day
        work_.HourBegin = NoPoint;
        return;
    }
    if (straightEquator && work_.SunDecl == 0) {
        // the equinox line is straight on a dry dial: its two end points suffice
        const SearchRange r = RangeSearch(6, 18, spacing_.DateHourSearchStep, spacing_.DateHourFineStep,
                                          [this](double v) {
                                              work_.HourAngle = (v - 12) * 15 * rad;
                                              ShadowPoint(work_.SunDecl, work_.HourAngle);
                                              return Inside();
                                          });
        TakeRange(r, work_.HourBegin, work_.HourEnd, work_.HourStep);
        return;
    }
    double t = work_.HalfDayArc / 15 / rad;
    // up to the next multiple of 0.2 hour, so the traced span reaches past sunrise and sunset
    t = Int((t + 0.2) * 5) / 5;
    if (t > 12) t = 12.00001;  // the sun does not set
    work_.HourBegin = 12 - t;
    work_.HourEnd = 12 + t;
    work_.HourStep = spacing_.DateHourFineStep;
}

void Engine::DrawDateLine() {
    if (work_.HourBegin == NoPoint) return;
    work_.PointWritten = false;
    for (double h = work_.HourBegin; h <= work_.HourEnd; h = h + work_.HourStep) {
        work_.HourAngle = (h - 12) * 15 * rad;
        ShadowPoint(work_.SunDecl, work_.HourAngle);
        EmitPoint();
    }
}

// ---------------------------------------------------------------- M, N

void Engine::PrepareAltitudeRange() {
    work_.Altitude = work_.LineParam * rad;
    work_.AzimuthBegin = -180;
    work_.AzimuthEnd = 0;
    const double step = spacing_.AltLineSearchStep;
    // the first direction, coming from the north over the east, whose declination the sun
    // can still reach; only the upper bound is tested
    auto reachable = [this](double v) {
        work_.Azimuth = v * rad;
        HorizonToSun();
        return work_.SunVec.z <= SunReach();
    };
    double v = -180;
    bool ok = reachable(v);
    while (!ok) {
        v = v + step;
        if (!(v <= 0)) break;
        ok = reachable(v);
    }
    if (!ok) {
        work_.AzimuthBegin = NoPoint;
        return;
    }
    if (v != -180) {
        const double accepted = v;
        v = v - step + spacing_.AltLineFineStep;
        while (v < accepted && !reachable(v)) v = v + spacing_.AltLineFineStep;
        if (v > accepted) v = accepted;
    }
    work_.AzimuthBegin = v;
    work_.AzimuthEnd = -v;  // the altitude circle is symmetric about the meridian
    work_.AzimuthStep = spacing_.AltLineFineStep;
}

void Engine::DrawAltitudeLine() {
    if (work_.AzimuthBegin == NoPoint) return;
    work_.PointWritten = false;
    work_.Altitude = work_.LineParam * rad;
    for (double a = work_.AzimuthBegin; a <= work_.AzimuthEnd; a = a + work_.AzimuthStep) {
        work_.Azimuth = a * rad;
        HorizonToSun();
        if (std::fabs(work_.SunVec.z) <= SunReach()) {
            const SphAngles s = VecToSph(work_.SunVec);
            work_.SunDecl = s.A;
            work_.HourAngle = s.B;
            ShadowPoint(work_.SunDecl, work_.HourAngle);
        } else {
            work_.ShadowX = NoPoint;  // beyond the sun's reach: breaks the line
        }
        EmitPoint();
    }
}

void Engine::PrepareAzimuthRange() {
    work_.Azimuth = work_.LineParam * rad;
    const SearchRange r = RangeSearch(0, 90, spacing_.AziLineSearchStep, spacing_.AziLineFineStep,
                                      [this](double v) {
                                          work_.Altitude = v * rad;
                                          HorizonToSun();
                                          if (std::fabs(work_.SunVec.z) > SunReach()) return false;
                                          const SphAngles s = VecToSph(work_.SunVec);
                                          work_.SunDecl = s.A;
                                          work_.HourAngle = s.B;
                                          ShadowPoint(work_.SunDecl, work_.HourAngle);
                                          return Inside();
                                      });
    TakeRange(r, work_.AltitudeBegin, work_.AltitudeEnd, work_.AltitudeStep);
}

void Engine::DrawAzimuthLine() {
    if (work_.AltitudeBegin == NoPoint) return;
    work_.PointWritten = false;
    work_.Azimuth = work_.LineParam * rad;
    for (double h = work_.AltitudeBegin; h <= work_.AltitudeEnd; h = h + work_.AltitudeStep) {
        work_.Altitude = h * rad;
        HorizonToSun();
        const SphAngles s = VecToSph(work_.SunVec);
        work_.SunDecl = s.A;
        work_.HourAngle = s.B;
        ShadowPoint(work_.SunDecl, work_.HourAngle);
        EmitPoint();
    }
}

// ---------------------------------------------------------------- O, P, Q, R, S, T

void Engine::BabylonianItalianHourAngle(double d) {
    work_.DayNumber = d;
    work_.SunDecl = sun_.DeclinationOf(d + 0.5);
    work_.HalfDayArc = SemiDiurnalArc(work_.SunDecl, dial_.phi);
    // Babylonian hours count from sunrise (-HalfDayArc), Italian hours from sunset
    if (work_.LineLetter == 'O')
        work_.HourAngle = work_.LineParam * 15 * rad - work_.HalfDayArc;
    else
        work_.HourAngle = work_.LineParam * 15 * rad + work_.HalfDayArc;
    work_.HourAngle = Wrap(work_.HourAngle);
}

void Engine::PrepareUnequalHourRange() { PrepareDaySearch(172, 355, &Engine::BabylonianItalianHourAngle); }

void Engine::DrawBabylonianItalianLine() { DrawDayLine(&Engine::BabylonianItalianHourAngle); }

void Engine::PrepareAntiqueRange() {
    if (dial_.phi == 0) {
        // on the equator the days are always twelve hours long: antique hour n is the
        // local-time hour n + 6, found like a straight hour line
        work_.LineParam = work_.LineParam + 6;
        work_.LineLetter = 'A';
        work_.LC = 0;
        PrepareHourLineRange();
        work_.LineParam = work_.LineParam - 6;
        work_.LineLetter = 'Q';
        return;
    }
    work_.DayBegin = 172;
    work_.DayEnd = 355;
    work_.DayStep = spacing_.DayFineStep;
}

void Engine::DrawAntiqueLine() {
    if (work_.DayBegin == NoPoint) return;
    work_.PointWritten = false;
    for (double d = work_.DayBegin; d <= work_.DayEnd; d = d + work_.DayStep) {
        work_.DayNumber = d;
        work_.SunDecl = sun_.DeclinationOf(d + 0.5);
        work_.HalfDayArc = SemiDiurnalArc(work_.SunDecl, dial_.phi);
        // the daylight from -HalfDayArc to +HalfDayArc in twelve equal hours
        work_.HourAngle = work_.LineParam * work_.HalfDayArc / 6 - work_.HalfDayArc;
        ShadowPoint(work_.SunDecl, work_.HourAngle);
        EmitPoint();
    }
}

void Engine::DrawPrayerLine() {
    const double n = work_.LineParam;
    const double k = n == 0 ? 0.25 : n;
    work_.PointWritten = false;
    for (double d = work_.DayBegin; d <= work_.DayEnd; d = d + work_.DayStep) {
        work_.DayNumber = d;
        work_.SunDecl = sun_.DeclinationOf(d + 0.5);
        const double a = Pi / 2 - std::fabs(dial_.phi - work_.SunDecl);  // the sun's altitude at noon
        if (a > 0) {
            // the altitude at which a vertical rod's shadow is k rod lengths longer than at noon
            const double h = std::atan(1 / (k + 1 / SafeTan(a)));
            work_.HourAngle = SafeArcCos((std::sin(h) - std::sin(dial_.phi) * std::sin(work_.SunDecl)) /
                                   std::cos(dial_.phi) / std::cos(work_.SunDecl));
        }
        // a day without sunrise keeps the last hour angle: the sun is below the horizon there
        ShadowPoint(work_.SunDecl, work_.HourAngle);
        EmitPoint();
    }
}

double Engine::RisingHourAngle(double L, double alpha, double eps) const {
    const double d2 = SafeArcSin(std::sin(L) * std::sin(eps));
    double a2 = SafeArcSin(SafeTan(d2) / SafeTan(eps));
    if (L > Pi / 2) a2 = Sgn(a2) * Pi - a2;
    if (a2 < 0) a2 = a2 + 2 * Pi;
    const double t2 = SemiDiurnalArc(d2, dial_.phi);  // the point rises at hour angle -t2
    double H = -t2 - alpha + a2;
    if (std::fabs(H) >= 2 * Pi) H = H - Sgn(H) * 2 * Pi;
    return Wrap(H);
}

void Engine::DrawPlanetaryLine() {
    const double eps = SafeArcSin(sun_.coefficients().sin_obliquity);
    work_.PointWritten = false;
    for (double d = work_.DayBegin; d <= work_.DayEnd; d = d + work_.DayStep) {
        work_.DayNumber = d > 366 ? d - 366 : d;
        work_.SunDecl = sun_.DeclinationOf(work_.DayNumber + 0.5);
        double alpha = SafeArcSin(SafeTan(work_.SunDecl) / SafeTan(eps));
        double lambda = SafeArcSin(std::sin(work_.SunDecl) / std::sin(eps));
        if (work_.LineLetter == 'T') {
            alpha = Pi - alpha;
            lambda = Pi - lambda;
        }
        // the ecliptic point 15 n degrees east of the sun
        double L = work_.LineParam * 15 * rad + lambda;
        if (L >= 3 * Pi / 2) L = L - 2 * Pi;
        work_.HourAngle = RisingHourAngle(L, alpha, eps);
        ShadowPoint(work_.SunDecl, work_.HourAngle);
        EmitPoint();
    }
}

// ---------------------------------------------------------------- U, V, W

void Engine::AscendantHourAngle(double d) {
    const double eps = SafeArcSin(sun_.coefficients().sin_obliquity);
    work_.DayNumber = d > 366 ? d - 366 : d;
    work_.SunDecl = sun_.DeclinationOf(work_.DayNumber + 0.5);
    double alpha = SafeArcSin(SafeTan(work_.SunDecl) / SafeTan(eps));
    if (work_.LineLetter == 'V') alpha = Pi - alpha;
    // 30.000001 degrees per sign keeps the boundary of sign 12 off the year's start
    double L = 30.000001 * work_.LineParam * rad;
    if (L >= 3 * Pi / 2) L = L - 2 * Pi;
    work_.HourAngle = RisingHourAngle(L, alpha, eps);
}

void Engine::PrepareAscendantRange() {
    if (work_.LineLetter == 'U')
        PrepareDaySearch(355, 538, &Engine::AscendantHourAngle);
    else
        PrepareDaySearch(172, 355, &Engine::AscendantHourAngle);
}

void Engine::DrawAscendantLine() { DrawDayLine(&Engine::AscendantHourAngle); }

void Engine::HouseHourAngle(double d) {
    const double m = 2 * (12 - work_.LineParam);
    const double H0 = 15 * m * rad - Pi / 2;
    double b = 0;
    if (m != 6 && dial_.phi != 0) {
        const double a = SafeArcCos(std::sin(dial_.phi) * std::sin(15 * m * rad));
        b = SafeArcSin(std::cos(dial_.phi) / std::sin(a));
    }
    work_.DayNumber = d > 366 ? d - 366 : d;
    work_.SunDecl = sun_.DeclinationOf(work_.DayNumber + 0.5);
    if (m == 6) {
        work_.HourAngle = 0;  // the house of the meridian
    } else {
        const double c = dial_.phi == 0 ? 0 : SafeArcSin(SafeTan(std::fabs(work_.SunDecl)) / SafeTan(b));
        const double s = Sgn(work_.SunDecl);
        const bool north = dial_.phi >= 0;
        if (m < 6)
            work_.HourAngle = north ? H0 - s * c : H0 + s * c;
        else
            work_.HourAngle = north ? H0 + s * c : H0 - s * c;
    }
    if (std::fabs(work_.HourAngle) >= 2 * Pi)
        work_.HourAngle = work_.HourAngle - Sgn(work_.HourAngle) * 2 * Pi;
    work_.HourAngle = Wrap(work_.HourAngle);
}

void Engine::PrepareHouseRange() { PrepareDaySearch(172, 355, &Engine::HouseHourAngle); }

void Engine::DrawHouseLine() { DrawDayLine(&Engine::HouseHourAngle); }

}  // namespace umbrix

#include "input/shadow.h"

#include <cmath>
#include <cstdint>

#include "engine/numeric.h"
#include "files/clip_window.h"
#include "input/calculate.h"
#include "settings/shadow_texts.h"

namespace umbrix {

namespace {

// A thread's shadow is drawn this far either side of the crossing, as the threads' feet are in
// the drawing.
constexpr double kThreadShadowHalf = 50;

double Degrees(const DataInput& input, std::string_view element) {
    double v = 0;
    TryParseReal(input.Text(element), v);  // ReadDial has refused a text that is no number
    return v;
}

bool DateExists(int y, int m, int d) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1900 || y > 2200 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= (m == 2 && leap ? 29 : kDays[m - 1]);
}

// Days from 1970-01-01 of a date of the Gregorian calendar, and back.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

}  // namespace

ShadowMoment DialMomentOf(const ComputerClock& now, double stMer) {
    // Seconds from the start of the computer's day to the moment on the dial's clock: back to
    // universal time, then to the dial's meridian (4 minutes of time per degree), then summer.
    const double seconds = now.secondsOfDay - now.utcOffsetSeconds - stMer * 240 + (now.summerTime ? 3600 : 0);
    const double dayShift = std::floor(seconds / 86400);
    ShadowMoment m;
    CivilFromDays(DaysFromCivil(now.year, now.month, now.day) + std::int64_t(dayShift), m.year, m.month, m.day);
    m.clockHours = (seconds - dayShift * 86400) / 3600;
    m.summerTime = now.summerTime;
    return m;
}

ShadowCaster::ShadowCaster(const DataInput& input, const std::string& dataFile)
    : engine_(ReadDial(input, dataFile)) {
    place_.phi = Degrees(input, "Edit_phi");
    place_.pl_mer = Degrees(input, "Edit_pl_mer");
    place_.st_mer = Degrees(input, "Edit_st_mer");
}

DialShadow ShadowCaster::At(const ShadowMoment& m) {
    if (!DateExists(m.year, m.month, m.day))
        throw WallMeasureError(0, WallField::Date, WallProblem::NoSuchDate,
                               std::to_string(m.year) + "-" + std::to_string(m.month) + "-" +
                                   std::to_string(m.day));
    if (!(m.clockHours >= 0 && m.clockHours <= 24))
        throw WallMeasureError(0, WallField::Time, WallProblem::BadTime, FormatReal(m.clockHours));
    return Cast(m);
}

std::vector<DialShadow> ShadowCaster::Day(const ShadowMoment& day, int stepMinutes) {
    if (stepMinutes < 1 || stepMinutes > 720)
        throw WallMeasureError(0, WallField::Time, WallProblem::OutOfRange, {}, stepMinutes, 1, 720);
    std::vector<DialShadow> track;
    ShadowMoment m = day;
    for (int minute = 0; minute <= 24 * 60; minute += stepMinutes) {
        m.clockHours = minute / 60.0;
        track.push_back(At(m));
    }
    return track;
}

DialShadow ShadowCaster::Cast(const ShadowMoment& m) {
    const double standardHours = m.clockHours - (m.summerTime ? 1 : 0);
    const SunAtClock sun = SunAtStandardTime(place_, m.year, m.month, m.day, standardHours);
    DialShadow s;
    s.sun = sun.seen;
    // As a date line draws it, not a plain hour line: a sun below the horizon casts no shadow.
    const PlanePoint point = engine_.ShadowOf('K', sun.declination, sun.hourAngle);
    const DialConstants& d = engine_.dial();
    if (point.x == NoPoint) {
        if (!(s.sun.altitude > 0)) {
            s.reason = NotLitReason::BelowHorizon;
        } else if (d.kind == '3' || d.kind == '6') {
            // Lit from the front, the mirror throws the light onto the plane: which side failed?
            Vec3 v = SphToVec(sun.declination, sun.hourAngle);
            RotateX(v, Pi / 2 - d.phi);
            if (IsSubmergedKind(d.kind)) {
                const double n = d.refraction_index;
                v = {v.x / n, v.y / n, 0};
                v.z = std::sqrt(1 - v.x * v.x - v.y * v.y);
            }
            RotateZ(v, d.decl_mirror);
            RotateX(v, d.incl_mirror);
            s.reason = v.z > 0 ? NotLitReason::BehindPlane : NotLitReason::BehindMirror;
        } else {
            s.reason = NotLitReason::BehindPlane;
        }
        return s;
    }
    s.x = point.x;
    s.y = point.y;
    if (IsBifilarKind(d.kind)) {
        // In the threads' frame the thread at height ydraad fixes x and runs along y; the one at
        // xdraad fixes y and runs along x (as the crossing is found).
        const double c = std::cos(d.rotatie), sn = std::sin(d.rotatie);
        const double h = kThreadShadowHalf;
        s.lines.push_back({s.x - h * c, s.y - h * sn, s.x + h * c, s.y + h * sn});
        s.lines.push_back({s.x + h * sn, s.y - h * c, s.x - h * sn, s.y + h * c});
    } else if (d.kind == '1' || d.kind == '4') {
        s.lines.push_back({0, 0, s.x, s.y});
        const double reach = std::min(25 * d.gnomon, 500.0);
        if (d.kind == '1' && std::fabs(d.styleheight) > 0.0001 && std::fabs(d.xstyleperf) < reach &&
            std::fabs(d.ystyleperf) < reach)
            s.lines.push_back({d.xstyleperf, d.ystyleperf, s.x, s.y});
    }
    return s;
}

DialShadow ShadowOnClippedFile(const DialShadow& s, const ClipView& v) {
    DialShadow out = s;
    if (!s.lit()) return out;
    const ClipWindow window = ClipWindow::Centred(v.windowWidth, v.windowHeight);
    // As the clip moves every point of the dial's lines.
    auto paper = [&](double x, double y) {
        return PlanePoint{x / v.scale + double(v.footX), y / v.scale + double(v.footY)};
    };
    const PlanePoint tip = paper(s.x, s.y);
    out.x = tip.x;
    out.y = tip.y;
    out.pointShown = s.pointShown && window.Inside(tip);
    out.lines.clear();
    for (const ShadowSegment& l : s.lines) {
        const ClippedSegment c = ClipSegment(window, paper(l.x1, l.y1), paper(l.x2, l.y2));
        if (c.visible) out.lines.push_back({c.A.x, c.A.y, c.B.x, c.B.y});
    }
    return out;
}

std::string NotLitText(NotLitReason reason, int languageIndex) {
    switch (reason) {
        case NotLitReason::BelowHorizon:
            return std::string(ShadowTextIn(ShadowText::BelowHorizon, languageIndex));
        case NotLitReason::BehindPlane:
            return std::string(ShadowTextIn(ShadowText::BehindPlane, languageIndex));
        case NotLitReason::BehindMirror:
            return std::string(ShadowTextIn(ShadowText::BehindMirror, languageIndex));
        case NotLitReason::Lit:
            break;
    }
    return {};
}

}  // namespace umbrix

#include "graphs/time_limit_graph.h"

#include <cmath>

#include "engine/numeric.h"

namespace umbrix {

namespace {

constexpr double SX = 80;  // millimetres for half a day (pi)
constexpr double SY = 38;  // millimetres for 23.5 degrees of declination

double HourX(double h) { return SX * h / Pi; }
double DeclY(double degrees) { return degrees * SY / 23.5; }

// A lit span that runs past midnight comes back once from the other side of the graph.
double WrapOnce(double h) {
    if (std::fabs(h) > Pi) h = h - Sgn(h) * 2 * Pi;
    return h;
}

void GraphSegment(LineSink& out, PlanePoint P1, PlanePoint P2) {
    out.WriteLineRecord(kStart, P1.x, P1.y);
    out.WriteLineRecord(kNext, P2.x, P2.y);
}

// The hour angle of the plane's normal: the plane faces the sun at this hour angle.
double NormalHourAngle(double phi, double i, double d) {
    if (i == 0) return 0;
    if (d == 0) return Pi / 2 + phi < i ? Pi : 0;
    if (std::fabs(std::fabs(d) - Pi) <= 1e-8) return Pi / 2 - phi < i ? Pi : 0;
    const double n = std::sin(i) * std::sin(d);
    const double q = std::cos(d) * std::sin(phi) * std::sin(i) + std::cos(phi) * std::cos(i);
    if (std::fabs(q) >= 0.0001) {
        double tn = std::atan(n / q);
        if (q < 0) tn = tn - Sgn(tn) * Pi;
        return tn;
    }
    return d >= 0 ? Pi / 2 : -Pi / 2;
}

enum class Column { rise, set, begin, end };

double Value(const TimeLimitRow& row, Column c) {
    switch (c) {
        case Column::rise: return row.rise;
        case Column::set: return row.set;
        case Column::begin: return row.begin;
        case Column::end: return row.end;
    }
    return 0;
}

// One curve from the top of the graph (row 48) to its bottom (row 0). `polar` leaves out the
// vertical runs, which lie along the frame or the noon line; `sameSide` leaves out the segments
// that jump from one side of the graph to the other.
void WalkCurve(LineSink& out, const TimeLimitTable& t, Column c, bool polar, bool sameSide) {
    PlanePoint P{HourX(Value(t.rows[48], c)), SY};
    for (int k = 47; k >= 1; --k) {
        const PlanePoint Q{HourX(Value(t.rows[static_cast<std::size_t>(k)], c)), DeclY(k - 24)};
        const bool sides = !sameSide || Sgn(P.x) == Sgn(Q.x);
        if (sides && (!polar || P.x != Q.x)) GraphSegment(out, P, Q);
        P = Q;
    }
    const PlanePoint last{HourX(Value(t.rows[0], c)), -SY};
    if (!sameSide || Sgn(P.x) == Sgn(last.x)) GraphSegment(out, P, last);
}

}  // namespace

TimeLimitTable MakeTimeLimitTable(const TimeLimitPlane& plane) {
    const double phi = plane.phi * Pi / 180;
    const double i = plane.incl * Pi / 180;
    const double d = plane.decl * Pi / 180;
    TimeLimitTable t;
    Vec3 axis{0, 0, 1};
    RotateX(axis, Pi / 2 - phi);
    RotateZ(axis, d);
    RotateX(axis, i);
    const double z = axis.z;
    if (z == 0)
        t.v = 0;
    else if (std::fabs(z) == 1)
        t.v = Sgn(z) * Pi / 2;
    else
        t.v = SafeArcSin(z);
    t.tn = NormalHourAngle(phi, i, d);
    for (int k = 0; k <= 48; ++k) {
        TimeLimitRow& row = t.rows[static_cast<std::size_t>(k)];
        row.delta = k == 0 ? -23.5 : k == 48 ? 23.5 : k - 24;
        const double delta = row.delta * Pi / 180;
        const double t0 = SemiDiurnalArc(delta, phi);
        row.rise = -t0;
        row.set = t0;
        const double t1 = SemiDiurnalArc(delta, t.v);
        row.begin = WrapOnce(t.tn - t1);
        row.end = WrapOnce(t.tn + t1);
    }
    return t;
}

void WriteTimeLimitGraph(LineSink& out, const TimeLimitPlane& plane) {
    out.WriteLineRecord(kGnomon, 0, 1.0);
    out.WriteLineRecord(kGraphMarker, 0, 0);
    const TimeLimitTable t = MakeTimeLimitTable(plane);

    // Grid: frame, noon and equator lines, hour ticks, declination ticks and the date axis.
    out.WriteLineRecord(kLayer, 36, 0);
    GraphSegment(out, {-SX, SY}, {SX, SY});
    GraphSegment(out, {-SX, -SY}, {SX, -SY});
    GraphSegment(out, {-SX, SY}, {-SX, -SY});
    GraphSegment(out, {SX, SY}, {SX, -SY});
    GraphSegment(out, {0, SY}, {0, -SY});
    GraphSegment(out, {-SX, 0}, {SX, 0});
    for (int j : {-1, 1}) {
        for (int k = -180; k <= 180; k += 15) {
            const double x = SX * k / 180;
            GraphSegment(out, {x, SY * j}, {x, SY * j + 2 * j});
        }
    }
    for (int n = 25; n >= -25; n -= 5) GraphSegment(out, {-85, DeclY(n)}, {-87, DeclY(n)});
    // The sun's declination on the first day of each month: January to June left of the axis,
    // July to December right of it.
    for (double c : {-22.98, -17.03, -7.5, 4.62, 15.15, 22.08})
        GraphSegment(out, {90, DeclY(c)}, {88, DeclY(c)});
    for (double c : {23.1, 17.97, 8.2, -3.27, -14.5, -21.83})
        GraphSegment(out, {90, DeclY(c)}, {92, DeclY(c)});
    GraphSegment(out, {90, SY}, {90, -SY});

    const double phiDeg = std::fabs(plane.phi);
    if (phiDeg <= 89.99) {
        out.WriteLineRecord(kLayer, 88, 0);
        const bool polar = phiDeg > 66.5;
        WalkCurve(out, t, Column::rise, polar, false);
        WalkCurve(out, t, Column::set, polar, false);
    }

    // Night: from the frame to sunrise and from sunset to the frame, every 3 degrees.
    out.WriteLineRecord(kLayer, 36, 0);
    for (int k = 45; k >= 3; k -= 3) {
        const double y = Int(DeclY(k - 24));
        const TimeLimitRow& row = t.rows[static_cast<std::size_t>(k)];
        GraphSegment(out, {-SX, y}, {HourX(row.rise), y});
        GraphSegment(out, {SX, y}, {HourX(row.set), y});
    }

    const double vDeg = std::fabs(t.v / rad);
    if (vDeg <= 89.99) {
        out.WriteLineRecord(kLayer, 89, 0);
        const bool polar = vDeg > 66.5;
        WalkCurve(out, t, Column::begin, polar, true);
        WalkCurve(out, t, Column::end, polar, true);
    }

    // Shade: the hours the plane gets no sun.
    out.WriteLineRecord(kLayer, 36, 0);
    for (int k = 45; k >= 3; k -= 3) {
        const double y = Int(DeclY(k - 24));
        const double t1 = SemiDiurnalArc((k - 24) * Pi / 180, t.v);
        const TimeLimitRow& row = t.rows[static_cast<std::size_t>(k)];
        if (t1 == Pi) continue;  // lit all day
        if (t1 == 0) {
            GraphSegment(out, {-SX, y}, {SX, y});
        } else if (row.begin < row.end) {
            GraphSegment(out, {-SX, y}, {HourX(row.begin), y});
            GraphSegment(out, {SX, y}, {HourX(row.end), y});
        } else {
            // The lit span wraps round midnight: the shade lies between its end and its begin.
            GraphSegment(out, {HourX(row.end), y}, {HourX(row.begin), y});
        }
    }
}

void WriteTimeLimitGraph(const std::string& path, const TimeLimitPlane& plane) {
    LineFileWriter w(path);
    WriteTimeLimitGraph(w, plane);
    w.Close();
}

}  // namespace umbrix

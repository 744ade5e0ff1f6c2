// What the maker needs besides the lines: the gnomon records, the substyle or the threads, and
// the marks ("beads") on the half analemmas at chosen days of each month.
#include <cmath>

#include "engine/engine.h"
#include "engine/numeric.h"

namespace umbrix {

void Engine::WriteFurniture(bool drawSubstyleOrThreads) {
    const DialConstants& d = dial_;
    if (IsBifilarKind(d.kind)) {
        WriteLineRecord(kGnomon, d.xdraad, 0);
        WriteLineRecord(kGnomon, d.ydraad, 0);
    } else if (d.kind >= '1' && d.kind <= '6') {
        WriteLineRecord(kGnomon, d.gnomon, 0);
    }
    if (!drawSubstyleOrThreads) return;
    if (d.kind == '1') {
        // A style perpendicular to the plane has no substyle: nothing meaningful to draw.
        if (std::fabs(d.styleheight) == 90) return;
        WriteLineRecord(kLayer, 'Z', 0);
        double L = 25 * d.gnomon;
        if (L > 500) L = 500;
        const double sa = d.substyle_angle * rad;
        const double ex = -50 * std::sin(sa), ey = 50 * std::cos(sa);
        if (std::fabs(d.styleheight) > 0.0001 && std::fabs(d.xstyleperf) < L &&
            std::fabs(d.ystyleperf) < L) {
            // from where the style pierces the plane, through the foot, 50 units on
            WriteLineRecord(kStart, d.xstyleperf, d.ystyleperf);
        } else {
            // the perforation lies far away: a segment of 100 units centred on the foot
            WriteLineRecord(kStart, 50 * std::sin(sa), -50 * std::cos(sa));
        }
        WriteLineRecord(kNext, ex, ey);
    } else if (IsBifilarKind(d.kind)) {
        const double R = d.rotatie;
        const double c = std::cos(R), s = std::sin(R);
        WriteLineRecord(kLayer, 'Z', 0);
        WriteLineRecord(kStart, 50 * c, 50 * s);
        WriteLineRecord(kNext, -50 * c, -50 * s);
        WriteLineRecord(kLayer, 'Z', 0);
        WriteLineRecord(kStart, 50 * s, -50 * c);
        WriteLineRecord(kNext, -50 * s, 50 * c);
    }
}

void Engine::DrawHalfAnalemmaMarks(const BeadsChoice& beads, const MarkedFamily (&families)[4]) {
    work_.PlotLimit = 25 * dial_.gnomon;
    if (IsBifilarKind(dial_.kind)) work_.PlotLimit = 25 * std::max(dial_.xdraad, dial_.ydraad);
    if (beads.BeadsInLayerZ) WriteLineRecord(kLayer, 'Z', 0);
    struct Order {
        int index;  // into families: C, D, G, H
        char letter;
        int mark;
    };
    static constexpr Order kOrder[] = {{0, 'C', 3}, {2, 'G', 7}, {1, 'D', 4}, {3, 'H', 8}};
    for (const Order& o : kOrder) {
        const MarkedFamily& f = families[o.index];
        if (!f.checked) continue;
        if (!beads.BeadsInLayerZ) WriteLineRecord(kLayer, o.letter, 0);
        work_.MarkFamily = o.mark;
        work_.LineLetter = o.letter;
        work_.HourBegin = ParseReal(f.begin);
        work_.HourEnd = ParseReal(f.end);
        work_.HourStep = ParseReal(f.step);
        work_.LC = (o.letter == 'G' || o.letter == 'H') ? dial_.st_mer - dial_.pl_mer : 0;
        if (o.letter == 'D' || o.letter == 'H') {
            work_.DayBegin = 172;
            work_.DayEnd = 356;
        }
        MarkHalfAnalemma(beads);
    }
}

void Engine::MarkHalfAnalemma(const BeadsChoice& beads) {
    CheckStepLoop(work_.LineLetter, work_.HourBegin, work_.HourEnd, work_.HourStep);
    const DialKind kind = dial_.kind;
    const bool secondHalf = work_.MarkFamily == 4 || work_.MarkFamily == 8;  // D, H: 21 June to 21 December
    double T = work_.HourBegin;
    do {
        for (int month = 1; month <= 12; ++month) {
            int s = beads.BeadsDayStep;
            // steps that are not a multiple of 5 grow by one after the first: 4 gives 1, 5, 10 ...
            bool grow = s % 5 != 0;
            if (s < 1) break;
            for (int day = 1; day < 30;) {
                const double t = DayOfYear(dial_.jaar, month, day, 0, 0);
                const bool dateOk =
                    secondHalf ? !(t < work_.DayBegin || t > work_.DayEnd) : (t <= 172 || t >= 355);
                if (dateOk) {
                    work_.DayNumber = t + 0.5;
                    work_.SunDecl = sun_.DeclinationOf(work_.DayNumber);
                    work_.HourAngle = (T - 12) * 15 * rad + work_.LC + sun_.EquationOfTimeOf(work_.DayNumber);
                    // the projection, with the sun strictly above the horizon and in front
                    work_.SunVec = SphToVec(work_.SunDecl, work_.HourAngle);
                    RotateXcs(work_.SunVec, rot_.cHor, rot_.sHor);
                    bool lit = work_.SunVec.z > 0;
                    if (lit) {
                        if (IsSubmergedKind(kind)) Refract();
                        HorizontalToPlane();
                        lit = work_.SunVec.z > 0;
                    }
                    if (lit) {
                        const Vec3& v = work_.SunVec;
                        const PlanePoint p = IsBifilarKind(kind)
                                                 ? ThreadCrossing(v.x, v.y, v.z, dial_.xdraad, dial_.ydraad)
                                                 : CentralProject(v, dial_.gnomon);
                        work_.ShadowX = p.x;
                        work_.ShadowY = p.y;
                        if (Inside()) {
                            if (day == 1) {
                                // the first of the month: a six-armed star
                                DrawMark(0, beads.BeadsFactor);
                                DrawMark(30, beads.BeadsFactor);
                                DrawMark(-30, beads.BeadsFactor);
                            } else {
                                DrawMark(0, beads.BeadsFactor);
                            }
                        }
                    }
                }
                day = day + s;
                if (grow) {
                    s = s + 1;
                    grow = false;
                }
            }
        }
        T = T + work_.HourStep;
    } while (T <= work_.HourEnd);
}

void Engine::DrawMark(double angleDeg, double f) {
    const double c = std::cos(angleDeg * rad), s = std::sin(angleDeg * rad);
    const double X = work_.ShadowX, Y = work_.ShadowY;
    WriteLineRecord(kStart, X - c * f, Y - s * f);
    WriteLineRecord(kNext, X + c * f, Y + s * f);
    WriteLineRecord(kStart, X - s * f, Y + c * f);
    WriteLineRecord(kNext, X + s * f, Y - c * f);
    work_.PenState = 2;
}

}  // namespace umbrix

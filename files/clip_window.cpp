#include "files/clip_window.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace umbrix {

ClipWindow ClipWindow::Centred(double clipWidth, double clipHeight) {
    return {-clipWidth / 2, clipWidth / 2, -clipHeight / 2, clipHeight / 2};
}

bool ClipWindow::Inside(PlanePoint p) const {
    if (Empty()) return false;
    return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax;
}

Crossings EdgeCrossings(const ClipWindow& w, PlanePoint P, PlanePoint Q) {
    Crossings c;
    const double dx = Q.x - P.x;
    const double dy = Q.y - P.y;
    auto add = [&c](PlanePoint I) {
        if (c.count == 0)
            c.I1 = I;
        else
            c.I2 = I;
        ++c.count;
    };
    // Horizontal edges need a line that is not horizontal, vertical edges one that is not vertical;
    // the tolerance keeps a near-parallel line from giving a crossing far outside the paper.
    if (std::fabs(dy) > 1e-6) {
        for (double ye : {w.ymin, w.ymax}) {
            const double x = dx / dy * (ye - P.y) + P.x;
            if (w.xmin <= x && x <= w.xmax && c.count < 2) add({x, ye});
        }
    }
    if (std::fabs(dx) > 1e-6) {
        for (double xe : {w.xmin, w.xmax}) {
            if (c.count >= 2) break;
            const double y = dy / dx * (xe - P.x) + P.y;
            if (w.ymin <= y && y <= w.ymax) add({xe, y});
        }
    }
    c.found = c.count == 2;
    return c;
}

namespace {

// Whether crossing I lies on the segment P-Q (ends included). A crossing of the top or bottom
// edge has the edge's y exactly, one of a side the side's x, so the segment is judged on that
// coordinate: the other one is computed and, for a steep or a flat segment, may round onto the
// wrong side of an end.
bool Between(const ClipWindow& w, PlanePoint P, PlanePoint Q, PlanePoint I) {
    const bool onTopOrBottom = (I.y == w.ymin || I.y == w.ymax) && P.y != Q.y;
    if (!onTopOrBottom && P.x != Q.x) return (P.x <= I.x) == (I.x <= Q.x);
    return (P.y <= I.y) == (I.y <= Q.y);
}

// Paper farther than this from the clip window (a thousand kilometres) can never be shown.
constexpr double kFarPaper = 1e9;

// Brings the ends of P-Q that lie farther than kFarPaper from the window in along the segment,
// so that the crossings are computed from numbers of the paper's size; an end nearer the window
// stays exactly as it is. False when the segment passes the window at that distance, or an end
// is not a finite number.
bool CutFarEnds(const ClipWindow& w, PlanePoint& P, PlanePoint& Q) {
    if (!std::isfinite(P.x) || !std::isfinite(P.y) || !std::isfinite(Q.x) || !std::isfinite(Q.y)) return false;
    const ClipWindow r{w.xmin - kFarPaper, w.xmax + kFarPaper, w.ymin - kFarPaper, w.ymax + kFarPaper};
    if (r.Inside(P) && r.Inside(Q)) return true;
    // The parameter t of P + t (Q - P) where the segment enters and leaves r, and the edge that
    // sets it. Halves keep every difference finite, even between two numbers near the largest
    // double.
    const double hx = Q.x * 0.5 - P.x * 0.5, hy = Q.y * 0.5 - P.y * 0.5;
    double t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1;  // 0 left, 1 right, 2 bottom, 3 top
    const double toward[4] = {-hx, hx, -hy, hy};  // half the run toward the outside of each edge
    const double room[4] = {P.x * 0.5 - r.xmin * 0.5, r.xmax * 0.5 - P.x * 0.5, P.y * 0.5 - r.ymin * 0.5,
                            r.ymax * 0.5 - P.y * 0.5};
    for (int e = 0; e < 4; ++e) {
        if (toward[e] == 0) {
            if (room[e] < 0) return false;  // parallel to the edge and beyond it
            continue;
        }
        const double t = room[e] / toward[e];
        if (toward[e] < 0 && t > t0) t0 = t, edge0 = e;
        if (toward[e] > 0 && t < t1) t1 = t, edge1 = e;
    }
    if (t0 > t1) return false;
    // The end on the edge takes the edge's own coordinate; the other one is computed from the
    // nearer end, so that two huge numbers never cancel.
    const double edges[4] = {r.xmin, r.xmax, r.ymin, r.ymax};
    auto at = [&](double t, int e) {
        PlanePoint m = t <= 0.5 ? PlanePoint{P.x + t * hx + t * hx, P.y + t * hy + t * hy}
                                : PlanePoint{Q.x - (1 - t) * hx - (1 - t) * hx, Q.y - (1 - t) * hy - (1 - t) * hy};
        (e < 2 ? m.x : m.y) = edges[e];
        return m;
    };
    const PlanePoint in = edge0 >= 0 ? at(t0, edge0) : P;
    const PlanePoint out = edge1 >= 0 ? at(t1, edge1) : Q;
    P = in;
    Q = out;
    return true;
}

}  // namespace

ClippedSegment ClipSegment(const ClipWindow& w, PlanePoint P, PlanePoint Q) {
    ClippedSegment s;
    if (w.Empty()) return s;
    if (!CutFarEnds(w, P, Q)) return s;
    const bool pIn = w.Inside(P);
    const bool qIn = w.Inside(Q);
    if (pIn && qIn) return {true, P, Q};
    const Crossings c = EdgeCrossings(w, P, Q);
    if (pIn) {
        // With a single crossing I2 is never set; the inside end then stands for both.
        s.visible = true;
        s.A = P;
        s.B = (c.count >= 1 && Between(w, P, Q, c.I1)) ? c.I1 : (c.count >= 2 ? c.I2 : P);
    } else if (qIn) {
        s.visible = true;
        s.B = Q;
        s.A = (c.count >= 1 && Between(w, P, Q, c.I1)) ? c.I1 : (c.count >= 2 ? c.I2 : Q);
    } else if (c.found && Between(w, P, Q, c.I1)) {
        s.visible = true;
        s.A = c.I1;
        s.B = c.I2;
    }
    return s;
}

}  // namespace umbrix

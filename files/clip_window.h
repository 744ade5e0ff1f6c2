#pragma once
// The clip window and the geometry of cutting a line at its edges, in paper millimetres.
#include "engine/formules.h"

namespace umbrix {

// The clip window in paper millimetres, centred on (0, 0). Edges belong to the inside.
struct ClipWindow {
    double xmin = -110, xmax = 110, ymin = -80, ymax = 80;
    static ClipWindow Centred(double clipWidth, double clipHeight);
    // A window of zero or negative width or height has no inside at all, not even its edges.
    bool Empty() const { return !(xmax > xmin && ymax > ymin); }
    bool Inside(PlanePoint p) const;
};

struct Crossings {
    bool found = false;  // two crossings
    int count = 0;
    PlanePoint I1, I2;
};
// Where the infinite line through P and Q meets the window's edges: bottom, top, left, right in
// that order, at most two. A line through a corner may count the corner twice.
Crossings EdgeCrossings(const ClipWindow& w, PlanePoint P, PlanePoint Q);

struct ClippedSegment {
    bool visible = false;
    PlanePoint A, B;
};
// The part of the segment P-Q inside the window. When both ends lie outside, A and B come in
// the order the crossings were found, which need not be the direction P -> Q.
ClippedSegment ClipSegment(const ClipWindow& w, PlanePoint P, PlanePoint Q);

}  // namespace umbrix

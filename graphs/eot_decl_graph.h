#pragma once
// The graph file of the equation of time and the sun's declination over one year: the time axis
// with month marks in layer Z, the equation of time (4 mm per minute) with its axis in layer X,
// the declination (2 mm per degree) with its axis in layer Y. Millimetres around the centre of
// the drawing area; the file is marked as already clipped.
#include <string>

#include "files/line_file.h"

namespace umbrix {

inline constexpr int kEotDeclGraphRecords = 803;
inline constexpr const char* kEotDeclGraphFileName = "eot_decl.clt";

// x of day number D (1 .. 366): 0.4 (D - 1) - 72.4 millimetres.
double EotGraphDayX(int D);

// Writes the 803 records of the graph for `year` (1900..2200 are the years offered).
void WriteEotDeclGraph(LineSink& out, int year);
// The same into a line file, atomically.
void WriteEotDeclGraph(const std::string& path, int year);

}  // namespace umbrix

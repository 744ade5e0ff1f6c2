#pragma once
// The texts the two graphs carry on the drawing picture only (the graph files hold the lines
// alone): scale numbers, month letters and captions, each with its colour, its size in points and
// its place in paper millimetres from the top-left corner of the drawing area.
#include <array>
#include <string>
#include <vector>

#include "settings/layer_style.h"
#include "settings/messages.h"

namespace umbrix {

struct GraphText {
    std::string text;
    Colour colour;  // the colour just given to the layer of the same colour (X red, Y blue, Z black)
    int size;       // points
    double x, y;    // paper millimetres from the top-left corner, the text's top-left corner
};

// The texts of the equation-of-time graph, in the order they are written: the minute scale, the
// two sundial captions and the axis caption in red, the degree scale and its caption in blue, the
// twelve month names and the year title in black. `year` is written as it was typed (digits).
std::vector<GraphText> EotGraphTexts(const Messages& m, int year);

// The texts of the time-limit graph, in the order they are written: the two curve captions, the
// hour labels along the bottom and the top, the declination scale, the month letters of the date
// axis, and the plane: `captions` names latitude, inclination and declination as the data-input
// window does, `values` are the three values in degrees.
std::vector<GraphText> TimeLimitGraphTexts(const Messages& m, const std::array<std::string, 3>& captions,
                                           const std::array<double, 3>& values);

// A plane value as the graph shows it: two decimals, halves away from zero, shortest form
// (12.3456 -> "12.35", -0.333 -> "-0.33", 51.5 -> "51.5", -0.001 -> "0").
std::string GraphValueText(double v);

}  // namespace umbrix

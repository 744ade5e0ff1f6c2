#pragma once
// What the exporters share about the numbers on the lines: the text height they draw them at,
// which labels belong to a layer, and the label texts in the character sets of formats that
// cannot carry all of UTF-8 (the plotter's 7-bit ASCII, a PDF base font's WinAnsi, a DXF
// drawing's control codes).
#include <string>
#include <string_view>
#include <vector>

#include "files/label_file.h"

namespace umbrix {

// The text height of a drawing's labels, in its own millimetres, for the x of its first code-0
// record. A drawing without a gnomon (a graph file) has no height to take it from: its labels
// are drawn 3 mm high.
inline constexpr double kLabelHeightWithoutGnomon = 3;
double LabelHeightOfDrawing(double gnomonLength);

// The gap an output keeps between two texts when it draws a placement it was given, in text
// heights: less than the placement keeps, so the same placement is drawn whole, but a file
// placed for larger text or another font loses a label rather than set two over each other.
inline constexpr double kOutputClearance = 0.05;

// The labels of layer `letter`, in their order.
std::vector<const Label*> LabelsOfLayer(const std::vector<Label>& labels, char letter);

// The code points of a UTF-8 text; a byte that starts no well-formed sequence stands for itself
// as U+FFFD.
std::u32string CodePoints(std::string_view utf8);

// The text in 7-bit ASCII for a plotter's standard character set: accented letters lose their
// accents ("é" -> "e", "ß" -> "ss"), "½" becomes "1/2", the middle dot of a joint label "+"
// ("1/12 + 1/1"), the degree sign is left out (the layer
// already says it is an angle), and any other character becomes "?". Control characters are
// left out, so a text can never end a plotter command early.
std::string AsciiLabelText(std::string_view utf8);

// The text in WinAnsi (one byte a character, as a PDF base font reads it): ASCII and the Latin-1
// letters and signs as they are, anything else "?"; control characters left out.
std::string WinAnsiLabelText(std::string_view utf8);

// The text as a TEXT entity of our DXF drawings carries it. They have no header, so readers take
// them as R12 in the code page ANSI_1252: ASCII as it is, the degree sign as "%%d", "±" as "%%p",
// a percent sign as "%%%", the other Latin-1 letters and signs as their one byte of that code
// page, anything else as "\U+XXXX"; control characters left out, so a text never breaks a group.
std::string DxfLabelText(std::string_view utf8);

}  // namespace umbrix

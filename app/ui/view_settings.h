#pragma once
// "umbrix_0.ini": the resolution line and the two aspect factors of the drawing area, three
// lines ended by CR LF.
#include <string>
#include <vector>

namespace umbrix {

struct AppState;

// Reads "umbrix_0.ini" from the working directory into app.ViewSettingsList and sets AspectX,
// AspectY and the drawing geometry. A missing file keeps the list and gives factors 1. A file
// with fewer than three lines, or factors that are not numbers in 0.5 .. 2 (the only values the
// aspect window writes), is not used: the factors are 1. Also resets the clip window to
// 220 x 160 and the foot shift to 0, 0.
void ReadViewSettings(AppState& app, const std::string& fileName = "umbrix_0.ini");

// Writes app.ViewSettingsList as StartDir/umbrix_0.ini, each line ended by CR LF.
void SaveViewSettings(const AppState& app);

}  // namespace umbrix

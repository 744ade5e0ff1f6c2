#pragma once
// The view settings of the drawing window and their file "umbrix_0.ini".
//
// The file is three text lines ended by CR LF: the resolution line (kept and written back
// unchanged, never interpreted), AspectX and AspectY, each a decimal number with a point.
#include <string>
#include <vector>

namespace umbrix {

inline constexpr const char* kViewSettingsFileName = "umbrix_0.ini";
// The aspect factors the aspect window accepts, and the only ones the file may hold.
inline constexpr double kMinAspectFactor = 0.5, kMaxAspectFactor = 2;

struct ViewSettings {
    // The lines as the program holds them; the design-time lines stand when no file exists.
    std::vector<std::string> ViewSettingsList{".....", "1", "1"};
    double ResolutionFactor = 1;
    double AspectX = 1;  // horizontal stretch of the drawing area
    double AspectY = 1;  // vertical stretch of the drawing area
    int PaintWidth = 678;   // pixels: 678 x ResolutionFactor x AspectX
    int PaintHeight = 508;  // pixels: 508 x ResolutionFactor x AspectY
    double PaperWidth = 240;   // paper millimetres the drawing area stands for
    double PaperHeight = 180;
    double ShiftX = 0;  // shift of the gnomon foot, paper millimetres
    double ShiftY = 0;

    // PaintWidth and PaintHeight from the factors, rounded to whole pixels (halves to even).
    void ComputePaintSize();
};

// Reads "umbrix_0.ini" from `dir` ("" = the current directory) into `s`: a missing file keeps the
// design-time list and gives factors 1. In both cases the paper size and the shift get their
// start values, and the paint size is computed. A file that exists but has fewer than three lines
// or a factor that is not a usable number (not a number, or outside 0.5..2) throws FormatError naming the
// file and the line; `s` is then left unchanged. Throws IoError when the file cannot be read.
void ReadViewSettings(ViewSettings& s, const std::string& dir = "");

// The aspect window's confirmed factors: lines 2 and 3 of the list in the shortest decimal form
// (with a point); the resolution line and any further lines stay as they are. A list shorter
// than three lines is filled up with the design-time lines first.
void StoreAspectFactors(std::vector<std::string>& list, double aspectX, double aspectY);

// The file text of a list: every line followed by CR LF.
std::string ViewSettingsText(const std::vector<std::string>& list);

// Writes the list as "umbrix_0.ini" into `startDir`, atomically. Throws IoError.
void SaveViewSettings(const std::vector<std::string>& list, const std::string& startDir);

}  // namespace umbrix

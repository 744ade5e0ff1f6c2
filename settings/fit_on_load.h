#pragma once
// The "fit on load" preference of the drawing window and its own small file "umbrix_fit.ini" in
// the start folder, beside the view settings, whose format it leaves alone: one line, "1" when
// every load fits the drawing to the window, "0" when a load starts at 1 : 1.
#include <string>

namespace umbrix {

inline constexpr const char* kFitOnLoadFileName = "umbrix_fit.ini";

// Reads the preference from `dir` ("" = the current directory): false when there is no file.
// Throws IoError when the file cannot be read and FormatError, naming the file, when it holds
// anything but "0" or "1" on its first line.
bool ReadFitOnLoad(const std::string& dir);

// Writes the preference into `dir`, atomically. Throws IoError.
void WriteFitOnLoad(const std::string& dir, bool on);

}  // namespace umbrix

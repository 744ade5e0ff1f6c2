#pragma once
// The definitions of the symbols and sign conventions used by the input fields and the derived
// constants, in five languages, and their text file "defin.txt".
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace umbrix {

inline constexpr int kDefinitionLineCount = 56;
inline constexpr int kDefinitionLineMaxLength = 100;  // characters
inline constexpr const char* kDefinitionFileName = "defin.txt";

// The 56 lines (UTF-8, empty lines included) of a language 1..5; English outside 1..5.
// The German list says the equation of time in one line fewer and starts with an empty line.
const std::array<std::string_view, kDefinitionLineCount>& DefinitionLines(int languageIndex);

// UTF-8 text to Windows-1252. Characters that the code page lacks become "?"; so does a byte
// that does not belong to valid UTF-8.
std::string ToWindows1252(std::string_view utf8);

// The file's bytes: every line in Windows-1252, each ended by CR LF, no heading.
std::string DefinitionFileText(const std::vector<std::string>& lines);

// Writes the lines as "defin.txt" in `dir` ("" = the current folder), replacing any file of that
// name only when the new one is complete. Returns the path. Throws IoError.
std::string SaveDefinitions(const std::vector<std::string>& lines, const std::string& dir);

}  // namespace umbrix

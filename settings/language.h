#pragma once
// The chosen language and its settings file "umbrix_1.ini".
//
// The file holds exactly two bytes and no line end: "D" and the letter of the language
// (N Dutch, E English, D German, F French, S Spanish). Only the second byte is read.
#include <string>
#include <string_view>

#include "settings/messages.h"

namespace umbrix {

inline constexpr const char* kLanguageFileName = "umbrix_1.ini";

// The language state of one program run. LanguageIndex is 0 until the language file has been
// read; Current holds the message variables of the language applied last (empty before the first
// SetLanguage with a valid index).
struct LanguageState {
    int LanguageIndex = 0;
    Messages Current;

    // Fills the message variables for a language 1..5; any other index changes nothing.
    // Returns whether the language was valid.
    bool SetMessages(int languageIndex);
};

// The file letter of a language ('N', 'E', 'D', 'F', 'S'), or 0 outside 1..5.
char LanguageLetter(int languageIndex);
// The language of a file letter, or 0 for any other byte.
int LanguageOfLetter(char letter);

// The language a file's bytes select: the second byte decides; a file shorter than two bytes or
// with an unknown letter leaves `current` as it was.
int LanguageFromFileBytes(std::string_view bytes, int current);

// Reads "umbrix_1.ini" from `dir` ("" = the current directory) and returns the language it
// selects. A missing file selects English. Throws IoError when the file exists but cannot be read.
int LoadLanguage(int current, const std::string& dir = "");

// Why the language file in `dir` ("" = the current directory) selects no language although it is
// there: it holds fewer than two bytes, or its second byte is no language letter. "" for a good
// file, and for a missing one or one that is no regular file (LoadLanguage speaks for those).
// The reason follows the file's path, in the language `languageIndex` (English outside 1..5).
std::string DamagedLanguageFile(const std::string& dir, int languageIndex);

// The start-up's words after a language file it could not use: the program goes on in English.
std::string_view StartsInEnglishNote(int languageIndex);

// Writes "umbrix_1.ini" into `startDir` ("D" and the language letter), atomically. For an index
// outside 1..5 no letter exists, and the previous file is kept. Throws IoError.
void SaveLanguage(int languageIndex, const std::string& startDir);

}  // namespace umbrix

#pragma once
// The message variables: texts other parts read at the moment they show a message box, a window
// caption or a text on a graph, in Dutch, English, German, French and Spanish.
#include <array>
#include <string>

namespace umbrix {

// LanguageIndex values: 1 Dutch, 2 English, 3 German, 4 French, 5 Spanish. 0 (not yet read) or
// any other value selects no language.
inline constexpr int kDutch = 1, kEnglish = 2, kGerman = 3, kFrench = 4, kSpanish = 5;
inline bool IsLanguage(int languageIndex) { return languageIndex >= 1 && languageIndex <= 5; }

enum class Msg {
    msgNotNumeric,
    msgOutOfRange,
    msgChooseNewFilename,
    msgNoRelation,
    msgThread,
    msgPoints3Days,
    msgPoints1Day,
    msgDrawSubstyle,
    msgDrawThreads,
    msgTimeLimitTitle,
    msgChoosePlane,
    msgTimeLimitClipboard,
    msgTimeLimitFile,
    msgChooseYear,
    msgYearRange,
    msgEotClipboard,
    msgEotFile,
    msgSundialFast,
    msgSundialSlow,
    msgEotMinutes,
    msgDeclDegrees,
    msgYear,
    msgMonthMay,
    msgSunPlace,
    msgSunHorizontal,
    msgSubstyleLines,
};
inline constexpr int kMessageCount = 26;

// The message variables of one language, by their design names.
struct Messages {
    std::string msgNotNumeric;
    std::string msgOutOfRange;
    std::string msgChooseNewFilename;
    std::string msgNoRelation;
    std::string msgThread;
    std::string msgPoints3Days;
    std::string msgPoints1Day;
    std::string msgDrawSubstyle;
    std::string msgDrawThreads;
    std::string msgTimeLimitTitle;
    std::string msgChoosePlane;
    std::string msgTimeLimitClipboard;
    std::string msgTimeLimitFile;
    std::string msgChooseYear;
    std::string msgYearRange;
    std::string msgEotClipboard;
    std::string msgEotFile;
    std::string msgSundialFast;
    std::string msgSundialSlow;
    std::string msgEotMinutes;
    std::string msgDeclDegrees;
    std::string msgYear;
    std::string msgMonthMay;
    std::string msgSunPlace;
    std::string msgSunHorizontal;
    std::string msgSubstyleLines;

    const std::string& Get(Msg m) const;
};

// The text of a message in a language (1..5). For any other index the English text is given,
// so a message box never shows an empty text.
const std::string& MessageText(Msg m, int languageIndex);
// All message variables of a language (English for an index outside 1..5).
const Messages& MessagesFor(int languageIndex);
// The design name of a message variable ("msgNotNumeric").
const char* MessageName(Msg m);

}  // namespace umbrix

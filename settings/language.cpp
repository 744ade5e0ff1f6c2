#include "settings/language.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/errors.h"
#include "files/atomic_file.h"
#include "files/bounded_read.h"

namespace umbrix {

namespace {
constexpr char kLetters[] = {'N', 'E', 'D', 'F', 'S'};
}

bool LanguageState::SetMessages(int languageIndex) {
    if (!IsLanguage(languageIndex)) return false;
    Current = MessagesFor(languageIndex);
    return true;
}

char LanguageLetter(int languageIndex) {
    return IsLanguage(languageIndex) ? kLetters[languageIndex - 1] : '\0';
}

int LanguageOfLetter(char letter) {
    for (int i = 0; i < 5; ++i)
        if (kLetters[i] == letter) return i + 1;
    return 0;
}

int LanguageFromFileBytes(std::string_view bytes, int current) {
    if (bytes.size() < 2) return current;
    const int lang = LanguageOfLetter(bytes[1]);
    return lang != 0 ? lang : current;
}

int LoadLanguage(int current, const std::string& dir) {
    const std::string path = JoinPath(dir, kLanguageFileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return kEnglish;
    // The file is two bytes; reading a little more keeps a hostile huge file from being loaded.
    // A FIFO or a folder of that name is refused at once: the program must start.
    return LanguageFromFileBytes(ReadFileHead(path, 16, "language file"), current);
}

void SaveLanguage(int languageIndex, const std::string& startDir) {
    const char letter = LanguageLetter(languageIndex);
    if (letter == '\0') return;
    const char bytes[2] = {'D', letter};
    WriteFileAtomically(JoinPath(startDir, kLanguageFileName), std::string_view(bytes, 2));
}

}  // namespace umbrix

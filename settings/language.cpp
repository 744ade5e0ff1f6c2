#include "settings/language.h"

#include <array>
#include <filesystem>
#include <iterator>

#include "engine/errors.h"
#include "files/atomic_file.h"
#include "files/bounded_read.h"

namespace umbrix {

namespace {

constexpr char kLetters[] = {'N', 'E', 'D', 'F', 'S'};

// The language file is two bytes; reading a little more keeps a hostile huge file from being
// loaded.
constexpr std::size_t kReadLimit = 16;

// Dutch, English, German, French, Spanish.
using Texts = std::array<const char*, 5>;
const Texts kNotALetter = {
    "byte 2 (%) is geen taalletter (N, E, D, F of S)",
    "byte 2 (%) is not a language letter (N, E, D, F or S)",
    "Byte 2 (%) ist kein Sprachbuchstabe (N, E, D, F oder S)",
    "l'octet 2 (%) n'est pas une lettre de langue (N, E, D, F ou S)",
    "el byte 2 (%) no es una letra de idioma (N, E, D, F o S)"};
const Texts kTooShort = {
    "is te kort: een taalbestand bevat twee bytes, D en de taalletter",
    "is too short: a language file holds two bytes, D and the language letter",
    "ist zu kurz: eine Sprachdatei enthält zwei Bytes, D und den Sprachbuchstaben",
    "est trop court : un fichier de langue contient deux octets, D et la lettre de la langue",
    "es demasiado corto: un archivo de idioma contiene dos bytes, D y la letra del idioma"};
const Texts kStartsInEnglish = {
    "Het programma start in het Engels.",
    "The program starts in English.",
    "Das Programm startet auf Englisch.",
    "Le programme démarre en anglais.",
    "El programa se inicia en inglés."};

const char* In(const Texts& texts, int languageIndex) {
    return texts[static_cast<std::size_t>((IsLanguage(languageIndex) ? languageIndex : kEnglish) - 1)];
}

// A byte as the dial maker can read it: 'X' for a printable one, else its value in hex.
std::string Shown(char byte) {
    const auto u = static_cast<unsigned char>(byte);
    if (u >= 0x20 && u < 0x7F) return std::string("'") + byte + "'";
    static const char kHex[] = "0123456789ABCDEF";
    return std::string("0x") + kHex[u >> 4] + kHex[u & 15];
}

}  // namespace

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
    return LanguageFromFileBytes(ReadFileHead(path, kReadLimit, "language file"), current);
}

std::string DamagedLanguageFile(const std::string& dir, int languageIndex) {
    const std::string path = JoinPath(dir, kLanguageFileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::string bytes;
    try {
        bytes = ReadFileHead(path, kReadLimit, "language file");
    } catch (const IoError&) {
        return {};
    }
    if (bytes.size() < 2) return path + ": " + In(kTooShort, languageIndex);
    if (LanguageOfLetter(bytes[1]) != 0) return {};
    std::string reason = In(kNotALetter, languageIndex);
    reason.replace(reason.find('%'), 1, Shown(bytes[1]));
    return path + ": " + reason;
}

std::string_view StartsInEnglishNote(int languageIndex) { return In(kStartsInEnglish, languageIndex); }

void SaveLanguage(int languageIndex, const std::string& startDir) {
    const char letter = LanguageLetter(languageIndex);
    if (letter == '\0') return;
    const char bytes[2] = {'D', letter};
    WriteFileAtomically(JoinPath(startDir, kLanguageFileName), std::string_view(bytes, 2));
}

}  // namespace umbrix

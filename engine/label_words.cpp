/*
 * Looks up label words in constant tables, one row per language, with Row turning the language
 * number into a row that is always valid. The returned views refer to string literals, so they
 * stay usable for the whole run and callers need not copy them.
 */
#include "engine/label_words.h"

namespace umbrix {
namespace {

constexpr int kLanguages = 5;

// Rows in the order of LanguageIndex: Dutch, English, German, French, Spanish.
constexpr std::string_view kPrayerLines[kLanguages][3] = {
    {"Dhoehr", "Asr", "Asr II"},
    {"Dhuhr", "Asr", "Asr II"},
    {"Dhuhr", "Asr", "Asr II"},
    {"Dohr", "Asr", "Asr II"},
    {"Dhuhr", "Asr", "Asr II"},
};

constexpr std::string_view kZodiacSigns[kLanguages][12] = {
    {"Ram", "Stier", "Tweelingen", "Kreeft", "Leeuw", "Maagd", "Weegschaal", "Schorpioen",
     "Boogschutter", "Steenbok", "Waterman", "Vissen"},
    {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
     "Capricorn", "Aquarius", "Pisces"},
    {"Widder", "Stier", "Zwillinge", "Krebs", "Löwe", "Jungfrau", "Waage", "Skorpion", "Schütze",
     "Steinbock", "Wassermann", "Fische"},
    {"Bélier", "Taureau", "Gémeaux", "Cancer", "Lion", "Vierge", "Balance", "Scorpion",
     "Sagittaire", "Capricorne", "Verseau", "Poissons"},
    {"Aries", "Tauro", "Géminis", "Cáncer", "Leo", "Virgo", "Libra", "Escorpio", "Sagitario",
     "Capricornio", "Acuario", "Piscis"},
};

// Languages 1 to 5 become rows 0 to 4; anything else takes row 1, English.
int Row(int language) { return (language >= 1 && language <= kLanguages) ? language - 1 : 1; }

}  // namespace

std::string_view PrayerLineName(int n, int language) {
    // LabelText tests for this empty result and prints the number instead.
    if (n < 0 || n > 2) return {};
    return kPrayerLines[Row(language)][n];
}

std::string_view ZodiacSignName(long sign, int language) {
    // In C++ the remainder keeps the sign of the dividend, so -1 % 12 is -1; adding 12 and
    // reducing again gives 11, while 12 gives 0.
    const long s = ((sign % 12) + 12) % 12;
    return kZodiacSigns[Row(language)][s];
}

}  // namespace umbrix

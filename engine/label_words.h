#pragma once
// The words a dial carries on its lines where a number would not do: the names of the three
// prayer lines and of the twelve signs of the zodiac, in the five languages of the program
// (LanguageIndex 1 Dutch, 2 English, 3 German, 4 French, 5 Spanish). UTF-8.
#include <string_view>

namespace umbrix {

// The prayer line of shadow factor 0.25 (n = 0), 1 (n = 1) or 2 (n = 2): the midday prayer,
// the afternoon prayer as most schools reckon it (shadow longer than at noon by the rod's
// length) and as the Hanafi school reckons it (by twice the length).
// n outside 0..2 gives "", a language outside 1..5 English.
std::string_view PrayerLineName(int n, int language);

// The sign that begins at ecliptic longitude 30 * sign degrees: 0 Aries .. 11 Pisces; any whole
// number is taken modulo 12 (12 is Aries again, -1 Pisces). A language outside 1..5 gives English.
std::string_view ZodiacSignName(long sign, int language);

}  // namespace umbrix

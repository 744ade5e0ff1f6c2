#pragma once
// The problems the core reports (a date that is no date, a step that never ends, a damaged data
// or settings file, a file that cannot be replaced), in Dutch, English, German, French and
// Spanish. The core says them in English, with the file, the line and the value, for the
// command-line tool and for any log; a window shows them in the dial maker's language.
//
// The catalogue is keyed by the English text, with blanks for what varies:
//   {}   a part that is itself put into the language ("the dial kind", "step of A")
//   {q}  a part kept as it is: a path, a typed text, the system's reason
//   {n}  a number or a word without blanks, kept as it is
// In the other languages {1}, {2}, ... stand for these parts in their English order.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace umbrix {

struct ProblemRow {
    const char* english;                  // the key, with {}, {q} and {n}
    std::array<const char*, 4> text;      // Dutch, German, French, Spanish, with {1}, {2}, ...
};

// Every problem text the catalogue knows.
std::span<const ProblemRow> ProblemTable();

// A problem message in a language (1..5). The message is taken whole when the catalogue knows
// it; otherwise it is cut at its first ": ", "; " or line break, and each side is taken the same
// way, so "d.txt: line 3: year: '2022.5' is not a valid number" becomes, in German,
// "d.txt: Zeile 3: jahr: '2022.5' ist keine gültige Zahl". What the catalogue does not know (a
// path, the system's reason) stays as it was; English, or an index outside 1..5, changes
// nothing.
std::string TranslateProblem(std::string_view message, int languageIndex);

}  // namespace umbrix

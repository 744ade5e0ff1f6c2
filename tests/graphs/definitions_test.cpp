// The definitions of the symbols in five languages and their file "defin.txt".
#include "graphs/definitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/errors.h"
#include "settings/messages.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

// Copies the lines into owned strings, the form in which SaveDefinitions and DefinitionFileText
// are given them.
std::vector<std::string> ListOf(int languageIndex) {
    const auto& lines = DefinitionLines(languageIndex);
    return {lines.begin(), lines.end()};
}

// Collects the positions of the empty lines that separate the entries, counted from 1. Comparing
// these sets shows whether two languages have their entries on the same lines without looking at
// the words.
std::set<int> EmptyLineNumbers(int languageIndex) {
    std::set<int> empty;
    const auto& lines = DefinitionLines(languageIndex);
    for (int i = 0; i < kDefinitionLineCount; ++i)
        if (lines[static_cast<std::size_t>(i)].empty()) empty.insert(i + 1);
    return empty;
}

// Characters, not bytes: a line holds at most 100 of them.
std::size_t Characters(std::string_view utf8) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "ö", stored as C3
    // B6, adds one.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(DefinitionLines, EveryLanguageHasTheEntriesOfTheEnglishList) {
    const std::set<int> english = {3, 6, 9, 12, 15, 18, 20, 24, 26, 29, 31, 36, 39, 43, 47, 50, 54};
    // German says the equation of time in two lines instead of three: the entries before it move
    // down one line behind an empty first line.
    const std::set<int> german = {1, 4, 7, 10, 13, 16, 19, 21, 24, 26, 29, 31, 36, 39, 43, 47, 50, 54};
    EXPECT_EQ(EmptyLineNumbers(kEnglish), english);
    EXPECT_EQ(EmptyLineNumbers(kDutch), english);
    EXPECT_EQ(EmptyLineNumbers(kFrench), english);
    EXPECT_EQ(EmptyLineNumbers(kSpanish), english);
    EXPECT_EQ(EmptyLineNumbers(kGerman), german);
    // The loop relies on the five language indexes being consecutive, with Dutch first and Spanish
    // last.
    for (int lang = kDutch; lang <= kSpanish; ++lang) {
        const auto& lines = DefinitionLines(lang);
        for (int i = 0; i < kDefinitionLineCount; ++i) {
            const std::string_view line = lines[static_cast<std::size_t>(i)];
            EXPECT_LE(Characters(line), std::size_t(kDefinitionLineMaxLength)) << lang << ":" << i + 1;
            // The conversion puts a question mark for what it cannot map, so this test also
            // requires that no definition contains a real one.
            EXPECT_EQ(ToWindows1252(line).find('?'), std::string::npos)
                << "language " << lang << " line " << i + 1 << " has a character outside Windows-1252";
        }
        // Every list ends with the threads' height, as the English one does.
        EXPECT_NE(lines.back().find("0,0"), std::string_view::npos) << lang;
    }
}

TEST(DefinitionLines, KnownLines) {
    // These lines are compared to the last byte, trailing comma and trailing blank included.
    EXPECT_EQ(DefinitionLines(kEnglish)[0], "phi : latitude of the place of the dial. -90° <= phi <= 90°,");
    EXPECT_EQ(DefinitionLines(kEnglish)[52], "rotation positive is anti clockwise, rotation negative is clockwise ");
    EXPECT_EQ(DefinitionLines(kEnglish)[55], "perpendicular distance from pount 0,0 to threads. 1 < height < 100.");
    // Index 1 because the German list opens with an empty line.
    EXPECT_EQ(DefinitionLines(kGerman)[1].substr(0, 18), "phi  : breitengrad");
    // Index 0, no language chosen, falls back to English.
    EXPECT_EQ(DefinitionLines(0), DefinitionLines(kEnglish));
}

TEST(Windows1252, LatinLettersSignsAndTheUnmappable) {
    EXPECT_EQ(ToWindows1252("-90° <= phi"), "-90\xB0 <= phi");
    EXPECT_EQ(ToWindows1252("äöüß éèçà ñ"), "\xE4\xF6\xFC\xDF \xE9\xE8\xE7\xE0 \xF1");
    // These signs lie in 0x80 to 0x9F, where Windows-1252 differs from Latin-1, so dropping the
    // high byte of the code point would not give them.
    EXPECT_EQ(ToWindows1252("€ – “x” Œ"), "\x80 \x96 \x93x\x94 \x8C");
    // One question mark replaces a whole character, whether it takes two bytes in UTF-8 or three.
    EXPECT_EQ(ToWindows1252("α ☀"), "? ?");
    // Broken UTF-8: a lone continuation byte and a cut-off sequence.
    EXPECT_EQ(ToWindows1252("a\x80" "b\xC3"), "a?b?");
}

class DefinitionFile : public testing::TempDirTest {};

TEST_F(DefinitionFile, EnglishBytes) {
    const std::string path = SaveDefinitions(ListOf(kEnglish), dir.string());
    EXPECT_EQ(path, P("defin.txt"));
    const std::string text = ReadText(path);
    const auto lines = Lines(text, "\r\n");
    // The line end after the last line closes it and does not open a 57th.
    ASSERT_EQ(lines.size(), 56u);
    EXPECT_EQ(lines[0], "phi : latitude of the place of the dial. -90\xB0 <= phi <= 90\xB0,");
    EXPECT_EQ(lines[2], "");
    // The degree sign stands before the decimal digit in this text.
    EXPECT_EQ(lines[34], "-23.\xB0" "5 <= decl <= 23.\xB0" "5");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // No bare line feed: every line ends in CR LF.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 56);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 56);
}

TEST_F(DefinitionFile, GermanStartsWithAnEmptyLine) {
    const std::string text = ReadText(SaveDefinitions(ListOf(kGerman), dir.string()));
    EXPECT_EQ(text.substr(0, 2), "\r\n");
    const auto lines = Lines(text, "\r\n");
    ASSERT_EQ(lines.size(), 56u);
    EXPECT_EQ(lines[1], "phi  : breitengrad des ortes der sonnenuhr. -90\xB0 <= phi <= 90\xB0,");
    EXPECT_EQ(lines[2], "n\xF6rdliche breite positiv, s\xFC" "dliche breite negativ.");
}

TEST_F(DefinitionFile, SavingAgainReplacesTheFile) {
    SaveDefinitions(ListOf(kEnglish), dir.string());
    SaveDefinitions(ListOf(kFrench), dir.string());
    // The second list must replace the first completely, with nothing appended or left at the end.
    EXPECT_EQ(ReadText(P("defin.txt")), DefinitionFileText(ListOf(kFrench)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary left
}

TEST_F(DefinitionFile, MissingFolderIsAnIoError) {
    // Saving does not create the folder, it reports the failure.
    EXPECT_THROW(SaveDefinitions(ListOf(kEnglish), P("no-such-folder")), IoError);
}

}  // namespace
}  // namespace umbrix

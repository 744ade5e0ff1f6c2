// The core's problem texts in the five languages: the messages as the core really says them,
// put into a language the way a window shows them.
#include "settings/problem_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/errors.h"
#include "files/atomic_file.h"
#include "input/calculate.h"
#include "input/data_file.h"
#include "input/date_lists.h"
#include "settings/messages.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;

DataInput Defaults() {
    DataInput in;
    in.SetDialDefaults();
    in.SetLineDefaults();
    return in;
}

// What Calculate refuses for one field of the data file "d.txt".
std::string Refusal(const char* field, const char* text) {
    DataInput in = Defaults();
    in.SetFamilyChecked('A', true);
    in.SetText(field, text);
    CalculateOptions o;
    o.outDir = "no such folder";
    o.dataFile = "d.txt";
    try {
        Calculate(in, o);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "not refused";
}

struct ProblemTexts : TempDirTest {};

// Fault guarded: these messages came out in English under every language.
TEST_F(ProblemTexts, MessagesOfTheCoreComeOutInGerman) {
    std::vector<std::string> lines = DataFileLines(Defaults());
    lines[0] = "9";  // the dial kind
    std::ofstream ini(P("umbrix_2.ini"), std::ios::binary);
    for (const std::string& l : lines) ini << l << "\r\n";
    ini.close();
    DataInput opened = Defaults();
    const auto damaged = OpenNewSundial(opened, P("umbrix_2.ini"));
    ASSERT_EQ(damaged.size(), 1u);
    std::filesystem::create_directory(P("dird2.rlt"));
    std::string folder;
    try {
        CheckReplaceable(P("dird2.rlt"));
    } catch (const IoError& e) {
        folder = e.what();
    }
    DateList dates;
    const std::string date = dates.Add("1.5", "3").value_or("accepted");

    const struct {
        std::string english, german;
    } rows[] = {
        {date, "das Datum '1.5/3' ist kein ganzer Tag 1..31 und ganzer Monat 1..12"},
        {Refusal("Edit_jaar", "2022.5"), "d.txt: Zeile 3: jahr: '2022.5' ist keine gültige Zahl"},
        {Refusal("stepA", "0.001"),
         "d.txt: Zeile 84: schritt von A: ein Schritt von 0.001 kann nicht von 0 bis 24 laufen (mindestens 0.01 "
         "und höchstens eine Million Linien)"},
        {damaged[0], P("umbrix_2.ini") + ": Zeile 1: die Art der Sonnenuhr 9 liegt außerhalb von 0..5; "
                                          "stattdessen werden die eingebauten Werte verwendet"},
        {folder, P("dird2.rlt") + ": ist ein Ordner, keine Datei, die ersetzt werden kann"},
    };
    for (const auto& row : rows) EXPECT_EQ(TranslateProblem(row.english, kGerman), row.german) << row.english;
    // English, and no language at all, leave the core's own text.
    for (int language : {0, kEnglish, 9}) EXPECT_EQ(TranslateProblem(rows[1].english, language), rows[1].english);
}

TEST(ProblemTextTable, EveryLanguageAndWhatTheCatalogueDoesNotKnow) {
    const std::string year = "d.txt: line 3: year: '2022.5' is not a valid number";
    EXPECT_EQ(TranslateProblem(year, kDutch), "d.txt: regel 3: jaar: '2022.5' is geen geldig getal");
    EXPECT_EQ(TranslateProblem(year, kFrench), "d.txt: ligne 3: année: '2022.5' n'est pas un nombre valide");
    EXPECT_EQ(TranslateProblem(year, kSpanish), "d.txt: línea 3: año: '2022.5' no es un número válido");
    // A path, a typed text and the system's reason stay as they are, even when they look like a
    // known text.
    EXPECT_EQ(TranslateProblem("/home/line 3: the file name 'year' is not a plain file name without folder "
                               "and extension",
                               kGerman),
              "/home/line 3: der Dateiname 'year' ist kein einfacher Dateiname ohne Ordner und Endung");
    EXPECT_EQ(TranslateProblem("x.rlt: write failed (No space left on device)", kGerman),
              "x.rlt: Schreiben fehlgeschlagen (No space left on device)");
    EXPECT_EQ(TranslateProblem("something else: entirely; unknown\nhere", kGerman),
              "something else: entirely; unknown\nhere");
    // A hostile data file line of a megabyte, or a path of many parts, is shown without running
    // out of stack; its known parts still come out in the language.
    const std::string huge = "d.txt: line 106: '" + std::string(1 << 20, '1') + "' is not a date entry day/month";
    EXPECT_EQ(TranslateProblem(huge, kGerman).substr(0, 16), "d.txt: Zeile 106");
    std::string parts;
    for (int i = 0; i < 100000; ++i) parts += "a: ";
    EXPECT_EQ(TranslateProblem(parts + "read failed", kGerman), parts + "Lesen fehlgeschlagen");
}

TEST(ProblemTextTable, EveryRowHasFourTranslationsWithItsBlanks) {
    std::set<std::string> keys;
    for (const ProblemRow& r : ProblemTable()) {
        const std::string english = r.english;
        SCOPED_TRACE(english);
        EXPECT_TRUE(keys.insert(english).second) << "twice in the catalogue";
        const std::regex blank(R"(\{(\}|q\}|n\}))");
        const auto blanks = std::distance(std::sregex_iterator(english.begin(), english.end(), blank),
                                          std::sregex_iterator());
        for (const char* text : r.text) {
            const std::string t = text;
            EXPECT_FALSE(t.empty());
            for (long k = 1; k <= blanks; ++k)
                EXPECT_NE(t.find("{" + std::to_string(k) + "}"), std::string::npos) << t;
            EXPECT_EQ(t.find("{" + std::to_string(blanks + 1) + "}"), std::string::npos) << t;
        }
    }
}

}  // namespace
}  // namespace umbrix

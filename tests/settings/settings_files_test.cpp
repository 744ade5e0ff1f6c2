// The language file and the view-settings file: reading, writing, and what a damaged file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/errors.h"
#include "files/atomic_file.h"
#include "settings/language.h"
#include "settings/layer_style.h"
#include "settings/startup.h"
#include "settings/view_settings.h"

namespace umbrix {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own under the system's temporary directory. The process id and
// the test name make up the folder name, so test processes running side by side do not share
// files.
class SettingsDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("umbrix_settings_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name; several tests depend
        // on starting without any settings file.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Binary mode keeps CR, LF and NUL bytes exactly as given. The temporary stream closes at the
    // end of the statement, so the bytes are on file before the code under test reads them.
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // Returns the raw bytes, line ends included. A file that cannot be opened gives an empty
    // string, not an error.
    std::string Get(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Dir() const { return dir_.string(); }
    fs::path dir_;
};

// ---- language file ----

TEST_F(SettingsDir, LanguageFileSecondByteDecides) {
    // The size goes with the bytes because "\0E" starts with a NUL, where a plain C string would
    // end. The language held before the load is part of the case, since an unknown letter must
    // leave it as it was.
    struct Case {
        const char* bytes;
        size_t size;
        int before, after;
    } cases[] = {
        {"DS", 2, 0, kSpanish},
        {"DN", 2, 2, kDutch},
        {"DD", 2, 0, kGerman},
        {"DF", 2, 0, kFrench},
        {"DX", 2, 0, 0},          // unknown letter: still "not read", no language at all
        {"DX", 2, kGerman, kGerman},
        {"DEDF", 4, 0, kEnglish},  // only the second byte counts
        {"D", 1, 0, 0},            // too short to hold a letter: like an unknown letter
        {"", 0, kFrench, kFrench},
        {"Ee", 2, 0, 0},           // letters are upper case
        {"\0E", 2, 0, kEnglish},
    };
    for (const Case& c : cases) {
        Put(kLanguageFileName, std::string(c.bytes, c.size));
        EXPECT_EQ(LoadLanguage(c.before, Dir()), c.after) << "file '" << std::string(c.bytes, c.size) << "'";
    }
}

// A missing file differs from an unknown letter: here German is replaced by English, while "DX"
// above leaves German in place.
TEST_F(SettingsDir, MissingLanguageFileSelectsEnglish) {
    EXPECT_EQ(LoadLanguage(0, Dir()), kEnglish);
    EXPECT_EQ(LoadLanguage(kGerman, Dir()), kEnglish);
}

TEST_F(SettingsDir, LanguageFileThatIsAFolderIsAnIoError) {
    fs::create_directory(dir_ / kLanguageFileName);
    // Caught by hand instead of with EXPECT_THROW, because the message itself, path included, is
    // checked.
    try {
        LoadLanguage(0, Dir());
        ADD_FAILURE() << "a folder was read as a language file";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  JoinPath(Dir(), kLanguageFileName) + ": is a folder, not a language file; only a regular file is read");
    }
}

// A language file that names no language is told, in the language asked for; a good, missing
// or non-regular one is not this function's to tell.
TEST_F(SettingsDir, DamagedLanguageFileSaysWhy) {
    const std::string path = JoinPath(Dir(), kLanguageFileName);
    // The language here selects the wording of the message, not what the file should contain. The
    // bytes are a std::string so that "D\0" keeps its NUL, which the message must show as 0x00.
    struct Case {
        std::string bytes;
        int language;
        std::string want;  // after the path and ": "; "" for no word
    } cases[] = {
        {"DX", kEnglish, "byte 2 ('X') is not a language letter (N, E, D, F or S)"},
        {"Ee", kGerman, "Byte 2 ('e') ist kein Sprachbuchstabe (N, E, D, F oder S)"},
        {std::string("D\0", 2), kEnglish, "byte 2 (0x00) is not a language letter (N, E, D, F or S)"},
        {"D", kEnglish, "is too short: a language file holds two bytes, D and the language letter"},
        {"", kDutch, "is te kort: een taalbestand bevat twee bytes, D en de taalletter"},
        {"DF", kEnglish, ""},
        {"DEDF", kEnglish, ""},
    };
    for (const Case& c : cases) {
        Put(kLanguageFileName, c.bytes);
        EXPECT_EQ(DamagedLanguageFile(Dir(), c.language), c.want.empty() ? "" : path + ": " + c.want)
            << "file '" << c.bytes << "'";
    }
    // Neither a missing file nor a folder counts as damaged here: LoadLanguage answers the first
    // with English and the second with an IoError.
    fs::remove(dir_ / kLanguageFileName);
    EXPECT_EQ(DamagedLanguageFile(Dir(), kEnglish), "");
    fs::create_directory(dir_ / kLanguageFileName);
    EXPECT_EQ(DamagedLanguageFile(Dir(), kEnglish), "");
    for (int language = kDutch; language <= kSpanish; ++language)
        EXPECT_FALSE(StartsInEnglishNote(language).empty());
    EXPECT_EQ(StartsInEnglishNote(kFrench), "Le programme démarre en anglais.");
}

TEST_F(SettingsDir, SaveLanguageWritesTwoBytesAndReadsBack) {
    for (int lang = kDutch; lang <= kSpanish; ++lang) {
        SaveLanguage(lang, Dir());
        const std::string bytes = Get(kLanguageFileName);
        // Fatal on purpose: the next two lines index bytes 0 and 1, which must exist.
        ASSERT_EQ(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], 'D');
        EXPECT_EQ(bytes[1], LanguageLetter(lang));
        // Loading starts from 0, no language, so the result can only come from the file just
        // written.
        EXPECT_EQ(LoadLanguage(0, Dir()), lang);
    }
    // Five saves in a row leave just the two bytes of the last one, Spanish: each save replaces
    // the content and does not append.
    EXPECT_EQ(Get(kLanguageFileName), "DS");
}

TEST_F(SettingsDir, SaveLanguageWithoutALanguageKeepsThePreviousFile) {
    SaveLanguage(kFrench, Dir());
    // Neither 0 nor 6 names a language. Both calls must return without an error and without
    // touching the French file written before them.
    SaveLanguage(0, Dir());
    SaveLanguage(6, Dir());
    EXPECT_EQ(Get(kLanguageFileName), "DF");
}

TEST_F(SettingsDir, SaveLanguageIntoAMissingFolderIsAnIoError) {
    EXPECT_THROW(SaveLanguage(kEnglish, (dir_ / "gone").string()), IoError);
}

// SetMessages reports through its result whether the index was valid. Current starts out empty and
// changes only on success, so a refused index after German still leaves the German texts.
TEST(LanguageState, MessagesEmptyUntilAValidLanguage) {
    LanguageState s;
    EXPECT_TRUE(s.Current.msgThread.empty());
    EXPECT_FALSE(s.SetMessages(0));
    EXPECT_FALSE(s.SetMessages(9));
    EXPECT_TRUE(s.Current.msgThread.empty());
    EXPECT_TRUE(s.SetMessages(kGerman));
    EXPECT_EQ(s.Current.msgThread, "FÄDEN");
    EXPECT_FALSE(s.SetMessages(-1));
    EXPECT_EQ(s.Current.msgThread, "FÄDEN");  // an invalid index writes nothing
}

// A file dialog may have moved the current directory: the language is then read from there,
// while a chosen language is still written into the start folder.
TEST_F(SettingsDir, ReadFromTheCurrentFolderWrittenIntoTheStartFolder) {
    const fs::path startDir = dir_ / "start", other = dir_ / "my.dials";
    fs::create_directories(startDir);
    fs::create_directories(other);
    std::ofstream(other / kLanguageFileName, std::ios::binary) << "DF";
    const fs::path before = fs::current_path();
    // The current directory belongs to the whole process, so it is put back before the checks;
    // later tests and the removal of the folder should not find it still pointing here.
    fs::current_path(other);
    // Called without a folder, LoadLanguage reads from the current one. English goes in, so French
    // can only have come from the "DF" file there.
    const int lang = LoadLanguage(kEnglish);
    SaveLanguage(kGerman, startDir.string());
    fs::current_path(before);
    EXPECT_EQ(lang, kFrench);
    EXPECT_EQ(Get("start/umbrix_1.ini"), "DD");
    std::ifstream in(other / kLanguageFileName, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "DF");
}

// ---- view settings ----

TEST_F(SettingsDir, MissingViewSettingsGiveTheDesignedArea) {
    ViewSettings v;
    // A leftover shift shows that reading resets the view even when there is no file to read.
    v.ShiftX = 5;
    ReadViewSettings(v, Dir());
    EXPECT_EQ(v.PaintWidth, 678);
    EXPECT_EQ(v.PaintHeight, 508);
    EXPECT_EQ(v.AspectX, 1);
    EXPECT_EQ(v.ShiftX, 0);
    EXPECT_EQ(v.ViewSettingsList, (std::vector<std::string>{".....", "1", "1"}));
}

TEST_F(SettingsDir, AspectFactorsGiveThePaintArea) {
    struct Case {
        const char* text;
        int width, height;
    } cases[] = {
        {".....\r\n1.5\r\n0.75\r\n", 1017, 381},
        {".....\r\n1.5\r\n0.5\r\n", 1017, 254},
        {"100\n2\n0.5", 1356, 254},  // bare LF and no final line end are read too
        {"\r\n1.25\r\n1\r\n", 848, 508},  // 847.5 pixels: halves to even
    };
    for (const Case& c : cases) {
        Put(kViewSettingsFileName, c.text);
        ViewSettings v;
        ReadViewSettings(v, Dir());
        EXPECT_EQ(v.PaintWidth, c.width) << c.text;
        EXPECT_EQ(v.PaintHeight, c.height) << c.text;
    }
}

TEST_F(SettingsDir, MalformedViewSettingsNameTheLineAndChangeNothing) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {".....\r\n1.5\r\n", "line 3"},
        {"", "line 1"},
        {".....\r\n1,5\r\n1\r\n", "line 2"},  // a decimal comma is not a number here
        {".....\r\n1\r\nabc\r\n", "line 3"},
        {".....\r\n0\r\n1\r\n", "line 2"},
        {".....\r\n1\r\n-2\r\n", "line 3"},
        {".....\r\n1e300\r\n1\r\n", "line 2"},
        {".....\r\nnan\r\n1\r\n", "line 2"},
        // The aspect window writes only 0.5..2; at 100 the dial lay far outside the screen.
        {".....\r\n100\r\n1\r\n", "line 2: AspectX 100 is not a usable aspect factor (0.5..2)"},
        {".....\r\n1\r\n2.01\r\n", "line 3: AspectY 2.01 is not a usable aspect factor (0.5..2)"},
        {".....\r\n0.49\r\n1\r\n", "line 2"},
    };
    for (const Case& c : cases) {
        Put(kViewSettingsFileName, c.text);
        ViewSettings v;
        v.AspectX = 1.5;
        v.PaintWidth = 1017;
        try {
            ReadViewSettings(v, Dir());
            ADD_FAILURE() << "no error for '" << c.text << "'";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(kViewSettingsFileName), std::string::npos) << e.what();
        }
        EXPECT_EQ(v.AspectX, 1.5);
        EXPECT_EQ(v.PaintWidth, 1017);
    }
}

// Only entries 1 and 2 of the list are replaced; the first entry and anything after the third
// stay. A list that is too short grows to three entries.
TEST(ViewSettingsList, AspectFactorsGoIntoLinesTwoAndThree) {
    std::vector<std::string> list{"100", "1", "1", "extra"};
    StoreAspectFactors(list, 1.25, 0.5);
    EXPECT_EQ(list, (std::vector<std::string>{"100", "1.25", "0.5", "extra"}));
    std::vector<std::string> shortList{"odd"};
    // In binary floating point 0.1 + 0.2 is slightly more than 0.3, so this checks that factors
    // are written rounded and not with all their digits.
    StoreAspectFactors(shortList, 2, 0.1 + 0.2);
    EXPECT_EQ(shortList, (std::vector<std::string>{"odd", "2", "0.3"}));
}

TEST_F(SettingsDir, SavedListKeepsTheResolutionLine) {
    Put(kViewSettingsFileName, "something odd\r\n1\r\n1\r\n");
    ViewSettings v;
    ReadViewSettings(v, Dir());
    StoreAspectFactors(v.ViewSettingsList, 1.5, 0.5);
    SaveViewSettings(v.ViewSettingsList, Dir());
    EXPECT_EQ(Get(kViewSettingsFileName), "something odd\r\n1.5\r\n0.5\r\n");
    ViewSettings again;
    ReadViewSettings(again, Dir());
    EXPECT_EQ(again.PaintWidth, 1017);
    EXPECT_EQ(again.PaintHeight, 254);
}

// ---- start-up ----

TEST_F(SettingsDir, StartupInAnEmptyFolder) {
    LanguageState lang;
    ViewSettings view;
    LayerStyle layers;
    // The layer style is filled with values other than the defaults, so the checks below prove
    // that StartupSettings resets it and does not merely leave a fresh object alone.
    layers.MarkLayerPresent('C');
    layers.ClipWidth = 10;
    layers.ClipWindowVisible = true;
    layers.ColourOf('C') = Colour::red;
    StartupSettings(lang, view, layers, Dir());
    EXPECT_EQ(lang.LanguageIndex, kEnglish);
    EXPECT_TRUE(lang.Current.msgThread.empty());  // no captions or messages are set yet
    EXPECT_EQ(view.PaintWidth, 678);
    EXPECT_EQ(view.PaintHeight, 508);
    EXPECT_EQ(layers.ClipWidth, 220);
    EXPECT_EQ(layers.ClipHeight, 160);
    EXPECT_FALSE(layers.ClipWindowVisible);
    EXPECT_EQ(layers.LayerVisibility, std::string(26, '-'));
    EXPECT_EQ(layers.ColourOf('C'), Colour::black);
}

// Fault guarded: a folder named umbrix_1.ini ended the start with "cannot read the language file"
// and no reason, and a damaged file gave English without a word. Both now start in English and
// say why; a damaged view-settings file is told as well.
TEST_F(SettingsDir, StartupGoesOnInEnglishAfterALanguageFileItCannotUse) {
    const std::string path = JoinPath(Dir(), kLanguageFileName);
    // "folder" is a marker that makes the loop create a directory; any other text is written as
    // the content of the file.
    struct Case {
        const char* what;
        std::string problem;
    } cases[] = {
        {"folder", path + ": is a folder, not a language file; only a regular file is read\nThe program starts in English."},
        {"DQ", path + ": byte 2 ('Q') is not a language letter (N, E, D, F or S)\nThe program starts in English."},
    };
    for (const Case& c : cases) {
        // The previous round may have left either a folder or a file under this name, and
        // remove_all clears both.
        fs::remove_all(dir_ / kLanguageFileName);
        if (std::string(c.what) == "folder")
            fs::create_directory(dir_ / kLanguageFileName);
        else
            Put(kLanguageFileName, c.what);
        LanguageState lang;
        ViewSettings view;
        LayerStyle layers;
        EXPECT_EQ(StartupSettings(lang, view, layers, Dir()), c.problem) << c.what;
        EXPECT_EQ(lang.LanguageIndex, kEnglish) << c.what;
    }
    // The language file still holds "DQ" from the last round, so both files are damaged now. The
    // report must start with the language problem, followed by a blank line and then the
    // view-settings problem.
    Put(kViewSettingsFileName, ".....\r\n100\r\n1\r\n");
    LanguageState lang;
    ViewSettings view;
    LayerStyle layers;
    const std::string problem = StartupSettings(lang, view, layers, Dir());
    EXPECT_EQ(problem.find(path + ": byte 2 ('Q')"), 0u) << problem;
    EXPECT_NE(problem.find("The program starts in English.\n\n" + JoinPath(Dir(), kViewSettingsFileName) +
                           ": line 2: AspectX 100"),
              std::string::npos)
        << problem;
    // Unlike ReadViewSettings, which throws, start-up returns the problem as text and carries on
    // with the designed width.
    EXPECT_EQ(view.PaintWidth, 678);
}

TEST_F(SettingsDir, StartupReadsBothFiles) {
    Put(kLanguageFileName, "DF");
    Put(kViewSettingsFileName, ".....\r\n1.5\r\n0.5\r\n");
    LanguageState lang;
    ViewSettings view;
    LayerStyle layers;
    StartupSettings(lang, view, layers, Dir());
    EXPECT_EQ(lang.LanguageIndex, kFrench);
    EXPECT_EQ(view.PaintWidth, 1017);
    EXPECT_EQ(view.PaintHeight, 254);
}

}  // namespace
}  // namespace umbrix

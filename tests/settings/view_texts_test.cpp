// The view commands' texts in five languages, and the "fit on load" preference file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/errors.h"
#include "settings/fit_on_load.h"
#include "settings/messages.h"
#include "settings/problem_texts.h"
#include "settings/view_settings.h"
#include "settings/view_texts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_table_checks.h"

namespace umbrix {
namespace {

using testing::Mnemonics;
using testing::Places;
using testing::TempDirTest;

TEST(ViewTexts, EveryTextInFiveLanguagesWithTheSamePlacesAndKeys) {
    for (int k = 0; k < kViewTextCount; ++k) {
        const auto t = static_cast<ViewText>(k);
        const std::string_view english = ViewTextIn(t, kEnglish);
        for (int lang = kDutch; lang <= kSpanish; ++lang) {
            const std::string_view text = ViewTextIn(t, lang);
            EXPECT_FALSE(text.empty()) << "text " << k << " language " << lang;
            EXPECT_EQ(Places(text), Places(english)) << "text " << k << " language " << lang;
            EXPECT_EQ(Mnemonics(text), Mnemonics(english)) << "text " << k << " language " << lang;
        }
    }
    EXPECT_EQ(ViewTextIn(ViewText::FitCommand, 0), "&Fit");
    EXPECT_EQ(ViewTextIn(ViewText::FitCommand, kGerman), "&Einpassen");
}

struct FitOnLoadFile : TempDirTest {
    std::string Dir() const { return dir.string(); }
    std::string File() const { return (dir / kFitOnLoadFileName).string(); }
    void Put(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
};

// Off without a file; written and read back both ways, atomically and beside the view settings,
// which the preference never touches.
TEST_F(FitOnLoadFile, OffWithoutAFileAndReadBackAsWritten) {
    EXPECT_FALSE(ReadFitOnLoad(Dir()));
    for (bool on : {true, false, true}) {
        WriteFitOnLoad(Dir(), on);
        EXPECT_EQ(ReadFitOnLoad(Dir()), on);
    }
    std::ifstream in(File(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / kViewSettingsFileName));
    // Only the file itself is left: no temporary of the atomic write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    // A line written by hand without its CR reads as well.
    Put("0\n");
    EXPECT_FALSE(ReadFitOnLoad(Dir()));
}

// A damaged file names itself and what is wrong, in the dial maker's language too.
TEST_F(FitOnLoadFile, DamagedFileIsRefusedNamingIt) {
    const struct {
        std::string content;
        const char* says;
    } cases[] = {
        {"yes\r\n", "line 1: 'yes' is neither 0 nor 1 (fit on load)"},
        {"", "line 1: '' is neither 0 nor 1 (fit on load)"},
        {std::string(100, '1'), "more than 64 bytes is too large for a preference file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 10));
        Put(c.content);
        try {
            ReadFitOnLoad(Dir());
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(File()), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(TranslateProblem(what, kEnglish), what);
            EXPECT_EQ(TranslateProblem(what, kGerman).find(c.says), std::string::npos) << "not in German";
        }
    }
    std::filesystem::remove(File());
    std::filesystem::create_directory(File());
    EXPECT_THROW(ReadFitOnLoad(Dir()), IoError);
}

}  // namespace
}  // namespace umbrix

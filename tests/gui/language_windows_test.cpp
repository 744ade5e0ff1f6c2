// Captions by language in other windows, the language switch and the language window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/errors.h"
#include "settings/captions.h"
#include "settings/language.h"
#include "settings/ui/language_switch.h"
#include "settings/ui/language_window.h"
#include "windowkit/fake_platform.h"
#include "windowkit/radio_group.h"

namespace umbrix {
namespace {

// Stand-ins for windows other engineers build: only the elements whose captions change. They
// live in this file only, beside the program's own windows of the same class names.
class DataInputWindow : public QDialog {
    Q_OBJECT
public:
    DataInputWindow() {
        // Captions are looked up by object name, not by C++ class. This one has no leading T;
        // FormName supplies it, as the test with "Beads" and "TBeads" shows.
        setObjectName("Dataform");
        auto label = [this](const char* name, const char* text) {
            auto* l = new QLabel(text, this);
            l->setObjectName(name);
            return l;
        };
        // The designed captions are neither the German, French nor Spanish ones the tests expect,
        // so a caption that was left alone can be told from one that was set.
        label("Label57", "file name without extension");
        label("Label61", "punten per 3 dagen");
        label("Label30", "breedte");
        auto* b5 = new QPushButton("filenaam", this);
        b5->setObjectName("Button5");
        auto* b4 = new QPushButton("bereken", this);
        b4->setObjectName("Button4");
        auto* c1 = new QCheckBox("lokale tijd", this);
        c1->setObjectName("CheckBox1");
        auto* c27 = new QCheckBox("draw substyle", this);
        c27->setObjectName("CheckBox27");
        // The items can be found as RadioGroup3_0 to RadioGroup3_5, counted from zero. The chosen
        // item is also the dial kind that decides the caption of CheckBox27 in RunLanguageCommand.
        MakeRadioGroup(this, "RadioGroup3", "soort", {"a", "b", "c", "d", "e", "f"});
        MakeRadioGroup(this, "RadioGroup1", "", {"x", "y", "z"});
        // no Label58, no Button6: a window without an element is passed over
    }
};

class TDrawform : public QWidget {
    Q_OBJECT
public:
    TDrawform() {
        setObjectName("Drawform");
        auto* b = new QPushButton("&Scale 1 : 2", this);
        b->setObjectName("Button5");
    }
};

// Reads the caption of a label, a button of any kind (push button, check box, radio item) or a
// group box. A missing name fails the test and yields an empty string; qobject_cast of a null
// pointer is null, so no check is needed before the casts.
QString Text(QWidget* w, const char* name) {
    QObject* o = w->findChild<QObject*>(name);
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
    ADD_FAILURE() << "no element " << name;
    return {};
}

// The switch keeps a reference to state, so state has to be declared before it. Members are
// destroyed in reverse order, so both windows go while the switch that knows them still exists.
struct Fixture : ::testing::Test {
    LanguageState state;
    LanguageSwitch language{state};
    DataInputWindow data;
    TDrawform draw;
    int days = 3;
    Fixture() {
        language.AddWindow(&data);
        language.AddWindow(&draw);
        // The getter reads days at the moment it is called, so a test sets days first and then
        // changes the language.
        language.SetDaysPerPointGetter(&data, [this] { return days; });
    }
};

TEST(ApplyCaptions, SetsEveryKindOfElementAndSkipsMissingOnes) {
    DataInputWindow w;
    // Label61, Button5 and CheckBox27 are present but not counted: their captions do not come from
    // the table. The switch sets the first two and the language command the third.
    const int set = ApplyCaptions(&w, kGerman);
    // Label57, Label30, Button4, CheckBox1, RadioGroup3 title + 6 items, RadioGroup1 3 items
    EXPECT_EQ(set, 14);
    EXPECT_EQ(Text(&w, "Label30"), "breitengrad");
    EXPECT_EQ(Text(&w, "Button4"), "berechnen und zeichnen");
    EXPECT_EQ(Text(&w, "CheckBox1"), "ortszeit");
    EXPECT_EQ(Text(&w, "RadioGroup3"), "art der sonnenuhr");
    EXPECT_EQ(Text(&w, "RadioGroup3_5"), "spiegel sonnenuhr unter wasser");
    EXPECT_EQ(Text(&w, "RadioGroup1_2"), "keine");
    EXPECT_EQ(Text(&w, "Button5"), "filenaam");  // not in the table: left alone
}

TEST(ApplyCaptions, NoLanguageNoChange) {
    DataInputWindow w;
    // None of these is a language: 0 means none chosen, and -1 and 6 lie outside the range on
    // either side. The result must be 0 and every checked caption must stay as designed.
    for (int lang : {0, -1, 6}) {
        EXPECT_EQ(ApplyCaptions(&w, lang), 0);
        EXPECT_EQ(Text(&w, "Label30"), "breedte");
        EXPECT_EQ(Text(&w, "RadioGroup3_0"), "a");
    }
}

TEST(ApplyCaptions, ElementsOfAChildWindowAreNotTouched) {
    DataInputWindow w;
    // As a child of w, this dialog and its elements are within reach of a recursive search by
    // name, so the names below deliberately repeat those of the outer window.
    auto* list = new QDialog(&w);  // a window of its own, parented to the data-input window
    auto* foreign = new QLabel("mine", list);
    foreign->setObjectName("Label30");
    // Label30 is set from the table and Button5 by the switch itself, so both ways of setting a
    // caption are tried against the child window.
    auto* foreign5 = new QPushButton("mine too", list);
    foreign5->setObjectName("Button5");
    LanguageState state;
    LanguageSwitch language(state);
    language.AddWindow(&w);
    language.SetLanguage(kFrench);
    EXPECT_EQ(foreign->text(), "mine");
    EXPECT_EQ(foreign5->text(), "mine too");
    // Shows that the switch did work on w; otherwise the two checks above would pass without
    // anything having happened.
    EXPECT_EQ(Text(&w, "Button5"), "nom de fichier sans extension");
}

TEST(ApplyCaptions, WindowFoundByItsDesignedNameWhateverItsClass) {
    // "Beads" is found by its form name "TBeads", "TBeads" by its objectName; a plain QDialog
    // shows that the C++ class plays no part.
    for (const char* name : {"Beads", "TBeads"}) {
        SCOPED_TRACE(name);
        QDialog plain;
        plain.setObjectName(name);
        auto* c = new QCheckBox("?", &plain);
        c->setObjectName("CheckBox1");
        EXPECT_EQ(ApplyCaptions(&plain, kFrench), 1);
        EXPECT_EQ(c->text(), "tracer les points dans le calque L_Z");
    }
    QDialog unnamed;
    // The T is put before an empty name too. No table goes by "T" alone, so CheckBox1 keeps its
    // caption below although other windows have an entry for that name.
    EXPECT_EQ(FormName(&unnamed), "T");
    auto* c = new QCheckBox("?", &unnamed);
    c->setObjectName("CheckBox1");
    EXPECT_EQ(ApplyCaptions(&unnamed, kFrench), 0);
}

TEST_F(Fixture, UnknownLanguageKeepsDesignedCaptionsAndEmptyMessages) {
    // A language file "DX" at start-up: LanguageIndex stays 0.
    state.LanguageIndex = LanguageFromFileBytes("DX", 0);
    language.ApplyCurrentLanguage();
    EXPECT_EQ(Text(&data, "Label30"), "breedte");
    EXPECT_EQ(Text(&data, "Button5"), "filenaam");
    EXPECT_EQ(Text(&data, "Label61"), "punten per 3 dagen");
    EXPECT_EQ(Text(&draw, "Button5"), "&Scale 1 : 2");
    EXPECT_TRUE(state.Current.msgNotNumeric.empty());
}

TEST_F(Fixture, SpanishFromDS) {
    state.LanguageIndex = LanguageFromFileBytes("DS", 0);
    // days is still 3 from the fixture, which gives the "cada 3 días" form of Label61 below.
    language.ApplyCurrentLanguage();
    EXPECT_EQ(Text(&data, "RadioGroup3_4"), "reloj de sol de refracción con dos trazos");
    EXPECT_EQ(Text(&data, "Label57"), "nombre de archivo sin extensión");
    EXPECT_EQ(Text(&data, "Button5"), "nombre de archivo sin extensión");  // follows Label57
    EXPECT_EQ(Text(&data, "Label61"), "puntos cada 3 días");
    EXPECT_EQ(state.Current.msgThread, "TRAZOS");
}

TEST_F(Fixture, IntervalLabelFollowsDaysPerPoint) {
    days = 1;
    language.SetLanguage(kEnglish);
    EXPECT_EQ(Text(&data, "Label61"), "points every 1 day");
    days = 3;
    language.SetLanguage(kFrench);
    EXPECT_EQ(Text(&data, "Label61"), "points tous les 3 jours");
    // Label61 has wordings for 1 and 3 days only. With 2 it keeps the French text from the step
    // before, even though the language is now English.
    days = 2;  // neither: unchanged
    language.SetLanguage(kEnglish);
    EXPECT_EQ(Text(&data, "Label61"), "points tous les 3 jours");
}

TEST_F(Fixture, DutchResetsTheScaleButtonEnglishKeepsIt) {
    language.SetLanguage(kEnglish);
    EXPECT_EQ(Text(&draw, "Button5"), "&Scale 1 : 2");
    language.SetLanguage(kDutch);
    EXPECT_EQ(Text(&draw, "Button5"), "&Scale");
    // A different scale from the designed one, so the next check shows that English keeps the text
    // of the moment and does not restore the first one.
    qobject_cast<QPushButton*>(draw.findChild<QObject*>("Button5"))->setText("&Scale 1 : 4");
    language.SetLanguage(kEnglish);
    EXPECT_EQ(Text(&draw, "Button5"), "&Scale 1 : 4");
}

TEST_F(Fixture, AfterApplyHooksAndDestroyedWindows) {
    int seen = 0;
    QObject::connect(&language, &LanguageSwitch::languageApplied, [&](int lang) { seen = lang; });
    {
        // Destroyed at the closing brace while still registered, so the next SetLanguage meets an
        // entry whose window no longer exists.
        DataInputWindow gone;
        language.AddWindow(&gone);
    }
    language.SetLanguage(kGerman);  // a destroyed window is passed over
    EXPECT_EQ(seen, kGerman);
    seen = 0;
    language.SetLanguage(0);
    EXPECT_EQ(seen, 0);
}

TEST_F(Fixture, PointSpacingNotAskedOfAWindowThatIsGone) {
    {
        QObject gone;
        // The switch holds one getter at a time: this one replaces the fixture's. That is why
        // Label61 of the data window stays as it was below, although days is 3.
        language.SetDaysPerPointGetter(&gone, [] {
            ADD_FAILURE() << "asked a window that is gone";
            return 1;
        });
    }
    language.SetLanguage(kGerman);
    EXPECT_EQ(Text(&data, "Label61"), "punten per 3 dagen");  // left as it was
}

// ---- the language window and command ----

class LanguageCommand : public Fixture {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        // Tests within one process share the name, so TearDown has to empty it after each.
        dir = std::filesystem::temp_directory_path() / ("umbrix_lang_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Returns the whole file unchanged, or an empty string if it cannot be opened. Binary mode
    // keeps line ends from being translated, so a stray newline would show in the comparison.
    std::string FileBytes() {
        std::ifstream in(dir / kLanguageFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir;
    FakePlatform platform;
    LanguageWindow taal;
};

TEST_F(LanguageCommand, WindowCaptionsNeverChange) {
    EXPECT_EQ(taal.languageGroup->title(), "Taal Language Sprache Langue");
    const char* items[] = {"&Nederlands", "&English", "&Deutsch", "&Français", "&Castellano (Español)"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RadioItem(taal.languageGroup, i)->text(), QString::fromUtf8(items[i]));
    EXPECT_EQ(taal.exitButton->text(), "E&xit");
    language.AddWindow(&taal);
    language.SetLanguage(kGerman);
    EXPECT_EQ(taal.languageGroup->title(), "Taal Language Sprache Langue");
}

TEST_F(LanguageCommand, ChoosingFrenchAppliesAndSaves) {
    state.LanguageIndex = kEnglish;
    SetRadioItemIndex(data.findChild<QGroupBox*>("RadioGroup3"), 1);  // bifilar
    // SelectedItem gives -1 for no selection, so -2 can only remain if the queued function never
    // ran.
    int shownWith = -2;
    // The queued function runs in place of the modal loop and plays the user; its return value is
    // the dialog result. It uses locals by reference, which is fine because it runs inside
    // RunLanguageCommand.
    platform.modal.push_back([&](QDialog*) {
        shownWith = taal.SelectedItem();
        RadioItem(taal.languageGroup, 3)->click();
        taal.exitButton->click();
        return int(QDialog::Accepted);
    });
    RunLanguageCommand(taal, platform, language, dir.string(), &data);
    EXPECT_EQ(shownWith, 1);  // English was selected when the window opened
    EXPECT_EQ(state.LanguageIndex, kFrench);
    EXPECT_EQ(Text(&data, "Label30"), "latitude");
    EXPECT_EQ(Text(&data, "CheckBox27"), "trace les fils");
    EXPECT_EQ(FileBytes(), "DF");
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(LanguageCommand, CheckBox27FollowsTheDialKind) {
    struct Case {
        int kind;
        const char* caption;
    } cases[] = {{0, "teken substijl"}, {1, "teken draden"}, {4, "teken draden"}, {2, "unchanged"},
                 {5, "unchanged"}};
    for (const Case& c : cases) {
        auto* check = data.findChild<QCheckBox*>("CheckBox27");
        // Reset in each round, because the window is shared: kind 2 follows kind 4, and without
        // this it would still show "teken draden" and hide that nothing was written.
        check->setText("unchanged");
        SetRadioItemIndex(data.findChild<QGroupBox*>("RadioGroup3"), c.kind);
        platform.modal.push_back([&](QDialog*) {
            taal.SelectItem(0);
            return int(QDialog::Rejected);  // the close box counts as well
        });
        RunLanguageCommand(taal, platform, language, dir.string(), &data);
        EXPECT_EQ(check->text(), QString::fromUtf8(c.caption)) << "kind " << c.kind;
    }
    EXPECT_EQ(FileBytes(), "DN");
}

TEST_F(LanguageCommand, NoSelectionGivesNoLanguageAndKeepsTheFile) {
    // Puts "DD" in the file beforehand, so the last check can tell a file that was kept from one
    // that was never written.
    SaveLanguage(kGerman, dir.string());
    state.LanguageIndex = kGerman;
    language.ApplyCurrentLanguage();
    platform.modal.push_back([&](QDialog*) {
        // Clears the selection. The index then becomes 0, but captions and file keep German, so
        // after this the index and the visible language differ.
        taal.SelectItem(-1);
        return int(QDialog::Rejected);
    });
    RunLanguageCommand(taal, platform, language, dir.string(), &data);
    EXPECT_EQ(state.LanguageIndex, 0);
    EXPECT_EQ(Text(&data, "Label30"), "breitengrad");  // nothing rewritten
    EXPECT_EQ(FileBytes(), "DD");
}

TEST_F(LanguageCommand, UnwritableStartFolderIsReported) {
    state.LanguageIndex = kEnglish;
    // The subfolder is never created, so saving fails. The failure must arrive as one message, not
    // as an exception, and the chosen language stays in force. A null data window is accepted
    // here.
    RunLanguageCommand(taal, platform, language, (dir / "missing").string(), nullptr);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].contains("umbrix_1.ini")) << platform.messages[0].toStdString();
    EXPECT_EQ(state.LanguageIndex, kEnglish);
}


TEST_F(LanguageCommand, LoadLanguageUnderTheHourglass) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the load. Only the first two letters count: "DE" gives English and "DF" is ignored.
    std::ofstream(dir / kLanguageFileName, std::ios::binary) << "DEDF";
    language.LoadLanguage(platform, dir.string());
    EXPECT_EQ(state.LanguageIndex, kEnglish);
    EXPECT_EQ(platform.busyCalls, (QList<bool>{true, false}));
    // The file has to go first, since a directory cannot be created under a name that is taken.
    std::filesystem::remove(dir / kLanguageFileName);
    std::filesystem::create_directory(dir / kLanguageFileName);  // exists, cannot be read
    EXPECT_THROW(language.LoadLanguage(platform, dir.string()), IoError);
    // The hourglass must not stay on when loading throws.
    EXPECT_EQ(platform.busyCalls.last(), false);
}

}  // namespace
}  // namespace umbrix

#include "language_windows_test.moc"

// The data-input window driven as a dial maker drives it: keys typed into the real fields, the
// focus moved on, radio items and buttons clicked, the modal windows answered by the fake
// platform. A few sequences let a real message box appear, because only a real one takes the
// focus from the field being typed in.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/program.h"
#include "files/line_file.h"
#include "gui_helpers.h"
#include "input/data_file.h"
#include "input/ui/data_input_window.h"
#include "input/ui/overwrite_question.h"
#include "message_box_watch.h"
#include "settings/captions.h"
#include "settings/ui/language_window.h"
#include "windowkit/fake_platform.h"
#include "windowkit/radio_group.h"

namespace umbrix {
namespace {

using test::Find;

// The centre pixel of the 18 by 18 glyph stands for its colour. The match is exact, so another
// shade of green counts as not green.
bool GlyphIsGreen(QPushButton* b) {
    const QImage img = b->icon().pixmap(18, 18).toImage();
    return QColor(img.pixel(9, 9)) == QColor(0, 255, 0);
}
bool GlyphIsRed(QPushButton* b) {
    const QImage img = b->icon().pixmap(18, 18).toImage();
    return QColor(img.pixel(9, 9)) == QColor(255, 0, 0);
}

// A program started in a fresh folder, with the data-input window open on the built-in values.
class DataFormTest : public ::testing::Test {
protected:
    // The current folder is moved before the program starts, because its settings and dial files
    // are expected under plain names in that folder. The old folder is kept for TearDown.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Start(platform);
    }
    void TearDown() override {
        // A failed assertion in SetUp can leave program null, so it is tested before form() is
        // used. The window is hidden and the program destroyed while the temporary folder is still
        // current and the platform still alive.
        if (program) form().hide();
        program.reset();
        QDir::setCurrent(oldDir);
    }
    // The platform is a parameter so that a derived fixture can start the same program on another
    // one. form() goes through program, so it can be used only once that pointer is set.
    void Start(Platform& p) {
        program = std::make_unique<Program>(p);
        program->Create();
        program->StartupSettings();
        form().OpenNewSundial();
    }

    DataInputWindow& form() { return *qobject_cast<DataInputWindow*>(program->App().windows.dataInput); }
    AppState& app() { return program->App(); }
    DataInput& model() { return app().dataInput; }
    QLineEdit* edit(const char* name) { return Find<QLineEdit>(&form(), name); }
    QCheckBox* check(int n) { return form().CheckBox(n); }

    // The window shown and active, so that focus events arrive.
    void ShowActive() {
        form().show();
        form().activateWindow();
        // A failed assertion here ends this helper alone; the calling test goes on with a window
        // that may not get focus events.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }
    // Empties the field as the program would, then types the keys into it.
    void Type(const char* field, const char* keys) {
        // The field takes the focus first, so that a later Leave is a real exit from it. clear()
        // does not count as an edit by the user in Qt, whereas keyClicks sends the keys one by
        // one, and checks made during typing see each intermediate text.
        QLineEdit* e = edit(field);
        e->setFocus(Qt::MouseFocusReason);
        e->clear();
        QTest::keyClicks(e, keys);
    }
    // The focus moves on to another control of the window.
    void Leave() { form().fileNameButton->setFocus(Qt::TabFocusReason); }
    // A click on the item, rather than a change of the model, so that the window reacts as it does
    // to the user.
    void ChooseKind(int item) { RadioItem(form().dialKindGroup, item)->click(); }

    std::string Path(const QString& name) const { return dir.filePath(name).toStdString(); }
    // A file that cannot be opened gives an empty array. Two missing files would therefore compare
    // equal, so a comparison needs a separate check that the file exists or has content.
    static QByteArray Bytes(const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString oldDir;
    // Members are destroyed in reverse order, so program, declared last, goes before the platform
    // it refers to and before the folder is removed.
    FakePlatform platform;
    std::unique_ptr<Program> program;
};

TEST_F(DataFormTest, OpensOnTheBuiltInValuesWithEveryDesignedElement) {
    EXPECT_EQ(form().windowTitle(), "Data Input");
    EXPECT_EQ(edit("Edit_filenaam")->text(), "temp");
    EXPECT_FALSE(edit("Edit_filenaam")->isEnabled());
    EXPECT_EQ(edit("Edit_phi")->text(), "51.5");
    EXPECT_EQ(edit("Edit_incl")->text(), "90");
    EXPECT_EQ(edit("Edit_brekingsindex")->text(), "1.3333");
    EXPECT_EQ(edit("beginN")->text(), "-180");
    EXPECT_EQ(edit("stepN")->text(), "22.5");
    EXPECT_EQ(edit("beginW")->text(), "6");
    EXPECT_EQ(RadioItemIndex(form().dialKindGroup), 0);
    EXPECT_EQ(RadioItemIndex(form().datePresetGroup), 0);
    EXPECT_EQ(RadioItemIndex(form().declinationPresetGroup), 0);
    EXPECT_EQ(form().pointSpacingLabel->text(), "points every 3 days");
    EXPECT_EQ(form().fileNameButton->text(), "filename without extension");
    EXPECT_EQ(Find<QLabel>(&form(), "Label30")->toolTip(), "-90 <= phi <= 90");
    EXPECT_EQ(Find<QLabel>(&form(), "Label23")->toolTip(), "0 <= u <= 12");
    EXPECT_EQ(Find<QLabel>(&form(), "Label13")->toolTip(), "0 <= h <= 90");
    EXPECT_EQ(check(1)->text(), "local time");
    EXPECT_EQ(check(27)->text(), "draw substyle");
    for (int n = 24; n <= 26; ++n) EXPECT_FALSE(check(n)->isEnabled()) << n;
    // Every field of the 20 families with a range, and none for K, L, R, X, Y, Z.
    for (char c = 'A'; c <= 'Z'; ++c)
        for (const char* word : {"begin", "end", "step"}) {
            const QString name = word + QString(QChar(c));
            EXPECT_EQ(form().findChild<QLineEdit*>(name) != nullptr, HasRangeFields(c)) << name.toStdString();
        }
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "Button1", "Button2", "Button3",
                             "Button4", "Button6"})
        Find<QPushButton>(&form(), name);
    for (const char* name : {"Label59", "Label60", "Label46", "Label51", "Label58", "Label39"})
        Find<QLabel>(&form(), name);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("|").toStdString();
}

// What one typing sequence leaves: the text while the field has the focus, the messages, and
// the text once the focus has moved on.
struct TypingCase {
    const char* field;
    const char* keys;
    const char* whileTyping;
    std::vector<const char*> messages;
    const char* afterExit;
};

TEST_F(DataFormTest, TypingSequencesGiveTheirMessagesAndCompletions) {
    // Checks run at each key and again on exit. With "1.2.3" the second point makes the text
    // "1.2." non-numeric, the field is emptied and the 3 lands in it alone. With "95" the 9
    // passes, then 95 is refused and 0 is put in. Unfinished texts such as "-" or "-." pass
    // without a message and become 0 on exit. A step of 0 is completed on exit in stepA but
    // refused at once in stepM.
    const TypingCase cases[] = {
        {"Edit_phi", "-", "-", {}, "0"},
        {"Edit_phi", "1a", "", {"not numeric, program makes field empty"}, "0"},
        {"Edit_phi", "1.2.3", "3", {"not numeric, program makes field empty"}, "3"},
        {"Edit_phi", "95", "0", {"latitude out of range"}, "0"},
        {"beginW", "1", "6", {"begin  out of range"}, "6"},
        {"beginM", "30", "0", {"begin  out of range"}, "0"},
        {"endM", "30", "30", {}, "30"},
        {"stepA", "0", "0", {}, "0.01"},
        {"stepM", "0", "10", {"step out of range"}, "10"},
        {"Edit_decl", "-.", "-.", {}, "0"},
        {"Edit_jaar", "1899", "1899", {}, "2022"},
        // Last: beyond the polar circles the fields of O to W take no typing.
        {"Edit_phi", "90", "90", {}, "90"},
        {"Edit_phi", "-90", "-90", {}, "-90"},
    };
    ShowActive();
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.keys);
        // All cases share one window, so the messages of the case before must go first. The values
        // typed stay, which is why the order of the table matters.
        platform.messages.clear();
        Type(c.field, c.keys);
        EXPECT_EQ(edit(c.field)->text().toStdString(), c.whileTyping);
        // The model is compared both during typing and after the exit: it has to follow the field
        // at each stage, not just once the field is left.
        EXPECT_EQ(model().Text(c.field), c.whileTyping);
        QStringList want;
        for (const char* m : c.messages) want << m;
        EXPECT_EQ(platform.messages, want);
        Leave();
        EXPECT_EQ(edit(c.field)->text().toStdString(), c.afterExit);
        EXPECT_EQ(model().Text(c.field), c.afterExit);
    }
}

TEST_F(DataFormTest, ReturnInAFieldPressesNoButton) {
    ShowActive();
    Type("Edit_phi", "4");
    // In a Qt dialog Return normally presses the default button. The checks below cover what a
    // button could have done: close the window, open a modal or file dialog, or write the dial
    // temp.rlt.
    QTest::keyClick(edit("Edit_phi"), Qt::Key_Return);
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(platform.modalRuns.isEmpty());
    EXPECT_TRUE(platform.fileTitles.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("temp.rlt")));
}

TEST_F(DataFormTest, DamagedLastUsedDataIsToldAndTheBuiltInValuesShown) {
    // The model is first moved away from the built-in values. Finding 51.5 and an unmarked box 28
    // afterwards then shows that they were put back, and not merely left alone.
    model().SetText("Edit_phi", "33");
    model().SetChecked(28, true);
    QFile f(dir.filePath("umbrix_2.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("7\r\ngarden\r\n");
    f.close();
    form().OpenNewSundial();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].contains("umbrix_2.ini")) << platform.messages[0].toStdString();
    EXPECT_EQ(edit("Edit_phi")->text(), "51.5");
    EXPECT_EQ(edit("Edit_filenaam")->text(), "temp");
    EXPECT_FALSE(check(28)->isChecked());
}

TEST_F(DataFormTest, OpeningADialElsewhereShowsItsDataWhenTheWindowAppears) {
    // The model is changed without a call to RefreshFromModel, so it is the showing of the window
    // that has to bring the new data into its fields and glyphs.
    model().SetText("Edit_decl", "-35");
    model().dates.Add("5", "3");
    ShowActive();
    EXPECT_EQ(edit("Edit_decl")->text(), "-35");
    EXPECT_TRUE(GlyphIsGreen(form().dateListButton));
}

TEST_F(DataFormTest, YearOutOfRangeIsToldOnlyWhenTheFieldIsLeft) {
    ShowActive();
    // On the way to a full year the text is 1, 18 and 189, all far too small. A range check at
    // each key, as the latitude has, would make it impossible to type a year, so this one waits
    // for the exit.
    Type("Edit_jaar", "1899");
    EXPECT_TRUE(platform.messages.isEmpty());
    Leave();
    EXPECT_EQ(platform.messages, QStringList{"year out of range"});
    EXPECT_EQ(edit("Edit_jaar")->text(), "2022");
}

TEST_F(DataFormTest, ConstantsPanelHidesWhileThePlaneIsTypedAndReturnsForTheFlatDial) {
    ShowActive();
    ASSERT_TRUE(form().constantsPanel->isVisible());
    QLabel* styleheight = Find<QLabel>(&form(), "Label46");
    EXPECT_EQ(styleheight->text(), "-38.5");  // a south wall at 51.5 degrees: 90 - 51.5
    Type("Edit_incl", "0");
    EXPECT_FALSE(form().constantsPanel->isVisible());
    Leave();
    EXPECT_TRUE(form().constantsPanel->isVisible());
    EXPECT_EQ(styleheight->text(), "51.5");  // a horizontal dial: the latitude

    // Kind 0 is the one kind with the panel. After the switch, leaving the inclination field must
    // not bring it back, although the same exit did so a moment ago.
    ChooseKind(1);
    EXPECT_FALSE(form().constantsPanel->isVisible());
    Type("Edit_incl", "90");
    Leave();
    EXPECT_FALSE(form().constantsPanel->isVisible());
}

TEST_F(DataFormTest, PanelLeavesOutTheRowsAStyleInOrAcrossThePlaneHasNot) {
    ShowActive();
    // A polar dial: the style lies in the plane, style height 0.
    Type("Edit_incl", "51.5");
    Leave();
    EXPECT_EQ(Find<QLabel>(&form(), "Label46")->text(), "0");
    EXPECT_FALSE(Find<QLabel>(&form(), "Label41")->isVisible());
    EXPECT_FALSE(Find<QLabel>(&form(), "Label49")->isVisible());
    EXPECT_TRUE(Find<QLabel>(&form(), "Label44")->isVisible());
    // An equatorial dial: the style stands square on the plane.
    Type("Edit_incl", "141.5");
    Leave();
    EXPECT_FALSE(Find<QLabel>(&form(), "Label44")->isVisible());
    EXPECT_FALSE(Find<QLabel>(&form(), "Label51")->isVisible());
    EXPECT_TRUE(Find<QLabel>(&form(), "Label41")->isVisible());
}

TEST_F(DataFormTest, FileNameDialogKeepsTheNameWithoutItsExtensionAndMovesTheFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("dials/garden"));
    // The canonical form is used because the temporary folder may be reached through a symbolic
    // link, while currentPath reports the real one.
    const QString folder = QDir(dir.filePath("dials/garden")).canonicalPath();
    struct Case {
        QString chosen;
        const char* name;
    } cases[] = {{folder + "/garden.rlt", "garden"}, {folder + "/a.b.rlt", "a.b"}};
    for (const Case& c : cases) {
        // Going back to the start folder in each round makes the second case prove its own move.
        // In "a.b.rlt" just the last extension is cut, which leaves "a.b".
        QDir::setCurrent(dir.path());
        platform.saveNames.push_back(c.chosen);
        form().ChooseFileName();
        EXPECT_EQ(edit("Edit_filenaam")->text().toStdString(), c.name);
        EXPECT_EQ(model().Text(kFileNameField), c.name);
        EXPECT_EQ(QDir::currentPath(), folder);
    }
    EXPECT_TRUE(platform.lastConfirmOverwrite);
    EXPECT_EQ(platform.lastSuffix, "rlt");
    // Cancelling the dialog changes nothing.
    QDir::setCurrent(dir.path());
    // No name is queued for this call, and the fake then acts as a cancelled dialog. Name and
    // folder must both stay as they were.
    form().ChooseFileName();
    EXPECT_EQ(model().Text(kFileNameField), "a.b");
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).canonicalPath());
}

TEST_F(DataFormTest, SpacingLabelTogglesBetweenThreeDaysAndOneDay) {
    ShowActive();
    QTest::mouseClick(form().pointSpacingLabel, Qt::LeftButton);
    EXPECT_EQ(form().DaysPerPoint(), 1);
    EXPECT_EQ(form().pointSpacingLabel->text(), "points every 1 day");
    QTest::mouseClick(form().pointSpacingLabel, Qt::LeftButton);
    EXPECT_EQ(form().DaysPerPoint(), 3);
    EXPECT_EQ(form().pointSpacingLabel->text(), "points every 3 days");
    // The label also works from the keyboard: Space toggles it just as a click does, so this third
    // toggle ends on 1 day again.
    QTest::keyClick(form().pointSpacingLabel, Qt::Key_Space);
    EXPECT_EQ(form().pointSpacingLabel->text(), "points every 1 day");
}

TEST_F(DataFormTest, KindsShowTheirRowsAndKeepWhatWasTyped) {
    ShowActive();
    ChooseKind(1);
    EXPECT_EQ(model().dialKind, 1);
    // The thread values are typed under kind 1, hidden under kind 0 and looked up again under kind
    // 1. Hiding a row must clear neither the field nor the model.
    Type("Edit_xdraad", "20");
    Type("Edit_rotatie", "-30");
    Leave();
    ChooseKind(0);
    EXPECT_FALSE(edit("Edit_xdraad")->isVisible());
    EXPECT_TRUE(form().constantsPanel->isVisible());
    EXPECT_EQ(check(27)->text(), "draw substyle");
    ChooseKind(1);
    EXPECT_EQ(edit("Edit_xdraad")->text(), "20");
    EXPECT_EQ(edit("Edit_rotatie")->text(), "-30");
    EXPECT_EQ(model().Text("Edit_xdraad"), "20");
    EXPECT_EQ(check(27)->text(), "draw threads");

    // One row for each of the six kinds, with the controls it shows. Box 27 is shared: it reads
    // "draw substyle" for kind 0 and "draw threads" for kind 1. isVisible is true only inside a
    // shown window, so the test depends on ShowActive above.
    struct Shown {
        int kind;
        bool gnomon, threads, mirror, rotation, refraction, check27;
    } table[] = {
        {0, true, false, false, false, false, true},   {1, false, true, false, true, false, true},
        {2, true, false, true, false, false, false},   {3, true, false, false, false, true, false},
        {4, false, true, false, true, true, true},     {5, true, false, true, false, true, false},
    };
    for (const Shown& s : table) {
        SCOPED_TRACE(s.kind);
        ChooseKind(s.kind);
        EXPECT_EQ(edit("Edit_gnomon")->isVisible(), s.gnomon);
        EXPECT_EQ(Find<QLabel>(&form(), "Label52")->isVisible(), s.gnomon);
        EXPECT_EQ(edit("Edit_xdraad")->isVisible(), s.threads);
        EXPECT_EQ(edit("Edit_ydraad")->isVisible(), s.threads);
        EXPECT_EQ(edit("Edit_incl_mirror")->isVisible(), s.mirror);
        EXPECT_EQ(Find<QLabel>(&form(), "Label54")->isVisible(), s.mirror);
        EXPECT_EQ(edit("Edit_rotatie")->isVisible(), s.rotation);
        EXPECT_EQ(edit("Edit_brekingsindex")->isVisible(), s.refraction);
        EXPECT_EQ(check(27)->isVisible(), s.check27);
        EXPECT_EQ(form().constantsPanel->isVisible(), s.kind == 0);
        EXPECT_TRUE(edit("Edit_phi")->isVisible());
        EXPECT_TRUE(check(28)->isVisible());
    }
}

TEST_F(DataFormTest, BeyondThePolarCirclesHoursFromSunriseAreOfferedNoMoreButKeepTheirMarks) {
    ShowActive();
    // The mark is set while the hours are still offered. At latitude 70 the box is disabled but
    // stays checked, and the model keeps the family too, so returning to a lower latitude loses no
    // choice.
    check(19)->click();  // planetary hour lines 21 dec - 21 jun
    ASSERT_TRUE(model().FamilyChecked('S'));
    Type("Edit_phi", "70");
    Leave();
    // Box numbers follow the family letters, A being 1, so 15 to 23 are the families O to W. Box
    // 14, family N, is the nearest neighbour that stays enabled.
    for (int n = 15; n <= 23; ++n) EXPECT_FALSE(check(n)->isEnabled()) << n;
    for (const char* name : {"beginO", "endQ", "stepS", "beginW"}) EXPECT_FALSE(edit(name)->isEnabled()) << name;
    EXPECT_TRUE(check(14)->isEnabled());
    EXPECT_TRUE(edit("stepN")->isEnabled());
    EXPECT_TRUE(check(19)->isChecked());
    EXPECT_TRUE(model().FamilyChecked('S'));
    // A southern latitude just inside the limit: the boxes must come back, so the test is on the
    // distance from the equator and the border lies beyond 66.56.
    Type("Edit_phi", "-66.56");
    Leave();
    for (int n = 15; n <= 23; ++n) EXPECT_TRUE(check(n)->isEnabled()) << n;
    EXPECT_TRUE(edit("beginW")->isEnabled());
}

TEST_F(DataFormTest, ListGlyphsShowWhetherTheListsHoldEntries) {
    EXPECT_TRUE(GlyphIsRed(form().dateListButton));
    EXPECT_TRUE(GlyphIsRed(form().declinationListButton));
    // The date-list window adds a date; the declination-list window leaves its list empty.
    platform.modal.push_back([this](QDialog*) {
        model().dates.Add("21", "6");
        return int(QDialog::Accepted);
    });
    form().OpenDateList();
    form().OpenDeclinationList();
    EXPECT_EQ(platform.modalRuns, (QStringList{"umbrix::DateListWindow", "umbrix::DeclinationListWindow"}));
    EXPECT_TRUE(GlyphIsGreen(form().dateListButton));
    EXPECT_TRUE(GlyphIsRed(form().declinationListButton));

    // A last-used file with one declination: green on BitBtn2 once the window opens on it.
    model().declinations.Add("-11.5");
    // The file is written with one date, 21-6 from above, and one declination, and then both lists
    // are emptied. Green glyphs after the reopening can therefore come only from the file.
    WriteDataFile(model(), Path("umbrix_2.ini"));
    model().declinations.Clear();
    model().dates.Clear();
    form().OpenNewSundial();
    EXPECT_TRUE(GlyphIsGreen(form().dateListButton));
    EXPECT_TRUE(GlyphIsGreen(form().declinationListButton));
}

TEST_F(DataFormTest, WindowsOpenedFromHereMayChangeTheModelAndTheWindowFollows) {
    // The default-values window loads a whole data file: a bifilar dial at latitude 70.
    platform.modal.push_back([this](QDialog*) {
        model().dialKind = 1;
        model().SetText("Edit_phi", "70");
        model().SetText("Edit_xdraad", "33");
        model().SetChecked(5, true);
        return int(QDialog::Accepted);
    });
    form().OpenDefaultValues();
    EXPECT_EQ(platform.modalRuns, QStringList{"umbrix::DefaultValuesWindow"});
    EXPECT_EQ(RadioItemIndex(form().dialKindGroup), 1);
    EXPECT_EQ(edit("Edit_phi")->text(), "70");
    EXPECT_EQ(edit("Edit_xdraad")->text(), "33");
    EXPECT_TRUE(check(5)->isChecked());
    EXPECT_FALSE(check(15)->isEnabled());
    EXPECT_EQ(check(27)->text(), "draw threads");
    // modalRuns is not cleared in between, so the list below grows by the two windows opened here.
    form().OpenPrintWindow();
    form().OpenDefinitions();
    EXPECT_EQ(platform.modalRuns,
              (QStringList{"umbrix::DefaultValuesWindow", "umbrix::PrintWindow", "umbrix::DefinitionsWindow"}));
}

TEST_F(DataFormTest, LanguageCommandRewordsTheWindowAndItsMessages) {
    ShowActive();
    // Kind 4 gives box 27 its thread caption. The language change must translate that caption and
    // not fall back to the substyle one, and must also rebuild the spacing label with its number.
    ChooseKind(4);
    platform.modal.push_back([](QDialog* d) {
        qobject_cast<LanguageWindow*>(d)->SelectItem(2);  // Deutsch
        return int(QDialog::Accepted);
    });
    form().ChooseLanguage();
    EXPECT_EQ(app().language.LanguageIndex, kGerman);
    EXPECT_EQ(check(1)->text(), "ortszeit");
    EXPECT_EQ(check(27)->text(), QString::fromUtf8("zeichne fäden"));
    EXPECT_EQ(form().pointSpacingLabel->text(), "punkte alle 3 tage");
    EXPECT_EQ(form().fileNameButton->text(), "dateiname ohne erweiterung");
    EXPECT_EQ(Find<QPushButton>(&form(), "Button1")->text(), "taal language sprache");
    // The 5 makes 95 and brings the message. Its field name follows the new language while "out of
    // range" stays English.
    Type("Edit_phi", "95");
    EXPECT_EQ(platform.messages, QStringList{"breitengrad out of range"});
    EXPECT_TRUE(QFile::exists(dir.filePath("umbrix_1.ini")));
}

TEST_F(DataFormTest, TabWalksDownTheGeneralInputAndThenAlongEachFamilyRow) {
    ShowActive();
    edit("Edit_jaar")->setFocus(Qt::MouseFocusReason);
    QStringList order;
    for (int i = 0; i < 15; ++i) {
        // The key goes to whichever widget has the focus now, so each Tab continues from where the
        // one before ended. Fifteen steps reach from the field after the year to the end of row A.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"Edit_st_mer", "Edit_pl_mer", "Edit_phi", "Edit_incl", "Edit_decl",
                                  "ButtonMeasureDecl", "Edit_gnomon", "Label61", "CheckBox27", "CheckBox28",
                                  "CheckBoxWriteLabels", "CheckBox1", "beginA", "endA", "stepA"}));
}

TEST_F(DataFormTest, FitsALaptopScreenInEveryLanguageAndKind) {
    for (int language = 1; language <= 5; ++language) {
        program->Language().SetLanguage(language);
        // Five languages by six kinds give 30 layouts, because both the length of the captions and
        // the rows shown change the size needed. The minimum size hint is enough, so the window
        // need not be shown.
        for (int kind = 0; kind < 6; ++kind) {
            ChooseKind(kind);
            const QSize need = form().minimumSizeHint();
            EXPECT_LE(need.width(), 1280) << "language " << language << " kind " << kind;
            EXPECT_LE(need.height(), 760) << "language " << language << " kind " << kind;
        }
    }
}

// ---- calculate and draw ----

class CalculateFlowTest : public DataFormTest {
protected:
    // Yes or No to the overwrite question.
    void Answer(bool yes) {
        // Queue the answer before calling CalculateAndDraw. If another dialog takes it, the cast
        // gives null, and the test reports this and returns Rejected instead of crashing. The
        // click on Yes or No sets the dialog's result, which is then passed on. The name check
        // ties this helper to the dial "sun".
        platform.modal.push_back([yes](QDialog* d) {
            auto* q = qobject_cast<OverwriteQuestion*>(d);
            EXPECT_TRUE(q) << "the overwrite question was expected";
            if (!q) return int(QDialog::Rejected);
            EXPECT_EQ(q->fileNameLabel->text(), "sun.rlt");
            (yes ? q->yesButton : q->noButton)->click();
            return q->result();
        });
    }
    void SetUp() override {
        DataFormTest::SetUp();
        model().SetText(kFileNameField, "sun");
        model().SetFamilyChecked('A', true);
        model().SetFamilyChecked('K', true);
        // The values above went straight into the model, so the window has to be refreshed or its
        // fields would still show the old ones.
        form().RefreshFromModel();
        AppEvents* events = &app().events;
        // Null receiver and slot drop every connection of this signal, so the drawing window no
        // longer loads the file. The lambda then just counts the requests. Its context object is
        // the signal's own sender, so the connection ends with the program.
        QObject::disconnect(events, &AppEvents::showLineFileRequested, nullptr, nullptr);
        QObject::connect(events, &AppEvents::showLineFileRequested, events, [this] { ++loads; });
    }
    int loads = 0;
};

TEST_F(CalculateFlowTest, WritesTheDialAndItsDataAndHandsTheFileToTheDrawingWindow) {
    ShowActive();
    form().CalculateAndDraw();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("|").toStdString();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(form().result(), QDialog::Accepted);
    // Canonical paths are compared because the stored name need not be written the same way as the
    // path of the temporary folder.
    EXPECT_EQ(QFileInfo(QString::fromStdString(app().drawing.CurrentFileName)).canonicalFilePath(),
              QFileInfo(dir.filePath("sun.rlt")).canonicalFilePath());
    EXPECT_GT(Bytes(Path("sun.rlt")).size(), 24 * 100);
    EXPECT_TRUE(QFile::exists(dir.filePath("sun.rlq")));
    // One run writes the same data twice, as companion of the dial and as last-used data, and the
    // two must agree byte for byte.
    EXPECT_EQ(Bytes(Path("umbrix_2.ini")), Bytes(Path("sun.rlq")));
    // No overwrite question for a new file, no beads window without marks.
    EXPECT_TRUE(platform.modalRuns.isEmpty()) << platform.modalRuns.join("|").toStdString();
}

TEST_F(CalculateFlowTest, RefusedOverwriteLeavesTheDialAndItsCompanionUntouched) {
    // The first run creates sun.rlt without a question, so that the second run has something to
    // overwrite. It also accounts for the 1 in loads below.
    form().CalculateAndDraw();
    const QByteArray dial = Bytes(Path("sun.rlt")), data = Bytes(Path("sun.rlq"));
    // Bytes gives an empty array for a missing file. Without this check the later comparison could
    // succeed with no dial there at all.
    ASSERT_FALSE(dial.isEmpty());
    ShowActive();
    Type("Edit_phi", "40");
    Leave();
    Answer(false);
    form().CalculateAndDraw();
    EXPECT_EQ(platform.modalRuns, QStringList{"umbrix::OverwriteQuestion"});
    EXPECT_EQ(platform.messages, QStringList{"choose new filename"});
    EXPECT_EQ(Bytes(Path("sun.rlt")), dial);
    EXPECT_EQ(Bytes(Path("sun.rlq")), data);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(edit("Edit_phi")->text(), "40");
    // The last-used data is written before the question, with the new latitude.
    DataInput last;
    // Reading into a fresh object leaves the program's own model out of it, so the 40 found can
    // only have come from the file.
    ReadDataFile(last, Path("umbrix_2.ini"));
    EXPECT_EQ(last.Text("Edit_phi"), "40");

    // The window is still open with latitude 40 after the refusal. A Yes now writes that dial over
    // the one for 51.5, so the bytes must differ and a second load is requested.
    Answer(true);
    form().CalculateAndDraw();
    EXPECT_EQ(loads, 2);
    EXPECT_NE(Bytes(Path("sun.rlt")), dial);
}

// A folder where the dial or its data should go: told at once. Fault guarded: for a folder
// sun.rlt the overwrite question came first, and a Yes was then refused.
TEST_F(CalculateFlowTest, AFolderInTheWayIsToldBeforeAnyQuestionAndKeepsTheWindowOpen) {
    ShowActive();
    for (const char* folder : {"sun.rlq", "sun.rlt"}) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        platform.messages.clear();
        // A Yes is queued although no question is expected. If one came, it would be answered and
        // show up in modalRuns, and the test would fail there instead of waiting.
        Answer(true);
        form().CalculateAndDraw();
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_TRUE(platform.messages[0].endsWith(QString(folder) + ": is a folder, not a file that can be replaced"))
            << platform.messages[0].toStdString();
        EXPECT_TRUE(platform.modalRuns.isEmpty()) << platform.modalRuns.join("|").toStdString();
        EXPECT_EQ(loads, 0);
        EXPECT_TRUE(form().isVisible());
        EXPECT_EQ(edit("Edit_filenaam")->text(), "sun");
        // The unused Yes is thrown away and the folder removed, so that the next round starts with
        // its own folder and its own answer.
        platform.modal.clear();
        ASSERT_TRUE(QDir(dir.path()).rmdir(folder));
    }
}

TEST_F(CalculateFlowTest, MarksOnHalfAnalemmasAskTheBeadsWindowOnlyBetweenThePolarCircles) {
    model().SetChecked(28, true);
    model().SetFamilyChecked('C', true);
    form().RefreshFromModel();
    form().CalculateAndDraw();
    EXPECT_EQ(platform.modalRuns, QStringList{"umbrix::BeadsWindow"});

    platform.modalRuns.clear();
    // A new name keeps the overwrite question for sun.rlt out of the second run, so an empty
    // modalRuns speaks for the beads window alone. Box 28 and family C stay marked; the latitude
    // is what makes the difference.
    model().SetText(kFileNameField, "north");
    model().SetText("Edit_phi", "70");
    form().RefreshFromModel();
    form().CalculateAndDraw();
    EXPECT_TRUE(platform.modalRuns.isEmpty());
    EXPECT_EQ(loads, 2);
}

// The main road: New Sundial in the drawing window, a dial typed into the real fields,
// calculate and draw, and the drawing window showing the new file with its layers.
TEST_F(DataFormTest, NewSundialToDrawingEndToEnd) {
    // NewSundialCommand runs this script in place of the modal loop. The script shows the window
    // itself so that keys and focus arrive, and the click on calculate ends it with the result
    // returned here. The line-file signal keeps its normal connection in this fixture, so the file
    // is really loaded.
    platform.modal.push_back([this](QDialog* d) {
        EXPECT_EQ(d, &form());
        ShowActive();
        Type("Edit_phi", "48.85");
        Type("Edit_decl", "20");
        check(1)->click();   // local time
        check(11)->click();  // date lines
        check(16)->click();  // italian hour lines
        QTest::mouseClick(form().calculateButton, Qt::LeftButton);
        return d->result();
    });
    program->MainWindow()->NewSundialCommand();
    const AppState& a = app();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("|").toStdString();
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(QFileInfo(QString::fromStdString(a.drawing.CurrentFileName)).fileName(), "temp.rlt");
    EXPECT_TRUE(a.drawing.DrawingLoaded);
    EXPECT_TRUE(a.drawing.CompanionFound);
    // The boxes 1, 11 and 16 clicked above are the families A, K and P, and each has a visible
    // layer of the same letter. B was not chosen and stays off.
    for (char layer : {'A', 'K', 'P'})
        EXPECT_EQ(a.layers.LayerVisibility[std::size_t(layer - 'A')], '+') << layer;
    EXPECT_EQ(a.layers.LayerVisibility[std::size_t('B' - 'A')], '-');
    EXPECT_EQ(a.dataInput.Text("Edit_decl"), "20");
    EXPECT_GT(test::CountColour(program->MainWindow()->Picture(), qRgb(0, 0, 0)), 500);
    // The file is read back independently: the drawing must hold as many records as the file, so
    // none was lost or added in loading.
    const std::vector<LineRecord> records = ReadLineFile(a.drawing.CurrentFileName);
    EXPECT_EQ(a.drawing.RecordList.size(), records.size());
}

// ---- with real message boxes ----

class RealMessageBoxTest : public DataFormTest {
protected:
    // This replaces the base SetUp instead of calling it, since that would start the program on
    // the fake platform. The folder steps are therefore repeated here, and TearDown is shared.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Start(real);
    }
    // Back in the window once the box has gone: the field typed in holds the focus again.
    void BackInWindow(const char* field) {
        form().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form()));
        // Activation and the return of the focus come through the event loop, so they are waited
        // for, up to 2000 ms, rather than tested at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit(field)->hasFocus(); }, 2000));
    }
    // Members of a derived class are destroyed before those of its base, so this platform goes
    // before the program pointer does. The program must therefore be reset in TearDown, while the
    // platform still exists.
    QtPlatform real;
};

// The message box of the change check takes the focus from the field while the dial maker is
// still typing; that is no exit, so nothing is completed and the rest of the typing lands in the
// emptied field.
TEST_F(RealMessageBoxTest, MessageBoxMidTypingIsNoExit) {
    struct Case {
        const char* field;
        const char* keys;
        const char* want;
        const char* message;
    } cases[] = {
        {"Edit_phi", "a30", "30", "not numeric, program makes field empty"},
        {"Edit_gnomon", "1.2.5", "5", "not numeric, program makes field empty"},
        {"stepB", "x2", "2", "not numeric, program makes field empty"},
    };
    ShowActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The watch must exist before the typing starts, because the box appears in the middle of
        // keyClicks. A new one in each round starts with an empty list of texts.
        test::MessageBoxWatch watch;
        Type(c.field, c.keys);
        EXPECT_EQ(watch.texts, QStringList{c.message});
        EXPECT_EQ(edit(c.field)->text().toStdString(), c.want);
        EXPECT_EQ(model().Text(c.field), c.want);
        BackInWindow(c.field);
    }
}

TEST_F(RealMessageBoxTest, OutOfRangeShowsTheResetValueAndTypingGoesOn) {
    ShowActive();
    test::MessageBoxWatch watch;
    // The 9 passes, 95 is refused and replaced by "0", and the 4 is typed behind it, which gives
    // "04". That is a valid number, so leaving the field does not rewrite it, and the panel counts
    // it as 4 degrees.
    Type("Edit_phi", "954");
    EXPECT_EQ(watch.texts, QStringList{"latitude out of range"});
    EXPECT_EQ(edit("Edit_phi")->text(), "04");
    BackInWindow("Edit_phi");
    Leave();
    EXPECT_EQ(edit("Edit_phi")->text(), "04");
    EXPECT_EQ(Find<QLabel>(&form(), "Label46")->text(), "-86");  // 90 - 4 on a south wall
}

}  // namespace
}  // namespace umbrix

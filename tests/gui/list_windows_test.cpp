// The date-list, declination-list and default-values windows over the data-input model: their
// elements and captions in five languages, add / remove / accept, the entry checks with their
// messages, the defaults file and what a damaged or missing data file leaves behind.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/program.h"
#include "gui_helpers.h"
#include "input/data_file.h"
#include "input/ui/date_list_window.h"
#include "input/ui/declination_list_window.h"
#include "input/ui/default_values_window.h"
#include "message_box_watch.h"
#include "settings/ui/language_switch.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

const char* const kNotNumeric = "not numeric, program makes field empty";

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// The model as the data-input window leaves it, the windows, and a fresh current folder for
// the defaults file.
class ListWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        app.language.LanguageIndex = kEnglish;
        app.dataInput.SetDialDefaults();
        app.dataInput.SetLineDefaults();
    }
    void TearDown() override { QDir::setCurrent(oldDir); }

    std::vector<std::string> Dates() const { return app.dataInput.dates.entries(); }
    std::vector<std::string> Declinations() const { return app.dataInput.declinations.entries(); }
    // Shows a window for real and waits until it has the focus, as the focus tests need.
    static void ShowActive(QWidget* w) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    QTemporaryDir dir;
    QString oldDir;
    FakePlatform platform;
    AppState app{platform};
    DateListWindow dates{app};
    DeclinationListWindow declinations{app};
    DefaultValuesWindow defaults{app};
};

// --- elements, captions, layout -------------------------------------------------------------

struct WindowCase {
    const char* title;
    int captionKeys;
    std::vector<const char*> elements;
    bool closeBox;
};

TEST_F(ListWindows, DesignedElementsCaptionsAndReadableInEveryLanguage) {
    const std::pair<QDialog*, WindowCase> windows[] = {
        {&dates,
         {"choose1", 9,
          {"Label2", "Label3", "Label8", "Edit_Day", "Label9", "Edit_Month", "Button3", "Label7",
           "Label4", "ListBox1", "Button4", "Button1", "Button2"},
          false}},
        {&declinations,
         {"choose2", 6,
          {"Label1", "Label2", "Edit1", "Label3", "ListBox1", "Button4", "Button1", "Button2"},
          false}},
        {&defaults, {"default", 3, {"Button1", "Button2", "BitBtn1"}, true}},
    };
    for (auto& [w, c] : windows) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowCloseButtonHint), c.closeBox);
        for (const char* e : c.elements) test::Find<QWidget>(w, e);
        for (int language = kDutch; language <= kSpanish; ++language) {
            EXPECT_EQ(ApplyCaptions(w, language), c.captionKeys) << language;
            w->adjustSize();
            w->layout()->activate();
            // No caption is cut: every label and button gets at least the width it asks for.
            for (QWidget* child : w->findChildren<QWidget*>()) {
                if (!qobject_cast<QLabel*>(child) && !qobject_cast<QPushButton*>(child)) continue;
                EXPECT_GE(child->width(), child->sizeHint().width())
                    << language << " " << child->objectName().toStdString();
            }
        }
    }
    ApplyCaptions(&dates, kEnglish);
    EXPECT_EQ(dates.addButton->text(), "add to list");
    EXPECT_EQ(dates.listHeading->text(), "day / month");
    EXPECT_EQ(dates.dayEdit->text(), "1");
    EXPECT_EQ(dates.monthEdit->text(), "1");
    EXPECT_EQ(dates.dayLabel->toolTip(), "1 <= d <= 31");
    EXPECT_EQ(dates.monthLabel->toolTip(), "1 <= m <= 12");
    ApplyCaptions(&declinations, kGerman);
    EXPECT_EQ(declinations.addHint->text(), "doppelklick fügt zur liste hinzu");
    ApplyCaptions(&defaults, kFrench);
    EXPECT_EQ(defaults.loadButton->text(), "C&harger les valeurs par défaut");
}

// Found in real use: the list and its buttons were built first, so the window opened with the
// focus in the list and the typed date went astray (Return then removed the last entry).
TEST_F(ListWindows, TheKeyboardStartsInTheEntriesAndEndsAtAcceptList) {
    const std::pair<QDialog*, std::vector<const char*>> chains[] = {
        {&dates, {"Edit_Day", "Edit_Month", "Button3", "ListBox1", "Button4", "Button1", "Button2"}},
        {&declinations, {"Edit1", "ListBox1", "Button4", "Button1", "Button2"}},
        // Cancel, the button Return presses, has the focus; loading is off with nothing saved.
        {&defaults, {"BitBtn1", "Button1", "BitBtn1"}},
    };
    for (auto& [w, chain] : chains) {
        SCOPED_TRACE(w->objectName().toStdString());
        ShowActive(w);
        for (const char* name : chain) {
            ASSERT_TRUE(QApplication::focusWidget());
            EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        w->hide();
    }
}

// Fault guarded: a window shown again gave the focus back to the button pressed last, so Return
// on the next opening removed another entry, or saved (or loaded) the defaults again unasked.
TEST_F(ListWindows, ReturnOnEveryOpeningIsHarmless) {
    ASSERT_FALSE(app.dataInput.dates.Add("1", "2"));
    ASSERT_FALSE(app.dataInput.dates.Add("3", "4"));
    ASSERT_FALSE(app.dataInput.dates.Add("5", "6"));
    ASSERT_TRUE(app.dataInput.declinations.Add("5"));
    ASSERT_TRUE(app.dataInput.declinations.Add("-5"));
    app.dataInput.SetText("Edit_phi", "12");
    struct Case {
        QDialog* window;
        QPushButton* pressed;  // by the keyboard on the first opening
        const char* focusAfter;
    } cases[] = {
        {&dates, dates.removeLastButton, "Edit_Day"},
        {&declinations, declinations.removeLastButton, "Edit1"},
        {&defaults, defaults.saveButton, "BitBtn1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        ShowActive(c.window);
        c.pressed->setFocus();
        QTest::keyClick(c.pressed, Qt::Key_Space);
        if (c.window->isVisible()) QTest::keyClick(c.pressed, Qt::Key_Escape);
        ASSERT_FALSE(c.window->isVisible());
    }
    EXPECT_EQ(Dates(), (std::vector<std::string>{"1/2", "3/4"}));
    EXPECT_EQ(Declinations(), std::vector<std::string>{"5"});
    ASSERT_TRUE(QFile::exists(dir.filePath("umbrix_3.ini")));
    // Saved defaults of latitude 33 and a latitude of 40 typed since: a save on the next
    // opening would store 40, a load would bring back 33.
    DataInput saved = app.dataInput;
    saved.SetText("Edit_phi", "33");
    SaveDefaultValues(saved, dir.filePath("umbrix_3.ini").toStdString());
    app.dataInput.SetText("Edit_phi", "40");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        c.window->show();
        c.window->activateWindow();
        // Offscreen, a window shown again may stay inactive: the focus widget is asked either way.
        static_cast<void>(QTest::qWaitForWindowActive(c.window));
        QWidget* focus = c.window->focusWidget();
        ASSERT_TRUE(focus);
        EXPECT_EQ(focus->objectName().toStdString(), c.focusAfter);
        QTest::keyClick(focus, Qt::Key_Return);
        c.window->hide();
    }
    // Return in an entry adds what it holds (the declination entry, left empty, became 0);
    // nothing was removed.
    EXPECT_EQ(Dates(), (std::vector<std::string>{"1/2", "3/4", "1/1"}));
    EXPECT_EQ(Declinations(), (std::vector<std::string>{"5", "0"}));
    EXPECT_EQ(app.dataInput.Text("Edit_phi"), "40");
    DataInput onDisk;
    ReadDataFile(onDisk, dir.filePath("umbrix_3.ini").toStdString());
    EXPECT_EQ(onDisk.Text("Edit_phi"), "33");
    EXPECT_EQ(defaults.result(), QDialog::Rejected);
}

// --- date list -------------------------------------------------------------------------------

TEST_F(ListWindows, DatesAreAddedAsTypedRepeatsIncludedAndRemovedFromTheEnd) {
    dates.RefreshFromModel();
    EXPECT_EQ(dates.entryList->count(), 0);
    dates.dayEdit->setText("21");
    dates.monthEdit->setText("6");
    dates.addButton->click();
    dates.addButton->click();
    dates.dayEdit->setText("31");
    dates.monthEdit->setText("2");  // not checked against the length of February
    dates.addButton->click();
    EXPECT_EQ(Dates(), (std::vector<std::string>{"21/6", "21/6", "31/2"}));
    EXPECT_EQ(Items(dates.entryList), (QStringList{"21/6", "21/6", "31/2"}));
    EXPECT_EQ(dates.dayEdit->text(), "31");  // the entries keep their texts

    dates.removeLastButton->click();
    EXPECT_EQ(Items(dates.entryList), (QStringList{"21/6", "21/6"}));
    dates.removeAllButton->click();
    dates.removeLastButton->click();  // nothing left to remove
    EXPECT_EQ(app.dataInput.dates.DateCount(), 0);
    EXPECT_EQ(dates.entryList->count(), 0);
    EXPECT_TRUE(platform.messages.isEmpty());
}

struct EntryCase {
    const char* what;
    bool day;  // Edit_Day, else Edit_Month
    const char* typed;
    const char* text;     // after the entry loses the focus
    const char* message;  // "" for none
};

TEST_F(ListWindows, DayAndMonthAreCheckedWhenLeft) {
    const EntryCase cases[] = {
        {"day above 31", true, "32", "1", "day out of range"},
        {"day 0", true, "0", "1", "day out of range"},
        {"month above 12", false, "13", "1", "month out of range"},
        {"letter", true, "1a", "1", kNotNumeric},
        {"second point", false, "1.2.3", "1", kNotNumeric},
        {"left empty", true, "", "1", ""},
        {"lone sign", false, "-", "1", ""},
        {"bounds", true, "31", "31", ""},
        {"bounds", false, "12", "12", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.messages.clear();
        QLineEdit* entry = c.day ? dates.dayEdit : dates.monthEdit;
        entry->setText(c.typed);
        EXPECT_TRUE(platform.messages.isEmpty()) << "checked while typing";
        c.day ? dates.CheckDay() : dates.CheckMonth();
        EXPECT_EQ(entry->text(), c.text);
        EXPECT_EQ(platform.messages, c.message[0] ? QStringList{c.message} : QStringList{});
    }
}

TEST_F(ListWindows, DateMessagesNameTheEntryInTheCurrentLanguage) {
    app.language.LanguageIndex = kGerman;
    ApplyCaptions(&dates, kGerman);
    dates.monthEdit->setText("13");
    dates.CheckMonth();
    EXPECT_EQ(platform.messages, QStringList{"monat out of range"});
}

TEST_F(ListWindows, AddingChecksEntriesStillBeingTypedAndRefusesFractions) {
    // Return in the day entry adds without the entry losing the focus: its check runs first,
    // and a date the dial maker has just been told is wrong is not added.
    ShowActive(&dates);
    dates.dayEdit->setText("35");
    dates.monthEdit->setText("3");
    QTest::keyClick(dates.dayEdit, Qt::Key_Return);
    EXPECT_EQ(platform.messages, QStringList{"day out of range"});
    EXPECT_EQ(dates.dayEdit->text(), "1");
    EXPECT_EQ(app.dataInput.dates.DateCount(), 0);

    // The date lines are drawn for whole days and months: "1.5" is refused, not rounded.
    platform.messages.clear();
    dates.dayEdit->setText("1.5");
    dates.addButton->click();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].contains("1.5/3")) << platform.messages[0].toStdString();
    EXPECT_EQ(app.dataInput.dates.DateCount(), 0);

    platform.messages.clear();
    dates.dayEdit->setText("16");
    QTest::keyClick(dates.monthEdit, Qt::Key_Enter);
    EXPECT_EQ(Dates(), std::vector<std::string>{"16/3"});
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_NE(dates.result(), QDialog::Accepted) << "Return added the date; it did not accept the list";
}

TEST_F(ListWindows, ActivationShowsTheYearAndTheListAsTheyStandNow) {
    app.dataInput.SetText("Edit_jaar", "2031");
    ASSERT_FALSE(app.dataInput.dates.Add("1", "5"));
    ASSERT_TRUE(app.dataInput.declinations.Add("-5"));
    ShowActive(&dates);
    EXPECT_EQ(dates.yearLabel->text(), "2031");
    EXPECT_EQ(Items(dates.entryList), QStringList{"1/5"});
    dates.hide();
    declinations.RefreshFromModel();
    EXPECT_EQ(Items(declinations.entryList), QStringList{"-5"});
}

TEST_F(ListWindows, EscapeAcceptsTheListLikeAcceptList) {
    for (ListWindow* w : {static_cast<ListWindow*>(&dates), static_cast<ListWindow*>(&declinations)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        ShowActive(w);
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    dates.dayEdit->setText("2");
    dates.addButton->click();
    platform.modal.push_back([&](QDialog* d) {
        test::Find<QPushButton>(d, "Button2")->click();
        return d->result();
    });
    EXPECT_EQ(platform.RunModal(&dates), QDialog::Accepted);
    EXPECT_EQ(Dates(), std::vector<std::string>{"2/1"});
}

// --- declination list ------------------------------------------------------------------------

struct TypingCase {
    const char* typed;
    const char* text;  // after typing
    std::vector<QString> messages;
    const char* left;  // after the entry loses the focus
};

TEST_F(ListWindows, DeclinationEntryIsCheckedAtEveryKey) {
    const TypingCase cases[] = {
        {"95", "0", {"declination out of range"}, "0"},
        {"-90", "-90", {}, "-90"},
        {"-.", "-.", {}, "0"},
        {"+", "+", {}, "0"},
        {"2x", "", {kNotNumeric}, "0"},
        {"23.44", "23.44", {}, "23.44"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform.messages.clear();
        declinations.declinationEdit->clear();
        QTest::keyClicks(declinations.declinationEdit, c.typed);
        EXPECT_EQ(declinations.declinationEdit->text(), c.text);
        EXPECT_EQ(platform.messages, QStringList(c.messages.begin(), c.messages.end()));
        declinations.CompleteDeclination();
        EXPECT_EQ(declinations.declinationEdit->text(), c.left);
    }
    app.language.LanguageIndex = kFrench;
    platform.messages.clear();
    declinations.declinationEdit->setText("-91");
    EXPECT_EQ(platform.messages, QStringList{"déclinaison hors gamme"});
}

TEST_F(ListWindows, DoubleClickAddsOnlyAValueAndKeepsIt) {
    ShowActive(&declinations);
    for (const char* t : {"", "-", "+."}) {
        declinations.declinationEdit->setText(t);
        QTest::mouseDClick(declinations.declinationEdit, Qt::LeftButton);
    }
    EXPECT_EQ(declinations.entryList->count(), 0);
    declinations.declinationEdit->setText("23.44");
    QTest::mouseDClick(declinations.declinationEdit, Qt::LeftButton);
    EXPECT_EQ(declinations.declinationEdit->text(), "23.44");
    declinations.declinationEdit->setText("-5");
    QTest::keyClick(declinations.declinationEdit, Qt::Key_Return);  // the keyboard's way to add
    EXPECT_EQ(Declinations(), (std::vector<std::string>{"23.44", "-5"}));
    EXPECT_EQ(Items(declinations.entryList), (QStringList{"23.44", "-5"}));
    EXPECT_NE(declinations.result(), QDialog::Accepted) << "Return added; it did not accept the list";
    declinations.removeLastButton->click();
    EXPECT_EQ(Declinations(), std::vector<std::string>{"23.44"});
    declinations.removeAllButton->click();
    EXPECT_EQ(app.dataInput.declinations.DeclCount(), 0);
    EXPECT_TRUE(platform.messages.isEmpty());
}

// A real message box takes the focus while the dial maker types: that is no exit, so the entry
// is not completed to "0" behind the box and the next key starts a fresh value.
TEST_F(ListWindows, TypingOnAfterARealMessageBoxStartsAFreshValue) {
    QtPlatform real;
    AppState realApp{real};
    realApp.language.LanguageIndex = kEnglish;
    DeclinationListWindow w{realApp};
    ShowActive(&w);
    w.declinationEdit->setFocus();
    test::MessageBoxWatch watch;
    QTest::keyClicks(w.declinationEdit, "-x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.texts.isEmpty(); }, 5000));
    EXPECT_EQ(watch.texts.join(" | ").toStdString(), kNotNumeric);
    EXPECT_EQ(w.declinationEdit->text().toStdString(), "") << "completed behind the message box";
    // Offscreen, the window does not take the activation back by itself once the box is gone.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClicks(w.declinationEdit, "5");
    EXPECT_EQ(w.declinationEdit->text().toStdString(), "5");
}

TEST_F(ListWindows, ARealMessageBoxOfTheDayDoesNotCheckTheMonth) {
    QtPlatform real;
    AppState realApp{real};
    realApp.language.LanguageIndex = kEnglish;
    DateListWindow w{realApp};
    ShowActive(&w);
    w.dayEdit->setFocus();
    w.dayEdit->clear();
    w.monthEdit->setText("99");  // would give a second message if its exit ran behind the box
    test::MessageBoxWatch watch;
    QTest::keyClicks(w.dayEdit, "35");
    QTest::keyClick(w.dayEdit, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.texts.isEmpty(); }, 5000));
    QTest::qWait(50);  // time for a second box, would one come
    EXPECT_EQ(watch.texts.join(" | ").toStdString(), "day out of range");
    EXPECT_EQ(w.dayEdit->text().toStdString(), "1");
    EXPECT_EQ(w.monthEdit->text().toStdString(), "99");
}

// --- the lists in a data file ----------------------------------------------------------------

TEST_F(ListWindows, ListsEnteredInTheWindowsSurviveADataFile) {
    for (auto [d, m] : {std::pair{"21", "6"}, {"21", "12"}}) {
        dates.dayEdit->setText(d);
        dates.monthEdit->setText(m);
        dates.addButton->click();
    }
    declinations.declinationEdit->setText("-11.5");
    declinations.AddDeclination();
    const std::string path = dir.filePath("garden.rlq").toStdString();
    WriteDataFile(app.dataInput, path);

    FakePlatform otherPlatform;
    AppState later{otherPlatform};
    ASSERT_TRUE(ReadDataFile(later.dataInput, path).empty());
    EXPECT_EQ(later.dataInput.dates.entries(), (std::vector<std::string>{"21/6", "21/12"}));
    EXPECT_EQ(later.dataInput.declinations.entries(), std::vector<std::string>{"-11.5"});
    DateListWindow laterDates{later};
    laterDates.RefreshFromModel();
    EXPECT_EQ(Items(laterDates.entryList), (QStringList{"21/6", "21/12"}));
}

// --- default values --------------------------------------------------------------------------

TEST_F(ListWindows, SavedDefaultsCarryTheNameDefaultAndLoadWithoutRenamingTheDial) {
    defaults.OfferSavedDefaults();
    EXPECT_FALSE(defaults.loadButton->isEnabled()) << "nothing saved yet";
    app.dataInput.SetText(kFileNameField, "garden");
    app.dataInput.SetText("Edit_phi", "40");
    ASSERT_FALSE(app.dataInput.dates.Add("21", "6"));
    defaults.saveButton->click();
    EXPECT_EQ(defaults.result(), QDialog::Accepted);
    EXPECT_EQ(app.dataInput.Text(kFileNameField), "garden");
    QFile saved(dir.filePath("umbrix_3.ini"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    EXPECT_EQ(lines[1], "default\r");
    EXPECT_EQ(lines[105], "21/6\r");

    app.dataInput.SetText(kFileNameField, "patio");
    app.dataInput.SetText("Edit_phi", "10");
    app.dataInput.dates.Clear();
    ASSERT_TRUE(app.dataInput.declinations.Add("5"));
    defaults.OfferSavedDefaults();
    ASSERT_TRUE(defaults.loadButton->isEnabled());
    defaults.setResult(0);
    defaults.loadButton->click();
    EXPECT_EQ(defaults.result(), QDialog::Accepted);
    EXPECT_EQ(app.dataInput.Text(kFileNameField), "patio");
    EXPECT_EQ(app.dataInput.Text("Edit_phi"), "40");
    EXPECT_EQ(Dates(), std::vector<std::string>{"21/6"});
    EXPECT_TRUE(Declinations().empty());
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(platform.busyCalls, (QList<bool>{true, false}));
}

TEST_F(ListWindows, LoadedDefaultsPassTheFieldChecks) {
    DataInput file = app.dataInput;
    file.SetText("Edit_phi", "45");
    auto lines = DataFileLines(file);
    lines[5] = "95";
    QFile f(dir.filePath("umbrix_3.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const auto& l : lines) f.write((l + "\r\n").c_str());
    f.close();
    defaults.LoadDefaults();
    EXPECT_EQ(platform.messages, QStringList{"latitude out of range"});
    EXPECT_EQ(app.dataInput.Text("Edit_phi"), "0");
}

struct DamagedFile {
    const char* what;
    QByteArray content;
};

// A damaged file, or one gone since the window was shown, gives its message and leaves the
// built-in values (never a half-loaded dial); the dial keeps its name.
TEST_F(ListWindows, DamagedOrMissingDefaultsGiveAMessageAndTheBuiltInValues) {
    const DamagedFile cases[] = {
        {"empty", ""},
        {"cut short", "0\r\ntemp\r\n2022\r\n"},
        {"count not a number", [] {
             DataInput d;
             d.SetDialDefaults();
             d.SetLineDefaults();
             auto lines = DataFileLines(d);
             lines[103] = "two";
             QByteArray b;
             for (const auto& l : lines) b += QByteArray::fromStdString(l + "\r\n");
             return b;
         }()},
        {"missing", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dir.filePath("umbrix_3.ini"));
        if (std::string_view(c.what) != "missing") {
            QFile f(dir.filePath("umbrix_3.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        platform.messages.clear();
        app.dataInput.SetText(kFileNameField, "garden");
        app.dataInput.SetText("Edit_phi", "12");
        app.dataInput.dialKind = 2;
        ASSERT_FALSE(app.dataInput.dates.Add("3", "3"));
        defaults.setResult(0);
        defaults.LoadDefaults();
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_TRUE(platform.messages[0].startsWith("umbrix_3.ini")) << platform.messages[0].toStdString();
        EXPECT_TRUE(platform.messages[0].endsWith(QString::fromUtf8(kBuiltInValuesNote.data(),
                                                                    kBuiltInValuesNote.size())));
        EXPECT_EQ(app.dataInput.Text("Edit_phi"), "51.5");
        EXPECT_EQ(app.dataInput.dialKind, 0);
        EXPECT_EQ(app.dataInput.Text(kFileNameField), "garden");
        EXPECT_EQ(app.dataInput.dates.DateCount(), 0);
        EXPECT_EQ(defaults.result(), QDialog::Accepted);
    }
}

TEST_F(ListWindows, DefaultsThatCannotBeWrittenKeepTheWindowOpenWithTheReason) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("umbrix_3.ini"));  // a folder in the way
    defaults.OfferSavedDefaults();
    EXPECT_FALSE(defaults.loadButton->isEnabled()) << "a folder is no saved defaults";
    defaults.setResult(-1);
    defaults.SaveDefaults();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].contains("umbrix_3.ini")) << platform.messages[0].toStdString();
    EXPECT_EQ(defaults.result(), -1) << "the window stays open";
}

TEST_F(ListWindows, ReturnInTheDefaultsWindowCancelsAndWritesNothing) {
    ShowActive(&defaults);
    QTest::keyClick(&defaults, Qt::Key_Return);
    EXPECT_FALSE(defaults.isVisible());
    EXPECT_EQ(defaults.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(dir.filePath("umbrix_3.ini")));
}

// --- in the program --------------------------------------------------------------------------

class ListWindowsInProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        program.Create();
        program.StartupSettings();
    }
    void TearDown() override { QDir::setCurrent(oldDir); }
    AppState& app() { return program.App(); }
    DeclinationListWindow& declinations() { return *static_cast<DeclinationListWindow*>(app().windows.declinationList); }

    QTemporaryDir dir;
    QString oldDir;
    FakePlatform platform;
    Program program{platform};
};

TEST_F(ListWindowsInProgram, CaptionsFollowTheLanguageSwitch) {
    program.Language().SetLanguage(kSpanish);
    EXPECT_EQ(test::Find<QPushButton>(app().windows.dateList, "Button3")->text(), "añadir a la lista");
    EXPECT_EQ(test::Find<QLabel>(app().windows.declinationList, "Label1")->text(), "introduzca la declinación");
    EXPECT_EQ(test::Find<QPushButton>(app().windows.defaultValues, "BitBtn1")->text(), "&Cancelar");
}

// A new sundial empties the declination entry and both lists; a damaged "umbrix_2.ini" gives its
// message and the built-in values, a missing one the built-in values without a message.
TEST_F(ListWindowsInProgram, NewSundialFromADamagedOrMissingLastUsedFile) {
    for (bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        QFile::remove(dir.filePath("umbrix_2.ini"));
        if (damaged) {
            QFile f(dir.filePath("umbrix_2.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("7\r\n");
        }
        platform.messages.clear();
        app().dataInput.SetText("Edit_phi", "12");
        ASSERT_FALSE(app().dataInput.dates.Add("3", "3"));
        declinations().declinationEdit->setText("-7");
        test::Find<QPushButton>(program.MainWindow(), "Button10")->click();
        if (damaged) {
            ASSERT_EQ(platform.messages.size(), 1);
            // The start folder's file, named in full.
            EXPECT_TRUE(platform.messages[0].startsWith(QDir(dir.path()).filePath("umbrix_2.ini: 1 lines")))
                << platform.messages[0].toStdString();
        } else {
            EXPECT_TRUE(platform.messages.isEmpty());
        }
        EXPECT_EQ(app().dataInput.Text("Edit_phi"), "51.5");
        EXPECT_EQ(app().dataInput.dates.DateCount(), 0);
        EXPECT_EQ(declinations().declinationEdit->text(), "");
    }
}

}  // namespace
}  // namespace umbrix

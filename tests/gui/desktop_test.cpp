// The drawing window and its small windows as a dial maker meets them on a desktop: real message
// boxes while keys are typed, file dialogs that follow the dial's folder, clipped files that are
// never replaced unasked, captions that fit in every language, names for screen readers, and
// `umbrix FILE` at start-up.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "app/ui/program.h"
#include "app/ui/view_windows.h"
#include "gui_helpers.h"
#include "input/data_file.h"
#include "input/ui/date_list_window.h"
#include "input/ui/default_values_window.h"
#include "settings/ui/layer_windows.h"
#include "windowkit/desktop.h"
#include "windowkit/fake_platform.h"
#include "windowkit/platform.h"
#include "windowkit/toolkit_translations.h"

namespace umbrix {
namespace {

// A program started in a fresh folder, on the fake platform or on the real dialogs.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override {
        program.reset();
        QDir::setCurrent(oldDir);
    }
    void Start(Platform& platform) {
        program = std::make_unique<Program>(platform);
        program->Create();
        program->StartupSettings();
    }
    DrawingWindow& form() { return *program->MainWindow(); }
    AppState& app() { return program->App(); }
    std::string Path(const QString& name) { return dir.filePath(name).toStdString(); }
    void WriteSundial(const QString& name) {
        test::WriteRecords(dir, name, {{0, 15, 0}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}});
    }
    void WriteCompanion(const QString& name, const char* dialName = "temp", const char* phi = "51.5") {
        DataInput data;
        data.SetDialDefaults();
        data.SetLineDefaults();
        data.SetText(kFileNameField, dialName);
        data.SetText("Edit_phi", phi);
        WriteDataFile(data, Path(name));
    }
    static QByteArray Content(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString oldDir;
    std::unique_ptr<Program> program;
};

// Fault guarded: typing "myclip" while myclip.clt existed replaced it and myclip.clq unasked, as
// the dialog looked for "myclip.CLT".
TEST_F(DesktopTest, ClipAsksBeforeReplacingEitherFileOfThePair) {
    struct Case {
        const char* name;
        std::vector<const char*> existing;
        bool answer;
        const char* question;  // nullptr: no question
    };
    const Case cases[] = {
        {"nothing there", {}, false, nullptr},
        {"clipped file there, kept on No", {"myclip.clt"}, false, "myclip.clt already exists. Replace it?"},
        {"companion there, kept on No", {"myclip.clq"}, false, "myclip.clq already exists. Replace it?"},
        {"both there, replaced on Yes", {"myclip.clt", "myclip.clq"}, true,
         "myclip.clt and myclip.clq already exist. Replace them?"},
        {"only an upper-case name there: another file", {"myclip.CLT"}, false, nullptr},
    };
    FakePlatform platform;
    Start(platform);
    WriteSundial("sun.rlt");
    WriteCompanion("sun.rlq");
    app().drawing.CurrentFileName = Path("sun.rlt");
    ASSERT_TRUE(form().LoadLineFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* f : {"myclip.clt", "myclip.clq", "myclip.CLT"}) QFile::remove(dir.filePath(f));
        for (const char* f : c.existing) {
            QFile out(dir.filePath(f));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("old");
        }
        platform.questions.clear();
        platform.yesNo = {c.answer};
        platform.saveNames = {dir.filePath("myclip")};
        form().ClipCommand();
        EXPECT_EQ(platform.questions, c.question ? QStringList{c.question} : QStringList{});
        const bool written = !c.question || c.answer;
        for (const char* f : {"myclip.clt", "myclip.clq"}) {
            const bool wasThere = std::find(c.existing.begin(), c.existing.end(), std::string_view(f)) !=
                                  c.existing.end();
            const QByteArray now = Content(dir.filePath(f));
            if (written) {
                EXPECT_TRUE(now.size() > 3) << f << " was not written";
            } else if (wasThere) {
                EXPECT_EQ(now, "old") << f;
            } else {
                EXPECT_FALSE(QFile::exists(dir.filePath(f))) << f;
            }
        }
        if (std::string_view(c.name).starts_with("only")) {
            EXPECT_EQ(Content(dir.filePath("myclip.CLT")), "old");
        }
    }
}

// Fault fixed: clipping a drawing without companion or labels over an earlier clip left its
// companion and label file beside the new clipped file (shown and copied with it), and removed
// any file named like a label file unasked. Both are asked about and go with the set now; a
// file of the dial maker's own stays.
TEST_F(DesktopTest, ClipWithoutCompanionTakesTheEarlierClipsFilesAfterAsking) {
    FakePlatform platform;
    Start(platform);
    WriteSundial("bare.rlt");
    app().drawing.CurrentFileName = Path("bare.rlt");
    ASSERT_TRUE(form().LoadLineFile());
    ASSERT_FALSE(app().drawing.CompanionFound);
    platform.messages.clear();  // the note that the drawing has no data beside it
    const auto put = [this](const char* name, const QByteArray& text) {
        QFile out(dir.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    };
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "Yes" : "No");
        put("myclip.clt", "old");
        put("myclip.clq", "old data");
        put("myclip.cll", "layer\ttext\tx\ty\tdirection\nA\t12\t0\t0\t0\n");
        platform.questions.clear();
        platform.yesNo = {answer};
        platform.saveNames = {dir.filePath("myclip")};
        form().ClipCommand();
        EXPECT_EQ(platform.questions,
                  QStringList{"myclip.clt and myclip.clq and myclip.cll already exist. Replace them?"});
        EXPECT_EQ(QFile::exists(dir.filePath("myclip.clq")), !answer);
        EXPECT_EQ(QFile::exists(dir.filePath("myclip.cll")), !answer);
        EXPECT_EQ(Content(dir.filePath("myclip.clt")) == "old", !answer);
    }
    put("myclip.cll", "my notes");
    platform.questions.clear();
    platform.yesNo = {true};
    platform.saveNames = {dir.filePath("myclip")};
    form().ClipCommand();
    EXPECT_EQ(platform.questions, QStringList{"myclip.clt already exists. Replace it?"});
    EXPECT_EQ(Content(dir.filePath("myclip.cll")), "my notes");
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
}

// A companion copied from another system in upper case belongs to its drawing all the same.
TEST_F(DesktopTest, CompanionIsFoundInEitherCase) {
    FakePlatform platform;
    Start(platform);
    WriteSundial("SUN.RLT");
    WriteCompanion("SUN.RLQ");
    app().drawing.CurrentFileName = Path("SUN.RLT");
    ASSERT_TRUE(form().LoadLineFile());
    EXPECT_TRUE(app().drawing.CompanionFound);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
}

// Fault guarded: a folder named like the clipped file got the question "already exists. Replace
// it?", and a Yes was then refused.
TEST_F(DesktopTest, ClipIntoAFolderIsToldWithoutAQuestion) {
    FakePlatform platform;
    Start(platform);
    WriteSundial("sun.rlt");
    WriteCompanion("sun.rlq");
    ASSERT_TRUE(program->LoadStartFile(dir.filePath("sun.rlt")));
    for (const char* folder : {"myclip.clt", "myclip.clq"}) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        platform.warnings.clear();
        platform.yesNo = {true};
        platform.saveNames = {dir.filePath("myclip")};
        form().ClipCommand();
        EXPECT_TRUE(platform.questions.isEmpty()) << platform.questions.join("|").toStdString();
        EXPECT_EQ(platform.warnings, QStringList{dir.filePath(folder) + ": is a folder, not a file that can be replaced"});
        EXPECT_FALSE(QFile::exists(dir.filePath(folder == std::string("myclip.clt") ? "myclip.clq" : "myclip.clt")));
        ASSERT_TRUE(QDir(dir.path()).rmdir(folder));
    }
}

// Fault guarded: after a dial was loaded from a folder, the Clip, Plot, DXF and Load dialogs
// opened in the start folder again and the exports landed away from the dial. Real dialogs.
TEST_F(DesktopTest, FileDialogsOpenInTheFolderOfTheFileLastChosen) {
    QtPlatform platform;
    Start(platform);
    ASSERT_TRUE(QDir(dir.path()).mkdir("dials"));
    const QString dials = dir.filePath("dials");
    WriteSundial("dials/sun.rlt");
    QStringList openedIn;
    QString choose = dials + "/sun.rlt";
    test::ModalWatcher watcher([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        auto* nameField = dlg ? dlg->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!nameField) return false;
        openedIn << QDir(dlg->directory()).absolutePath();
        // Typed into the name field, as a dial maker does: selectFile leaves the field alone once
        // it has the focus, which it may or may not have yet when the watcher looks.
        const QFileInfo chosen(choose);
        dlg->setDirectory(chosen.absolutePath());
        nameField->setText(chosen.fileName());
        static_cast<QDialog*>(dlg)->accept();
        return true;
    });
    form().LoadCommand();
    ASSERT_EQ(app().drawing.CurrentFileName, choose.toStdString());
    choose = dials + "/myclip";
    form().ClipCommand();
    ASSERT_EQ(openedIn.size(), 2);
    EXPECT_EQ(openedIn[0], QDir(dir.path()).absolutePath());
    EXPECT_EQ(openedIn[1], QDir(dials).absolutePath());
    EXPECT_TRUE(QFile::exists(dials + "/myclip.clt"));
    // Settings files still go to the start folder.
    EXPECT_EQ(QDir(QString::fromStdString(app().StartDir)), QDir(dir.path()));
}

// Fault guarded: Backspace then "300" in a clip field holding 220 gave 220300: the field's own
// message box took the focus, the field's exit put 220 back, and the typing went on after it.
// Real message boxes, closed by the watcher.
TEST_F(DesktopTest, TypingThroughTheClipFieldsMessageBoxGivesWhatWasTyped) {
    struct Case {
        const char* name;
        int backspaces;
        const char* typed;
        double want;
        size_t boxes;  // one per keystroke that leaves no number
    };
    const Case cases[] = {
        {"backspace then 300", 3, "300", 300, 1},
        {"a minus sign first", 3, "-20", -20, 2},
        {"an exponent", 3, "1e3", 1000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtPlatform platform;
        LayerStyle style;
        LayerWindow window(style, platform, [] { return 2; });
        window.clipWidthEdit->setText("220");
        window.layerPanel->show();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.clipWidthEdit->setFocus();
        window.clipWidthEdit->end(false);
        test::ModalWatcher watcher;
        for (int i = 0; i < c.backspaces; ++i) QTest::keyClick(window.clipWidthEdit, Qt::Key_Backspace);
        QTest::keyClicks(window.clipWidthEdit, c.typed);
        EXPECT_EQ(window.clipWidthEdit->text().toStdString(), c.typed);
        EXPECT_EQ(style.ClipWidth, c.want);
        EXPECT_EQ(watcher.boxes.size(), c.boxes);
        for (const auto& b : watcher.boxes) EXPECT_EQ(b.icon, QMessageBox::Warning);
        window.hide();
    }
}

// Fault guarded: Shift with "abc" showed its message twice (on leaving the field and again when
// the window closed), with the information sign, and the first one swallowed the click on OK.
TEST_F(DesktopTest, ShiftSaysOnceThatAFieldHoldsNoNumberAndKeepsTheClickOnOk) {
    QtPlatform platform;
    FootpointWindow window(platform);
    window.XField->setText("0");
    window.YField->setText("0");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.XField->setFocus();
    window.XField->selectAll();
    QTest::keyClicks(window.XField, "abc");
    auto* ok = window.findChild<QPushButton*>("BitBtn1");
    {
        test::ModalWatcher watcher;
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_EQ(watcher.boxes.size(), 1u);
        EXPECT_EQ(watcher.boxes[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(watcher.boxes[0].text.contains("abc"));
    }
    EXPECT_TRUE(window.isVisible());  // the entry can be corrected
    EXPECT_EQ(window.focusWidget(), window.XField);
    QTest::keyClicks(window.XField, "10");
    {
        test::ModalWatcher watcher;
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(watcher.boxes.empty());
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// Enter in a field presses the window's default button.
TEST_F(DesktopTest, EnterConfirmsShiftSettingsColourAndAspect) {
    FakePlatform platform;
    Start(platform);
    auto* layers = qobject_cast<LayerWindow*>(app().windows.layers);
    auto* aspect = qobject_cast<AspectRatioWindow*>(app().windows.aspectRatio);
    auto* shift = qobject_cast<FootpointWindow*>(app().windows.footpoint);
    ASSERT_TRUE(layers && aspect && shift);
    aspect->Prepare(1, 1);
    shift->XField->setText("1");
    shift->YField->setText("2");
    layers->layerPanel->show();
    const std::vector<std::pair<QDialog*, QWidget*>> windows = {
        {shift, shift->YField}, {layers, layers->clipWidthEdit}, {aspect, aspect->XField},
        {layers->colourWindow, layers->colourWindow->colourButtons[2]}};
    for (auto [window, field] : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Accepted);
    }
    EXPECT_EQ(platform.messages, QStringList{"No changes are made"});  // the aspect window's Yes
}

// Fault guarded: the command buttons used a 9-pixel font, "New Sundial" touched both edges, and
// layer labels and window titles were cut, more so in German, French and Spanish.
TEST_F(DesktopTest, CaptionsAndTitlesFitInEveryLanguage) {
    FakePlatform platform;
    Start(platform);
    auto* layers = qobject_cast<LayerWindow*>(app().windows.layers);
    layers->layerPanel->show();
    for (int language = 1; language <= 5; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        app().language.LanguageIndex = language;
        program->Language().ApplyCurrentLanguage();
        for (QWidget* window : program->Windows()) {
            SCOPED_TRACE(window->metaObject()->className());
            if (window != program->MainWindow() && window != layers && window != layers->colourWindow &&
                window != app().windows.footpoint && window != app().windows.aspectRatio &&
                window != app().windows.preferences)
                continue;  // the windows other engineers build check their own rows
            window->show();
            // What the windows do when they become active, and the layout that follows it.
            if (window == layers) layers->WordTexts();
            if (window == layers->colourWindow) layers->colourWindow->WordTexts();
            QApplication::processEvents();
            QApplication::processEvents();
            if (window != program->MainWindow() && window->minimumWidth() != window->maximumWidth()) {
                EXPECT_GE(window->width(), TitleWidth(window)) << window->windowTitle().toStdString();
            }
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(window) || w->window() != window) continue;
                auto* label = qobject_cast<QLabel*>(w);
                auto* button = qobject_cast<QAbstractButton*>(w);
                if (!(label && !label->text().isEmpty() && !label->wordWrap() &&
                      label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored) &&
                    !(button && !button->text().isEmpty()))
                    continue;
                EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString() << " '"
                                                             << (label ? label->text() : button->text()).toStdString() << "'";
            }
            window->hide();
        }
    }
    // The desktop's font, not a squeezed one, and room on both sides of the caption.
    auto* newSundial = test::Find<QPushButton>(&form(), "Button10");
    form().show();
    const QFontMetrics fm(newSundial->font());
    EXPECT_GE(newSundial->width(), fm.horizontalAdvance("New Sundial") + 2 * fm.height());
    form().hide();
    EXPECT_EQ(newSundial->font().pixelSize(), QApplication::font(newSundial).pixelSize());
    EXPECT_EQ(newSundial->font().pointSizeF(), QApplication::font(newSundial).pointSizeF());
}

// Fault guarded: a drawing bigger than the screen (aspect 2 x 2) lost its right side and the
// status bar.
// An aspect of 2 x 2 once asked for a drawing area larger than the screen, which scrolled; now the
// area takes the room the window gives and the factors only scale millimetres to pixels.
TEST_F(DesktopTest, DrawingOfALargeAspectTakesTheWindowsRoomAndKeepsTheStatusBar) {
    QFile f(dir.filePath("umbrix_0.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(".....\r\n2\r\n2\r\n");
    f.close();
    FakePlatform platform;
    Start(platform);
    program->Show();
    QApplication::processEvents();
    const QRect screen = form().screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(form().geometry())) << form().width() << "x" << form().height();
    auto* scroll = test::Find<QScrollArea>(&form(), "DrawingScroll");
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(test::Find<QWidget>(&form(), "PaintBox1")->size(), scroll->viewport()->size());
    EXPECT_EQ(form().Picture().size(), scroll->viewport()->size());
    EXPECT_DOUBLE_EQ(app().geometry.kx(), 2 * 678 / 240.0);
    QWidget* status = test::Find<QWidget>(&form(), "statusbalk");
    EXPECT_TRUE(status->isVisible());
    EXPECT_LE(status->geometry().bottom(), form().centralWidget()->height());
    form().hide();
}

// Fault guarded: the status bar cut a long scale; a long path gives way instead.
TEST_F(DesktopTest, StatusBarShowsALongScaleWhole) {
    FakePlatform platform;
    Start(platform);
    const QString deep = "a-rather-long-folder-name-for-dials/another-long-folder-name/and-one-more";
    ASSERT_TRUE(QDir(dir.path()).mkpath(deep));
    WriteSundial(deep + "/sun.rlt");
    program->Show();
    ASSERT_TRUE(program->LoadStartFile(dir.filePath(deep + "/sun.rlt")));
    platform.inputs = {"123456.789"};
    form().ScaleCommand();
    QApplication::processEvents();
    for (const char* name : {"Label2", "Label3"}) {
        auto* label = test::Find<QLabel>(&form(), name);
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " '" << label->text().toStdString() << "'";
    }
    EXPECT_EQ(test::Find<QLabel>(&form(), "Label3")->text(), "SCALE 1 : 123456.789");
    form().hide();
}

// Every control can be found by a screen reader, also after a language switch.
TEST_F(DesktopTest, EveryControlOfEveryWindowHasAnAccessibleName) {
    FakePlatform platform;
    Start(platform);
    for (int language : {2, 3}) {
        app().language.LanguageIndex = language;
        program->Language().ApplyCurrentLanguage();
        for (QWidget* window : program->Windows()) {
            EXPECT_EQ(NameControls(window), 0) << window->metaObject()->className();
            for (QWidget* w : window->findChildren<QWidget*>())
                if (w->window() == window && w->focusPolicy() != Qt::NoFocus && AccessibleName(w).isEmpty())
                    ADD_FAILURE() << window->metaObject()->className() << " " << w->metaObject()->className()
                                  << " '" << w->objectName().toStdString() << "' has no name";
        }
    }
    auto* graph = test::Find<QWidget>(&form(), "SpeedButton1");
    EXPECT_EQ(AccessibleName(graph), graph->toolTip());
    EXPECT_FALSE(graph->toolTip().isEmpty());
    EXPECT_EQ(AccessibleName(test::Find<QWidget>(&form(), "Button10")), "New Sundial");
    auto* layers = qobject_cast<LayerWindow*>(app().windows.layers);
    layers->WordTexts();  // German captions: the names follow the labels
    EXPECT_EQ(AccessibleName(layers->clipWidthEdit), "Breite");
    EXPECT_EQ(AccessibleName(layers->clipVisibleCheck), "Clip Fenster Sichtbar");
    // The colour buttons say their layer and their colour, in the language.
    EXPECT_EQ(AccessibleName(layers->colourButtons[0]), layers->layerLabels[0]->text().trimmed() + ", schwarz");
    auto* shift = qobject_cast<FootpointWindow*>(app().windows.footpoint);
    EXPECT_EQ(AccessibleName(shift->YField), "y coord");
    // Fault guarded: the list buttons stayed English, and the pictures had no name at all.
    EXPECT_EQ(AccessibleName(test::Find<QWidget>(app().windows.dataInput, "BitBtn1")), "datumsliste");
    EXPECT_EQ(AccessibleName(test::Find<QWidget>(app().windows.dataInput, "BitBtn2")), "deklinationsliste");
    EXPECT_EQ(AccessibleName(test::Find<QWidget>(app().windows.definitions, "Image2")),
              "Bild: Inklination und Deklination der Ebene");
    EXPECT_FALSE(AccessibleName(test::Find<QWidget>(app().windows.definitions, "Image1")).isEmpty());
    EXPECT_EQ(AccessibleName(test::Find<QWidget>(app().windows.about, "ProgramIcon")),
              "Umbrix: Bild einer Sonnenuhr");
    app().language.LanguageIndex = kSpanish;
    program->Language().ApplyCurrentLanguage();
    EXPECT_EQ(AccessibleName(test::Find<QWidget>(app().windows.dataInput, "BitBtn1")), "lista de fechas");
}

// Fault guarded: under a window manager small windows' titles were cut ("filee… mbrix", "Move
// foot… — Umbrix"): the width allowed for the title left out the program's name after it, and
// windows of fixed size were not widened at all.
TEST_F(DesktopTest, EveryWindowIsWideEnoughForItsShownTitle) {
    const QString before = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("Umbrix");
    FakePlatform platform;
    Start(platform);
    EXPECT_EQ(ShownTitle(app().windows.overwriteQuestion), QString::fromUtf8("fileexist \u2014 Umbrix"));
    EXPECT_EQ(ShownTitle(program->MainWindow()), "Umbrix");
    QFont bold = app().windows.overwriteQuestion->font();
    bold.setBold(true);
    EXPECT_GT(TitleWidth(app().windows.overwriteQuestion), QFontMetrics(bold).horizontalAdvance(ShownTitle(app().windows.overwriteQuestion)));
    for (QWidget* window : program->Windows()) {
        if (window == program->MainWindow()) continue;  // maximised
        window->show();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_GE(window->width(), TitleWidth(window)) << ShownTitle(window).toStdString();
        window->hide();
    }
    QGuiApplication::setApplicationDisplayName(before);
}

// Fault guarded: the core's problems reached the message box in English under every language.
TEST_F(DesktopTest, ProblemsAreShownInTheChosenLanguage) {
    FakePlatform platform;
    Start(platform);
    app().language.LanguageIndex = kGerman;
    program->Language().ApplyCurrentLanguage();
    auto* dates = qobject_cast<DateListWindow*>(app().windows.dateList);
    dates->dayEdit->setText("1.5");
    dates->monthEdit->setText("3");
    dates->AddDate();
    ASSERT_FALSE(platform.messages.isEmpty());
    EXPECT_EQ(platform.messages.back(), "das Datum '1.5/3' ist kein ganzer Tag 1..31 und ganzer Monat 1..12");
}

// Fault guarded: under German the toolkit's own buttons and file dialogs stayed English.
TEST_F(DesktopTest, ToolkitTextsFollowTheLanguage) {
    auto cancelText = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text();
    };
    // Without the catalogues the program goes on, with the toolkit's English.
    ToolkitTranslations missing(dir.path() + "/no catalogues here");
    EXPECT_FALSE(missing.Use(kGerman));
    EXPECT_EQ(cancelText(), "Cancel");
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    FakePlatform platform;
    Start(platform);
    app().language.LanguageIndex = kGerman;
    program->Language().ApplyCurrentLanguage();
    EXPECT_EQ(cancelText(), "Abbrechen");
    app().language.LanguageIndex = kFrench;
    program->Language().ApplyCurrentLanguage();
    EXPECT_EQ(cancelText(), "Annuler");
    app().language.LanguageIndex = kEnglish;
    program->Language().ApplyCurrentLanguage();
    EXPECT_EQ(cancelText(), "Cancel");
}

TEST_F(DesktopTest, StartFileIsShownAndItsFolderBecomesTheWorkingFolder) {
    FakePlatform platform;
    Start(platform);
    ASSERT_TRUE(QDir(dir.path()).mkdir("dials"));
    WriteSundial("dials/sun.rlt");
    EXPECT_TRUE(program->LoadStartFile("dials/sun.rlt"));  // relative to where it was started
    EXPECT_EQ(app().drawing.CurrentFileName, Path("dials/sun.rlt"));
    EXPECT_TRUE(app().drawing.DrawingLoaded);
    EXPECT_EQ(QDir::current(), QDir(dir.filePath("dials")));
    EXPECT_EQ(QDir(QString::fromStdString(app().StartDir)), QDir(dir.path()));
}

// Fault guarded: the last-used data and the default values were read and written in whatever
// folder a file dialog had moved to. Opening dials/sun.rlt left a stray dials/umbrix_2.ini, a
// program started again opened New Sundial on the built-in values, and "Load default values"
// was offered no more once the dial maker had browsed elsewhere.
TEST_F(DesktopTest, SettingsFilesStayInTheStartFolderWhateverTheDialogsBrowse) {
    FakePlatform platform;
    Start(platform);
    ASSERT_TRUE(QDir(dir.path()).mkdir("dials"));
    WriteSundial("dials/sun.rlt");
    WriteCompanion("dials/sun.rlq", "sun", "47");
    auto* defaults = qobject_cast<DefaultValuesWindow*>(app().windows.defaultValues);
    test::Find<QPushButton>(&form(), "Button10")->click();  // New Sundial: the built-in values
    defaults->SaveDefaults();  // saved in the start folder
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join("|").toStdString();
    ASSERT_TRUE(QFile::exists(dir.filePath("umbrix_3.ini")));

    platform.openNames.push_back(dir.filePath("dials/sun.rlt"));
    form().LoadCommand();
    ASSERT_TRUE(app().drawing.DrawingLoaded);
    ASSERT_EQ(QDir::current(), QDir(dir.filePath("dials")));  // as the real dialog does
    EXPECT_FALSE(QFile::exists(dir.filePath("dials/umbrix_2.ini")));
    DataInput last;
    ReadDataFile(last, Path("umbrix_2.ini"));
    EXPECT_EQ(last.Text("Edit_phi"), "47");
    defaults->OfferSavedDefaults();
    EXPECT_TRUE(defaults->loadButton->isEnabled());
    defaults->SaveDefaults();
    EXPECT_FALSE(QFile::exists(dir.filePath("dials/umbrix_3.ini")));

    // Started again where it was started before: New Sundial opens on the dial opened last.
    program.reset();
    QDir::setCurrent(dir.path());
    Start(platform);
    app().dataInput.SetText("Edit_phi", "0");
    test::Find<QPushButton>(&form(), "Button10")->click();
    EXPECT_EQ(app().dataInput.Text("Edit_phi"), "47");
    EXPECT_EQ(app().dataInput.Text(kFileNameField), "sun");
}

// Fault guarded: `umbrix D/wall.rlt` started from another folder showed, after New Sundial, the
// data of the dial calculated last in D (D/umbrix_2.ini), not wall's.
TEST_F(DesktopTest, StartFileFromAnotherFolderBringsItsOwnData) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("D"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("E"));
    WriteSundial("D/wall.rlt");
    WriteCompanion("D/wall.rlq", "wall", "45");
    WriteCompanion("D/umbrix_2.ini", "horiz", "52");  // left there by an earlier program
    const QByteArray horiz = Content(dir.filePath("D/umbrix_2.ini"));
    QDir::setCurrent(dir.filePath("E"));
    FakePlatform platform;
    Start(platform);
    ASSERT_TRUE(program->LoadStartFile("../D/wall.rlt"));
    test::Find<QPushButton>(&form(), "Button10")->click();
    EXPECT_EQ(app().dataInput.Text("Edit_phi"), "45");
    EXPECT_EQ(app().dataInput.Text(kFileNameField), "wall");
    EXPECT_TRUE(QFile::exists(dir.filePath("E/umbrix_2.ini")));
    EXPECT_EQ(Content(dir.filePath("D/umbrix_2.ini")), horiz);
}

TEST_F(DesktopTest, StartFileThatCannotBeReadLeavesTheStartPicture) {
    FakePlatform platform;
    Start(platform);
    EXPECT_FALSE(program->LoadStartFile(dir.filePath("missing.rlt")));
    EXPECT_EQ(platform.warnings.size(), 1);
    EXPECT_TRUE(platform.warnings.value(0).contains("missing.rlt"));
    EXPECT_FALSE(app().drawing.DrawingLoaded);
    EXPECT_FALSE(test::Find<QLabel>(&form(), "Image2")->isHidden());
    EXPECT_EQ(QDir::current(), QDir(dir.path()));
}

// Fault fixed: a FIFO given at start, or lying beside the drawing as its label file, blocked the
// window for good. A writer comes after two seconds should the opening wait after all, so a
// regression fails here instead of hanging.
TEST_F(DesktopTest, FifoAtStartOrBesideTheDrawingIsRefusedAtOnce) {
    FakePlatform platform;
    Start(platform);
    WriteSundial("sun.rlt");
    const struct {
        const char* fifo;
        const char* start;
        bool shown;
        const char* warning;
    } rows[] = {
        {"odd.rlt", "odd.rlt", false, "odd.rlt: is a FIFO or pipe, not a line file"},
        {"sun.rll", "sun.rlt", true, "sun.rll: is a FIFO or pipe, not a label file"},
        {"sun.rlq", "sun.rlt", true, "attention!"},  // a companion that is no file is none
    };
    for (const auto& row : rows) {
        const std::string fifo = Path(row.fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << row.fifo;
        std::atomic<bool> done{false};
        std::thread release([&] {
            for (int i = 0; i < 100 && !done; ++i) QThread::msleep(20);
            if (done) return;
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        });
        platform.warnings.clear();
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(program->LoadStartFile(dir.filePath(row.start)), row.shown) << row.fifo;
        EXPECT_LT(took.elapsed(), 1000) << row.fifo;
        done = true;
        release.join();
        EXPECT_TRUE(platform.warnings.filter(row.warning).size() == 1) << row.fifo << ": "
                                                                       << platform.warnings.join("|").toStdString();
        QFile::remove(QString::fromStdString(fifo));
    }
}

// The thumbnailer's call: the drawing fitted into N x N pixels, its proportions kept.
TEST_F(DesktopTest, RenderFitsThePictureIntoTheAskedSize) {
    WriteSundial("sun.rlt");
    struct Case {
        const char* size;
        QSize want;  // empty: refused
    };
    // 678 x 508 pixels fitted: the height is truncated (508 * 128 / 678 = 95.9).
    for (const Case& c : {Case{"128", QSize(128, 95)}, Case{"64", QSize(64, 47)}, Case{"0", QSize()},
                          Case{"5000", QSize()}}) {
        SCOPED_TRACE(c.size);
        const QString png = dir.filePath(QString("t%1.png").arg(c.size));
        QProcess p;
        p.start(UMBRIX_CLI, {"render", dir.filePath("sun.rlt"), png, "--size", c.size, "--force"});
        ASSERT_TRUE(p.waitForFinished(30000));
        if (c.want.isEmpty()) {
            EXPECT_EQ(p.exitCode(), 1);
            EXPECT_TRUE(p.readAllStandardError().contains("--size")) ;
            EXPECT_FALSE(QFile::exists(png));
            continue;
        }
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QImage img(png);
        EXPECT_EQ(img.size(), c.want);
        // Still a drawing: the line and the foot cross leave traces after the scaling.
        int marked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) marked += img.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_GT(marked, 0);
    }
}

}  // namespace
}  // namespace umbrix

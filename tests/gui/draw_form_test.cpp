// The drawing window: start-up state, loading in its order, status texts, enablement, the view
// operations and the export commands, all through the fake Platform.
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/ui/multiply_window.h"
#include "app/ui/program.h"
#include "app/ui/view_windows.h"
#include "engine/errors.h"
#include "files/atomic_file.h"
#include "files/label_file.h"
#include "gui_helpers.h"
#include "input/data_file.h"
#include "settings/ui/layer_windows.h"
#include "settings/ui/preferences_window.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

using test::ColumnsOf;

// Both ends are included, so Range(317, 359) holds 43 columns, and the result is empty when b is
// below a. The tests compare it with the columns ColumnsOf finds in one pixel row, so a gap or a
// stray pixel fails a test just as a wrong end does.
std::vector<int> Range(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

// A program started in a fresh folder, with the drawing window's requests to the layer window
// and to end the program recorded.
class DrawFormTest : public ::testing::Test {
protected:
    // The working folder must change before Start, because the program takes its start folder from
    // there and reads umbrix_0.ini in it. A test that needs such a file writes it and then calls
    // Start a second time.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Start();
    }
    // This runs before the members are destroyed, so the process has left the temporary folder
    // when QTemporaryDir removes it. Some platforms refuse to delete a current folder.
    void TearDown() override { QDir::setCurrent(oldDir); }

    // recordLayerNews: what the layer window is told is recorded instead of reaching the window.
    void Start(bool recordLayerNews = true) {
        // On a second call make_unique builds the new Program before the assignment deletes the
        // old one, so two exist for a moment on the same platform. Of the recorded values only
        // closed is reset here; marked, clipElementsFor and the platform's lists keep what they
        // hold.
        program = std::make_unique<Program>(platform);
        program->Create();
        program->StartupSettings();
        closed = 0;
        AppEvents* events = &program->App().events;
        // A null receiver cuts the signal off from whoever listens, the program itself included. A
        // close request is then counted and does not close the main window.
        QObject::disconnect(events, &AppEvents::closeRequested, nullptr, nullptr);
        QObject::connect(events, &AppEvents::closeRequested, events, [this] { ++closed; });
        // Leaving here keeps the layer window connected, for tests that look at its labels and
        // check boxes. Close requests are counted in both cases.
        if (!recordLayerNews) return;
        QObject::disconnect(events, &AppEvents::layerPresent, nullptr, nullptr);
        QObject::disconnect(events, &AppEvents::fileKindShown, nullptr, nullptr);
        // Letters are appended as they arrive, so marked shows order and repeats too. Passing
        // events as the context object ends the connection together with the program that owns it.
        QObject::connect(events, &AppEvents::layerPresent, events, [this](char c) { marked += c; });
        QObject::connect(events, &AppEvents::fileKindShown, events,
                         [this](bool clipped) { clipElementsFor.push_back(clipped); });
    }

    // The window and the state behind app() belong to the current program, so a reference or
    // window pointer taken before a second Start must not be used after it.
    DrawingWindow& form() { return *program->MainWindow(); }
    AppState& app() { return program->App(); }
    QString Text(const char* label) { return test::Find<QLabel>(&form(), label)->text(); }
    bool Enabled(const char* button) { return test::Find<QPushButton>(&form(), button)->isEnabled(); }
    std::string Path(const QString& name) { return dir.filePath(name).toStdString(); }

    // LoadLineFile takes its path from the state, not as an argument, so the old name is already
    // overwritten when the load begins. After a failure the former name has to be back, which
    // FailedLoadKeepsWhatWasShownAndSaysWhy checks.
    bool Load(const std::string& path) {
        app().drawing.CurrentFileName = path;
        return form().LoadLineFile();
    }

    // The order of these members matters: they are destroyed in reverse, so the program goes
    // before the platform it was built on, and the folder is removed after both.
    QTemporaryDir dir;
    QString oldDir;
    FakePlatform platform;
    std::unique_ptr<Program> program;
    // A companion data file with the built-in values and the given file name.
    void WriteCompanionFile(const QString& name, const std::string& fileName) {
        // The file name is set last, so it stands whatever the defaults put there. umbrix_2.ini
        // has the same format, which lets NewSundialOpensDataInputOnLastUsedData write it with
        // this helper.
        DataInput data;
        data.SetDialDefaults();
        data.SetLineDefaults();
        data.SetText(kFileNameField, fileName);
        WriteDataFile(data, Path(name));
    }

    std::string marked;
    std::vector<bool> clipElementsFor;
    int closed = 0;
};

// This is compared as a whole message, so the two spaces after the exclamation mark count.
const char* const kNoRelation = "attention!  there is no relation between drawing and data in input screen";

TEST_F(DrawFormTest, StartsWithTwentyWindowsInOrderAndOnlyTheAlwaysCommands) {
    // The names come from Qt's meta-objects and include the namespace. A window class without
    // Q_OBJECT would appear under the name of its base class, and a changed order fails as much as
    // a missing window.
    std::vector<std::string> classes;
    for (QWidget* w : program->Windows()) classes.push_back(w->metaObject()->className());
    const std::vector<std::string> want = {
        "umbrix::DrawingWindow",  "umbrix::AboutWindow",  "umbrix::DataInputWindow",   "umbrix::LanguageWindow",
        "umbrix::DefaultValuesWindow", "umbrix::DateListWindow", "umbrix::OverwriteQuestion",  "umbrix::DeclinationListWindow",
        "umbrix::EotGraphWindow",    "umbrix::DefinitionsWindow", "umbrix::PrintWindow", "umbrix::TimeLimitGraphWindow",
        "umbrix::AspectRatioWindow",  "umbrix::ColourChoiceWindow", "umbrix::LayerWindow",  "umbrix::MultiplyWindow",
        "umbrix::PreferencesWindow",  "umbrix::ScreenResolutionWindow",   "umbrix::FootpointWindow", "umbrix::BeadsWindow"};
    EXPECT_EQ(classes, want);
    EXPECT_EQ(form().windowTitle(), "Umbrix");
    // The pixel numbers in the later tests rest on this size. The foot starts at the centre, (339,
    // 254), and 180 mm fill the 508 rows, so 1 mm at scale 1 is about 2.82 pixels.
    EXPECT_EQ(form().Picture().size(), QSize(678, 508));
    EXPECT_EQ(app().layers.ClipWidth, 220);
    EXPECT_EQ(app().layers.ClipHeight, 160);
    EXPECT_FALSE(app().drawing.DrawingLoaded);
    EXPECT_TRUE(app().drawing.CurrentFileName.empty());
    for (const char* b : {"Button1", "Button2", "Button10", "Button3", "Button14"}) EXPECT_TRUE(Enabled(b)) << b;
    // These wait for a drawing. Which of them a load enables differs between a sundial file and a
    // clipped one, as the two load tests below show.
    for (const char* b : {"Button5", "Button12", "Button7", "Button4", "Button8", "Button9", "Button11", "Button6"})
        EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_EQ(test::Find<QPushButton>(&form(), "Button12")->toolTip(), "Move footpoint gnomon to x, y");
    EXPECT_EQ(test::Find<QPushButton>(&form(), "Button8")->text(), "Cl&ip");
    EXPECT_EQ(Text("Label5"), "      Umbrix      ");
    EXPECT_EQ(Text("Label6"), "Umbrix v2.0");
    EXPECT_TRUE(Text("Label4").startsWith("Oldest existing and dated sundial"));
    EXPECT_EQ(QDir(QString::fromStdString(app().StartDir)), QDir(dir.path()));
}

TEST_F(DrawFormTest, AspectFactorsFromViewSettingsSizeTheArea) {
    QFile f(dir.filePath("umbrix_0.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(".....\r\n1.5\r\n0.5\r\n");
    // Closing flushes the buffered bytes, so the file is complete on disk when Start reads it.
    f.close();
    Start();
    // The first factor stretches the width and the second the height: 678 * 1.5 = 1017 and 508 *
    // 0.5 = 254. The paint area has to match the picture, or mouse positions and pixels would no
    // longer agree.
    EXPECT_EQ(form().Picture().size(), QSize(1017, 254));
    EXPECT_EQ(test::Find<QWidget>(&form(), "PaintBox1")->size(), QSize(1017, 254));
}

// Fault guarded: a damaged umbrix_0.ini ended the program before the dial maker saw a window.
TEST_F(DrawFormTest, DamagedViewSettingsAreReportedAndTheBuiltInOnesUsed) {
    QFile f(dir.filePath("umbrix_0.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(".....\r\n1,5\r\n1\r\n");
    f.close();
    Start();
    EXPECT_EQ(form().Picture().size(), QSize(678, 508));
    EXPECT_EQ(app().view.AspectX, 1);
    EXPECT_TRUE(platform.messages.isEmpty());  // said once the window is there
    // The problem was found during Start and is held back until here, so that the warning has a
    // window to belong to.
    program->Show();
    ASSERT_EQ(platform.warnings.size(), 1);
    const QString message = platform.warnings.front();
    EXPECT_TRUE(message.contains(QDir(dir.path()).filePath("umbrix_0.ini"))) << message.toStdString();
    EXPECT_TRUE(message.contains("line 2")) << message.toStdString();
    EXPECT_TRUE(message.contains("built-in view settings")) << message.toStdString();
    program->MainWindow()->hide();
}

TEST_F(DrawFormTest, LoadsSundialFileWithCompanionInDottedFolder) {
    // The dot in the folder name is the hard part: a companion name cut at the first dot of the
    // whole path would lose the folder and the file, leaving "my".
    QDir(dir.path()).mkdir("my.dials");
    const std::string sun = Path("my.dials/sun.rlt");
    // A record is a code and two numbers. Code 0 carries the gnomon length, 9 starts a layer by
    // its character code (65 is A), 1 moves to a point and 2 draws a line to one. The third number
    // of the first record tells a clipped file (1) from a sundial file (0).
    test::WriteRecords(dir, "my.dials/sun.rlt", {{0, 15, 0}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}});
    WriteCompanionFile("my.dials/sun.rlq", "sun");
    ASSERT_TRUE(Load(sun));
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    EXPECT_TRUE(app().drawing.CompanionFound);
    EXPECT_EQ(app().dataInput.Text(kFileNameField), "sun");
    // The companion's data become the last-used data.
    DataInput last;
    ReadDataFile(last, Path("umbrix_2.ini"));
    EXPECT_EQ(last.Text(kFileNameField), "sun");
    EXPECT_EQ(Text("Label1").toStdString(), sun);
    EXPECT_EQ(Text("Label2"), "GNOMON = 15");
    EXPECT_EQ(Text("Label3"), "SCALE 1 : 1");
    EXPECT_FALSE(app().drawing.ClippedFlag);
    // The red bar near the top shows the gnomon length: 15 * 508 / 180 = 42.3 pixels, drawn from
    // column 317 to 359 around the foot.
    EXPECT_EQ(ColumnsOf(form().Picture(), 3, kRed), Range(317, 359));
    for (const char* b : {"Button4", "Button5", "Button6", "Button7", "Button8", "Button12"}) EXPECT_TRUE(Enabled(b)) << b;
    EXPECT_FALSE(Enabled("Button9"));
    EXPECT_FALSE(Enabled("Button11"));
    EXPECT_EQ(clipElementsFor, std::vector<bool>{false});
    EXPECT_TRUE(test::Find<QLabel>(&form(), "Image2")->isHidden());
    EXPECT_TRUE(test::Find<QLabel>(&form(), "Label5")->isHidden());
}

TEST_F(DrawFormTest, ClippedFileWithoutCompanionOffersPlotAndList) {
    // The 1 in the first record marks the file as clipped. Code 9 with 36 opens the foot cross,
    // here reduced to its horizontal stroke from -1 to 1.
    test::WriteRecords(dir, "dial.clt", {{0, 7.5, 1}, {9, 36, 0}, {1, -1, 0}, {2, 1, 0}});
    ASSERT_TRUE(Load(Path("dial.clt")));
    EXPECT_EQ(platform.messages, QStringList{kNoRelation});
    EXPECT_FALSE(app().drawing.CompanionFound);
    EXPECT_TRUE(app().drawing.ClippedFlag);
    // Row 254 is the row of the foot, where the red cross of an unclipped drawing would lie.
    EXPECT_TRUE(ColumnsOf(form().Picture(), 254, kRed).empty());  // no foot cross
    for (const char* b : {"Button9", "Button11", "Button4", "Button6", "Button7"}) EXPECT_TRUE(Enabled(b)) << b;
    for (const char* b : {"Button5", "Button8", "Button12"}) EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_EQ(clipElementsFor, std::vector<bool>{true});
}

TEST_F(DrawFormTest, LayerPresenceIsResetByEveryLoad) {
    // 65, 69 and 75 are A, E and K, at places 0, 4 and 10 of the visibility string. The second 65
    // must not report A again, and 36 is no letter, so it marks no layer.
    test::WriteRecords(dir, "a.rlt", {{0, 10, 0}, {9, 65, 0}, {9, 69, 0}, {9, 75, 0}, {9, 65, 0}, {9, 36, 0}});
    // Starting with 26 plus signs makes the reset visible: a load that merely added the layers it
    // found would leave the string unchanged.
    app().layers.LayerVisibility = std::string(26, '+');
    app().layers.ClipWindowVisible = true;
    ASSERT_TRUE(Load(Path("a.rlt")));
    EXPECT_EQ(app().layers.LayerVisibility, "+---+-----+" + std::string(15, '-'));
    EXPECT_EQ(marked, "AEK");
    EXPECT_FALSE(app().layers.ClipWindowVisible);
}

TEST_F(DrawFormTest, LayerWindowFollowsLoadsAndHidesLayersWhenClosed) {
    // The real layer window has to receive the signals here, so nothing but the close request is
    // recorded.
    Start(/*recordHooks=*/false);
    auto* layers = qobject_cast<LayerWindow*>(app().windows.layers);
    ASSERT_TRUE(layers);
    const double A = 65, E = 69, K = 75;
    test::WriteRecords(dir, "a.rlt", {{0, 10, 0}, {9, A, 0}, {1, 0, 10}, {2, 20, 10}, {9, E, 0},
                                      {1, 0, 20}, {2, 20, 20}, {9, K, 0}});
    // Set through the check box, not the state, so that the window and the state agree before the
    // load clears both.
    layers->clipVisibleCheck->setChecked(true);
    EXPECT_TRUE(app().layers.ClipWindowVisible);
    ASSERT_TRUE(Load(Path("a.rlt")));
    // Fault guarded: the check box stayed set after a load while the drawing left the clip window out.
    EXPECT_FALSE(layers->clipVisibleCheck->isChecked());
    EXPECT_FALSE(app().layers.ClipWindowVisible);
    // LabelColour and ToggleLayer count from 1, so 5 is E and 11 is K, while the visibility string
    // counts from 0. A's colour serves as the pattern for a layer that is present, B's for one
    // that is not.
    const QColor lime = layers->LabelColour(1);
    EXPECT_EQ(layers->LabelColour(5), lime);
    EXPECT_EQ(layers->LabelColour(11), lime);
    EXPECT_NE(layers->LabelColour(2), lime);
    EXPECT_FALSE(layers->widthLabel->isHidden());
    // Millimetres grow upwards and pixel rows downwards, hence the minus sign: -20 * 508 / 180 +
    // 254 = 197.56, cut to row 197. A's line at 10 mm lies on row 225 by the same sum.
    const int rowE = int(-20 * 508.0 / 180 + 254);
    EXPECT_FALSE(ColumnsOf(form().Picture(), rowE, kBlack).empty());

    // Settings: E's label clicked in the layer window; the drawing follows when it closes.
    platform.modal.push_back([layers](QDialog*) {
        // The handler stands in for the user while the layer window is open. The picture is
        // examined after SettingsCommand has returned, because the redraw follows the closing.
        layers->ToggleLayer(5);
        return int(QDialog::Accepted);
    });
    form().SettingsCommand();
    // E is off again and A and K stay on. K has no lines in this file, so the picture is checked
    // with the rows of E and A.
    EXPECT_EQ(app().layers.LayerVisibility.substr(0, 11), "+---------+");
    EXPECT_TRUE(ColumnsOf(form().Picture(), rowE, kBlack).empty());
    EXPECT_FALSE(ColumnsOf(form().Picture(), int(-10 * 508.0 / 180 + 254), kBlack).empty());

    // A clipped file hides the clip-window elements of the layer window.
    test::WriteRecords(dir, "c.clt", {{0, 10, 1}});
    ASSERT_TRUE(Load(Path("c.clt")));
    EXPECT_TRUE(layers->widthLabel->isHidden());
    EXPECT_FALSE(layers->clipVisibleCheck->isEnabled());
    EXPECT_NE(layers->LabelColour(1), lime);
}

TEST_F(DrawFormTest, PreferencesAspectButtonFillsAspectWindow) {
    Start(false);
    auto* pref = qobject_cast<PreferencesWindow*>(app().windows.preferences);
    ASSERT_TRUE(pref);
    // The factor is written straight into the state after start-up, so the aspect window can show
    // 1.5 only if it is filled from the state when it is opened.
    app().view.AspectX = 1.5;
    platform.modal.push_back([](QDialog* d) {
        auto* asp = qobject_cast<AspectRatioWindow*>(d);
        EXPECT_TRUE(asp);
        // The ASSERT macros return without a value and do not compile in a lambda that returns
        // int, so the null pointer is caught by an EXPECT and this test.
        if (asp) {
            EXPECT_EQ(asp->OldXLabel->text(), "1.5");
            EXPECT_EQ(asp->YField->text(), "1");
        }
        return int(QDialog::Rejected);
    });
    pref->OpenAspect();
    EXPECT_EQ(platform.modalRuns, QStringList{"umbrix::AspectRatioWindow"});
}

TEST_F(DrawFormTest, DutchScaleButtonAndThreadWordFollowTheLanguage) {
    Start(false);
    // The language has to be set before the load, since the status texts are put together while
    // the file is loaded.
    app().language.LanguageIndex = kDutch;
    // Two records with code 0 mean a bifilar dial, with a thread length for x and one for y in
    // place of one gnomon length.
    test::WriteRecords(dir, "b.rlt", {{0, 15, 0}, {0, 12.5, 0}});
    ASSERT_TRUE(Load(Path("b.rlt")));
    EXPECT_EQ(test::Find<QPushButton>(&form(), "Button5")->text(), "&Scale");
    const QString thread = QString::fromStdString(MessageText(Msg::msgThread, kDutch));
    EXPECT_EQ(Text("Label2"), thread + "-X = 15   " + thread + "-Y = 12.5");
    EXPECT_EQ(platform.messages, QStringList{QString::fromStdString(MessageText(Msg::msgNoRelation, kDutch))});
}

TEST_F(DrawFormTest, FailedLoadKeepsWhatWasShownAndSaysWhy) {
    test::WriteRecords(dir, "good.rlt", {{0, 15, 0}, {1, 0, 0}, {2, 10, 0}});
    ASSERT_TRUE(Load(Path("good.rlt")));
    // QImage shares its pixels until one copy is written to, so this keeps the old picture even if
    // the window paints again.
    const QImage before = form().Picture();
    platform.messages.clear();

    test::WriteRecords(dir, "empty.rlt", {});
    QFile bad(dir.filePath("bad.rlt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file is neither empty nor missing, so it tests the third way to fail: content that
    // cannot be a record because its code is unknown.
    bad.write(QByteArray(24, '\x2f'));  // code 0x2f2f2f2f
    bad.close();
    for (const char* name : {"empty.rlt", "bad.rlt", "missing.rlt"}) {
        // Clearing inside the loop ties the single expected message to the file just tried. The
        // good file's state is checked after each failure, so one that spoiled it could not hide
        // behind the next.
        platform.messages.clear();
        EXPECT_FALSE(Load(Path(name))) << name;
        ASSERT_EQ(platform.messages.size(), 1) << name;
        EXPECT_TRUE(platform.messages[0].contains(name)) << platform.messages[0].toStdString();
        EXPECT_EQ(app().drawing.CurrentFileName, Path("good.rlt"));
        EXPECT_EQ(app().drawing.RecordList.size(), 3u);
        EXPECT_EQ(form().Picture(), before);
        EXPECT_EQ(Text("Label1").toStdString(), Path("good.rlt"));
    }
}

TEST_F(DrawFormTest, TruncatedFileIsDrawnAndReported) {
    test::WriteRecords(dir, "t.rlt", {{0, 15, 0}, {1, 0, 0}, {2, 10, 0}});
    QFile f(dir.filePath("t.rlt"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The length is given because the bytes contain zeros, which would end an ordinary C string
    // after the first byte.
    f.write("\x01\x00\x00", 3);
    f.close();
    ASSERT_TRUE(Load(Path("t.rlt")));
    // The three whole records are kept and the load counts as successful; the 3 bytes left over
    // are reported and do not become a record.
    EXPECT_EQ(app().drawing.RecordList.size(), 3u);
    ASSERT_EQ(platform.messages.size(), 2);  // no companion, then the cut-off record
    EXPECT_TRUE(platform.messages[1].contains("3 bytes"));
}

TEST_F(DrawFormTest, OpenCommandLoadsTheChosenFileOrNothing) {
    test::WriteRecords(dir, "o.rlt", {{0, 15, 0}});
    form().LoadCommand();  // cancelled
    EXPECT_FALSE(app().drawing.DrawingLoaded);
    // An empty openNames made the first command act as cancelled; with a name queued the same
    // command loads the file.
    platform.openNames.push_back(dir.filePath("o.rlt"));
    form().LoadCommand();
    EXPECT_TRUE(app().drawing.DrawingLoaded);
    EXPECT_EQ(app().drawing.CurrentFileName, Path("o.rlt"));
    EXPECT_EQ(platform.lastFilters,
              (QStringList{"Sundial file *.rlt (*.rlt *.RLT)", "Clipped file *.clt (*.clt *.CLT)"}));
}

TEST_F(DrawFormTest, BifilarThreadTextAndBars) {
    // The 1 in the first record sets ClippedFlag although the name ends in .rlt: the content
    // decides, not the extension.
    test::WriteRecords(dir, "b.rlt", {{0, 15, 1}, {0, 12, 0}});
    ASSERT_TRUE(Load(Path("b.rlt")));
    EXPECT_EQ(Text("Label2"), "THREAD-X = 15   THREAD-Y = 12");
    EXPECT_TRUE(app().drawing.ClippedFlag);
    // The second thread has its own bar, a few rows below the first: 12 * 508 / 180 = 33.9 pixels,
    // drawn from column 322 to 354.
    EXPECT_EQ(ColumnsOf(form().Picture(), 6, kRed), Range(322, 354));
}

TEST_F(DrawFormTest, ScaleAsksAgainBelowOneThousandthAndKeepsScaleOnBadText) {
    test::WriteRecords(dir, "s.rlt", {{0, 20, 0}, {1, 0, 0}, {2, 20, 0}});
    ASSERT_TRUE(Load(Path("s.rlt")));
    platform.messages.clear();
    // 0.0005 is refused and the question comes again, which the two titles below prove. 0.001 is
    // accepted, so the limit itself is allowed.
    platform.inputs = {"0.0005", "0.001"};
    form().ScaleCommand();
    EXPECT_EQ(platform.messages, QStringList{"Scale to small"});
    EXPECT_EQ(platform.inputTitles, (QStringList{"Scale 1 :", "Scale 1 :"}));
    EXPECT_EQ(app().drawing.DrawScale, 0.001);
    EXPECT_EQ(Text("Label3"), "SCALE 1 : 0.001");

    platform.messages.clear();
    // The comma makes this no number. Unlike a scale that is too small, it ends the command after
    // one message and does not ask again.
    platform.inputs = {"1,5"};
    form().ScaleCommand();
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(app().drawing.DrawScale, 0.001);

    // A drag, then scale 2: the foot returns to the centre and lengths halve.
    form().BeginPan(100, 100);
    form().EndPan(130, 90);
    // The drag moved by (30, -10), and the foot goes with it: 339 + 30 = 369 and 254 - 10 = 244.
    EXPECT_EQ(app().drawing.Origin, (PixelPoint{369, 244}));
    platform.inputs = {"2"};
    form().ScaleCommand();
    EXPECT_EQ(app().drawing.Origin, (PixelPoint{339, 254}));
    // The 20 mm line at 1 : 2 is 10 mm long on the screen, 28.2 pixels. It fills 28 columns from
    // the foot at 339, the last being 366.
    EXPECT_EQ(ColumnsOf(form().Picture(), 254, kBlack), Range(339, 366));
    EXPECT_EQ(Text("Label2"), "GNOMON = 20");
    EXPECT_EQ(Text("Label3"), "SCALE 1 : 2");

    // Cancelling the dialog answers the default: the scale stays.
    form().ScaleCommand();
    EXPECT_EQ(app().drawing.DrawScale, 2);
}

TEST_F(DrawFormTest, ShiftPutsFootAtTypedPlace) {
    test::WriteRecords(dir, "s.rlt", {{0, 20, 0}});
    ASSERT_TRUE(Load(Path("s.rlt")));
    // The drag takes the foot to (389, 304) first, which shows below that a typed shift counts
    // from the centre and not from where the foot was.
    form().BeginPan(0, 0);
    form().EndPan(50, 50);
    platform.modal.push_back([](QDialog* d) {
        auto* w = qobject_cast<FootpointWindow*>(d);
        EXPECT_EQ(w->XField->text(), "0");
        w->XField->setText("10");
        w->YField->setText("-5");
        return int(QDialog::Accepted);
    });
    form().ShiftCommand();
    // 10 mm to the right are 28.2 pixels, rounded to 28. -5 mm is downwards, so the row grows by
    // 14.
    EXPECT_EQ(app().drawing.Origin, (PixelPoint{339 + 28, 254 + 14}));
    EXPECT_EQ(app().view.ShiftX, 10);
    EXPECT_EQ(app().view.ShiftY, -5);

    // A bad y field: x already taken, the drawing not moved.
    platform.modal.push_back([](QDialog* d) {
        auto* w = qobject_cast<FootpointWindow*>(d);
        EXPECT_EQ(w->YField->text(), "-5");
        w->XField->setText("20");
        w->YField->setText("x");
        // The event is sent directly, so the test does not depend on the platform really giving
        // the window the focus.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w->YField, &out);  // leaving the field says so at once
        return int(QDialog::Accepted);
    });
    form().ShiftCommand();
    EXPECT_EQ(app().view.ShiftX, 20);
    EXPECT_EQ(app().view.ShiftY, -5);
    EXPECT_EQ(app().drawing.Origin, (PixelPoint{367, 268}));
    ASSERT_EQ(platform.messages.size(), 3);  // no companion, leaving the field, closing the window
    EXPECT_EQ(platform.messages[1], platform.messages[2]);
}

TEST_F(DrawFormTest, MouseDragOnTheAreaPansTheDrawing) {
    test::WriteRecords(dir, "s.rlt", {{0, 20, 0}});
    ASSERT_TRUE(Load(Path("s.rlt")));
    QWidget* area = test::Find<QWidget>(&form(), "PaintBox1");
    // Real mouse events take the path through the paint area's handlers, where other tests call
    // BeginPan and EndPan themselves. The movement of (28, 14) is added to the centre.
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(128, 114));
    EXPECT_EQ(app().drawing.Origin, (PixelPoint{367, 268}));
    // A click without movement redraws unchanged.
    QTest::mouseClick(area, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(app().drawing.Origin, (PixelPoint{367, 268}));
}

TEST_F(DrawFormTest, GraphTextIsWrittenAtScaledPosition) {
    // The third number is 0, so the file counts as unclipped in spite of its name and the red foot
    // cross is drawn, which the pixel count below has to skip.
    test::WriteRecords(dir, "g.clt", {{0, 0, 0}, {8, 0, 0}});
    ASSERT_TRUE(Load(Path("g.clt")));
    form().GraphTextScaleX = 2;
    form().GraphTextScaleY = 3;
    form().DrawGraphText("WWW", 50, 40);  // top-left at (100, 120)
    const QImage& img = form().Picture();
    // The text must stay in a box 60 wide and 25 high whose corner is the scaled position.
    // Counting pixels, with a low limit of 20 for those inside, keeps the test independent of the
    // exact font.
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != kWhite && img.pixel(x, y) != kRed)  // the foot cross is red
                (x >= 100 && x < 160 && y >= 120 && y < 145 ? inside : outside)++;
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(DrawFormTest, DraggingAClippedFileDoesNothing) {
    test::WriteRecords(dir, "c.clt", {{0, 15, 1}});
    ASSERT_TRUE(Load(Path("c.clt")));
    form().BeginPan(10, 10);
    form().EndPan(60, 60);
    EXPECT_EQ(app().drawing.Origin, (PixelPoint{339, 254}));
    // The pan distance must stay zero too, not just the origin, or a leftover could show up in a
    // later drawing.
    EXPECT_EQ(app().drawing.PanDelta, (PixelPoint{0, 0}));
}

TEST_F(DrawFormTest, ClipboardAboutAndModalCommands) {
    test::WriteRecords(dir, "s.rlt", {{0, 20, 0}});
    ASSERT_TRUE(Load(Path("s.rlt")));
    form().CopyToClipboard();
    EXPECT_EQ(platform.clipboard, form().Picture());
    form().AboutCommand();
    EXPECT_EQ(app().windows.about->windowTitle(), "About Umbrix");
    // No handler is queued for these windows, so the fake platform ends them at once; modalRuns
    // records which ones were opened and in what order.
    form().PreferencesCommand();
    form().ShowEquationOfTimeGraph();
    form().ShowSunlightGraph();
    EXPECT_EQ(platform.modalRuns,
              (QStringList{"umbrix::AboutWindow", "umbrix::PreferencesWindow", "umbrix::EotGraphWindow", "umbrix::TimeLimitGraphWindow"}));
}

TEST_F(DrawFormTest, ClipCommandReplacesTypedExtensionAndWritesCompanion) {
    test::WriteRecords(dir, "sun.rlt", {{0, 15, 0}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}});
    WriteCompanionFile("sun.rlq", "sun");
    ASSERT_TRUE(Load(Path("sun.rlt")));
    form().ClipCommand();  // cancelled
    EXPECT_FALSE(QFile::exists(dir.filePath("dial.clt")));

    form().BeginPan(0, 0);
    form().EndPan(29, -15);  // 29 px -> Round(10.27) = 10 mm right; -15 px -> 5 mm up
    // The name is cut at its first dot, so dial.old.clt is saved as dial.clt. The file written
    // therefore differs from the one named in the dialog.
    platform.saveNames.push_back(dir.filePath("dial.old.clt"));
    form().ClipCommand();
    EXPECT_EQ(platform.lastSuffix, "clt");
    // The window asks about the files really written, not the dialog about the name typed.
    EXPECT_FALSE(platform.lastConfirmOverwrite);
    EXPECT_TRUE(platform.questions.isEmpty());
    EXPECT_TRUE(platform.lastFilters.first().startsWith("Clipped File *.clt"));
    EXPECT_EQ(form().ClipSaveName, "dial.clt");
    EXPECT_FALSE(QFile::exists(dir.filePath("dial.old.clt")));
    // Coordinates are taken from the dragged position, with the foot at (10, 5). The cross reaches
    // 1 mm to each side, from 9 to 11 and from 6 to 4, and the line from 0 to 10 becomes 10 to 20.
    // The first record now carries the 1 of a clipped file.
    const std::vector<LineRecord> want = {{0, 15, 1}, {9, 36, 0}, {1, 9, 5},  {2, 11, 5}, {1, 10, 6},
                                          {2, 10, 4}, {9, 65, 0}, {1, 10, 5}, {2, 20, 5}};
    EXPECT_EQ(ReadLineFile(Path("dial.clt")), want);
    DataInput clq;
    ReadDataFile(clq, Path("dial.clq"));
    // The written companion must carry the clip's own name, otherwise it would not belong to
    // dial.clt when that is loaded.
    EXPECT_EQ(clq.Text(kFileNameField), "dial");
    EXPECT_EQ(app().dataInput.Text(kFileNameField), "sun");  // the window keeps its own name
    // The drawing window still shows the sundial file.
    EXPECT_EQ(app().drawing.CurrentFileName, Path("sun.rlt"));
}

TEST_F(DrawFormTest, ClipWithoutCompanionWritesNoCompanion) {
    test::WriteRecords(dir, "sun.rlt", {{0, 15, 0}, {1, 0, 0}, {2, 10, 0}});
    ASSERT_TRUE(Load(Path("sun.rlt")));
    // The name comes without an extension, and .clt is added to it.
    platform.saveNames.push_back(dir.filePath("c"));
    form().ClipCommand();
    EXPECT_TRUE(QFile::exists(dir.filePath("c.clt")));
    EXPECT_FALSE(QFile::exists(dir.filePath("c.clq")));
}

TEST_F(DrawFormTest, PlotAndDxfWriteTheirFilesAndReportFailures) {
    test::WriteRecords(dir, "c.clt", {{0, 10, 1}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}});
    ASSERT_TRUE(Load(Path("c.clt")));
    platform.messages.clear();
    // The names are used up in order, the first by the plot and the second by the DXF export.
    platform.saveNames = {dir.filePath("p.plt"), dir.filePath("d.dxf")};
    form().PlotCommand();
    EXPECT_EQ(platform.lastSuffix, "plt");
    EXPECT_TRUE(platform.lastFilters.first().startsWith("Plot File *.plt"));
    form().ExportDxf();
    EXPECT_EQ(platform.lastSuffix, "dxf");
    EXPECT_TRUE(platform.lastConfirmOverwrite);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    QFile plt(dir.filePath("p.plt"));
    ASSERT_TRUE(plt.open(QIODevice::ReadOnly));
    // The 10 mm length is 402 plotter units, about 40.2 for each millimetre, and runs along the
    // second coordinate. The first stroke is the gnomon bar, centred on the foot's 3216 (3417 to
    // 3015); the second is the line from the foot, 3216 to 2814.
    EXPECT_TRUE(plt.readAll().contains("PA   8320,   3417;PD;PA   8320,   3015;PU;PU;PA   5024,   3216;PD;PA   5024,   2814;PU;PA0,0;SP;"));
    QFile dxf(dir.filePath("d.dxf"));
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dxf.readAll().startsWith("0\r\nSECTION\r\n2\r\nENTITIES\r\n"));

    // The folder does not exist, so the file cannot be opened for writing, and the message has to
    // name it.
    platform.saveNames = {dir.filePath("no/such/folder/e.dxf")};
    form().ExportDxf();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].contains("e.dxf")) << platform.messages[0].toStdString();
}

// The numbers on the lines go out with the clip, the plot, the DXF and the list only while the
// layer window shows them; the clip asks about a label file it writes or, without labels, one of
// an earlier clip that it removes. A file of the dial maker's own by that name stays, unasked.
TEST_F(DrawFormTest, ExportsCarryTheShownLabels) {
    test::WriteRecords(dir, "sun.rlt", {{0, 20, 0}, {9, 65, 0}, {1, 0, 0}, {2, 0, 60}});
    ASSERT_TRUE(Load(Path("sun.rlt")));
    app().drawing.Labels = {{'A', "12", 0, 60, 90}};
    app().layers.ShowLabels = false;
    // Plain text is not in the label format, so the clip must take this file for the user's own
    // and leave it alone while no labels are written.
    WriteFileAtomically(Path("dial.cll"), "my notes on the dial\n");
    platform.saveNames = {dir.filePath("dial.clt")};
    platform.yesNo = {true};
    form().ClipCommand();
    EXPECT_EQ(platform.questions, QStringList{}) << "no label file is written or removed, so none is asked about";
    EXPECT_TRUE(QFile::exists(dir.filePath("dial.clt")));
    {
        QFile notes(dir.filePath("dial.cll"));
        ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
        EXPECT_EQ(notes.readAll(), "my notes on the dial\n");
    }

    // Written by WriteLabelFile this time, so the same name now holds a real label file, which a
    // clip without labels removes after asking. dial.clt exists from the clip before, hence both
    // names in the question.
    WriteLabelFile(Path("dial.cll"), {{'A', "15", 0, 60, 90}});
    platform.saveNames = {dir.filePath("dial.clt")};
    platform.yesNo = {true};
    form().ClipCommand();
    EXPECT_EQ(platform.questions, QStringList{"dial.clt and dial.cll already exist. Replace them?"});
    EXPECT_FALSE(QFile::exists(dir.filePath("dial.cll"))) << "the earlier clip's labels went with it";
    platform.questions.clear();

    app().layers.ShowLabels = true;
    // With labels shown the clip writes dial.cll itself, so it must ask whatever the file
    // contains, even text that is no label file.
    WriteFileAtomically(Path("dial.cll"), "an earlier clip's labels\n");
    platform.saveNames = {dir.filePath("dial.clt")};
    platform.yesNo = {false};
    form().ClipCommand();
    ASSERT_EQ(platform.questions.size(), 1);
    EXPECT_EQ(platform.questions[0], "dial.clt and dial.cll already exist. Replace them?");
    // The declined try has used up its queued name, so the second one needs it again.
    platform.saveNames = {dir.filePath("dial.clt")};
    platform.yesNo = {true};
    form().ClipCommand();
    EXPECT_EQ(ReadLabelFile(Path("dial.cll")), (std::vector<Label>{{'A', "12", 0, 60, 90}}));

    ASSERT_TRUE(Load(Path("dial.clt")));
    app().drawing.Labels = ReadLabelFile(Path("dial.cll"));
    platform.messages.clear();  // the loads' notes that no data file goes with the drawings
    platform.saveNames = {dir.filePath("p.plt"), dir.filePath("d.dxf")};
    form().PlotCommand();
    form().ExportDxf();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    QFile plt(dir.filePath("p.plt")), dxf(dir.filePath("d.dxf"));
    ASSERT_TRUE(plt.open(QIODevice::ReadOnly) && dxf.open(QIODevice::ReadOnly));
    // In HP-GL the command LB writes the text that follows, up to the ETX character, 0x03. Without
    // that end the plotter would print the next commands as text.
    EXPECT_TRUE(plt.readAll().contains("LB12\x03"));
    // The label goes to a DXF layer of its own, L_A, formed from the label's layer letter A.
    EXPECT_TRUE(dxf.readAll().contains("0\r\nTEXT\r\n  8\r\nL_A\r\n"));
    platform.modal.push_back([](QDialog*) { return int(QDialog::Accepted); });
    form().MultCommand();
    auto* w = qobject_cast<MultiplyWindow*>(app().windows.multiply);
    // Labels come at the end of the list, as lines starting with L instead of a record code, with
    // x, y and the text.
    EXPECT_EQ(w->CoordinateList->item(w->CoordinateList->count() - 1)->text(), "L          0.00         60.00  12");
}

TEST_F(DrawFormTest, AspectWindowWritesFactorsIntoStartDirAndEndsProgram) {
    auto* asp = qobject_cast<AspectRatioWindow*>(app().windows.aspectRatio);
    ASSERT_TRUE(asp);
    QDir(dir.path()).mkdir("elsewhere");
    QDir::setCurrent(dir.filePath("elsewhere"));  // a file dialog moved the working folder
    // Without this step the settings would be written to elsewhere, and the next start, which
    // reads the start folder, would not find them. The last check of this test looks for such a
    // stray file.
    form().RestoreStartFolder();

    asp->Prepare(1, 1);
    asp->XField->setText("2.5");
    asp->AcceptFactors();
    EXPECT_EQ(platform.messages, QStringList{"Out of range ( 0.5 - 2 ). No changes are made"});
    // Leaving a field that holds no number says so, every time it loses the focus.
    asp->YField->setText("1,5");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(asp->YField, &out);
    QApplication::sendEvent(asp->YField, &out);
    EXPECT_EQ(platform.messages.size(), 3);
    EXPECT_EQ(asp->NewAspectY, 1);  // the last number typed stands
    EXPECT_FALSE(QFile::exists(dir.filePath("umbrix_0.ini")));

    platform.messages.clear();
    asp->Prepare(1, 1);
    asp->AcceptFactors();
    EXPECT_EQ(platform.messages, QStringList{"No changes are made"});
    EXPECT_EQ(closed, 0);

    platform.messages.clear();
    asp->Prepare(1, 1);
    EXPECT_EQ(asp->OldXLabel->text(), "1");
    // 2 and 0.5 are the ends of the permitted range, and both are accepted.
    asp->XField->setText("2");
    asp->YField->setText("0.5");
    asp->AcceptFactors();
    EXPECT_EQ(platform.messages, QStringList{"Program is halted. Restart program"});
    EXPECT_EQ(closed, 1);
    QFile f(dir.filePath("umbrix_0.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(".....\r\n2\r\n0.5\r\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath("elsewhere/umbrix_0.ini")));
}

TEST_F(DrawFormTest, ResolutionWindowKeepsFactorsAndMarksHundredPercent) {
    QFile f(dir.filePath("umbrix_0.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written after the program has started, so its own factors are still the built-in ones. 1.5
    // and 0.75 can survive only if AcceptChange reads the file again and replaces just the first
    // line.
    f.write("xyz\r\n1.5\r\n0.75\r\n");
    f.close();
    qobject_cast<ScreenResolutionWindow*>(app().windows.screenResolution)->AcceptChange();
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("100\r\n1.5\r\n0.75\r\n"));
}

TEST_F(DrawFormTest, NewSundialOpensDataInputOnLastUsedData) {
    // The program is already running, so the command has to read the last-used data at the moment
    // it is given. The date added next must be gone afterwards, since it belongs to the dial
    // before.
    WriteCompanionFile("umbrix_2.ini", "lastdial");
    app().dataInput.dates.Add("1", "5");
    form().NewSundialCommand();
    EXPECT_EQ(app().dataInput.Text(kFileNameField), "lastdial");
    EXPECT_EQ(app().dataInput.dates.DateCount(), 0);
    EXPECT_EQ(platform.modalRuns, QStringList{"umbrix::DataInputWindow"});
}

// The requests between windows are connected with the answering window as receiver: a window
// that is gone takes its connections along (a raw pointer kept by the state would be called
// after the window was deleted), and the end request closes the main window.
TEST(ProgramEvents, AGoneWindowHearsNoMoreAndTheEndRequestClosesTheMainWindow) {
    FakePlatform platform;
    Program program(platform);
    program.Create();
    AppEvents* events = &program.App().events;
    delete program.App().windows.layers;
    // The state would otherwise keep a pointer to the deleted window.
    program.App().windows.layers = nullptr;
    // Nothing is left to disconnect of what only the layer window answered.
    EXPECT_FALSE(QObject::disconnect(events, &AppEvents::layerPresenceReset, nullptr, nullptr));
    EXPECT_FALSE(QObject::disconnect(events, &AppEvents::layerPresent, nullptr, nullptr));
    EXPECT_FALSE(QObject::disconnect(events, &AppEvents::fileKindShown, nullptr, nullptr));
    EXPECT_FALSE(QObject::disconnect(events, &AppEvents::clipWindowCheckCleared, nullptr, nullptr));
    EXPECT_FALSE(QObject::disconnect(events, &AppEvents::labelsLoaded, nullptr, nullptr));
    EXPECT_FALSE(QObject::disconnect(events, &AppEvents::settingsRequested, nullptr, nullptr));

    program.MainWindow()->show();
    ASSERT_TRUE(program.MainWindow()->isVisible());
    // No fixture has replaced the connection here, so the request reaches the program's own
    // receiver.
    emit events->closeRequested();
    EXPECT_FALSE(program.MainWindow()->isVisible());
}

TEST(CompanionName, FollowsTheExtensionOfTheFileNameOnly) {
    // Upper and lower case count alike and characters after the known extension are ignored, so
    // .rltx becomes .rlq. Another extension is dropped, a name without one stays as it is, and a
    // dot in the folder does not count.
    struct Case {
        const char* path;
        const char* want;
    } cases[] = {
        {"my.dials/sun.rlt", "my.dials/sun.rlq"}, {"/a/b/DIAL.RLT", "/a/b/DIAL.rlq"},
        {"/a/dial.Clt", "/a/dial.clq"},           {"/a/eot_decl.clt", "/a/eot_decl.clq"},
        {"my.dials/sun", "my.dials/sun"},         {"/a/dial.rltx", "/a/dial.rlq"},
        {"/a/dial.old.txt", "/a/dial.old"},       {"dial.", "dial"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompanionName(c.path), c.want) << c.path;
}

TEST_F(DrawFormTest, MultListsTheShownClippedFile) {
    test::WriteRecords(dir, "c.clt", {{0, 7.5, 1}, {9, 36, 0}, {1, -1, 0}, {2, 1, 0}});
    ASSERT_TRUE(Load(Path("c.clt")));
    platform.inputs = {"2"};
    platform.modal.push_back([](QDialog* d) {
        auto* w = qobject_cast<MultiplyWindow*>(d);
        w->AskFactor();
        return int(QDialog::Accepted);
    });
    form().MultCommand();
    auto* w = qobject_cast<MultiplyWindow*>(app().windows.multiply);
    // item() gives a null pointer past the end of the list, so the length is secured before the
    // rows are read.
    ASSERT_GE(w->CoordinateList->count(), 18);
    // The factor applies to the gnomon as well as to the points: 7.5 * 2 = 15.00, and the end of
    // the stroke at 1 becomes 2.00.
    EXPECT_EQ(w->CoordinateList->item(12)->text(), "Length of gnomon =        15.00");
    EXPECT_EQ(w->CoordinateList->item(15)->text(), "Cross at the footpoint of the gnomon");
    EXPECT_EQ(w->CoordinateList->item(17)->text(), "2          2.00          0.00");
    // A new Mult command starts again at factor 1.
    form().MultCommand();
    EXPECT_EQ(w->FactorButton->text(), "Factor = 1");
    EXPECT_EQ(w->CoordinateList->item(17)->text(), "2          1.00          0.00");
}

TEST(Multiply, FactorAskedAgainBelowOneHundredthAndListSaved) {
    FakePlatform platform;
    MultiplyWindow w(platform);
    w.Start({{0, 7.5, 1}, {1, 1, 2}});
    EXPECT_EQ(w.FactorButton->text(), "Factor = 1");
    // 0.005 lies below one hundredth, so the question is repeated and takes the second answer. The
    // last record (1, 2) then reads 2.50 and 5.00.
    platform.inputs = {"0.005", "2.5"};
    w.AskFactor();
    EXPECT_EQ(platform.messages, QStringList{"Factor to small"});
    EXPECT_EQ(w.FactorButton->text(), "Factor = 2.5");
    EXPECT_EQ(w.CoordinateList->item(w.CoordinateList->count() - 1)->text(), "1          2.50          5.00");
    platform.inputs = {"x"};
    // Text that is no number leaves the factor as it was, so the list saved below is still the one
    // for 2.5.
    w.AskFactor();
    EXPECT_EQ(w.MultiplyFactor, 2.5);

    QTemporaryDir dir;
    platform.saveNames.push_back(dir.filePath("list.txt"));
    w.SaveAsText();
    // Fault guarded: a list replaced a file of the same name without a question.
    EXPECT_TRUE(platform.lastConfirmOverwrite);
    EXPECT_EQ(platform.lastSuffix, "txt");
    QFile f(dir.filePath("list.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> saved = f.readAll().split('\n');
    // Each line ends with a line feed, so splitting yields one empty piece after the last line,
    // hence the + 1.
    EXPECT_EQ(saved.size(), w.CoordinateList->count() + 1);
    EXPECT_EQ(saved[w.CoordinateList->count() - 1], "1          2.50          5.00");
}

// Fault fixed: a huge factor listed "inf". The factor is refused with the list's message, and the
// list and the factor stay as they were.
TEST(Multiply, FactorThatTakesACoordinateOutOfReachIsRefused) {
    FakePlatform platform;
    MultiplyWindow w(platform);
    w.Start({{0, 7.5, 1}, {1, 1, 2}});
    // The length and the last line are compared after the refusal, so a list that was rebuilt only
    // in part before the check would be noticed.
    const int lines = w.CoordinateList->count();
    platform.inputs = {"1e300"};
    w.AskFactor();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].contains("record 1: times the factor 1E300")) << platform.messages[0].toStdString();
    EXPECT_EQ(w.MultiplyFactor, 1);
    EXPECT_EQ(w.FactorButton->text(), "Factor = 1");
    EXPECT_EQ(w.CoordinateList->count(), lines);
    EXPECT_EQ(w.CoordinateList->item(lines - 1)->text(), "1          1.00          2.00");
}

}  // namespace
}  // namespace umbrix

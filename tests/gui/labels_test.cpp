// The numbers on the lines in the windows: the drawing window reads the label file beside the
// drawing and draws its labels with their layers; the layer window switches them; the data-input
// window asks the calculation for them.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/program.h"
#include "files/label_file.h"
#include "gui_helpers.h"
#include "input/data_file.h"
#include "input/ui/data_input_window.h"
#include "program_test.h"
#include "settings/messages.h"
#include "settings/ui/layer_windows.h"
#include "windowkit/desktop.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

// Pixels of colour c inside the rectangle.
int CountIn(const QImage& img, const QRect& r, QRgb c) {
    int n = 0;
    for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), img.height() - 1); ++y)
        for (int x = std::max(r.left(), 0); x <= std::min(r.right(), img.width() - 1); ++x)
            if ((img.pixel(x, y) | 0xFF000000) == (c | 0xFF000000)) ++n;
    return n;
}

// A dial with a 15 mm gnomon: an hour line A from the foot 40 mm to the right, a date line K
// from 10 to 50 mm below the foot. The labels are 4.5 mm high (0.3 gnomon), 12.7 pixels at 1 : 1.
const std::vector<LineRecord> kDial = {{0, 15, 0},   {9, 'A', 0},   {1, 0, 0},
                                       {2, 40, 0},   {9, 'K', 0},   {1, 0, -10},
                                       {2, 0, -50}};
const Label kHour{'A', "15", 40, 0, 0};
const Label kDate{'K', "21/6", 0, -50, -90};

// Where the texts stand at 1 : 1 with the foot at the area centre (339, 254), kx = 2.825 and
// ky = 2.8222 pixels per mm. "15" is 5.4 mm wide; its centre lies half a width and a quarter
// height past the line's end: x = 43.825 mm, pixel 462.8, row 254. "21/6" below the date line:
// y = -53.375 mm, row 404.6, column 339. The boxes leave out the lines' own pixels.
const QRect kHourBox(454, 245, 20, 19);   // columns 454..473, rows 245..263
const QRect kDateBox(322, 397, 34, 16);   // columns 322..355, rows 397..412

class LabelsTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        app().layers.ColourOf('A') = Colour::red;
        app().layers.ColourOf('K') = Colour::blue;
        test::WriteRecords(dir, "dial.rlt", kDial);
        DataInput data;
        data.SetDialDefaults();
        data.SetLineDefaults();
        WriteDataFile(data, Path("dial.rlq"));  // the companion: no "no relation" message
    }
    LayerWindow& layers() { return *qobject_cast<LayerWindow*>(app().windows.layers); }
    std::string Path(const QString& name) const { return dir.filePath(name).toStdString(); }
    bool Load(const char* name = "dial.rlt") {
        app().drawing.CurrentFileName = Path(name);
        return form().LoadLineFile();
    }
    void WriteText(const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    int HourPixels() { return CountIn(form().Picture(), kHourBox, kRed); }
    int DatePixels() { return CountIn(form().Picture(), kDateBox, kBlue); }
};

TEST_F(LabelsTest, MatchingLabelFileShowsTheNumbersInTheLayerColourUntilSwitchedOff) {
    WriteLabelFile(Path("dial.rll"), {kHour, kDate});
    ASSERT_TRUE(Load());
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("|").toStdString();
    EXPECT_EQ(app().drawing.Labels, (std::vector<Label>{kHour, kDate}));
    EXPECT_TRUE(app().layers.ShowLabels);
    EXPECT_TRUE(layers().showLabelsCheck->isEnabled());
    EXPECT_TRUE(layers().showLabelsCheck->isChecked());
    EXPECT_GT(HourPixels(), 15);
    EXPECT_GT(DatePixels(), 25);
    // The lines themselves carry no label pixels of the other layer into the boxes.
    EXPECT_EQ(CountIn(form().Picture(), kHourBox, kBlue), 0);

    // Switched off in the layer window: the drawing follows at once.
    layers().showLabelsCheck->click();
    EXPECT_FALSE(app().layers.ShowLabels);
    EXPECT_EQ(HourPixels(), 0);
    EXPECT_EQ(DatePixels(), 0);
    EXPECT_EQ(CountIn(form().Picture(), QRect(340, 254, 100, 1), kRed), 100);  // the hour line stays

    // On again, then the hour layer hidden: its number goes with its line, the date's stays.
    layers().showLabelsCheck->click();
    EXPECT_GT(HourPixels(), 15);
    layers().ToggleLayer(1);
    form().Redraw();  // as the layer window's closing does
    EXPECT_EQ(HourPixels(), 0);
    EXPECT_GT(DatePixels(), 25);

    // The clipboard carries what is shown.
    form().CopyToClipboard();
    EXPECT_EQ(platform.clipboard, form().Picture());
}

// The rows of the picture in which colour c appears inside the rectangle.
int RowsWith(const QImage& img, const QRect& r, QRgb c) {
    int rows = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) rows += CountIn(img, QRect(r.left(), y, r.width(), 1), c) > 0;
    return rows;
}

TEST_F(LabelsTest, NumbersScaleAndMoveWithTheLinesAndStayReadable) {
    WriteLabelFile(Path("dial.rll"), {kHour});
    ASSERT_TRUE(Load());
    // Scale 1 : 2: the line ends at column 395; the text would be 6.35 pixels high and keeps the
    // readable 8 (5.67 mm at this scale), so its centre lies 4.82 mm past the end, column 402.3.
    platform.inputs.push_back("2");
    form().ScaleCommand();
    EXPECT_EQ(HourPixels(), 0);
    const QRect half(396, 248, 13, 12);
    EXPECT_GT(CountIn(form().Picture(), half, kRed), 6);
    // Panned 30 pixels right and 40 down: the text goes the same way.
    form().BeginPan(100, 100);
    form().EndPan(130, 140);
    EXPECT_EQ(CountIn(form().Picture(), half, kRed), 0);
    EXPECT_GT(CountIn(form().Picture(), half.translated(30, 40), kRed), 6);

    // 1 : 4, the whole of a dial in view: true numbers would be 3.2 pixels high, a smudge; they
    // keep 8 and stand past the line's end (column 367) centred on column 374.
    platform.inputs.push_back("4");
    form().ScaleCommand();
    const QRect quarter(368, 246, 14, 16);
    EXPECT_GE(RowsWith(form().Picture(), quarter, kRed), 5);
    // 1 : 8: 1.6 pixels; the numbers of a dial that small could only pile up, and are left out.
    // (The line now ends at column 353.)
    platform.inputs.push_back("8");
    form().ScaleCommand();
    EXPECT_EQ(CountIn(form().Picture(), QRect(354, 240, 40, 30), kRed), 0);
}

// Where numbers drawn larger than true would meet, the first keeps its place and the later one
// is left for a closer view; at true size both stand as placed.
TEST_F(LabelsTest, EnlargedNumbersDoNotPileUp) {
    test::WriteRecords(dir, "dial.rlt", {{0, 15, 0}, {9, 'A', 0}, {1, 0, 0}, {2, 40, 0},
                                         {9, 'K', 0}, {1, 45, -8}, {2, 45, -40}});
    WriteLabelFile(Path("dial.rll"), {kHour, {'K', "21/6", 45, -8, 90}});
    ASSERT_TRUE(Load());
    // 1 : 1: "15" right of the hour line's end, "21/6" above the date line's end (45, -4.6 mm,
    // pixel 466, 267), clear of each other.
    EXPECT_GT(HourPixels(), 15);
    EXPECT_GT(CountIn(form().Picture(), QRect(450, 261, 34, 13), kBlue), 25);
    const auto* leftOut = form().findChild<QLabel*>("LabelsLeftOut");
    ASSERT_NE(leftOut, nullptr);
    EXPECT_TRUE(leftOut->text().isEmpty());
    // 1 : 4: both 8 pixels high; the date's text would sit on the hour's (both near 372, 251).
    // The status bar says that a number waits for a closer view.
    platform.inputs.push_back("4");
    form().ScaleCommand();
    const QRect around(355, 238, 40, 26);
    EXPECT_GT(CountIn(form().Picture(), around, kRed), 10);
    EXPECT_EQ(CountIn(form().Picture(), around.adjusted(0, 0, 0, -6), kBlue), 0);
    EXPECT_EQ(leftOut->text(), "numbers left out for want of room: 1");
    EXPECT_EQ(leftOut->accessibleName(), leftOut->text());
}

// A label file that cannot be used is told once, naming the file and the line; the drawing is
// shown without numbers, and numbers of the drawing before are not kept.
TEST_F(LabelsTest, UnusableLabelFileIsToldOnceAndTheDrawingShownWithoutNumbers) {
    const QByteArray header = "layer\ttext\tx\ty\tdirection\n";
    const struct Case {
        const char* what;
        QByteArray content;
        const char* line;
    } cases[] = {
        {"NaN anchor", header + "A\t15\t40\t0\t0\nK\t21/6\tnan\t-50\t-90\n", "line 3"},
        {"anchor 1e300", header + "A\t15\t1e300\t0\t0\n", "line 2"},
        {"control character", header + "A\t15\t40\t0\t0\nK\t21\x07" "6\t0\t-50\t-90\n", "line 3"},
        {"another dial's labels", header + "A\t15\t40\t0\t0\nK\t21/6\t30\t-50\t-90\n", "line 3"},
        {"a layer the dial lacks", header + "P\t20\t40\t0\t0\n", "line 2"},
        {"no label file at all", "15 40 0\n", "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLabelFile(Path("dial.rll"), {kHour});
        ASSERT_TRUE(Load());
        ASSERT_EQ(app().drawing.Labels.size(), 1u);
        WriteText("dial.rll", c.content);
        platform.messages.clear();
        platform.warnings.clear();
        ASSERT_TRUE(Load());
        ASSERT_EQ(platform.messages.size(), 1) << platform.messages.join("|").toStdString();
        ASSERT_EQ(platform.warnings.size(), 1);
        const QString message = platform.warnings.front();
        EXPECT_TRUE(message.contains(dir.filePath("dial.rll"))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.line)) << message.toStdString();
        EXPECT_TRUE(app().drawing.DrawingLoaded);
        EXPECT_EQ(app().drawing.RecordList.size(), kDial.size());
        EXPECT_TRUE(app().drawing.Labels.empty());
        EXPECT_FALSE(app().layers.ShowLabels);
        EXPECT_FALSE(layers().showLabelsCheck->isEnabled());
        EXPECT_EQ(HourPixels(), 0);
        EXPECT_EQ(CountIn(form().Picture(), QRect(340, 254, 100, 1), kRed), 100);
    }
}

TEST_F(LabelsTest, WithoutALabelFileNothingIsSaidAndNoNumbersAreOffered) {
    WriteLabelFile(Path("dial.rll"), {kHour});
    ASSERT_TRUE(Load());
    ASSERT_TRUE(QFile::remove(dir.filePath("dial.rll")));
    ASSERT_TRUE(Load());
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("|").toStdString();
    EXPECT_TRUE(app().drawing.Labels.empty());
    EXPECT_FALSE(app().layers.ShowLabels);
    EXPECT_FALSE(layers().showLabelsCheck->isEnabled());
    EXPECT_FALSE(layers().showLabelsCheck->isChecked());
    EXPECT_EQ(HourPixels(), 0);
}

// A clipped file's labels are in paper millimetres, as its lines, and sit beside it as NAME.cll.
TEST_F(LabelsTest, ClippedFileFindsItsOwnLabelFile) {
    test::WriteRecords(dir, "WALL.CLT", {{0, 15, 1}, {9, 'A', 0}, {1, 0, 0}, {2, 40, 0}});
    WriteLabelFile(Path("WALL.CLL"), {kHour});
    ASSERT_TRUE(Load("WALL.CLT"));
    EXPECT_TRUE(app().drawing.ClippedFlag);
    EXPECT_EQ(app().drawing.Labels.size(), 1u);
    EXPECT_GT(HourPixels(), 15);
}

TEST_F(LabelsTest, ShowLabelsIsKeyboardReachableNamedAndTranslated) {
    LayerWindow& w = layers();
    EXPECT_EQ(w.showLabelsCheck->text(), "show labels");
    EXPECT_NE(w.showLabelsCheck->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(AccessibleName(w.showLabelsCheck), "show labels");
    const char* const want[] = {"toon labels", "show labels", "beschriftungen anzeigen",
                                "afficher les étiquettes", "mostrar etiquetas"};
    for (int language = kDutch; language <= kSpanish; ++language) {
        app().language.LanguageIndex = language;
        program->Language().ApplyCurrentLanguage();
        w.WordTexts();  // as when the window becomes active
        EXPECT_EQ(w.showLabelsCheck->text(), QString::fromUtf8(want[language - 1])) << language;
    }
}

// ---- the data-input window ----

TEST_F(LabelsTest, WriteLabelsFollowsTheModelBothWaysAndSpeaksTheLanguage) {
    auto& data = *qobject_cast<DataInputWindow*>(app().windows.dataInput);
    data.OpenNewSundial();
    QCheckBox* box = test::Find<QCheckBox>(&data, "CheckBoxWriteLabels");
    ASSERT_TRUE(box);
    EXPECT_EQ(box, data.writeLabelsCheck);
    box->click();
    EXPECT_TRUE(app().dataInput.writeLabels);
    app().dataInput.writeLabels = false;
    data.RefreshFromModel();
    EXPECT_FALSE(box->isChecked());
    box->click();
    box->click();
    EXPECT_FALSE(app().dataInput.writeLabels);

    const struct {
        int language;
        const char* caption;
        const char* hintStart;
    } cases[] = {
        {kDutch, "schrijf labels", "schrijft de getallen"},
        {kEnglish, "write labels", "writes the numbers of the lines"},
        {kGerman, "beschriftungen schreiben", "schreibt die Zahlen"},
        {kFrench, "écrire les étiquettes", "écrit les nombres"},
        {kSpanish, "escribir etiquetas", "escribe los números"},
    };
    for (const auto& c : cases) {
        program->Language().SetLanguage(c.language);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.caption)) << c.language;
        EXPECT_TRUE(box->toolTip().startsWith(QString::fromUtf8(c.hintStart))) << box->toolTip().toStdString();
    }
}

// "write labels" reaches the calculation: the dial's label file is written beside it and the
// drawing window shows the new dial with its numbers. Cleared, the next calculation of the same
// dial takes the old numbers away.
TEST_F(LabelsTest, WriteLabelsGivesTheDialItsLabelFileAndTheDrawingItsNumbers) {
    auto& data = *qobject_cast<DataInputWindow*>(app().windows.dataInput);
    data.OpenNewSundial();
    app().dataInput.SetText(kFileNameField, "sun");
    app().dataInput.SetFamilyChecked('A', true);
    data.RefreshFromModel();
    data.writeLabelsCheck->click();
    data.CalculateAndDraw();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("|").toStdString();
    ASSERT_TRUE(QFile::exists(dir.filePath("sun.rll")));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(app().drawing.CurrentFileName)).fileName() == "sun.rlt");
    const std::vector<Label> labels = ReadLabelFile(Path("sun.rll"));
    EXPECT_FALSE(labels.empty());
    EXPECT_EQ(app().drawing.Labels, labels);
    EXPECT_TRUE(app().layers.ShowLabels);
    EXPECT_TRUE(layers().showLabelsCheck->isEnabled());

    platform.modal.push_back([](QDialog* d) {  // the overwrite question: yes
        d->findChild<QPushButton*>("BitBtn1")->click();
        return d->result();
    });
    data.writeLabelsCheck->click();
    data.CalculateAndDraw();
    EXPECT_FALSE(QFile::exists(dir.filePath("sun.rll")));
    EXPECT_TRUE(app().drawing.Labels.empty());
    EXPECT_FALSE(layers().showLabelsCheck->isEnabled());
}

// Fault guarded: opening a labelled dial and calculating it again removed its label file, because
// "write labels" started unticked. The tick now follows the opened dial, through the last-used
// data, so a program started afresh has it too.
TEST_F(LabelsTest, OpeningADialTicksWriteLabelsExactlyWhenItCameWithNumbers) {
    auto& data = *qobject_cast<DataInputWindow*>(app().windows.dataInput);
    data.OpenNewSundial();
    app().dataInput.SetText(kFileNameField, "wall");
    app().dataInput.SetFamilyChecked('A', true);
    data.RefreshFromModel();
    data.writeLabelsCheck->click();
    data.CalculateAndDraw();
    ASSERT_TRUE(QFile::exists(dir.filePath("wall.rll")));

    const struct {
        const char* opened;
        bool ticked;
        const char* dialName;  // in the companion
    } cases[] = {{"dial.rlt", false, "temp"}, {"wall.rlt", true, "wall"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        app().dataInput.writeLabels = !c.ticked;  // as left by the dial before
        platform.openNames.push_back(dir.filePath(c.opened));
        form().LoadCommand();
        program.reset();  // a program started afresh in the same folder
        QDir::setCurrent(dir.path());
        program = std::make_unique<Program>(platform);
        program->Create();
        program->StartupSettings();
        test::Find<QPushButton>(&form(), "Button10")->click();  // New Sundial
        auto& again = *qobject_cast<DataInputWindow*>(app().windows.dataInput);
        EXPECT_EQ(again.writeLabelsCheck->isChecked(), c.ticked);
        EXPECT_EQ(app().dataInput.Text(kFileNameField), c.dialName);
    }
    platform.modal.push_back([](QDialog* d) {  // the overwrite question: yes
        d->findChild<QPushButton*>("BitBtn1")->click();
        return d->result();
    });
    qobject_cast<DataInputWindow*>(app().windows.dataInput)->CalculateAndDraw();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("|").toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("wall.rll")));
    EXPECT_FALSE(app().drawing.Labels.empty());
}

}  // namespace
}  // namespace umbrix

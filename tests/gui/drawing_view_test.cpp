// The drawing window's view: the area takes the window's room, F fits the drawing, the wheel and
// the keys zoom and pan, "fit on load" fits every load, and none of it changes a file written
// at the same scale and foot.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "engine/numeric.h"
#include "graphs/ui/graph_windows.h"
#include "gui_helpers.h"
#include "input/data_file.h"
#include "program_test.h"
#include "render/view_fit.h"
#include "settings/fit_on_load.h"
#include "settings/messages.h"
#include "settings/ui/preferences_window.h"

namespace umbrix {
namespace {

// A dial drawn as a fan of hour lines from the foot, `size` millimetres long, leaning left.
std::vector<LineRecord> Fan(double size) {
    std::vector<LineRecord> r = {{0, size / 10, 0}, {9, 65, 0}};
    for (int h = 0; h <= 12; ++h) {
        const double a = (h * 15 - 100) * M_PI / 180;
        r.push_back({1, size * 0.05, 0});
        r.push_back({2, size * std::cos(a) - size * 0.3, size * std::sin(a) * 0.6});
    }
    return r;
}

class DrawingViewTest : public test::ProgramTest {
protected:
    void TearDown() override {
        form().hide();
        ProgramTest::TearDown();
    }
    std::string Path(const QString& name) { return dir.filePath(name).toStdString(); }
    bool Load(const QString& name, const std::vector<LineRecord>& records) {
        app().drawing.CurrentFileName = test::WriteRecords(dir, name, records);
        return form().LoadLineFile();
    }
    // The window shown at a size, the area following it.
    void ShowAt(int w, int h) {
        form().show();
        form().resize(w, h);
        QApplication::processEvents();
    }
    QWidget* Area() { return test::Find<QWidget>(&form(), "PaintBox1"); }
    QString Status() { return test::Find<QLabel>(&form(), "Label3")->text(); }
    // The point of the drawing plane (millimetres) under a pixel of the area.
    std::array<double, 2> PlaneAt(double x, double y) {
        const DrawingState& d = app().drawing;
        return {(x - d.Origin.x) * d.DrawScale / app().geometry.kx(),
                -(y - d.Origin.y) * d.DrawScale / app().geometry.ky()};
    }
    void Wheel(int notches, QPointF at) {
        QWheelEvent e(at, Area()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Area(), &e);
    }
    // Every point of the lines lies on the picture; the drawing spans at least half of it one
    // way (one step of the series is at most 1 : 1.5, so a fit never leaves more free).
    void ExpectWholeAndLarge() {
        const DrawingState& d = app().drawing;
        const QSize picture = form().Picture().size();
        int left = picture.width(), right = 0, top = picture.height(), bottom = 0;
        for (const DrawRecord& r : d.RecordList) {
            if (r.code != 1 && r.code != 2) continue;
            const PixelPoint p = ShadowPixel(d, app().geometry, r.x, r.y);
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x < picture.width() && p.y < picture.height())
                << r.x << " " << r.y << " at " << p.x << " " << p.y;
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        EXPECT_TRUE(right - left > picture.width() / 2 || bottom - top > picture.height() / 2)
            << right - left << " x " << bottom - top << " of " << picture.width() << " x " << picture.height();
    }
};

TEST_F(DrawingViewTest, AreaFollowsTheWindowAndKeepsTheFootInItsCentre) {
    ASSERT_TRUE(Load("s.rlt", Fan(100)));
    auto* scroll = test::Find<QScrollArea>(&form(), "DrawingScroll");
    for (QSize size : {QSize(1000, 700), QSize(1500, 1000), QSize(900, 640)}) {
        SCOPED_TRACE(size.width());
        ShowAt(size.width(), size.height());
        const QSize room = scroll->viewport()->size();
        EXPECT_GT(room.width(), 678);
        EXPECT_EQ(Area()->size(), room);
        EXPECT_EQ(form().Picture().size(), room);
        EXPECT_EQ(app().drawing.Origin, (PixelPoint{int(RoundHalfEven(room.width() / 2.0)),
                                                    int(RoundHalfEven(room.height() / 2.0))}));
        // The foot cross is drawn there, the gnomon bar over the middle of the top.
        EXPECT_EQ(form().Picture().pixel(app().drawing.Origin.x + 3, app().drawing.Origin.y), kRed);
        EXPECT_EQ(form().Picture().pixel(room.width() / 2, 3), kRed);
        // Millimetres keep the paper's pixels.
        EXPECT_DOUBLE_EQ(app().geometry.kx(), 678 / 240.0);
    }
}

// Fit shows every line of the drawing, as large as the series of scales allows, for a dial of
// metres, one of millimetres, a clipped file and a graph; the status bar says the scale.
TEST_F(DrawingViewTest, FitShowsTheWholeDrawingOnAScaleOfTheSeries) {
    ShowAt(1100, 800);
    const struct {
        const char* name;
        std::vector<LineRecord> records;
        double scale;
    } cases[] = {
        {"large dial", Fan(3000), 15},
        {"small dial", Fan(4), 0.02},
        {"clipped file", {{0, 15, 1}, {9, 36, 0}, {1, -100, 70}, {2, 100, -70}, {9, 65, 0}, {1, 0, 0}, {2, 80, 60}}, 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load(QString(c.name) + (c.records[0].y == 1 ? ".clt" : ".rlt"), c.records));
        EXPECT_EQ(app().drawing.DrawScale, 1);  // a load starts at 1 : 1
        form().FitCommand();
        EXPECT_EQ(app().drawing.DrawScale, c.scale);
        EXPECT_EQ(Status().toStdString(), ScaleText(c.scale));
        ExpectWholeAndLarge();
    }

    platform.modal.push_back([](QDialog* d) {
        auto* g = qobject_cast<EotGraphWindow*>(d);
        g->Prepare();
        g->yearEdit->setText("2026");
        g->DrawGraph();
        return g->result();
    });
    form().ShowEquationOfTimeGraph();
    ASSERT_TRUE(app().drawing.DrawingLoaded);
    const std::vector<DrawingWindow::WrittenText> before = form().WrittenTexts;
    ASSERT_GT(before.size(), 3u);
    const PixelPoint footBefore = app().drawing.Origin;
    const double scaleBefore = app().drawing.DrawScale;
    form().FitCommand();
    EXPECT_TRUE(OnScaleSeries(app().drawing.DrawScale));
    ExpectWholeAndLarge();
    // The graph's texts stay with it: in the larger area they lie where the graph put them
    // from the foot, and the fit scales their distances from the foot as it scales the lines.
    ASSERT_EQ(form().WrittenTexts.size(), before.size());
    const DrawingState& d = app().drawing;
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].text.toStdString());
        EXPECT_EQ(before[i].x - footBefore.x, before[i].graphX - 339);
        EXPECT_EQ(before[i].y - footBefore.y, before[i].graphY - 254);
        EXPECT_NEAR(form().WrittenTexts[i].x - d.Origin.x, (before[i].x - footBefore.x) * scaleBefore / d.DrawScale, 1);
        EXPECT_NEAR(form().WrittenTexts[i].y - d.Origin.y, (before[i].y - footBefore.y) * scaleBefore / d.DrawScale, 1);
    }
}

TEST_F(DrawingViewTest, WheelZoomsOneStepAboutThePointerAndKeysAboutTheCentre) {
    ShowAt(1000, 700);
    ASSERT_TRUE(Load("s.rlt", Fan(300)));
    const struct {
        QPointF at;
        int notches;
        double scale;
    } cases[] = {
        {{100, 80}, -1, 1.5},   // towards the dial maker: farther
        {{700.5, 420}, -2, 2.5},  // two notches at once: two steps
        {{5, 600}, 1, 2},
        {{400, 300}, 3, 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x());
        const auto plane = PlaneAt(c.at.x(), c.at.y());
        Wheel(c.notches, c.at);
        EXPECT_EQ(app().drawing.DrawScale, c.scale);
        EXPECT_EQ(Status().toStdString(), ScaleText(c.scale));
        const PixelPoint p = ShadowPixel(app().drawing, app().geometry, plane[0], plane[1]);
        EXPECT_LE(std::abs(p.x - c.at.x()), 1);
        EXPECT_LE(std::abs(p.y - c.at.y()), 1);
    }
    // A touch pad's half notches add up to one step.
    Wheel(0, {10, 10});
    QWheelEvent half({10, 10}, Area()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 60), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Area(), &half);
    EXPECT_EQ(app().drawing.DrawScale, 0.8);
    QApplication::sendEvent(Area(), &half);
    EXPECT_EQ(app().drawing.DrawScale, 0.6);

    // The keys: Ctrl + and Ctrl - about the centre, the arrows a tenth of the area, F the fit.
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    const QSize area = Area()->size();
    const double cx = double(app().geometry.CentreX()), cy = double(app().geometry.CentreY());
    const auto centre = PlaneAt(cx, cy);
    QTest::keyClick(&form(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(app().drawing.DrawScale, 0.5);
    QTest::keyClick(&form(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&form(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(app().drawing.DrawScale, 0.8);
    const PixelPoint c = ShadowPixel(app().drawing, app().geometry, centre[0], centre[1]);
    EXPECT_LE(std::abs(c.x - cx), 1);
    EXPECT_LE(std::abs(c.y - cy), 1);
    const PixelPoint foot = app().drawing.Origin;
    QTest::keyClick(&form(), Qt::Key_Right);
    QTest::keyClick(&form(), Qt::Key_Up);
    EXPECT_EQ(app().drawing.Origin, (PixelPoint{foot.x - int(RoundHalfEven(area.width() / 10.0)),
                                                foot.y + int(RoundHalfEven(area.height() / 10.0))}));
    QTest::keyClick(&form(), Qt::Key_F);
    EXPECT_EQ(app().drawing.DrawScale, 2);
    ExpectWholeAndLarge();
}

// The files go by scale and foot only: a clip and a plot at two window sizes are the same bytes.
TEST_F(DrawingViewTest, ClipAndPlotAreTheSameBytesForTwoWindowSizes) {
    DataInput data;
    data.SetDialDefaults();
    data.SetLineDefaults();
    data.SetText(kFileNameField, "s");
    WriteDataFile(data, Path("s.rlq"));
    ASSERT_TRUE(Load("s.rlt", Fan(400)));
    platform.inputs = {"2.5"};
    form().ScaleCommand();
    form().BeginPan(300, 200);
    form().EndPan(340, 170);
    const PixelPoint pan = app().drawing.PanOffset;
    ASSERT_TRUE(QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b"));
    std::vector<QSize> pictures;
    for (const char* folder : {"a", "b"}) {
        if (folder[0] == 'b') ShowAt(1400, 950);
        pictures.push_back(form().Picture().size());
        EXPECT_EQ(app().drawing.DrawScale, 2.5);
        EXPECT_EQ(app().drawing.PanOffset, pan);
        platform.saveNames = {dir.filePath(QString(folder) + "/x.clt")};
        form().ClipCommand();
        platform.saveNames = {dir.filePath(QString(folder) + "/x.plt")};
        form().PlotCommand();
    }
    EXPECT_EQ(pictures[0], QSize(678, 508));
    EXPECT_GT(pictures[1].width(), 678);
    for (const char* name : {"x.clt", "x.clq", "x.plt"}) {
        QFile a(dir.filePath(QString("a/") + name)), b(dir.filePath(QString("b/") + name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = a.readAll();
        EXPECT_GT(bytes.size(), 40) << name;
        EXPECT_EQ(bytes, b.readAll()) << name;
    }
    // A clipped file zoomed on the screen still plots as the paper it is.
    app().drawing.CurrentFileName = Path("a/x.clt");
    ASSERT_TRUE(form().LoadLineFile());
    platform.saveNames = {dir.filePath("a/paper.plt")};
    form().PlotCommand();
    form().FitCommand();
    form().ZoomAtCentre(2);
    ASSERT_NE(app().drawing.DrawScale, 1);
    platform.saveNames = {dir.filePath("a/zoomed.plt")};
    form().PlotCommand();
    QFile paper(dir.filePath("a/paper.plt")), zoomed(dir.filePath("a/zoomed.plt"));
    ASSERT_TRUE(paper.open(QIODevice::ReadOnly) && zoomed.open(QIODevice::ReadOnly));
    EXPECT_EQ(paper.readAll(), zoomed.readAll());
}

TEST_F(DrawingViewTest, FitOnLoadIsAPreferenceOfItsOwnFile) {
    auto* pref = qobject_cast<PreferencesWindow*>(app().windows.preferences);
    QCheckBox* box = test::Find<QCheckBox>(pref, "CheckBoxFitOnLoad");
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    ASSERT_TRUE(Load("s.rlt", Fan(3000)));
    EXPECT_EQ(app().drawing.DrawScale, 1);

    box->click();
    EXPECT_TRUE(app().FitOnLoad);
    QFile file(dir.filePath(kFitOnLoadFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "1\r\n");
    file.close();
    EXPECT_FALSE(QFile::exists(dir.filePath("umbrix_0.ini")));  // the view settings keep theirs
    // Loaded before the window shows (a file named at start), fitted to the designed area...
    ASSERT_TRUE(Load("s.rlt", Fan(3000)));
    EXPECT_EQ(app().drawing.DrawScale, 25);
    // ...and fitted again to the room of the window while the view is not moved.
    ShowAt(1000, 700);
    EXPECT_EQ(app().drawing.DrawScale, 20);
    EXPECT_EQ(Status().toStdString(), "SCALE 1 : 20");
    ExpectWholeAndLarge();
    // A view the dial maker moved stays as he left it.
    Wheel(1, {300, 300});
    ShowAt(1200, 800);
    EXPECT_EQ(app().drawing.DrawScale, 15);

    // The next start reads it; the language words the box and the Fit button.
    form().hide();
    program = std::make_unique<Program>(platform);
    program->Create();
    program->StartupSettings();
    pref = qobject_cast<PreferencesWindow*>(app().windows.preferences);
    EXPECT_TRUE(test::Find<QCheckBox>(pref, "CheckBoxFitOnLoad")->isChecked());
    EXPECT_TRUE(app().FitOnLoad);
    app().language.LanguageIndex = kGerman;
    program->Language().ApplyCurrentLanguage();
    EXPECT_EQ(test::Find<QCheckBox>(pref, "CheckBoxFitOnLoad")->text(), "Zeichnung nach dem Laden &einpassen");
    EXPECT_EQ(test::Find<QPushButton>(&form(), "ButtonFit")->text(), "&Einpassen");
    ASSERT_TRUE(Load("s.rlt", Fan(3000)));
    EXPECT_NE(app().drawing.DrawScale, 1);

    // A damaged file is told at start and the loads start at 1 : 1.
    QFile damaged(dir.filePath(kFitOnLoadFileName));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("ja\r\n");
    damaged.close();
    form().hide();
    program = std::make_unique<Program>(platform);
    program->Create();
    program->StartupSettings();
    EXPECT_FALSE(app().FitOnLoad);
    platform.warnings.clear();
    program->Show();
    ASSERT_EQ(platform.warnings.size(), 1);
    EXPECT_TRUE(platform.warnings[0].contains(dir.filePath(kFitOnLoadFileName))) << platform.warnings[0].toStdString();
    EXPECT_TRUE(platform.warnings[0].contains("1 : 1")) << platform.warnings[0].toStdString();
}

}  // namespace
}  // namespace umbrix

// The sun panel of the drawing window: the dial's shadow over the drawing at the moment the
// panel shows, where the core puts it, and nothing of it while the panel is closed.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ui/program.h"
#include "app/ui/sun_panel.h"
#include "files/atomic_file.h"
#include "files/export_view.h"
#include "gui_helpers.h"
#include "input/data_file.h"
#include "input/shadow.h"
#include "render/drawing.h"
#include "settings/shadow_texts.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

class SunPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Start();
    }
    void Start() {
        program = std::make_unique<Program>(platform);
        program->Create();
        program->StartupSettings();
    }
    void TearDown() override {
        if (SunPanel* p = form().SunPanelShown()) p->hide();
        QDir::setCurrent(oldDir);
    }

    DrawingWindow& form() { return *program->MainWindow(); }
    AppState& app() { return program->App(); }
    std::string Path(const QString& name) { return dir.filePath(name).toStdString(); }

    // A south wall at 51.5° N with a 15 mm gnomon: its hour lines from the foot, and its data
    // beside it when `companion`.
    void LoadDial(bool companion, bool clipped = false) {
        const QString name = clipped ? "wall.clt" : "wall.rlt";
        for (const char* old : {"wall.rlt", "wall.rlq", "wall.clt", "wall.clq"}) QFile::remove(dir.filePath(old));
        test::WriteRecords(dir, name,
                           {{0, 15, clipped ? 1.0 : 0.0}, {9, 65, 0}, {1, 0, 0}, {2, -60, -60},
                            {1, 0, 0}, {2, 0, -80}, {1, 0, 0}, {2, 60, -60}});
        if (companion) {
            DataInput data;
            data.SetDialDefaults();
            data.SetLineDefaults();
            data.SetText(kFileNameField, "wall");
            WriteDataFile(data, Path(clipped ? "wall.clq" : "wall.rlq"));
        }
        app().drawing.CurrentFileName = Path(name);
        ASSERT_TRUE(form().LoadLineFile());
        platform.messages.clear();
    }

    SunPanel* Open() {
        form().SunCommand();
        return form().SunPanelShown();
    }

    // The pixel of the point the dial shows at `m`, as the core casts it for the loaded data.
    PixelPoint CorePixel(const ShadowMoment& m) {
        ShadowCaster caster(app().dataInput);
        const DialShadow s = caster.At(m);
        EXPECT_TRUE(s.lit());
        return ShadowPixel(app().drawing, app().geometry, s.x, s.y);
    }

    QTemporaryDir dir;
    QString oldDir;
    FakePlatform platform;
    std::unique_ptr<Program> program;
};

TEST_F(SunPanelTest, TheShadowTipIsDrawnInTheSunColourWhereTheCorePutsItAndFollowsTheSlider) {
    LoadDial(true);
    const QImage drawing = form().Picture();
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();

    const ShadowMoment morning{2022, 5, 3, 10.5, false};
    panel->SetMoment(morning);
    ASSERT_TRUE(panel->Shadow().lit());
    const PixelPoint tip = CorePixel(morning);
    const QImage& shown = form().ShownPicture();
    ASSERT_TRUE(shown.rect().contains(tip.x, tip.y));
    EXPECT_EQ(shown.pixel(tip.x, tip.y), kSunColour);
    EXPECT_EQ(test::CountColour(drawing, kSunColour), 0);
    // The drawing itself stays the drawing: the clipboard and the printer take it unchanged.
    EXPECT_EQ(form().Picture(), drawing);
    EXPECT_TRUE(panel->LabelSunState->text().startsWith("2022-05-03 10:30: azimuth "))
        << panel->LabelSunState->text().toStdString();

    // Two hours on along the day: the time field follows, the tip moves where the core says.
    panel->SliderSunDay->setValue(panel->SliderSunDay->value() + 24);
    EXPECT_EQ(panel->EditSunTime->time(), QTime(12, 30));
    const PixelPoint later = CorePixel({2022, 5, 3, 12.5, false});
    EXPECT_GT(std::abs(later.x - tip.x) + std::abs(later.y - tip.y), 10);
    EXPECT_EQ(form().ShownPicture().pixel(later.x, later.y), kSunColour);
    EXPECT_NE(form().ShownPicture().pixel(tip.x, tip.y), kSunColour);

    // Summer time: the clock shows an hour more for the same sun.
    panel->SetMoment({2022, 5, 3, 13.5, true});
    const PixelPoint summer = ShadowPixel(app().drawing, app().geometry, panel->Shadow().x, panel->Shadow().y);
    EXPECT_EQ(summer, later);
}

TEST_F(SunPanelTest, TheScaleAndTheShiftOfTheDrawingCarryTheShadow) {
    LoadDial(true);
    app().drawing.DrawScale = 0.5;
    app().drawing.PanDelta = {37, -21};
    form().Redraw();
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const ShadowMoment m{2022, 8, 1, 9.0, false};
    panel->SetMoment(m);
    const PixelPoint tip = CorePixel(m);
    // By hand: 678 / 240 pixels per millimetre, doubled by the scale, from the shifted foot.
    const DialShadow& s = panel->Shadow();
    EXPECT_EQ(tip.x, int(s.x * (678.0 / 240) / 0.5 + (339 + 37)));
    EXPECT_EQ(tip.y, int(-s.y * (508.0 / 180) / 0.5 + (254 - 21)));
    EXPECT_EQ(form().ShownPicture().pixel(tip.x, tip.y), kSunColour);
}

TEST_F(SunPanelTest, AtNightThePanelSaysNotLitAndNothingIsDrawn) {
    LoadDial(true);
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SetMoment({2022, 1, 15, 2.0, false});
    EXPECT_FALSE(panel->Shadow().lit());
    EXPECT_TRUE(panel->LabelSunState->text().contains("not lit: the sun is below the horizon"))
        << panel->LabelSunState->text().toStdString();
    EXPECT_EQ(form().ShownPicture(), form().Picture());
    EXPECT_EQ(test::CountColour(form().ShownPicture(), kSunColour), 0);
}

TEST_F(SunPanelTest, ClosingThePanelShowsTheDrawingAsItWas) {
    LoadDial(true);
    const QImage before = form().ShownPicture();
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SetMoment({2022, 6, 21, 12.0, false});
    ASSERT_GT(test::CountColour(form().ShownPicture(), kSunColour), 0);
    panel->hide();
    EXPECT_EQ(form().ShownPicture(), before);
    // A redraw with the panel closed is the drawing alone as well.
    form().Redraw();
    EXPECT_EQ(form().ShownPicture(), before);
    // Opened again: the same panel, the shadow back, the focus on the slider where Return does
    // nothing.
    EXPECT_EQ(Open(), panel);
    EXPECT_GT(test::CountColour(form().ShownPicture(), kSunColour), 0);
    EXPECT_EQ(panel->focusWidget(), panel->SliderSunDay);
}

TEST_F(SunPanelTest, WithoutDialDataTheCommandSaysWhyAndNoPanelOpens) {
    struct Case {
        bool companion, clipped;
        ShadowText said;
    };
    for (const Case& c : {Case{false, false, ShadowText::NoDialData}, Case{true, true, ShadowText::SunClippedFile},
                          Case{false, true, ShadowText::NoDialData}}) {
        Start();
        LoadDial(c.companion, c.clipped);
        EXPECT_TRUE(test::Find<QPushButton>(&form(), "ButtonSun")->isEnabled());
        EXPECT_EQ(Open(), nullptr);
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_EQ(platform.messages.front().toStdString(), std::string(ShadowTextIn(c.said, 2)));
        EXPECT_EQ(test::CountColour(form().ShownPicture(), kSunColour), 0);
    }
}

// "now" reads the computer's clock in its zone on the dial's clock (standard meridian 15 E):
// an Amsterdam clock as it is, one in New York or Tokyo moved to the dial's time and date.
// A clipped file shows the dial at the clip's scale around the foot where the dial maker put
// it: the shadow's tip lies where the clip puts the dial's point, and the gnomon's shadow
// starts at the foot cross of the clipped file.
TEST_F(SunPanelTest, OnAClippedFileTheTipLiesWhereTheClipPutsTheDialsPoint) {
    LoadDial(true);
    app().drawing.DrawScale = 0.5;
    app().drawing.PanDelta = {37, -21};
    form().Redraw();
    const FootOffset foot = FootOffsetFromPan(form().ExportView());
    ASSERT_NE(foot.dxmm, 0);
    platform.saveNames = {dir.filePath("clipped")};
    form().ClipCommand();
    ASSERT_TRUE(QFile::exists(dir.filePath("clipped.clv")));

    app().drawing.CurrentFileName = Path("clipped.clt");
    ASSERT_TRUE(form().LoadLineFile());
    ASSERT_TRUE(app().drawing.ClippedFlag);
    platform.messages.clear();
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr) << platform.messages.join("\n").toStdString();
    const ShadowMoment m{2022, 5, 3, 10.5, false};
    panel->SetMoment(m);
    ShadowCaster caster(app().dataInput);
    const DialShadow dial = caster.At(m);
    ASSERT_TRUE(dial.lit());
    // By hand: twice the dial's millimetres, from the foot.
    const PixelPoint tip = ShadowPixel(app().drawing, app().geometry, dial.x * 2 + double(foot.dxmm),
                                       dial.y * 2 + double(foot.dymm));
    EXPECT_EQ(form().ShownPicture().pixel(tip.x, tip.y), kSunColour);
    const PixelPoint footPixel = ShadowPixel(app().drawing, app().geometry, double(foot.dxmm), double(foot.dymm));
    EXPECT_EQ(form().ShownPicture().pixel(footPixel.x, footPixel.y), kSunColour);
    EXPECT_NE(form().Picture().pixel(footPixel.x, footPixel.y), kSunColour);
    ASSERT_FALSE(panel->Drawn().lines.empty());  // the gnomon's shadow first
    EXPECT_DOUBLE_EQ(panel->Drawn().lines[0].x1, double(foot.dxmm));
    EXPECT_DOUBLE_EQ(panel->Drawn().lines[0].y1, double(foot.dymm));

    // The view of another clip is refused by name, and the panel stays off.
    Start();
    QFile::remove(dir.filePath("clipped.clv"));
    WriteFileAtomically(Path("clipped.clv"), "clip view\nscale\t3\nfoot\t0\t0\nwindow\t220\t160\ngnomon\t5\n");
    app().drawing.CurrentFileName = Path("clipped.clt");
    ASSERT_TRUE(form().LoadLineFile());
    platform.messages.clear();
    EXPECT_EQ(Open(), nullptr);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages.front().startsWith(QString::fromUtf8(ShadowTextIn(ShadowText::SunClippedFile, 2).data())));
    EXPECT_TRUE(platform.messages.front().contains("clipped.clv: belongs to another clip than"))
        << platform.messages.front().toStdString();
}

// The panel opens inside the drawing's lower-right corner: it hides none of the commands, and
// its focus is on the slider, where Return changes nothing.
TEST_F(SunPanelTest, ThePanelOpensOverTheDrawingAndHidesNoCommand) {
    form().resize(1100, 760);
    form().show();
    LoadDial(true);
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::Tool));
    ASSERT_EQ(form().findChildren<QScrollArea*>().size(), 1);
    const QWidget* viewport = form().findChild<QScrollArea*>()->viewport();
    const QRect drawing(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const QRect placed = panel->frameGeometry();
    EXPECT_TRUE(drawing.contains(placed)) << "drawing " << drawing.x() << "," << drawing.y() << " "
                                          << drawing.width() << "x" << drawing.height() << "; panel " << placed.x()
                                          << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    // in the lower-right part of the drawing
    EXPECT_GT(placed.center().x(), drawing.center().x());
    EXPECT_GT(placed.center().y(), drawing.center().y());
    for (const QPushButton* b : form().findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->window() != &form()) continue;
        const QRect button(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_FALSE(placed.intersects(button)) << b->objectName().toStdString();
    }
    EXPECT_EQ(panel->focusWidget(), panel->SliderSunDay);
    // The long line of what "now" took wraps: the panel stays on the screen, beside the commands.
    panel->ButtonSunNow->click();
    QCoreApplication::processEvents();
    const QRect screen = panel->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(panel->frameGeometry()));
    EXPECT_LE(panel->frameGeometry().width(), placed.width() * 5 / 4);
    form().hide();
}

TEST_F(SunPanelTest, NowTakesTheComputersClockOnTheDialsStandardMeridian) {
    const QTimeZone amsterdam("Europe/Amsterdam"), newYork("America/New_York"), tokyo("Asia/Tokyo");
    if (!amsterdam.isValid() || !newYork.isValid() || !tokyo.isValid()) GTEST_SKIP() << "no time zone data";
    LoadDial(true);
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const struct {
        QDateTime now;
        QDateTime onDial;  // the dial's clock, summer time included when ticked
        bool summer;
        const char* said;  // the computer's zone and the dial's standard time
    } rows[] = {
        {QDateTime(QDate(2022, 7, 1), QTime(14, 20, 30), amsterdam), QDateTime(QDate(2022, 7, 1), QTime(14, 20, 30)),
         true, "now: 2022-07-01 14:20:30 CEST (UTC+02:00) = the dial's standard time 2022-07-01 13:20:30"},
        {QDateTime(QDate(2022, 12, 1), QTime(9, 5), amsterdam), QDateTime(QDate(2022, 12, 1), QTime(9, 5)), false,
         "now: 2022-12-01 09:05:00 CET (UTC+01:00) = the dial's standard time 2022-12-01 09:05:00"},
        {QDateTime(QDate(2022, 7, 1), QTime(20, 10), newYork), QDateTime(QDate(2022, 7, 2), QTime(2, 10)), true,
         "now: 2022-07-01 20:10:00 EDT (UTC-04:00) = the dial's standard time 2022-07-02 01:10:00"},
        {QDateTime(QDate(2022, 12, 1), QTime(3, 0), tokyo), QDateTime(QDate(2022, 11, 30), QTime(19, 0)), false,
         "now: 2022-12-01 03:00:00 JST (UTC+09:00) = the dial's standard time 2022-11-30 19:00:00"},
    };
    for (const auto& r : rows) {
        panel->clock = [when = r.now] { return when; };
        panel->ButtonSunNow->click();
        EXPECT_EQ(panel->EditSunDate->date(), r.onDial.date()) << r.said;
        EXPECT_EQ(panel->EditSunTime->time(), r.onDial.time()) << r.said;
        EXPECT_EQ(panel->CheckSummerTime->isChecked(), r.summer) << r.said;
        // the slider runs through the dial's sunlight only: a night moment sits at its end
        EXPECT_EQ(panel->SliderSunDay->value(),
                  std::clamp((r.onDial.time().hour() * 60 + r.onDial.time().minute()) / 5,
                             panel->SliderSunDay->minimum(), panel->SliderSunDay->maximum()));
        // Zone names differ between systems' zone data; the offset and the dial's time do not.
        QString said = panel->LabelSunNow->text();
        said.replace(QRegularExpression(" [A-Z+0-9-]+ \\(UTC"), " ZZ (UTC");
        QString expected = r.said;
        expected.replace(QRegularExpression(" [A-Z+0-9-]+ \\(UTC"), " ZZ (UTC");
        EXPECT_EQ(said, expected);
    }
}

// A language chosen while the panel is open words it at once: captions, names, the state line
// and what "now" took; the sun command's caption with it.
TEST_F(SunPanelTest, ALanguageChangeWordsTheOpenPanelAtOnce) {
    LoadDial(true);
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->clock = [] { return QDateTime(QDate(2022, 7, 1), QTime(14, 20), Qt::UTC); };
    panel->ButtonSunNow->click();
    auto text = [](ShadowText t, int language) { return QString::fromUtf8(ShadowTextIn(t, language).data()); };
    // The fixed words of a text with places: what comes between the first and the second.
    auto between = [&](ShadowText t, int language, const char* from, const char* to) {
        const QString all = text(t, language);
        const qsizetype start = all.indexOf(from) + 2;
        return all.mid(start, all.indexOf(to) - start);
    };
    for (int language : {kGerman, kFrench, kSpanish, kDutch, kEnglish}) {
        app().language.LanguageIndex = language;
        program->Language().ApplyCurrentLanguage();
        EXPECT_EQ(panel->windowTitle(), text(ShadowText::SunPanelTitle, language)) << language;
        EXPECT_EQ(panel->CheckSummerTime->text(), text(ShadowText::SunSummerTime, language)) << language;
        EXPECT_EQ(panel->ButtonSunNow->text(), text(ShadowText::SunNow, language)) << language;
        EXPECT_EQ(panel->ButtonSunPlay->text(), text(ShadowText::SunPlay, language)) << language;
        EXPECT_EQ(panel->EditSunDate->accessibleName(), text(ShadowText::SunDate, language)) << language;
        EXPECT_EQ(panel->SliderSunDay->accessibleName(), text(ShadowText::SunDaySlider, language)) << language;
        EXPECT_EQ(panel->SliderSunYear->accessibleName(), text(ShadowText::SunYearSlider, language)) << language;
        EXPECT_TRUE(panel->LabelSunState->text().contains(between(ShadowText::SunPosition, language, "%1", "%2")))
            << panel->LabelSunState->text().toStdString();
        EXPECT_TRUE(panel->LabelSunNow->text().startsWith(text(ShadowText::SunNowTaken, language).section("%1", 0, 0)))
            << panel->LabelSunNow->text().toStdString();
        EXPECT_TRUE(panel->LabelSunNow->text().contains(between(ShadowText::SunNowTaken, language, "%1", "%2")))
            << panel->LabelSunNow->text().toStdString();
        EXPECT_EQ(test::Find<QPushButton>(&form(), "ButtonSun")->text(), text(ShadowText::SunCommand, language));
    }
}

TEST_F(SunPanelTest, TheYearSliderMovesTheDateAndTheShadowWithIt) {
    LoadDial(true);
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SetMoment({2024, 3, 1, 10.0, false});
    EXPECT_EQ(panel->SliderSunYear->maximum(), 366);  // a leap year
    EXPECT_EQ(panel->SliderSunYear->value(), 61);
    panel->SliderSunYear->setValue(173);
    EXPECT_EQ(panel->EditSunDate->date(), QDate(2024, 6, 21));
    EXPECT_EQ(panel->EditSunTime->time(), QTime(10, 0));
    const PixelPoint tip = CorePixel({2024, 6, 21, 10.0, false});
    EXPECT_EQ(form().ShownPicture().pixel(tip.x, tip.y), kSunColour);
    // A date typed into the field moves the slider; a year of 365 days shortens it.
    panel->EditSunDate->setDate(QDate(2023, 12, 31));
    EXPECT_EQ(panel->SliderSunYear->maximum(), 365);
    EXPECT_EQ(panel->SliderSunYear->value(), 365);
}

TEST_F(SunPanelTest, TheDaySliderRunsFromJustBeforeTheSunReachesTheDialToJustAfterItLeaves) {
    LoadDial(true);
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ShadowCaster caster(app().dataInput);
    for (const ShadowMoment day : {ShadowMoment{2022, 6, 21, 12.0, false}, ShadowMoment{2022, 12, 21, 12.0, true}}) {
        panel->SetMoment(day);
        QSlider* s = panel->SliderSunDay;
        auto at = [&](int step) {
            ShadowMoment m = day;
            m.clockHours = step * 5 / 60.0;
            return caster.At(m).lit();
        };
        EXPECT_GT(s->minimum(), 0);
        EXPECT_LT(s->maximum(), 287);
        EXPECT_FALSE(at(s->minimum()));
        EXPECT_TRUE(at(s->minimum() + 1));
        EXPECT_TRUE(at(s->maximum() - 1));
        EXPECT_FALSE(at(s->maximum()));
        // At the end of the range the panel shows the dial out of the sun.
        s->setValue(s->maximum());
        EXPECT_FALSE(panel->Shadow().lit());
        EXPECT_TRUE(panel->LabelSunState->text().contains("not lit")) << panel->LabelSunState->text().toStdString();
    }
}

TEST_F(SunPanelTest, PlayRunsTheDayToItsEndAndStops) {
    LoadDial(true);
    SunPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SetMoment({2022, 6, 21, 12.0, false});
    QSlider* s = panel->SliderSunDay;
    s->setValue(s->maximum() - 3);
    panel->ButtonSunPlay->click();
    EXPECT_TRUE(panel->Playing());
    EXPECT_EQ(panel->ButtonSunPlay->text(), "Sto&p");
    QDeadlineTimer deadline(5000);
    while (panel->Playing() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(panel->Playing());
    EXPECT_EQ(s->value(), s->maximum());
    EXPECT_EQ(panel->EditSunTime->time(), QTime(0, 0).addSecs(s->maximum() * 5 * 60));
    EXPECT_EQ(panel->ButtonSunPlay->text(), "&Play");
    // Pressed at the end of the day, it starts again at its beginning; a second press stops it.
    panel->ButtonSunPlay->click();
    EXPECT_EQ(s->value(), s->minimum());
    panel->ButtonSunPlay->click();
    EXPECT_FALSE(panel->Playing());
    EXPECT_EQ(panel->EditSunTime->time(), QTime(0, 0).addSecs(s->minimum() * 5 * 60));
}

}  // namespace
}  // namespace umbrix

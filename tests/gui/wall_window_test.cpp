// The wall measurement as the dial maker uses it from the data-input window: observations typed
// in, the sun and declination of each shown, and "use" handing the mean to the dial declination
// through that field's own checks, as umbrix-cli declination computes it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

#include "gui_helpers.h"
#include "input/ui/data_input_window.h"
#include "input/ui/wall_window.h"
#include "program_test.h"
#include "settings/messages.h"
#include "windowkit/desktop.h"

namespace umbrix {
namespace {

using test::Find;

// The first line of umbrix-cli's answer for the same observations.
std::string CliDeclination(const std::string& args) {
    const std::string cmd = std::string("'") + UMBRIX_CLI + "' declination " + args;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    return got ? std::string(line) : std::string();
}

class WallWindowTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        data().OpenNewSundial();
        // Paris, a vertical wall; the clock runs on central European time
        for (auto [field, text] : {std::pair{"Edit_phi", "48.85"}, std::pair{"Edit_pl_mer", "-2.35"},
                                   std::pair{"Edit_st_mer", "-15"}, std::pair{"Edit_incl", "90"},
                                   std::pair{"Edit_decl", "0"}, std::pair{"Edit_jaar", "2026"}})
            app().dataInput.SetText(field, text);
        data().RefreshFromModel();
    }
    void TearDown() override {
        if (program && data().WallWindow()) data().WallWindow()->hide();
        ProgramTest::TearDown();
    }
    DataInputWindow& data() { return *qobject_cast<DataInputWindow*>(app().windows.dataInput); }

    static void Observe(WallDeclinationWindow* w, const char* date, const char* time, int method, const char* angle) {
        w->Edit_obs_date->clear();
        QTest::keyClicks(w->Edit_obs_date, date);
        w->Edit_obs_time->clear();
        QTest::keyClicks(w->Edit_obs_time, time);
        w->ComboObsMethod->setCurrentIndex(method);
        w->Edit_obs_angle->clear();
        QTest::keyClicks(w->Edit_obs_angle, angle);
        w->ButtonAddObservation->click();
    }
};

TEST_F(WallWindowTest, TypedObservationsAndUseFillTheDialDeclinationAsTheCliComputesIt) {
    QStringList tableDeclinations, mean;
    bool useOfferedBeforeAny = true;
    platform.modal.push_back([&](QDialog* d) {
        auto* w = qobject_cast<WallDeclinationWindow*>(d);
        if (!w) return int(QDialog::Rejected);
        // the place comes from the data-input window
        EXPECT_EQ(w->Edit_wall_phi->text(), "48.85");
        EXPECT_EQ(w->Edit_wall_pl_mer->text(), "-2.35");
        EXPECT_EQ(w->Edit_wall_st_mer->text(), "-15");
        useOfferedBeforeAny = w->ButtonUseDeclination->isEnabled();
        w->CheckBoxSummerTime->click();
        Observe(w, "2026-05-10", "09:00", 0, "-68.3");
        Observe(w, "2026-05-10", "09:45:30", 0, "-59.5");
        Observe(w, "2026-05-10", "07:02", 1, "");
        for (int r = 0; r < w->TableObservations->rowCount(); ++r)
            tableDeclinations << w->TableObservations->item(r, 6)->text();
        mean << w->LabelWallMean->text();
        w->ButtonUseDeclination->click();
        return w->result();
    });
    data().measureDeclinationButton->click();
    ASSERT_EQ(platform.modalRuns, QStringList{"umbrix::WallDeclinationWindow"});
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("|").toStdString();
    EXPECT_FALSE(useOfferedBeforeAny);
    EXPECT_EQ(tableDeclinations, (QStringList{"-20.11", "-19.90", "-19.95"}));
    EXPECT_EQ(mean, QStringList{"mean declination -19.99° (spread 0.21°, 3 observations)\nthe wall faces 20.0° east of south"});
    // the mean to a tenth of a degree, in the field and in the model, and the plane's constants
    // derived again for it
    EXPECT_EQ(data().Edit("Edit_decl")->text(), "-20");
    EXPECT_EQ(app().dataInput.Text("Edit_decl"), "-20");
    EXPECT_TRUE(Find<QLabel>(&data(), "Label50")->text().startsWith("-"));
    EXPECT_EQ(CliDeclination("--phi 48.85 --pl-mer -2.35 --st-mer -15 --summer-time "
                             "--obs 2026-05-10,09:00,-68.3 --obs 2026-05-10,09:45:30,-59.5 "
                             "--graze 2026-05-10,07:02,in"),
              "declination -19.99\n");
}

TEST_F(WallWindowTest, BadObservationsAreNamedAndDisagreeingOnesCannotBeUsed) {
    QString warnings;
    bool useOffered = true;
    int rows = -1;
    platform.modal.push_back([&](QDialog* d) {
        auto* w = qobject_cast<WallDeclinationWindow*>(d);
        if (!w) return int(QDialog::Rejected);
        Observe(w, "2026-05-10", "08:00", 0, "95");  // refused: the sun behind the wall
        Observe(w, "2026-05-10", "08:00", 0, "-68");
        Observe(w, "2026-05-10", "10:00", 0, "-20");  // some 25 degrees off the first
        rows = w->TableObservations->rowCount();
        warnings = w->LabelWallWarnings->text();
        useOffered = w->ButtonUseDeclination->isEnabled();
        w->ButtonUseDeclination->click();
        // removing the odd one makes the mean usable again
        w->TableObservations->selectRow(1);
        w->ButtonRemoveObservation->click();
        EXPECT_TRUE(w->ButtonUseDeclination->isEnabled());
        EXPECT_EQ(w->TableObservations->rowCount(), 1);
        w->ButtonCloseWall->click();
        return w->result();
    });
    data().measureDeclinationButton->click();
    EXPECT_EQ(platform.warnings,
              QStringList{"observation 1: angle: 95° puts the sun behind the wall, where it cannot light the "
                          "board; the angle lies between -90 and 90"});
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(warnings.startsWith("the observations disagree by ")) << warnings.toStdString();
    EXPECT_FALSE(useOffered);
    EXPECT_EQ(app().dataInput.Text("Edit_decl"), "0");
}

// Shown for real: the focus waits in the date, where Return does nothing; every control has a
// name a screen reader can say; the texts follow the language.
TEST_F(WallWindowTest, OpensWithTheFocusWhereReturnIsHarmlessAndEveryControlNamed) {
    app().language.LanguageIndex = kGerman;
    platform.modal.push_back([&](QDialog* d) {
        auto* w = qobject_cast<WallDeclinationWindow*>(d);
        if (!w) return int(QDialog::Rejected);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(QApplication::focusWidget(), w->Edit_obs_date);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->TableObservations->rowCount(), 0);
        // Fault fixed: Tab went from the clock time to the angle and only then to the method.
        QStringList walked;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(walked.join(" ").toStdString(), "Edit_obs_time ComboObsMethod Edit_obs_angle ButtonAddObservation");
        EXPECT_EQ(w->windowTitle(), "deklination der wand messen");
        EXPECT_EQ(w->ButtonUseDeclination->text(), "übernehmen");
        EXPECT_EQ(NameControls(w), 0);
        for (QWidget* c : {static_cast<QWidget*>(w->Edit_obs_date), static_cast<QWidget*>(w->Edit_wall_phi),
                           static_cast<QWidget*>(w->TableObservations)})
            EXPECT_FALSE(AccessibleName(c).isEmpty()) << c->objectName().toStdString();
        EXPECT_EQ(AccessibleName(w->findChild<QWidget*>("WallPicture")), "bild: das brett von oben gesehen");
        w->hide();
        return int(QDialog::Rejected);
    });
    data().measureDeclinationButton->click();
    EXPECT_EQ(platform.modalRuns.size(), 1);
}

}  // namespace
}  // namespace umbrix

// The beads window and the preferences window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "settings/captions.h"
#include "settings/messages.h"
#include "settings/ui/beads_window.h"
#include "settings/ui/language_switch.h"
#include "settings/ui/preferences_window.h"
#include "windowkit/fake_platform.h"
#include "windowkit/radio_group.h"

namespace umbrix {
namespace {

struct BeadsWindow : ::testing::Test {
    FakePlatform platform;
    TBeads beads{platform};
    bool pointsChecked = true;
    BeadsWindow() { beads.SetPointsCheckedGetter([this] { return pointsChecked; }); }
};

TEST_F(BeadsWindow, DesignedElements) {
    EXPECT_EQ(beads.windowTitle(), "Beads");
    EXPECT_EQ(beads.RadioGroup1->title(), "dates");
    EXPECT_EQ(RadioItem(beads.RadioGroup1, 5)->text(), "1, 10, 20 month");
    EXPECT_EQ(beads.CheckBox1->text(), "draw points in layer L_Z");
    EXPECT_EQ(ApplyCaptions(&beads, kGerman), 11);
    EXPECT_EQ(beads.Button1->text(), "faktor");
}

TEST_F(BeadsWindow, OpeningResetsTheChoices) {
    // A previous run left everything changed.
    platform.modal.push_back([&](QDialog*) {
        beads.SetItemIndex(3);
        beads.CheckBox1->setChecked(true);
        platform.inputs.push_back("7");
        beads.Button1->click();
        return int(QDialog::Accepted);
    });
    beads.ShowBeadsWindow();
    EXPECT_EQ(beads.Choice().BeadsDayStep, 5);
    EXPECT_TRUE(beads.Choice().BeadsInLayerZ);
    EXPECT_EQ(beads.Choice().BeadsFactor, 7);

    platform.modal.push_back([&](QDialog*) {
        EXPECT_EQ(beads.ItemIndex(), 0);
        EXPECT_FALSE(beads.CheckBox1->isChecked());
        EXPECT_EQ(beads.Label2->text(), "1");
        return int(QDialog::Rejected);
    });
    beads.ShowBeadsWindow();
    EXPECT_EQ(beads.Choice().BeadsDayStep, 30);
    EXPECT_EQ(beads.Choice().BeadsFactor, 1);
    EXPECT_FALSE(beads.Choice().BeadsInLayerZ);
}

TEST_F(BeadsWindow, EveryPatternGivesItsDayStep) {
    const int want[] = {30, 15, 10, 5, 14, 9, 4};
    for (int item = 0; item < 7; ++item) {
        platform.modal.push_back([&, item](QDialog*) {
            RadioItem(beads.RadioGroup1, item)->click();
            return int(QDialog::Rejected);  // the close box: same as OK
        });
        beads.ShowBeadsWindow();
        EXPECT_EQ(beads.Choice().BeadsDayStep, want[item]) << item;
    }
}

TEST_F(BeadsWindow, FactorAnswers) {
    struct Case {
        const char* answer;
        const char* label;
        const char* message;
    } cases[] = {
        {"10", "10", nullptr},
        {"10.5", "1", "Factor must be in range 0 to 10"},
        {"-1", "1", "Factor must be in range 0 to 10"},
        {"0.1234567", "0.123457", nullptr},
        {"0", "0", nullptr},
        {"abc", "2", "'abc' is not a valid number"},
    };
    for (const Case& c : cases) {
        platform.messages.clear();
        platform.modal.push_back([&](QDialog*) {
            platform.inputs.push_back("2");
            beads.Button1->click();
            platform.inputs.push_back(c.answer);
            beads.Button1->click();
            return int(QDialog::Accepted);
        });
        beads.ShowBeadsWindow();
        EXPECT_EQ(beads.Label2->text(), c.label) << c.answer;
        if (c.message) {
            ASSERT_EQ(platform.messages.size(), 1) << c.answer;
            EXPECT_EQ(platform.messages[0], c.message);
        } else {
            EXPECT_TRUE(platform.messages.isEmpty()) << c.answer;
        }
    }
    EXPECT_EQ(platform.inputTitles.last(), "Factor");
}

TEST_F(BeadsWindow, FactorDialogOffersTheCurrentFactor) {
    // The fake answers the default when nothing is scripted.
    platform.modal.push_back([&](QDialog*) {
        platform.inputs.push_back("0.1234567");
        beads.Button1->click();
        beads.Button1->click();
        return int(QDialog::Accepted);
    });
    beads.ShowBeadsWindow();
    EXPECT_EQ(beads.Choice().BeadsFactor, 0.1234567);
    EXPECT_EQ(platform.inputTitles.size(), 2);
}

TEST_F(BeadsWindow, FactorButtonIdleWithoutPointsOnHalfAnalemmas) {
    pointsChecked = false;
    platform.inputs.push_back("5");
    beads.Button1Click();
    EXPECT_TRUE(platform.inputTitles.isEmpty());
    EXPECT_EQ(beads.Label2->text(), "1");
}

TEST(PrefForm, AspectButtonRunsTheAspectAction) {
    TPrefForm pref;
    EXPECT_EQ(pref.windowTitle(), "Preferences");
    EXPECT_EQ(pref.Label3->text(), "Change the aspect ratio of the drawing on the screen");
    EXPECT_EQ(pref.Button2->text(), "&Aspect");
    EXPECT_TRUE(pref.Button1->isHidden());
    EXPECT_TRUE(pref.Label1->isHidden());
    EXPECT_TRUE(pref.Label2->isHidden());
    pref.Button2->click();  // no action yet: nothing happens
    int runs = 0;
    pref.SetAspectAction([&] { ++runs; });
    pref.Button2->click();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace umbrix

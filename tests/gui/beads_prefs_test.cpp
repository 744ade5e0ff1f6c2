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

// The window takes the fake platform in its constructor, so platform must stand before beads:
// members are built in the order they are declared. The fake answers modal runs and number
// questions from queues that a test fills beforehand.
struct BeadsWindowTest : ::testing::Test {
    FakePlatform platform;
    BeadsWindow beads{platform};
    bool pointsChecked = true;
    // The getter reads the flag at the moment it is asked, so a test can change pointsChecked
    // after the window is built.
    BeadsWindowTest() { beads.SetPointsCheckedGetter(&beads, [this] { return pointsChecked; }); }
};

TEST_F(BeadsWindowTest, DesignedElements) {
    EXPECT_EQ(beads.windowTitle(), "Beads");
    EXPECT_EQ(beads.patternGroup->title(), "dates");
    EXPECT_EQ(RadioItem(beads.patternGroup, 5)->text(), "1, 10, 20 month");
    EXPECT_EQ(beads.layerZCheck->text(), "draw points in layer L_Z");
    EXPECT_EQ(ApplyCaptions(&beads, kGerman), 11);
    EXPECT_EQ(beads.factorButton->text(), "faktor");
}

TEST_F(BeadsWindowTest, OpeningResetsTheChoices) {
    // A previous run left everything changed.
    platform.modal.push_back([&](QDialog*) {
        // This script runs inside ShowBeadsWindow, while the window counts as open. The factor
        // must be queued before the click, because the click asks for it at once. Item 3 becomes a
        // day step of 5 after the window closes.
        beads.SelectPattern(3);
        beads.layerZCheck->setChecked(true);
        platform.inputs.push_back("7");
        beads.factorButton->click();
        return int(QDialog::Accepted);
    });
    beads.ShowBeadsWindow();
    EXPECT_EQ(beads.Choice().BeadsDayStep, 5);
    EXPECT_TRUE(beads.Choice().BeadsInLayerZ);
    EXPECT_EQ(beads.Choice().BeadsFactor, 7);

    // The second run changes nothing, so it sees what opening alone sets. Closing with Rejected
    // still hands over the choices: the step is 30 and the factor 1, not the 5 and 7 of the first
    // run.
    platform.modal.push_back([&](QDialog*) {
        EXPECT_EQ(beads.SelectedPattern(), 0);
        EXPECT_FALSE(beads.layerZCheck->isChecked());
        EXPECT_EQ(beads.factorLabel->text(), "1");
        return int(QDialog::Rejected);
    });
    beads.ShowBeadsWindow();
    EXPECT_EQ(beads.Choice().BeadsDayStep, 30);
    EXPECT_EQ(beads.Choice().BeadsFactor, 1);
    EXPECT_FALSE(beads.Choice().BeadsInLayerZ);
}

TEST_F(BeadsWindowTest, EveryPatternGivesItsDayStep) {
    // The index is the radio item and the value its day step. Item 5, "1, 10, 20 month", gives 9,
    // for example.
    const int want[] = {30, 15, 10, 5, 14, 9, 4};
    for (int item = 0; item < 7; ++item) {
        platform.modal.push_back([&, item](QDialog*) {
            RadioItem(beads.patternGroup, item)->click();
            return int(QDialog::Rejected);  // the close box: same as OK
        });
        beads.ShowBeadsWindow();
        EXPECT_EQ(beads.Choice().BeadsDayStep, want[item]) << item;
    }
}

TEST_F(BeadsWindowTest, FactorAnswers) {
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
            // Setting 2 first tells the two refusals apart. An answer out of range puts the factor
            // back to 1, while "abc" leaves the 2 standing. The limits 0 and 10 themselves are
            // accepted.
            platform.inputs.push_back("2");
            beads.factorButton->click();
            platform.inputs.push_back(c.answer);
            beads.factorButton->click();
            return int(QDialog::Accepted);
        });
        beads.ShowBeadsWindow();
        EXPECT_EQ(beads.factorLabel->text(), c.label) << c.answer;
        if (c.message) {
            ASSERT_EQ(platform.messages.size(), 1) << c.answer;
            EXPECT_EQ(platform.messages[0], c.message);
        } else {
            EXPECT_TRUE(platform.messages.isEmpty()) << c.answer;
        }
    }
    EXPECT_EQ(platform.inputTitles.last(), "Factor");
}

TEST_F(BeadsWindowTest, FactorDialogOffersTheCurrentFactor) {
    // The fake answers the default when nothing is scripted.
    platform.modal.push_back([&](QDialog*) {
        platform.inputs.push_back("0.1234567");
        beads.factorButton->click();
        // No answer is queued for this second click, so the offered default comes back. The choice
        // is then still 0.1234567, which shows that the default is the full factor and not the
        // label's rounded 0.123457.
        beads.factorButton->click();
        return int(QDialog::Accepted);
    });
    beads.ShowBeadsWindow();
    EXPECT_EQ(beads.Choice().BeadsFactor, 0.1234567);
    EXPECT_EQ(platform.inputTitles.size(), 2);
}

TEST_F(BeadsWindowTest, FactorButtonIdleWithoutPointsOnHalfAnalemmas) {
    pointsChecked = false;
    // The queued 5 would reach the label if the dialog were opened.
    platform.inputs.push_back("5");
    beads.AskFactor();
    EXPECT_TRUE(platform.inputTitles.isEmpty());
    EXPECT_EQ(beads.factorLabel->text(), "1");
}

TEST_F(BeadsWindowTest, GetterOfAWindowThatIsGoneIsNotAsked) {
    {
        // The object dies at the end of the inner block, before AskFactor runs. Calling the getter
        // after that would fail the test through ADD_FAILURE.
        QObject gone;
        beads.SetPointsCheckedGetter(&gone, [] {
            ADD_FAILURE() << "asked a window that is gone";
            return false;
        });
    }
    platform.inputs.push_back("5");
    beads.AskFactor();  // as without a getter: the factor is asked
    EXPECT_EQ(platform.inputTitles.size(), 1);
}

TEST(PrefForm, AspectButtonAsksForTheAspectWindow) {
    PreferencesWindow pref;
    EXPECT_EQ(pref.windowTitle(), "Preferences");
    EXPECT_EQ(pref.aspectLabel->text(), "Change the aspect ratio of the drawing on the screen");
    EXPECT_EQ(pref.aspectButton->text(), "&Aspect");
    // The window is never shown here, so isVisible would be false for every control. isHidden
    // tells which ones were hidden on purpose.
    EXPECT_TRUE(pref.resolutionButton->isHidden());
    EXPECT_TRUE(pref.resolutionLabel->isHidden());
    EXPECT_TRUE(pref.resolutionNote->isHidden());
    pref.aspectButton->click();  // nobody listens yet: nothing happens
    int runs = 0;
    QObject::connect(&pref, &PreferencesWindow::aspectRequested, [&] { ++runs; });
    pref.aspectButton->click();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace umbrix

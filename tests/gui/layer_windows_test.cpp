// The layer window and the colour window: label toggling, colours, the clip-window fields and
// the captions they choose themselves.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "settings/layer_style.h"
#include "settings/messages.h"
#include "settings/ui/layer_windows.h"
#include "settings/ui/startup_windows.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

struct LayerWindowTest : ::testing::Test {
    LayerStyle style;
    FakePlatform platform;
    int language = 0;
    LayerWindow window{style, platform, [this] { return language; }};

    QColor Neutral() const { return window.palette().color(QPalette::Button); }
    // Loads a file holding the given layers, as the drawing window's loader does.
    void Load(std::initializer_list<char> letters) {
        window.ResetLayerPresence();
        for (char c : letters) window.MarkLayerPresent(c);
    }
    void ClickLabel(char letter) { QTest::mouseClick(window.layerLabels[size_t(letter - 'A')], Qt::LeftButton); }
    QColor Swatch(char letter) {
        return window.colourButtons[size_t(letter - 'A')]->property("swatch").value<QColor>();
    }
};

TEST_F(LayerWindowTest, LoadOfAEKColoursExactlyThoseLabels) {
    Load({'C'});
    Load({'A', 'E', 'K'});
    EXPECT_EQ(style.LayerVisibility, "+---+-----+" + std::string(15, '-'));
    for (char c = 'A'; c <= 'Z'; ++c) {
        const bool present = c == 'A' || c == 'E' || c == 'K';
        EXPECT_EQ(window.LabelColour(c - 'A' + 1), present ? QColor(Qt::green) : Neutral()) << c;
    }
}

TEST_F(LayerWindowTest, ClickingLabelsTogglesPresentLayers) {
    Load({'A', 'E', 'K'});
    ClickLabel('E');
    EXPECT_EQ(window.LabelColour(5), QColor(Qt::red));
    EXPECT_EQ(style.LayerVisibility, "+---------+" + std::string(15, '-'));
    EXPECT_FALSE(style.IsCodeVisible('E'));
    ClickLabel('E');
    EXPECT_EQ(window.LabelColour(5), QColor(Qt::green));
    EXPECT_EQ(style.LayerVisibility[4], '+');
    ClickLabel('B');  // absent from the file
    EXPECT_EQ(window.LabelColour(2), Neutral());
    EXPECT_EQ(style.LayerVisibility[1], '-');
}

TEST_F(LayerWindowTest, SettingsCommandFillsShowsAndRedraws) {
    style.ClipWidth = 219.5;
    style.ColourOf('D') = Colour::fuchsia;
    int redraws = 0;
    bool panelShown = false;
    QObject::connect(&window, &LayerWindow::settingsClosed, [&] { ++redraws; });
    platform.modal.push_back([&](QDialog* d) {
        EXPECT_EQ(d, &window);
        panelShown = window.layerPanel->isVisibleTo(&window);
        EXPECT_EQ(redraws, 0);  // the drawing changes only when the window closes
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(window.layerPanel->isHidden());
    window.SettingsCommand();
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(window.clipWidthEdit->text(), "219.5");
    EXPECT_EQ(window.clipHeightEdit->text(), "160");
    EXPECT_EQ(Swatch('D'), QColor(Qt::magenta));
    EXPECT_EQ(Swatch('A'), QColor(Qt::black));
}

TEST_F(LayerWindowTest, LabelCaptionsFollowTheFamilies) {
    language = kEnglish;
    window.WordTexts();
    EXPECT_EQ(window.layerLabels[0]->text(), "L_A  local time");
    EXPECT_EQ(window.layerLabels[22]->text(), "L_W  astrological houses");
    EXPECT_EQ(window.layerLabels[23]->text(), "L_X  ");
    EXPECT_EQ(window.layerLabels[25]->text(), "L_Z  ");
    language = kGerman;
    window.SetFamilyCaptionGetter([](int i) { return QString("family %1").arg(i); });
    window.WordTexts();
    EXPECT_EQ(window.layerLabels[10]->text(), "L_K  family 11");
}

TEST_F(LayerWindowTest, GermanCaptionsSurviveFrench) {
    EXPECT_EQ(window.clipVisibleLabel->text(), "Clip-Window Visible");  // as designed, before any language
    language = kGerman;
    window.WordTexts();
    language = kFrench;
    window.WordTexts();
    EXPECT_EQ(window.widthLabel->text(), "Breite");
    EXPECT_EQ(window.heightLabel->text(), QString::fromUtf8("Höhe"));
    EXPECT_EQ(window.clipVisibleLabel->text(), "Clip Fenster Sichtbar");
    language = kDutch;
    window.WordTexts();
    EXPECT_EQ(window.clipVisibleLabel->text(), "Clip Raam Zichtbaar");
    language = kSpanish;
    window.WordTexts();
    EXPECT_EQ(window.widthLabel->text(), "Breedte");
}

TEST_F(LayerWindowTest, ColourWindowClosedWithoutChoiceKeepsTheColour) {
    language = kEnglish;
    window.WordTexts();
    style.ColourOf('A') = Colour::red;
    QString title;
    platform.modal.push_back([&](QDialog* d) {
        EXPECT_EQ(d, window.colourWindow);
        title = window.colourWindow->layerTitle->text();
        return int(QDialog::Rejected);
    });
    window.ChooseLayerColour(1);
    EXPECT_EQ(title, "L_A  local time");
    EXPECT_EQ(style.ColourOf('A'), Colour::red);
    EXPECT_EQ(Swatch('A'), QColor(Qt::red));
}

TEST_F(LayerWindowTest, LastColourChosenIsApplied) {
    QColor oldSwatch, newSwatchAfterBlue;
    platform.modal.push_back([&](QDialog*) {
        ColourChoiceWindow* k = window.colourWindow;
        oldSwatch = k->oldSwatch->palette().color(QPalette::Window);
        k->colourButtons[3]->click();  // blue
        newSwatchAfterBlue = k->newSwatch->palette().color(QPalette::Window);
        k->colourButtons[5]->click();  // yellow
        k->okButton->click();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(window.colourButtons[6], Qt::LeftButton);  // layer G
    EXPECT_EQ(oldSwatch, QColor(Qt::black));
    EXPECT_EQ(newSwatchAfterBlue, QColor(Qt::blue));
    EXPECT_EQ(style.ColourOf('G'), Colour::yellow);
    EXPECT_EQ(Swatch('G'), QColor(Qt::yellow));
    EXPECT_EQ(style.ColourOf('A'), Colour::black);
}

TEST_F(LayerWindowTest, ColourWindowCaptionsByLanguage) {
    ColourChoiceWindow k([this] { return language; });
    language = kDutch;
    k.WordTexts();
    EXPECT_EQ(k.oldCaption->text(), "Oude kleur");
    EXPECT_EQ(k.newCaption->text(), "Nieuwe kleur");
    language = kSpanish;
    k.WordTexts();
    EXPECT_EQ(k.oldCaption->text(), "Oude kleur");
    ColourChoiceWindow fresh([] { return kFrench; });
    fresh.WordTexts();
    EXPECT_EQ(fresh.oldCaption->text(), "Old Color");
    EXPECT_EQ(fresh.windowTitle(), "Color-Choice");
}

TEST_F(LayerWindowTest, StartupBringsEverythingToTheStartState) {
    Load({'A'});
    style.ColourOf('A') = Colour::red;
    window.RefreshFromStyle();
    window.clipVisibleCheck->setChecked(true);
    QWidget data;
    auto* phi = new QLineEdit("51.5", &data);
    phi->setObjectName("Edit_phi");
    auto* gnomon = new QLineEdit("7", &data);
    gnomon->setObjectName("Edit_gnomon");

    style.Reset();  // what StartupSettings does to the layer state
    StartupSettingsWindows(&data, &window);
    EXPECT_EQ(phi->text(), "0");
    EXPECT_EQ(gnomon->text(), "1");
    EXPECT_EQ(window.LabelColour(1), Neutral());
    EXPECT_EQ(Swatch('A'), QColor(Qt::black));
    EXPECT_FALSE(window.clipVisibleCheck->isChecked());
    EXPECT_EQ(window.clipWidthEdit->text(), "220");
}

TEST_F(LayerWindowTest, ClipCheckBoxAndClippedFiles) {
    window.clipVisibleCheck->click();
    EXPECT_TRUE(style.ClipWindowVisible);
    window.clipVisibleCheck->click();
    EXPECT_FALSE(style.ClipWindowVisible);
    window.SetClippedFile(true);
    for (QWidget* w : {(QWidget*)window.widthLabel, (QWidget*)window.heightLabel, (QWidget*)window.clipVisibleLabel,
                       (QWidget*)window.clipVisibleCheck, (QWidget*)window.clipWidthEdit, (QWidget*)window.clipHeightEdit})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(window.clipWidthEdit->isEnabled());
    window.SetClippedFile(false);
    EXPECT_FALSE(window.clipVisibleCheck->isHidden());
    EXPECT_TRUE(window.clipHeightEdit->isEnabled());
}

// Typing into the clip fields with real focus changes: a fresh, active window per test.
TEST_F(LayerWindowTest, ClipFieldsFollowEveryKeystroke) {
    window.layerPanel->show();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    window.clipWidthEdit->setFocus();
    window.clipWidthEdit->selectAll();
    QTest::keyClicks(window.clipWidthEdit, "150");
    EXPECT_EQ(style.ClipWidth, 150);
    window.clipHeightEdit->setFocus();  // leaving a good field changes nothing
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(window.clipWidthEdit->text(), "150");

    window.clipHeightEdit->selectAll();
    QTest::keyClick(window.clipHeightEdit, Qt::Key_Backspace);  // momentarily empty
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0], "'' is not a valid number");
    EXPECT_EQ(style.ClipHeight, 160);
    QTest::keyClicks(window.clipHeightEdit, "1,5");
    EXPECT_EQ(style.ClipHeight, 1);  // "1" was a number; "1," and "1,5" are not
    ASSERT_EQ(platform.messages.size(), 3);
    EXPECT_EQ(platform.messages[2], "'1,5' is not a valid number");

    // Leaving the field shows the size in force, without a second message.
    window.clipWidthEdit->setFocus();
    EXPECT_EQ(window.clipHeightEdit->text(), "1");
    EXPECT_EQ(platform.messages.size(), 3);

    // Zero and negative sizes are taken as they are.
    window.clipWidthEdit->selectAll();
    QTest::keyClicks(window.clipWidthEdit, "-20");
    EXPECT_EQ(style.ClipWidth, -20);

    // The exit runs on every loss of focus, edited or not.
    window.clipHeightEdit->setText("x");
    window.clipHeightEdit->setFocus();
    window.clipWidthEdit->setFocus();
    EXPECT_EQ(window.clipHeightEdit->text(), "1");
    window.hide();
}

// Fault guarded: the layer labels reacted only to a mouse press; Tab skipped them and their state
// was told by lime and red alone.
TEST_F(LayerWindowTest, LayersAreShownAndHiddenByKeyboard) {
    language = kEnglish;
    Load({'A', 'C'});
    window.layerPanel->show();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QCheckBox* a = window.layerLabels[0];
    a->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(a->hasFocus());
    // Each layer, then its colour; B is not in the drawing, so Tab passes it by.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.colourButtons[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.colourButtons[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window.layerLabels[2]);

    // Space hides C and shows it again; the tick says so besides the colour.
    QCheckBox* c = window.layerLabels[2];
    EXPECT_TRUE(c->isChecked());
    // The colour is painted, not only kept in the palette: the far end of the row is lime.
    const QImage shown = c->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() - 3, shown.height() / 2), QColor(Qt::green));
    QTest::keyClick(c, Qt::Key_Space);
    EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(window.LabelColour(3), QColor(Qt::red));
    EXPECT_EQ(style.LayerVisibility[2], '-');
    QTest::keyClick(c, Qt::Key_Space);
    EXPECT_TRUE(c->isChecked());
    EXPECT_EQ(style.LayerVisibility[2], '+');

    // What a screen reader hears: a check box with the layer's caption, its state, and for an
    // absent layer a box that cannot be pressed.
    QAccessibleInterface* ac = QAccessible::queryAccessibleInterface(c);
    ASSERT_NE(ac, nullptr);
    EXPECT_EQ(ac->role(), QAccessible::CheckBox);
    EXPECT_EQ(ac->text(QAccessible::Name), "L_C  local time + half analemma 21 dec - 21 jun");
    EXPECT_TRUE(ac->state().checked);
    QTest::keyClick(c, Qt::Key_Space);
    EXPECT_FALSE(ac->state().checked);
    // A screen reader's toggle shows the layer as Space does (it does not click).
    ac->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(c->isChecked());
    EXPECT_EQ(style.LayerVisibility[2], '+');
    EXPECT_EQ(window.LabelColour(3), QColor(Qt::green));
    QAccessibleInterface* ab = QAccessible::queryAccessibleInterface(window.layerLabels[1]);
    EXPECT_TRUE(ab->state().disabled);
    EXPECT_FALSE(ab->state().checked);
    QTest::mouseClick(window.layerLabels[1], Qt::LeftButton);
    ab->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(window.layerLabels[1]->isChecked());
    EXPECT_EQ(style.LayerVisibility[1], '-');

    // The colour buttons say their colour, in the language.
    style.ColourOf('C') = Colour::red;
    window.UpdateColourSwatch(3);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.colourButtons[2])->text(QAccessible::Name),
              "L_C  local time + half analemma 21 dec - 21 jun, red");
    language = kFrench;
    window.WordTexts();
    EXPECT_TRUE(window.colourButtons[2]->accessibleName().endsWith(", rouge"));
    window.hide();
}

TEST_F(LayerWindowTest, ColourWindowButtonsSayTheirColour) {
    ColourChoiceWindow k([this] { return language; });
    EXPECT_EQ(k.colourButtons[4]->accessibleName(), "lime");
    language = kGerman;
    k.WordTexts();
    EXPECT_EQ(k.colourButtons[0]->accessibleName(), "schwarz");
    EXPECT_EQ(k.colourButtons[4]->toolTip(), QString::fromUtf8("hellgrün"));
}

}  // namespace
}  // namespace umbrix

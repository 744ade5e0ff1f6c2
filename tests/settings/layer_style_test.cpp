/*
 * Checks how a layer style tracks the 26 layers A to Z in parallel pieces of state: a visibility
 * string of '+' and '-', a label state per layer and a pen colour. Each test builds its own
 * LayerStyle, marks layers as present the way a load would, then looks at what toggling, lookup by
 * code, reset or copying into a DrawingView makes of that state.
 */
#include <gtest/gtest.h>

#include "settings/layer_style.h"

namespace umbrix {
namespace {

TEST(LayerStyle, LoadOfLayersAEKMarksExactlyThose) {
    LayerStyle s;
    s.MarkLayerPresent('Q');
    s.ResetLayerPresence();  // a new load forgets the layers of the previous file
    // '@' and '[' come directly before 'A' and after 'Z' in ASCII, so together with '$' they show
    // that codes outside the letters mark nothing.
    for (char c : {'A', 'E', 'K', '$', '[', '@'}) s.MarkLayerPresent(c);
    // The first eleven characters cover A to K, with '+' at indices 0, 4 and 10; fifteen dashes
    // fill up to 26. Q, index 16, lies in those dashes, so the reset really cleared it.
    EXPECT_EQ(s.LayerVisibility, "+---+-----+" + std::string(15, '-'));
    for (int i = 0; i < kLayerCount; ++i) {
        const bool present = i == 0 || i == 4 || i == 10;
        EXPECT_EQ(s.LabelStates[i], present ? LabelState::Lime : LabelState::Neutral) << char('A' + i);
    }
}

TEST(LayerStyle, LabelClickTogglesPresentLayersOnly) {
    LayerStyle s;
    s.MarkLayerPresent('E');
    const int e = LayerStyle::IndexOf('E');
    EXPECT_TRUE(s.ToggleLayer(e));
    EXPECT_EQ(s.LabelStates[e], LabelState::Red);
    EXPECT_EQ(s.LayerVisibility[e], '-');
    EXPECT_FALSE(s.IsCodeVisible('E'));
    EXPECT_TRUE(s.ToggleLayer(e));
    EXPECT_EQ(s.LabelStates[e], LabelState::Lime);
    EXPECT_EQ(s.LayerVisibility[e], '+');
    EXPECT_TRUE(s.IsCodeVisible('E'));

    const int b = LayerStyle::IndexOf('B');  // absent from the file
    EXPECT_FALSE(s.ToggleLayer(b));
    EXPECT_EQ(s.LabelStates[b], LabelState::Neutral);
    EXPECT_EQ(s.LayerVisibility[b], '-');
    // Indices run from 0 to 25; -1 and 26 are the nearest ones outside and must be refused.
    EXPECT_FALSE(s.ToggleLayer(-1));
    EXPECT_FALSE(s.ToggleLayer(26));
}

TEST(LayerStyle, VisibilityAndPenOfLayerCodes) {
    LayerStyle s;
    s.ColourOf('X') = Colour::red;
    s.MarkLayerPresent('X');
    struct Case {
        std::int64_t code;
        bool visible;
        Colour pen;
    } cases[] = {
        {'X', true, Colour::red},
        {'Y', false, Colour::black},  // absent layer
        {'$', true, Colour::black},   // the gnomon-foot cross of clipped files, always shown
        {'a', true, Colour::black},   // no entry in LayerVisibility: drawn rather than lost
        {0, true, Colour::black},
        {-90, true, Colour::black},
        {'Z' + 1, true, Colour::black},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.IsCodeVisible(c.code), c.visible) << c.code;
        EXPECT_EQ(s.PenColourOfCode(c.code), c.pen) << c.code;
    }
}

TEST(LayerStyle, ResetKeepsNothing) {
    LayerStyle s;
    s.ColourOf('A') = Colour::yellow;
    s.MarkLayerPresent('A');
    // A negative width cannot be mistaken for a default, so the 220 below must come from Reset.
    s.ClipWidth = -3;
    s.ClipWindowVisible = true;
    s.Reset();
    EXPECT_EQ(s.ColourOf('A'), Colour::black);
    EXPECT_EQ(s.LayerVisibility, std::string(26, '-'));
    EXPECT_EQ(s.LabelStates[0], LabelState::Neutral);
    EXPECT_EQ(s.ClipWidth, 220);
    EXPECT_EQ(s.ClipHeight, 160);
    EXPECT_FALSE(s.ClipWindowVisible);
}

TEST(LayerStyle, CopiedIntoTheExportView) {
    LayerStyle s;
    s.MarkLayerPresent('B');
    s.ColourOf('B') = Colour::blue;
    s.ClipWidth = 100;
    s.ClipHeight = 50;
    DrawingView v;
    s.CopyInto(v);
    EXPECT_EQ(v.LayerVisibility, "-+" + std::string(24, '-'));
    EXPECT_TRUE(v.LayerShown('B'));
    EXPECT_FALSE(v.LayerShown('A'));
    EXPECT_EQ(v.ColourOf('B'), Colour::blue);
    EXPECT_EQ(v.ClipWidth, 100);
    EXPECT_EQ(v.ClipHeight, 50);
}

}  // namespace
}  // namespace umbrix

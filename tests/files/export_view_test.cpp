/*
 * Checks the colours and layer visibility that a drawing view hands to the exporters. Colours are
 * followed through index, RGB value, hex text and name, and the name must parse back to the same
 * index. Visibility is tested on one view that is changed step by step, so the order of the checks
 * matters.
 */
#include "files/export_view.h"

#include <gtest/gtest.h>

#include "engine/errors.h"

namespace umbrix {
namespace {

TEST(ExportViewTest, TheSixColours) {
    const struct {
        const char* name;
        std::uint32_t rgb;
        const char* hex;
    } colours[] = {{"black", 0x000000, "#000000"}, {"red", 0xFF0000, "#ff0000"},
                   {"fuchsia", 0xFF00FF, "#ff00ff"}, {"blue", 0x0000FF, "#0000ff"},
                   {"lime", 0x00FF00, "#00ff00"}, {"yellow", 0xFFFF00, "#ffff00"}};
    for (int i = 0; i < 6; ++i) {
        const auto c = static_cast<LayerColourIndex>(i);
        const Rgb rgb = ColourRgb(c);
        EXPECT_EQ((std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b, colours[i].rgb)
            << colours[i].name;
        EXPECT_EQ(ColourHex(c), colours[i].hex) << colours[i].name;
        // Starts as yellow so that, for the first five colours, a parse that returns true without
        // setting the result is caught.
        LayerColourIndex parsed = LayerColourIndex::yellow;
        ASSERT_TRUE(ParseColourName(colours[i].name, parsed));
        EXPECT_EQ(parsed, c);
    }
    LayerColourIndex c;
    EXPECT_TRUE(ParseColourName("Fuchsia", c));
    EXPECT_FALSE(ParseColourName("pink", c));
    EXPECT_FALSE(ParseColourName("", c));
}

TEST(ExportViewTest, LayerVisibility) {
    DrawingView v;
    // Letters count in either case: the small k hides layer K.
    HideLayers(v, "kZ");
    EXPECT_FALSE(v.LayerShown('K'));
    EXPECT_FALSE(v.LayerShown('Z'));
    EXPECT_TRUE(v.LayerShown('A'));
    EXPECT_TRUE(v.LayerShown('$')) << "the foot cross always shows";
    EXPECT_TRUE(v.LayerShown(50)) << "a layer without an entry shows";
    EXPECT_THROW(HideLayers(v, "A-"), FormatError);
    v.LayerVisibility = "+";  // a short string from elsewhere: the missing letters are hidden
    EXPECT_FALSE(v.LayerShown('B'));
    EXPECT_EQ(v.ColourOf('$'), LayerColourIndex::black);
}

}  // namespace
}  // namespace umbrix

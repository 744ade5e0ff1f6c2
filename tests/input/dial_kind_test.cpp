// What the data-input window shows per dial kind and latitude: rows, the CheckBox27 caption,
// the constants panel of the flat dial and the families offered between the polar circles.
#include "input/dial_kind.h"

#include <gtest/gtest.h>

namespace umbrix {
namespace {

// Pins what each dial kind shows. Both arrays hold the flags in the same column order and are
// compared by index, so a new row of the window needs its column at the same place in each.
TEST(DialKindRows, TableOfTheSixKinds) {
    // gnomon, threads, mirror, rotation, refraction, CheckBox27, Panel2
    const bool want[6][7] = {
        {1, 0, 0, 0, 0, 1, 1}, {0, 1, 0, 1, 0, 1, 0}, {1, 0, 1, 0, 0, 0, 0},
        {1, 0, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 1, 1, 0}, {1, 0, 1, 0, 1, 0, 0},
    };
    // Kinds count from 0 here, while the command line's --kind counts from 1: --kind 5 is stored
    // as 4.
    for (int k = 0; k < 6; ++k) {
        const KindRows r = RowsOfKind(k);
        const bool got[7] = {r.gnomon,     r.threads,           r.mirror,        r.rotation,
                             r.refraction, r.substyleOrThreads, r.constantsPanel};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], want[k][i]) << "kind " << k << " row " << i;
    }
    // The caption goes with the CheckBox27 column: kinds 0 and 4 have a 1 there and get a text,
    // kind 5 has a 0 and gets none.
    EXPECT_EQ(SubstyleCaptionOfKind(0), Msg::msgDrawSubstyle);
    EXPECT_EQ(SubstyleCaptionOfKind(4), Msg::msgDrawThreads);
    EXPECT_EQ(SubstyleCaptionOfKind(5), std::nullopt);
}

// Inputs and expected values are texts as in the edit fields; a null expectation means that the
// constant is not checked for that case.
struct PanelCase {
    const char *phi, *incl, *decl;
    const char *styleheight, *stylelength, *xperf, *yperf, *hourangle, *substyle;
};

TEST(DialPanel, ConstantsRoundedAsShown) {
    // With a gnomon of 10 at latitude 52 on a horizontal plane, the style length is 10 / sin 52 =
    // 12.69 and its foot lies at -10 / tan 52 = -7.81. Turning the declination from 30 to -30
    // flips only the signs of the hour angle and the substyle angle.
    const PanelCase cases[] = {
        {"52", "0", "0", "52", "12.69", "0", "-7.81", "0", "0"},
        {"52", "90", "0", "-38", "16.24", "0", "12.8", "0", "180"},
        {"52", "90", "30", "-32.22", nullptr, nullptr, nullptr, "36.23", "-158.66"},
        {"52", "90", "-30", "-32.22", nullptr, nullptr, nullptr, "-36.23", "158.66"},
        {"52", "90", "180", "38", nullptr, nullptr, nullptr, "180", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phi) + " " + c.incl + " " + c.decl);
        DataInput in;
        in.SetText("Edit_phi", c.phi);
        in.SetText("Edit_incl", c.incl);
        in.SetText("Edit_decl", c.decl);
        in.SetText("Edit_gnomon", "10");
        const PanelConstants p = DeriveDialConstants(in);
        EXPECT_EQ(p.styleheight, c.styleheight);
        if (c.stylelength) { EXPECT_EQ(p.stylelength, c.stylelength); }
        if (c.xperf) { EXPECT_EQ(p.xstyleperf, c.xperf); }
        if (c.yperf) { EXPECT_EQ(p.ystyleperf, c.yperf); }
        EXPECT_EQ(p.hourangle_substyle, c.hourangle);
        if (c.substyle) { EXPECT_EQ(p.substyle_angle, c.substyle); }
        EXPECT_TRUE(p.showStyleLength);
        EXPECT_TRUE(p.showSubstyle);
    }
}

TEST(DialPanel, RowsHiddenForAStyleInOrAcrossThePlane) {
    // At latitude 0 the style lies in the horizontal plane and never meets it, so there is no
    // finite length to show.
    DataInput in;
    in.SetText("Edit_phi", "0");
    in.SetText("Edit_incl", "0");
    PanelConstants p = DeriveDialConstants(in);
    EXPECT_EQ(p.styleheight, "0");
    EXPECT_FALSE(p.showStyleLength);
    EXPECT_TRUE(p.showSubstyle);
    // The inclination is still 0: the style now stands square to the plane, so no substyle
    // direction exists.
    in.SetText("Edit_phi", "90");
    p = DeriveDialConstants(in);
    EXPECT_EQ(p.styleheight, "90");
    EXPECT_TRUE(p.showStyleLength);
    EXPECT_FALSE(p.showSubstyle);
    in.SetText("Edit_phi", "0");
    in.SetText("Edit_incl", "90");
    EXPECT_EQ(DeriveDialConstants(in).styleheight, "-90");
}

TEST(DialPanel, FamiliesOToWBetweenThePolarCircles) {
    // The limit lies between 66.56 and 66.6 degrees, alike north and south.
    EXPECT_TRUE(PolarFamiliesAvailable(66.56));
    EXPECT_TRUE(PolarFamiliesAvailable(-66.56));
    EXPECT_FALSE(PolarFamiliesAvailable(66.6));
    EXPECT_FALSE(PolarFamiliesAvailable(-66.6));
    DataInput in;
    in.SetText("Edit_phi", "70");
    EXPECT_FALSE(DeriveDialConstants(in).polarFamiliesAvailable);
    EXPECT_EQ(PanelValue(-7.805), "-7.81");  // half away from zero
    // Trailing zeros are dropped: 2.00 shows as 2.
    EXPECT_EQ(PanelValue(2.004999), "2");
}

}  // namespace
}  // namespace umbrix

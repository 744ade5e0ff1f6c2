// The windows' own icon: the desktop entry's sundial, compiled in and drawn without plugins.
#include <QIcon>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/ui/program_icon.h"

namespace umbrix {
namespace {

// Checks that the icon offers four sizes, then renders it at 64 pixels and samples three points,
// so an empty, shifted or opaque picture fails without a stored image to compare with.
TEST(ProgramIcon, DrawsTheSundialAtTheSizesWindowManagersAsk) {
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull()) << "the sundial picture is not compiled in";
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;

    const QImage img = icon.pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(64, 64));
    // Less than 16 off in each channel allows for smoothing and scaling: a wanted red of 232
    // accepts 217 to 247. The pixel must be fully opaque.
    const auto near = [&](int x, int y, QColor want) {
        const QColor got = img.pixelColor(x, y);
        return std::abs(got.red() - want.red()) < 16 && std::abs(got.green() - want.green()) < 16 &&
               std::abs(got.blue() - want.blue()) < 16 && got.alpha() == 255;
    };
    EXPECT_TRUE(near(36, 58, QColor(0xe8, 0xd9, 0xa8))) << "the dial plate";
    EXPECT_TRUE(near(53, 9, QColor(0xff, 0xcc, 0x00))) << "the sun";
    EXPECT_EQ(img.pixelColor(1, 62).alpha(), 0) << "the corner is not transparent";
}

}  // namespace
}  // namespace umbrix

// The view-settings reader ("umbrix_0.ini") on any bytes. A refused file leaves the settings as
// they were; an accepted one gives finite positive aspect factors and the paint size they make,
// and the list saved again reads back to the same settings.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "settings/view_settings.h"

using namespace umbrix;

namespace {

bool Same(const ViewSettings& a, const ViewSettings& b) {
    return a.ViewSettingsList == b.ViewSettingsList && a.AspectX == b.AspectX &&
           a.AspectY == b.AspectY && a.PaintWidth == b.PaintWidth &&
           a.PaintHeight == b.PaintHeight && a.ShiftX == b.ShiftX && a.ShiftY == b.ShiftY &&
           a.PaperWidth == b.PaperWidth && a.PaperHeight == b.PaperHeight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ClearScratch();
    const std::string dir = fuzz::Scratch();
    fuzz::WriteWhole(fuzz::ScratchPath(kViewSettingsFileName),
                     std::string_view(reinterpret_cast<const char*>(data), size));
    ViewSettings start;
    start.ShiftX = 7;  // changed by a successful read only
    ViewSettings s = start;
    try {
        ReadViewSettings(s, dir);
    } catch (const FormatError&) {
        FUZZ_CHECK(Same(s, start), "a refused file changed the settings");
        return 0;
    }
    FUZZ_CHECK(std::isfinite(s.AspectX) && s.AspectX > 0);
    FUZZ_CHECK(std::isfinite(s.AspectY) && s.AspectY > 0);
    FUZZ_CHECK(s.ShiftX == 0 && s.PaperWidth == 240 && s.PaperHeight == 180);
    FUZZ_CHECK(s.ViewSettingsList.size() >= 3);
    ViewSettings check = s;
    check.ComputePaintSize();
    FUZZ_CHECK(check.PaintWidth == s.PaintWidth && check.PaintHeight == s.PaintHeight);

    SaveViewSettings(s.ViewSettingsList, dir);
    ViewSettings again;
    ReadViewSettings(again, dir);
    FUZZ_CHECK(Same(again, s), "saved and read again, the settings differ");
    FUZZ_CHECK(fuzz::HiddenFiles().empty());
    return 0;
}

// Clip views as a dial maker's disk may hold them. What the reader accepts, the writer writes
// back as the same view, and the shadow cast through it stays finite.
#include <cmath>

#include "engine/errors.h"
#include "files/clip_view.h"
#include "fuzz/fuzz_support.h"
#include "input/shadow.h"

using namespace umbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ClipView v;
    try {
        v = ParseClipView(text, "dial.clv");
    } catch (const FormatError&) {
        return 0;
    }
    try {
        FUZZ_CHECK(ParseClipView(FormatClipView(v), "again.clv") == v, "the view changed on the way back");
    } catch (const FormatError& e) {
        fuzz::Fail("the written clip view is refused:", e.what());
    }
    DialShadow s;
    s.x = 123.25;
    s.y = -45.5;
    s.lines = {{0, 0, s.x, s.y}, {-1e6, 3, 1e6, -3}};
    const DialShadow on = ShadowOnClippedFile(s, v);
    FUZZ_CHECK(std::isfinite(on.x) && std::isfinite(on.y), "the point on the paper is not finite");
    for (const ShadowSegment& l : on.lines)
        FUZZ_CHECK(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2),
                   "a shadow line on the paper is not finite");
    return 0;
}

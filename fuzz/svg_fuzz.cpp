// The SVG export on any line file with view options from the input. Refused: the old target
// untouched. Written: a well-formed XML document in valid UTF-8 with one closing svg element at
// its end, a title whose scale is a number, and no number that is infinite or not a number.
#include "files/svg_writer.h"
#include "fuzz/fuzz_support.h"

using namespace umbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string out;
    PageOptions page;
    if (size > 0) page.marginMm = data[0] % 3 * 10.0;
    const bool done = fuzz::RunExport(
        data, size, "dial.svg",
        [&page](const std::string& s, const std::string& t, const fuzz::FuzzView& fv) {
            SvgExport(s, t, fv.view, page);
        },
        out);
    if (!done) return 0;
    fuzz::CheckSvg(out);
    return 0;
}

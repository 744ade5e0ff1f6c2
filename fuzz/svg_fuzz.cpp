// The SVG export on any line file with view options from the input. Refused: the old target
// untouched. Written: an XML document with one closing svg element at its end, and no number
// that is infinite or not a number.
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
    FUZZ_CHECK(out.rfind("<?xml", 0) == 0);
    const std::string_view end = "</svg>\n";
    FUZZ_CHECK(out.size() > end.size() && out.compare(out.size() - end.size(), end.size(), end) == 0);
    FUZZ_CHECK(out.find("</svg>") == out.size() - end.size());
    FUZZ_CHECK(!fuzz::HasNonFinite(out));
    return 0;
}

// The DXF export on any line file. Refused: the old target untouched. Written: one ENTITIES
// section closed by EOF, every line ended by CR LF, each group a code line and a value line, and
// every POLYLINE closed by its SEQEND; no number is infinite or not a number.
#include "files/dxf_writer.h"
#include "fuzz/fuzz_support.h"

using namespace umbrix;

namespace {

std::size_t Count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (auto p = text.find(what); p != std::string_view::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string out;
    const bool done = fuzz::RunExport(
        data, size, "dial.dxf",
        [](const std::string& s, const std::string& t, const fuzz::FuzzView&) { DxfExport(s, t); },
        out);
    if (!done) return 0;
    const std::string_view head = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    const std::string_view tail = "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    FUZZ_CHECK(out.compare(0, head.size(), head) == 0);
    FUZZ_CHECK(out.size() >= tail.size() && out.compare(out.size() - tail.size(), tail.size(), tail) == 0);
    FUZZ_CHECK(Count(out, "\n") == Count(out, "\r\n"), "a line without CR LF");
    FUZZ_CHECK(Count(out, "\r\n") % 2 == 0, "a group without its value");
    FUZZ_CHECK(Count(out, "\r\nPOLYLINE\r\n") == Count(out, "\r\nSEQEND\r\n"));
    FUZZ_CHECK(!fuzz::HasNonFinite(out));
    return 0;
}

// The PDF export on any line file with view options from the input. Refused: the old target
// untouched. Written: a PDF of printable ASCII after its binary-marker line, whose startxref
// points at its cross-reference table, whose table's offsets each point at their object, and
// that ends with %%EOF.
#include "files/pdf_writer.h"
#include "fuzz/fuzz_support.h"

using namespace umbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string out;
    const bool done = fuzz::RunExport(
        data, size, "dial.pdf",
        [](const std::string& s, const std::string& t, const fuzz::FuzzView& fv) {
            PdfExport(s, t, fv.view);
        },
        out);
    if (!done) return 0;
    fuzz::CheckPdf(out);
    return 0;
}

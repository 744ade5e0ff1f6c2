// The PDF export on any line file with view options from the input. Refused: the old target
// untouched. Written: a PDF whose startxref points at its cross-reference table, whose table's
// offsets each point at their object, and that ends with %%EOF.
#include <cstdlib>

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
    FUZZ_CHECK(out.rfind("%PDF-", 0) == 0);
    const std::string_view eof = "%%EOF\n";
    FUZZ_CHECK(out.size() > eof.size() && out.compare(out.size() - eof.size(), eof.size(), eof) == 0);
    const auto sx = out.rfind("startxref\n");
    FUZZ_CHECK(sx != std::string::npos);
    const long xref = std::strtol(out.c_str() + sx + 10, nullptr, 10);
    FUZZ_CHECK(xref > 0 && static_cast<std::size_t>(xref) < out.size());
    FUZZ_CHECK(out.compare(static_cast<std::size_t>(xref), 4, "xref") == 0);
    // Each entry "oooooooooo ggggg n" points at "k 0 obj".
    std::size_t entry = out.find("\n", static_cast<std::size_t>(xref));
    entry = out.find("\n", entry + 1) + 1;  // past the "0 n" subsection line
    for (int k = 0;; ++k) {
        if (out.compare(entry, 7, "trailer") == 0) break;
        const long offset = std::strtol(out.c_str() + entry, nullptr, 10);
        if (k > 0) {
            const std::string obj = std::to_string(k) + " 0 obj";
            FUZZ_CHECK(out.compare(static_cast<std::size_t>(offset), obj.size(), obj) == 0, obj);
        }
        entry += 20;
        FUZZ_CHECK(entry < out.size());
    }
    FUZZ_CHECK(!fuzz::HasNonFinite(out.substr(0, static_cast<std::size_t>(xref))));
    return 0;
}

// The pen-plotter export on any line file with view options from the input. Refused: the old
// target untouched. Written: exactly the header line and one command line that ends with the
// trailer, in which every coordinate is a plotter number of at most eight digits.
#include "files/plot_writer.h"
#include "fuzz/fuzz_support.h"

using namespace umbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string out;
    const bool done = fuzz::RunExport(
        data, size, "dial.plt",
        [](const std::string& s, const std::string& t, const fuzz::FuzzView& fv) { PlotExport(s, t, fv.view); },
        out);
    if (!done) return 0;
    const std::string head = PlotHeaderLine() + "\n";
    FUZZ_CHECK(out.compare(0, head.size(), head) == 0);
    const std::string_view body = std::string_view(out).substr(head.size());
    FUZZ_CHECK(body.find('\n') == body.size() - 1, "more than two lines");
    const std::string_view trailer = "PU;PA0,0;SP;\n";
    FUZZ_CHECK(body.size() >= trailer.size() && body.substr(body.size() - trailer.size()) == trailer);
    std::size_t run = 0;
    for (char c : body) {
        run = (c >= '0' && c <= '9') ? run + 1 : 0;
        FUZZ_CHECK(run <= 8, "a plotter number beyond a kilometre");
    }
    return 0;
}

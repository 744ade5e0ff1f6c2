// The coordinate list on any line file with a factor from the input. Refused: the old target
// untouched. Written: the twelve head lines, then point lines of a digit and two numbers of at
// least 14 characters each, and never a number that is infinite or not a number.
#include <vector>

#include "files/coordinate_list.h"
#include "fuzz/fuzz_support.h"

using namespace umbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string out;
    const bool done = fuzz::RunExport(
        data, size, "dial.txt",
        [](const std::string& s, const std::string& t, const fuzz::FuzzView& fv) {
            CoordinateListExport(s, t, fv.factor);
        },
        out);
    if (!done) return 0;
    std::string head;
    for (const auto& l : CoordinateListBuilder(1).HeadLines()) head += l + "\n";
    FUZZ_CHECK(out.compare(0, head.size(), head) == 0);
    FUZZ_CHECK(out.empty() || out.back() == '\n');
    std::size_t start = head.size();
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        const std::string_view line(out.data() + start, end - start);
        if (!line.empty() && (line[0] == '0' || line[0] == '1' || line[0] == '2')) {
            FUZZ_CHECK(line.size() >= 29, std::string(line));
            FUZZ_CHECK(!fuzz::HasNonFinite(line), std::string(line));
        }
        start = end + 1;
    }
    FUZZ_CHECK(!fuzz::HasNonFinite(out.substr(head.size())));
    return 0;
}

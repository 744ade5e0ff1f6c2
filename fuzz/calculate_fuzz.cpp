// The calculation from any data file, with an old sundial file and companion in place. Only the
// calculation's own errors (IoError, ConversionError, FormatError) may end it, and then both old
// files are untouched and no temporary file is left. Written: a sundial file that reads back and
// starts with its gnomon records, and a companion that reads back to the same data.
//
// Inputs whose families would draw more than a few thousand lines are passed over: they are
// valid, only slow, and would starve the search of everything else.
#include <cmath>
#include <vector>

#include "engine/numeric.h"
#include "files/line_file.h"
#include "fuzz/fuzz_support.h"
#include "input/calculate.h"
#include "input/data_file.h"
#include "input/field_check.h"

using namespace umbrix;

namespace {

// The number of lines the checked families would draw, as far as the fields tell.
double LineCount(const DataInput& in) {
    double lines = 0;
    for (char c = 'A'; c <= 'W'; ++c) {
        if (!HasRangeFields(c) || !in.FamilyChecked(c)) continue;
        const auto b = FieldValue(in.Text(BeginField(c)));
        const auto e = FieldValue(in.Text(EndField(c)));
        const auto s = FieldValue(in.Text(StepField(c)));
        if (b && e && s && *s > 0) lines += std::fabs(*e - *b) / *s + 1;
    }
    return lines + 2.0 * static_cast<double>(in.dates.DateCount() + in.declinations.DeclCount()) + 40;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataInput input;
    try {
        ParseDataFile(std::string_view(reinterpret_cast<const char*>(data), size), input, "d.txt");
    } catch (const FormatError&) {
        return 0;
    }
    if (LineCount(input) > 3000) return 0;
    fuzz::ClearScratch();
    std::string base;
    try {
        base = SundialBaseName(input);
    } catch (const FormatError&) {
        return 0;
    }
    const std::string rlt = fuzz::ScratchPath(base + ".rlt");
    const std::string rlq = fuzz::ScratchPath(base + ".rlq");
    if (rlt.size() > 1000) return 0;
    fuzz::WriteWhole(rlt, "old sundial file");
    fuzz::WriteWhole(rlq, "old companion");

    CalculateOptions options;
    options.outDir = fuzz::Scratch();
    options.mayOverwrite = [](const std::string&) { return true; };
    options.dataFile = "d.txt";
    options.fineSpacing = size % 2;
    bool done = false;
    try {
        const CalculateResult r = Calculate(input, options);
        FUZZ_CHECK(r.written);
        done = true;
    } catch (const IoError&) {
    } catch (const ConversionError&) {
    } catch (const FormatError&) {
    }
    const std::string left = fuzz::HiddenFiles({base + ".rlt", base + ".rlq"});
    FUZZ_CHECK(left.empty(), left);
    if (!done) {
        FUZZ_CHECK(fuzz::ReadWhole(rlt) == "old sundial file");
        FUZZ_CHECK(fuzz::ReadWhole(rlq) == "old companion");
        return 0;
    }
    const std::vector<LineRecord> records = ReadLineFile(rlt);
    FUZZ_CHECK(!records.empty() && records[0].code == kGnomon);
    DataInput back;
    ParseDataFile(fuzz::ReadWhole(rlq), back, rlq);
    DataInput want = input;
    FUZZ_CHECK(back.dialKind == want.dialKind && FormatDataFile(back) == FormatDataFile(want),
               "the companion does not read back to the dial's data");
    return 0;
}

// The line-file reader on any bytes. Whether a file is accepted is decided here independently,
// record by record, and the reader must agree: every whole record with a code 0..9 and finite
// x and y is read back exactly, the first that is not is refused with its number, trailing
// bytes are never read. What was read, written again, reads back the same.
#include <cmath>
#include <vector>

#include "files/line_file.h"
#include "fuzz/fuzz_support.h"

using namespace umbrix;

namespace {

// The record a 24-byte chunk holds, and whether a line file may hold it.
bool Acceptable(const unsigned char* p, LineRecord& r) {
    r = UnpackLineRecord(p);
    return r.code >= 0 && r.code <= 9 && std::isfinite(r.x) && std::isfinite(r.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::ScratchPath("in.rlt");
    fuzz::WriteWhole(path, std::string_view(reinterpret_cast<const char*>(data), size));

    const std::size_t whole = size / kLineRecordSize;
    std::vector<LineRecord> expected;
    std::size_t firstBad = 0;  // 1-based; 0: none
    for (std::size_t i = 0; i < whole; ++i) {
        LineRecord r;
        if (!Acceptable(data + i * kLineRecordSize, r)) {
            firstBad = i + 1;
            break;
        }
        expected.push_back(r);
    }

    LineFileReader reader(path);
    FUZZ_CHECK(reader.record_count() == whole);
    FUZZ_CHECK(reader.trailing_bytes() == size % kLineRecordSize);
    std::vector<LineRecord> got;
    try {
        LineRecord r;
        while (reader.Next(r)) got.push_back(r);
        FUZZ_CHECK(firstBad == 0, "a bad record was accepted");
    } catch (const FormatError& e) {
        FUZZ_CHECK(firstBad != 0, e.what());
        const std::string where = ": record " + std::to_string(firstBad) + ":";
        FUZZ_CHECK(std::string(e.what()).find(where) != std::string::npos, e.what());
    }
    FUZZ_CHECK(got.size() == expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Bit for bit, so -0.0 and 0.0 are told apart as the file tells them.
        unsigned char a[kLineRecordSize], b[kLineRecordSize];
        PackLineRecord(got[i], a);
        PackLineRecord(expected[i], b);
        FUZZ_CHECK(std::memcmp(a, b, kLineRecordSize) == 0);
        FUZZ_CHECK(std::memcmp(a, data + i * kLineRecordSize, 4) == 0);
        FUZZ_CHECK(std::memcmp(a + 8, data + i * kLineRecordSize + 8, 16) == 0);
    }
    if (firstBad == 0) {
        const std::string again = fuzz::ScratchPath("again.rlt");
        WriteLineFile(again, got);
        const std::vector<LineRecord> back = ReadLineFile(again);
        FUZZ_CHECK(back.size() == got.size());
        const std::string bytes = fuzz::ReadWhole(again);
        FUZZ_CHECK(bytes.size() == got.size() * kLineRecordSize);
        for (std::size_t i = 0; i < got.size(); ++i) {
            FUZZ_CHECK(std::memcmp(bytes.data() + i * kLineRecordSize + 4, "\0\0\0\0", 4) == 0);
            FUZZ_CHECK(std::memcmp(bytes.data() + i * kLineRecordSize + 8,
                                   data + i * kLineRecordSize + 8, 16) == 0);
        }
    }
    return 0;
}

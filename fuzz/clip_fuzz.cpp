// The clipped export on any line file with view options from the input, with an old clipped file
// and companion in place. Refused: both old files untouched and no temporary file left. Written:
// a line file that reads back, its header from the source's, every point of a line inside the
// clip window, and the new companion beside it (or, without one, no companion at all).
#include <cmath>
#include <vector>

#include "files/clip_window.h"
#include "files/export_header.h"
#include "files/clipped_files.h"
#include "fuzz/fuzz_support.h"

using namespace umbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < fuzz::kViewBytes) return 0;
    fuzz::ClearScratch();
    const fuzz::FuzzView fv = fuzz::ViewFromBytes(data);
    const std::string source = fuzz::ScratchPath("source.rlt");
    fuzz::WriteWhole(source, std::string_view(reinterpret_cast<const char*>(data) + fuzz::kViewBytes,
                                              size - fuzz::kViewBytes));
    const ClippedFileNames names = ClippedFileNamesFor(fuzz::ScratchPath("dial.clt"));
    fuzz::WriteWhole(names.clt, "old clipped file");
    fuzz::WriteWhole(names.clq, "old companion");
    const bool withCompanion = data[0] & 0x80;
    CompanionWriter companion;
    if (withCompanion)
        companion = [](const std::string& path, const std::string& base) {
            WriteFileAtomically(path, "companion of " + base);
        };
    try {
        ClipExport(source, names, fv.view, companion);
    } catch (const IoError&) {
    } catch (const FormatError&) {
    }
    FUZZ_CHECK(fuzz::HiddenFiles().empty(), fuzz::HiddenFiles());
    const std::string clq = fuzz::ReadWhole(names.clq);
    if (fuzz::ReadWhole(names.clt) == "old clipped file") {
        FUZZ_CHECK(clq == "old companion", "the pair was split");
        return 0;
    }
    // Without a companion of its own, the new clipped file takes the old one away with it.
    FUZZ_CHECK(clq == (withCompanion ? "companion of dial" : ""), "the pair was split");

    const ExportHeader header = ReadExportHeader(source);
    const std::vector<LineRecord> out = ReadLineFile(names.clt);  // throws (a finding) if unreadable
    const ClipWindow w = ClipWindow::Centred(fv.view.ClipWidth, fv.view.ClipHeight);
    std::size_t zeros = 0;
    while (zeros < out.size() && out[zeros].code == kGnomon) ++zeros;
    FUZZ_CHECK(zeros == static_cast<std::size_t>(header.HeaderZeroCount));
    if (zeros > 0) FUZZ_CHECK(out[0].y == 1.0);
    bool footLayer = false;
    for (std::size_t i = zeros; i < out.size(); ++i) {
        const LineRecord& r = out[i];
        FUZZ_CHECK(r.code == kStart || r.code == kNext || r.code == kLayer, std::to_string(r.code));
        if (r.code == kLayer) footLayer = r.x == 36 && i == zeros;
        // The foot cross reaches 1 mm around the foot and may touch past an edge; lines never do.
        if (r.code != kLayer && !footLayer)
            FUZZ_CHECK(w.Inside({r.x, r.y}), "a point outside the clip window");
    }
    return 0;
}

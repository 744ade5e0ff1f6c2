// Label files with the drawings they number. The input is the 12-byte view header, the text of
// a label file, a NUL byte and the line file. The label reader must give back what the writer
// writes for what it accepted; labels that belong to the drawing then go through the clipped
// export, the SVG and the PDF with the view of the header, at scales from the ordinary to the
// absurd. The clipped file's label file must read back and belong to the clipped drawing (a
// label whose line did not survive the clip has no place in it), and the SVG and PDF must be
// well-formed, valid UTF-8 and free of infinite numbers.
#include <vector>

#include "files/export_header.h"
#include "files/clipped_files.h"
#include "files/label_file.h"
#include "files/pdf_writer.h"
#include "files/svg_writer.h"
#include "fuzz/fuzz_support.h"

using namespace umbrix;

namespace {

// The exporters' own view table, widened at both ends: the scales at which numbers outgrow the
// writers' buffers or the clip window's reach.
constexpr double kScales[] = {1, 2, 0.5, 10, 1e-3, 1e6, 3.7, 1e300,
                              1e61, 1e20, 1e16, 1e-300, 1e100, 0.05, 250, 1e-9};

template <class Export>
bool Attempt(Export&& run) {
    try {
        run();
        return true;
    } catch (const IoError&) {
    } catch (const FormatError&) {
    }
    FUZZ_CHECK(fuzz::HiddenFiles().empty(), fuzz::HiddenFiles());
    return false;
}

void CheckClipped(const std::string& source, const std::vector<Label>& labels, const DrawingView& view) {
    const ClippedFileNames names = ClippedFileNamesFor(fuzz::ScratchPath("face.clt"));
    if (!Attempt([&] { ClipExport(source, names, view, {}, labels); })) return;
    FUZZ_CHECK(fuzz::HiddenFiles().empty(), fuzz::HiddenFiles());
    if (::access(names.cll.c_str(), F_OK) != 0) return;
    // Both throw (a finding) when the clip wrote what the program itself would refuse.
    const std::vector<Label> clipped = ReadLabelFile(names.cll);
    const std::vector<LineRecord> drawing = ReadLineFile(names.clt);
    try {
        CheckLabelsBelong(clipped, drawing, names.cll, names.clt);
    } catch (const FormatError& e) {
        fuzz::Fail("the clipped labels do not belong to the clipped drawing:", e.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < fuzz::kViewBytes) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + fuzz::kViewBytes, size - fuzz::kViewBytes);
    const std::size_t nul = rest.find('\0');
    const std::string_view labelText = rest.substr(0, nul);

    std::vector<Label> labels;
    try {
        labels = ParseLabelFile(labelText, "dial.rll");
    } catch (const FormatError&) {
        return 0;
    }
    // What the reader accepts, the writer writes back as the same labels.
    const std::string again = FormatLabelFile(labels);
    try {
        FUZZ_CHECK(ParseLabelFile(again, "again.rll") == labels, "the labels changed on the way back");
    } catch (const FormatError& e) {
        fuzz::Fail("the written label file is refused:", e.what());
    }
    if (nul == std::string_view::npos || labels.empty()) return 0;

    fuzz::ClearScratch();
    fuzz::FuzzView fv = fuzz::ViewFromBytes(data);
    fv.view.DrawScale = kScales[data[0] % 16];
    const std::string source = fuzz::ScratchPath("dial.rlt");
    fuzz::WriteWhole(source, rest.substr(nul + 1));
    try {
        // The exporters get only labels that belong to their drawing, as the program hands them.
        CheckLabelsBelong(labels, ReadLineFile(source), "dial.rll", source);
        if (!ReadExportHeader(source).ClippedFlag) CheckClipped(source, labels, fv.view);
    } catch (const IoError&) {
        return 0;
    } catch (const FormatError&) {
        return 0;
    }

    PageOptions page;
    page.labelHeightMm = data[0] >> 4 & 1 ? 0 : 2.5;
    const std::string svg = fuzz::ScratchPath("dial.svg"), pdf = fuzz::ScratchPath("dial.pdf");
    if (Attempt([&] { SvgExport(source, svg, fv.view, page, labels); })) fuzz::CheckSvg(fuzz::ReadWhole(svg));
    if (Attempt([&] { PdfExport(source, pdf, fv.view, page, labels); })) fuzz::CheckPdf(fuzz::ReadWhole(pdf));
    return 0;
}

#include "files/clipped_files.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unordered_map>

#include "engine/errors.h"
#include "files/clip_view.h"
#include "files/clip_window.h"
#include "files/export_header.h"
#include "files/clip_writer.h"
#include "files/label_place.h"
#include "files/line_file.h"

namespace umbrix {

ClippedFileNames ClippedFileNamesFor(const std::string& chosenPath) {
    const std::filesystem::path chosen(chosenPath);
    const std::string name = chosen.filename().string();
    ClippedFileNames n;
    n.base = name.substr(0, name.find('.'));
    const std::string dir = chosen.parent_path().string();
    n.clt = JoinPath(dir, n.base + ".clt");
    n.clq = JoinPath(dir, n.base + ".clq");
    n.cll = JoinPath(dir, n.base + ".cll");
    n.clv = JoinPath(dir, n.base + ".clv");
    return n;
}

std::size_t ClipExport(const std::string& source, const ClippedFileNames& names, const DrawingView& view,
                       const CompanionWriter& companion, const std::vector<Label>& labels) {
    return ClipExport(source, names, view, FootOffsetFromPan(view), companion, labels);
}

namespace {

// Passes every record on to the clipped file and, when asked, keeps a copy: the labels are held
// to the lines the clipped file really shows, and kept clear of the others. With `origin`, each
// piece's start also notes the source polyline it was cut from.
class KeptRecords : public LineSink {
public:
    KeptRecords(LineSink& next, bool keep) : next_(next), keep_(keep) {}
    void WriteLineRecord(std::int32_t code, double x, double y) override {
        next_.WriteLineRecord(code, x, y);
        if (!keep_) return;
        records.push_back({code, x, y});
        if (code == kStart) sourceLines.push_back(origin ? origin->SourceLine() : DrawnPiece::kNoOwner);
    }
    std::vector<LineRecord> records;
    std::vector<std::size_t> sourceLines;  // per code-1 record kept
    const ClipWriter* origin = nullptr;

private:
    LineSink& next_;
    bool keep_;
};

}  // namespace

std::size_t ClipExport(const std::string& source, const ClippedFileNames& names, const DrawingView& view,
                       FootOffset foot, const CompanionWriter& companion, const std::vector<Label>& labels) {
    std::size_t leftOut = 0;
    if (!(view.DrawScale > 0) || !std::isfinite(view.DrawScale))
        throw FormatError("the drawing scale must be a positive number");
    const ExportHeader header = ReadExportHeader(source);
    LineFileReader reader(source);
    LineFileWriter out(names.clt);
    const bool withLabels = !labels.empty() && !names.cll.empty();
    KeptRecords written(out, withLabels);
    ClipWriter writer(written, ClipWindow::Centred(view.ClipWidth, view.ClipHeight), view.DrawScale, foot);
    written.origin = &writer;
    writer.WriteHeader(header);
    LineRecord r;
    while (reader.Next(r)) writer.Feed(r);
    writer.Finish();
    // What an earlier clip left under these names and this one does not write again would be
    // shown with the new clipped file: its label file, and its companion when this drawing has
    // none. They go in the same set as the new files.
    std::vector<std::string> removals;
    if (!withLabels) removals = StaleLabelFile(names.cll);
    if (!companion && !names.clq.empty()) {
        struct stat st {};
        if (::lstat(names.clq.c_str(), &st) == 0 && S_ISREG(st.st_mode)) removals.push_back(names.clq);
    }
    // The scale and the foot go with the dial's data: the shadow of that dial on these lines.
    // A file of the dial maker's own under that name is left alone, and the clip has no view.
    bool viewFree = true;
    if (!names.clv.empty()) {
        struct stat st {};
        viewFree = ::lstat(names.clv.c_str(), &st) != 0 || IsClipViewFile(names.clv);
    }
    const bool withView = companion && !names.clv.empty() && viewFree && header.HeaderZeroCount > 0 &&
                          view.ClipWidth > 0 && view.ClipHeight > 0;
    if (!withView && !names.clv.empty() && IsClipViewFile(names.clv)) removals.push_back(names.clv);
    std::unique_ptr<AtomicFile> clq, cll, clv;
    std::vector<AtomicFile*> companions;
    if (companion) {
        clq = std::make_unique<AtomicFile>(names.clq);
        clq->FinishWriting();
        try {
            companion(clq->temp_path(), names.base);
        } catch (const IoError& e) {
            // The companion writer knows only the hidden file it fills; the dial maker knows the
            // companion by its own name.
            throw IoError(names.clq, e.reason());
        }
        companions.push_back(clq.get());
    }
    if (withLabels) {
        // Kept apart at the height the clipped file's own gnomon record gives, as the outputs
        // will draw them.
        LabelRoom room;
        room.height = LabelHeightFor(header.GnomonLength / view.DrawScale);
        room.keepClear = GnomonBarBoxes(header.GnomonLength / view.DrawScale,
                                        header.HeaderZeroCount > 1 ? header.ThreadHeight2 / view.DrawScale : 0);
        // The clipped file's lines, each piece owned by the label whose source polyline it was
        // cut from.
        std::vector<std::size_t> fileLines;
        const std::vector<std::vector<PlanePoint>> labelLines = LabelLinesFromEnd(source, labels, 0.5, &fileLines);
        std::unordered_map<std::size_t, std::size_t> labelOf;
        for (std::size_t i = 0; i < fileLines.size(); ++i)
            if (fileLines[i] != DrawnPiece::kNoOwner) labelOf.emplace(fileLines[i], i);
        std::vector<PlanePoint> points;
        std::vector<std::pair<std::size_t, std::size_t>> pieces;  // first point, owner
        std::size_t starts = 0;
        bool inPiece = false;
        for (const LineRecord& rec : written.records) {
            if (rec.code == kStart) {
                const std::size_t from = written.sourceLines[starts++];
                const auto owner = labelOf.find(from);
                pieces.push_back({points.size(), owner == labelOf.end() ? DrawnPiece::kNoOwner : owner->second});
                inPiece = true;
            } else if (rec.code != kNext) {
                inPiece = false;
                continue;
            } else if (!inPiece) {
                continue;
            }
            points.push_back({rec.x, rec.y});
        }
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const std::size_t end = k + 1 < pieces.size() ? pieces[k + 1].first : points.size();
            room.drawn.push_back({std::span<const PlanePoint>(points).subspan(pieces[k].first, end - pieces[k].first),
                                  pieces[k].second});
        }
        PlacedLabels clipped = writer.ClipLabels(labels, labelLines, room);
        leftOut = clipped.leftOut;
        std::vector<Label>& placed = clipped.labels;
        // A label goes with its line: one whose line the clip left out, or that the scale has
        // carried off its line, would make every export of the clipped file refuse the file.
        const std::vector<bool> onLine = LabelsOnLines(placed, written.records);
        std::vector<Label> kept;
        for (std::size_t i = 0; i < placed.size(); ++i)
            if (onLine[i]) kept.push_back(std::move(placed[i]));
        const std::string text = FormatLabelFile(kept);
        // Read back before anything is committed: the set never holds a label file that the
        // drawing window would refuse.
        ParseLabelFile(text, names.cll);
        cll = std::make_unique<AtomicFile>(names.cll);
        cll->Write(text);
        companions.push_back(cll.get());
    }
    if (withView) {
        ClipView v;
        v.scale = view.DrawScale;
        v.footX = foot.dxmm;
        v.footY = foot.dymm;
        v.windowWidth = view.ClipWidth;
        v.windowHeight = view.ClipHeight;
        // The clipped file's first record, as WriteHeader divides it.
        v.gnomon = (header.HeaderZeroCount == 1 ? header.GnomonLength : header.ThreadHeight1) / view.DrawScale;
        clv = std::make_unique<AtomicFile>(names.clv);
        clv->Write(FormatClipView(v));
        companions.push_back(clv.get());
    }
    out.CloseWith(companions, removals);
    return leftOut;
}

}  // namespace umbrix

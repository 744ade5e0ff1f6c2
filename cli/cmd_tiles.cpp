// umbrix-cli tiles SOURCE TARGET.pdf: the drawing at true size on ordinary paper, cut into sheets
// that overlap and tape together, with an overview page first.
#include <CLI/CLI.hpp>
#include <iostream>
#include <filesystem>
#include <memory>

#include "cli/command.h"
#include "cli/export_options.h"
#include "engine/numeric.h"
#include "files/tile_pdf.h"

namespace umbrix::cli {
namespace {

// overlap and margin are text until Tiles parses them; landscape describes the wanted result, not
// a turn of whatever size was given.
struct TileArgs {
    std::string source, target;
    std::string paper = "A4";
    bool landscape = false;
    std::string overlap = "10";
    std::string margin = "5";
    bool force = false;
    ViewArgs view;
    LabelArgs labels;
};

// "A4", "A3", "Letter" (any case) or "WxHmm" ("300x200mm", "300x200").
void ParsePaper(const std::string& text, SheetLayout& sheet, std::string& name) {
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for letters outside ASCII.
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    struct Named {
        const char* name;
        double w, h;
    };
    // Named sizes are tried first and are stored upright, width before height; Tiles turns them if
    // asked.
    for (const Named& n : {Named{"a4", 210, 297}, Named{"a3", 297, 420}, Named{"letter", 215.9, 279.4}})
        if (lower == n.name) {
            sheet.paperWidthMm = n.w;
            sheet.paperHeightMm = n.h;
            name = text == "letter" || text == "LETTER" ? "Letter" : text;
            return;
        }
    std::string size = lower;
    // The unit is optional: "300x200mm" becomes "300x200", and the x at position 3 splits it into
    // 300 and 200. A bare "mm" is left as it is and fails below for want of an x.
    if (size.size() > 2 && size.compare(size.size() - 2, 2, "mm") == 0) size.resize(size.size() - 2);
    const auto x = size.find('x');
    double w, h;
    // The test for a missing x must come first, since the later ones cut the text at that
    // position. Each side must be above 0 and may be at most 10000 mm.
    if (x == std::string::npos || !TryParseReal(size.substr(0, x), w) || !TryParseReal(size.substr(x + 1), h) ||
        !std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0 || w > 10000 || h > 10000)
        throw Failure{"--paper: '" + text + "' is not A4, A3, Letter or a size such as 300x200mm"};
    sheet.paperWidthMm = w;
    sheet.paperHeightMm = h;
    name = FormatReal(w) + " x " + FormatReal(h) + " mm";
}

// Fills the job step by step, plans the sheets, and only then writes. PlanTileJob also fills
// drawing, which the export and the label count below both use, so the order is fixed.
void Tiles(const TileArgs& a) {
    CheckSource(a.source);
    TileJob job;
    job.source = a.source;
    job.view = BuildView(a.view);
    std::string paperName;
    ParsePaper(a.paper, job.sheet, paperName);
    const bool wide = job.sheet.paperWidthMm > job.sheet.paperHeightMm;
    // Swaps only when the paper's shape disagrees with the flag. A4 with --landscape becomes 297 x
    // 210, while 300x200 with the flag is wide already and stays. Without the flag 300x200 is
    // turned to 200 x 300. For a square sheet the swap changes nothing.
    if (a.landscape != wide) std::swap(job.sheet.paperWidthMm, job.sheet.paperHeightMm);
    // The overlap is tested only for its sign here.
    job.sheet.overlapMm = ParseNumberArg("--overlap", a.overlap);
    job.sheet.marginMm = ParseNumberArg("--margin", a.margin);
    if (job.sheet.overlapMm < 0) throw Failure{"--overlap: the overlap must not be negative"};
    if (job.sheet.marginMm < 0 || job.sheet.marginMm > 1000)
        throw Failure{"--margin: the margin must lie in 0..1000 mm"};
    CheckTarget(a.source, a.target, a.force);
    job.labels = LabelsBeside(a.source, a.labels);
    // The folder is dropped, so the document carries the bare file name wherever the source lies.
    job.doc.dialName = std::filesystem::path(a.source).filename().string();
    job.doc.scale = job.view.DrawScale;
    job.doc.paperName = paperName + (a.landscape ? " landscape" : " portrait");
    TileDrawing drawing;
    TilePlan plan;
    try {
        plan = PlanTileJob(job, drawing);
    } catch (const TileError& e) {
        // The target is first touched by TilesPdfExport, so a drawing that cannot be planned
        // leaves any existing PDF in place.
        throw Failure{a.source + ": " + e.what() + "; nothing was written"};
    }
    TilesPdfExport(drawing, plan, job.doc, a.target);
    if (drawing.labelsLeftOut > 0)
        std::cerr << a.target << ": " << drawing.labelsLeftOut << " labels left out for want of room\n";
}

const RegisterCommand reg([](CLI::App& app) {
    auto args = std::make_shared<TileArgs>();
    auto* cmd = app.add_subcommand(
        "tiles", "Print a line file at true size on sheets that overlap and tape together, overview first (.pdf)");
    cmd->add_option("SOURCE", args->source, "sundial, clipped or graph file")->required();
    // Unlike the other exports, the target is required, so no name is derived from the source.
    cmd->add_option("TARGET", args->target, "the PDF to write")->required();
    cmd->add_option("--paper", args->paper, "A4, A3, Letter or WxHmm (default A4)");
    cmd->add_flag("--landscape", args->landscape, "turn the paper: its long side across");
    cmd->add_option("--overlap", args->overlap, "how far neighbouring sheets overlap, mm (default 10)");
    cmd->add_option("--margin", args->margin, "the printer's unprintable edge on each side, mm (default 5)");
    cmd->add_flag("--force", args->force, "replace an existing file");
    AddViewOptions(*cmd, args->view, kScale | kHide | kColour);
    AddLabelOptions(*cmd, args->labels, true);
    cmd->callback([args] { Tiles(*args); });
});

}  // namespace
}  // namespace umbrix::cli

// umbrix-cli svg|pdf SOURCE [TARGET]: any line file drawn at true scale for print and cutting.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "cli/command.h"
#include "cli/export_options.h"
#include "files/pdf_writer.h"
#include "files/svg_writer.h"

namespace umbrix::cli {
namespace {

// margin and lineWidth hold the defaults as text, so a default and a typed value take the same
// path through ParseNumberArg.
struct PageArgs {
    std::string source, target;
    std::string margin = "10";
    std::string lineWidth = "0.2";
    bool force = false;
    ViewArgs view;
    LabelArgs labels;
};

// Both formats share every check and differ only in the default extension and the writer called at
// the end. The target is checked after all numbers, so a bad option is reported before any
// complaint about an existing file.
void Export(const PageArgs& a, bool pdf) {
    CheckSource(a.source);
    const DrawingView view = BuildView(a.view);
    PageOptions page;
    page.marginMm = ParseNumberArg("--margin", a.margin);
    page.lineWidthMm = ParseNumberArg("--line-width", a.lineWidth);
    if (page.marginMm < 0 || page.marginMm > 1000)
        throw Failure{"--margin: the margin must lie in 0..1000 mm"};
    // Zero is a valid margin but not a valid line width, hence the strict lower bound here; 10
    // itself is accepted.
    if (!(page.lineWidthMm > 0) || page.lineWidthMm > 10)
        throw Failure{"--line-width: the width must lie above 0 and up to 10 mm"};
    // Gives 0 when --label-height is absent, a value that cannot be typed because LabelHeightArg
    // refuses it.
    page.labelHeightMm = LabelHeightArg(a.labels);
    const std::string target =
        a.target.empty() ? ReplaceExtension(a.source, pdf ? ".pdf" : ".svg") : a.target;
    CheckTarget(a.source, target, a.force);
    const std::vector<Label> labels = LabelsBeside(a.source, a.labels);
    const std::size_t leftOut =
        pdf ? PdfExport(a.source, target, view, page, labels) : SvgExport(a.source, target, view, page, labels);
    if (leftOut > 0) std::cerr << target << ": " << leftOut << " labels left out for want of room\n";
}

// Runs once for each format, and each run makes its own PageArgs, so the two subcommands share no
// state.
void Add(CLI::App& app, bool pdf) {
    auto args = std::make_shared<PageArgs>();
    auto* cmd = app.add_subcommand(
        pdf ? "pdf" : "svg",
        pdf ? "Draw a line file at true scale on one PDF page sized to the drawing (.pdf)"
            : "Draw a line file at true scale as SVG in millimetres, one group per layer (.svg)");
    cmd->add_option("SOURCE", args->source, "sundial, clipped or graph file")->required();
    cmd->add_option("TARGET", args->target,
                    std::string("output file (default: SOURCE with ") + (pdf ? ".pdf)" : ".svg)"));
    cmd->add_option("--margin", args->margin, "blank paper around the drawing, mm (default 10)");
    cmd->add_option("--line-width", args->lineWidth, "line width, mm (default 0.2)");
    cmd->add_flag("--force", args->force, "replace an existing file");
    AddViewOptions(*cmd, args->view, kScale | kHide | kColour);
    AddLabelOptions(*cmd, args->labels, true);
    // pdf is captured by value because the callback runs after Add has returned, when the
    // parameter no longer exists.
    cmd->callback([args, pdf] { Export(*args, pdf); });
}

// Two registrations from one file: each adds its own setup function to the registry.
const RegisterCommand regSvg([](CLI::App& app) { Add(app, false); });
const RegisterCommand regPdf([](CLI::App& app) { Add(app, true); });

}  // namespace
}  // namespace umbrix::cli

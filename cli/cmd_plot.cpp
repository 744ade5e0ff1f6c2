// umbrix-cli plot SOURCE [TARGET]: the HP-GL pen-plotter file of a clipped file.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "cli/command.h"
#include "cli/export_options.h"
#include "files/export_header.h"
#include "files/plot_writer.h"

namespace umbrix::cli {
namespace {

struct PlotArgs {
    std::string source, target;
    bool force = false;
    ViewArgs view;
    LabelArgs labels;
};

// Everything that can be refused from the arguments or the source's header is checked before
// PlotExport runs, so a refused command leaves an existing plot file as it was.
void Plot(const PlotArgs& a) {
    CheckSource(a.source);
    const DrawingView view = BuildView(a.view);
    // CheckSource accepts any line file that holds records; this narrows it to those whose header
    // is marked clipped.
    if (!ReadExportHeader(a.source).ClippedFlag)
        throw Failure{a.source + ": is not a clipped file; clip it first"};
    const std::string target = a.target.empty() ? ReplaceExtension(a.source, ".plt") : a.target;
    CheckTarget(a.source, target, a.force);
    const std::size_t leftOut = PlotExport(a.source, target, view, LabelsBeside(a.source, a.labels));
    // Labels left out are only reported: the plot is written all the same and the command still
    // succeeds.
    if (leftOut > 0) std::cerr << target << ": " << leftOut << " labels left out for want of room\n";
}

const RegisterCommand reg([](CLI::App& app) {
    auto args = std::make_shared<PlotArgs>();
    auto* cmd = app.add_subcommand("plot", "Write a clipped file as an HP-GL pen-plotter file (.plt)");
    cmd->add_option("SOURCE", args->source, "clipped file (.clt) or graph file")->required();
    cmd->add_option("TARGET", args->target, "plot file (default: SOURCE with .plt)");
    cmd->add_flag("--force", args->force, "replace an existing plot file");
    // Only --clip and --hide are offered. BuildView still reads the scale, foot and aspect fields,
    // which keep their defaults here.
    AddViewOptions(*cmd, args->view, kClip | kHide);
    AddLabelOptions(*cmd, args->labels, false);
    cmd->callback([args] { Plot(*args); });
});

}  // namespace
}  // namespace umbrix::cli

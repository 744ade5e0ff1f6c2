// umbrix-cli dxf SOURCE [TARGET]: the whole line file as a DXF drawing.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "cli/command.h"
#include "cli/export_options.h"
#include "files/dxf_writer.h"

namespace umbrix::cli {
namespace {

struct DxfArgs {
    std::string source, target;
    bool force = false;
    LabelArgs labels;
};

void Dxf(const DxfArgs& a) {
    CheckSource(a.source);
    const std::string target = a.target.empty() ? ReplaceExtension(a.source, ".dxf") : a.target;
    CheckTarget(a.source, target, a.force);
    // A label file placed for other letters (or edited by hand) may set two numbers over each
    // other: the drawing leaves the later out and says so.
    const std::size_t leftOut = DxfExport(a.source, target, LabelsBeside(a.source, a.labels));
    if (leftOut > 0) std::cerr << target << ": " << leftOut << " labels left out for want of room\n";
}

const RegisterCommand reg([](CLI::App& app) {
    auto args = std::make_shared<DxfArgs>();
    auto* cmd = app.add_subcommand("dxf", "Copy a whole line file into a DXF drawing (.dxf)");
    cmd->add_option("SOURCE", args->source, "sundial, clipped or graph file")->required();
    cmd->add_option("TARGET", args->target, "DXF file (default: SOURCE with .dxf)");
    cmd->add_flag("--force", args->force, "replace an existing DXF file");
    AddLabelOptions(*cmd, args->labels, false);
    cmd->callback([args] { Dxf(*args); });
});

}  // namespace
}  // namespace umbrix::cli

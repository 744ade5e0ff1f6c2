// umbrix-cli clip SOURCE [TARGET]: the clipped file of a sundial file, in paper millimetres.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>

#include "cli/command.h"
#include "cli/export_options.h"
#include "files/clip_writer.h"

namespace umbrix::cli {
namespace {

struct ClipArgs {
    std::string source, target;
    bool force = false;
    ViewArgs view;
};

void Clip(const ClipArgs& a) {
    CheckSource(a.source);
    const DrawingView view = BuildView(a.view);
    if (ReadExportHeader(a.source).ClippedFlag)
        throw Failure{a.source + ": is clipped already; plot or list it instead"};
    const ClippedFileNames names =
        ClippedFileNamesFor(a.target.empty() ? ReplaceExtension(a.source, ".clt") : a.target);
    CheckTarget(a.source, names.clt, a.force);
    ClipExport(a.source, names, view);
}

const RegisterCommand reg([](CLI::App& app) {
    auto args = std::make_shared<ClipArgs>();
    auto* cmd = app.add_subcommand(
        "clip", "Scale a sundial file, move its gnomon foot and cut it to the clip window (.clt)");
    cmd->add_option("SOURCE", args->source, "sundial file (.rlt)")->required();
    cmd->add_option("TARGET", args->target,
                    "clipped file; the name before its first '.' gets .clt "
                    "(default: SOURCE with .clt)");
    cmd->add_flag("--force", args->force, "replace an existing clipped file");
    AddViewOptions(*cmd, args->view, kScale | kFoot | kClip | kAspect);
    cmd->callback([args] { Clip(*args); });
});

}  // namespace
}  // namespace umbrix::cli

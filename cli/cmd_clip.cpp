// umbrix-cli clip SOURCE [TARGET]: the clipped file of a sundial file, in paper millimetres.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/command.h"
#include "cli/export_options.h"
#include "files/export_header.h"
#include "files/clipped_files.h"
#include "input/data_file.h"
#include "input/data_input.h"

namespace umbrix::cli {
namespace {

struct ClipArgs {
    std::string source, target;
    bool force = false;
    ViewArgs view;
    LabelArgs labels;
};

// The numbers the clip found no room for are said, so the dial maker knows lines go unnamed.
void ReportLeftOut(const std::string& cll, std::size_t leftOut, const std::vector<Label>& labels) {
    if (!labels.empty() && leftOut > 0) std::cerr << cll << ": " << leftOut << " labels left out for want of room\n";
}

void Clip(const ClipArgs& a) {
    CheckSource(a.source);
    const DrawingView view = BuildView(a.view);
    if (ReadExportHeader(a.source).ClippedFlag)
        throw Failure{a.source + ": is clipped already; plot or list it instead"};
    const ClippedFileNames names =
        ClippedFileNamesFor(a.target.empty() ? ReplaceExtension(a.source, ".clt") : a.target);
    CheckTarget(a.source, names.clt, a.force);
    // The clipped file's label file is written, or one left by an earlier clip removed: either
    // replaces a file, and asks for --force. Any other file by that name is left alone.
    const std::vector<Label> labels = LabelsBeside(a.source, a.labels);
    if (!labels.empty() || IsLabelFile(names.cll)) CheckTarget(a.source, names.cll, a.force);

    // The dial data travel with the drawing: when the sundial file has its companion, the
    // clipped file gets one too, naming the clipped file; when it has none, the companion of an
    // earlier clip goes, as it describes another dial.
    const std::string companion = ReplaceExtension(a.source, ".rlq");
    std::error_code ec;
    if (!std::filesystem::exists(companion)) {
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(names.clq, ec)))
            CheckTarget(a.source, names.clq, a.force);
        ReportLeftOut(names.cll, ClipExport(a.source, names, view, {}, labels), labels);
        return;
    }
    CheckTarget(a.source, names.clq, a.force);
    DataInput input;
    ReadDataFile(input, companion);
    const std::size_t leftOut = ClipExport(a.source, names, view, [&input](const std::string& clq, const std::string& base) {
        input.SetText(kFileNameField, base);
        WriteDataFile(input, clq);
    }, labels);
    ReportLeftOut(names.cll, leftOut, labels);
}

const RegisterCommand reg([](CLI::App& app) {
    auto args = std::make_shared<ClipArgs>();
    auto* cmd = app.add_subcommand(
        "clip", "Scale a sundial file, move its gnomon foot and cut it to the clip window (.clt)");
    cmd->add_option("SOURCE", args->source, "sundial file (.rlt)")->required();
    cmd->add_option("TARGET", args->target,
                    "clipped file; the name before its first '.' gets .clt "
                    "(default: SOURCE with .clt)");
    cmd->add_flag("--force", args->force,
                  "replace an existing clipped file, its companion and label file (or remove them "
                  "where this clip has none)");
    AddViewOptions(*cmd, args->view, kScale | kFoot | kClip | kAspect);
    AddLabelOptions(*cmd, args->labels, false);
    cmd->callback([args] { Clip(*args); });
});

}  // namespace
}  // namespace umbrix::cli

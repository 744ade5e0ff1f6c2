// umbrix-cli list SOURCE [TARGET]: the coordinate list for building the real dial.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "cli/command.h"
#include "cli/export_options.h"
#include "files/coordinate_list.h"
#include "files/line_file.h"

namespace umbrix::cli {
namespace {

// The factor is kept as text so that ParseNumberArg can report a bad value under the option's
// name.
struct ListArgs {
    std::string source, target;
    std::string factor = "1";
    bool force = false;
    LabelArgs labels;
};

// Source, factor and labels are settled before the target is looked at, so both ways out use the
// same values. A target of "-" prints the list through CoordinateListBuilder; any other target is
// written by CoordinateListExport.
void List(const ListArgs& a) {
    CheckSource(a.source);
    const double factor = ParseNumberArg("--factor", a.factor);
    // Written as a negated >= so that a NaN would be refused as well.
    if (!(factor >= kMinimumMultiplyFactor))
        throw Failure{"--factor: Factor to small (at least 0.01)"};
    const std::vector<Label> labels = LabelsBeside(a.source, a.labels);
    if (a.target == "-") {
        LineFileReader reader(a.source);
        CoordinateListBuilder b(factor, labels);
        std::vector<std::string> lines = b.HeadLines();
        LineRecord r;
        bool done = false;
        // Each pass prints the lines gathered by the pass before, then gathers more. With two
        // records there are four passes: the head, record one, record two, and the lines from
        // Finish. The done flag grants that last pass; leaving the loop directly after Finish
        // would lose its lines.
        for (;;) {
            for (const auto& l : lines) {
                std::fwrite(l.data(), 1, l.size(), stdout);
                std::fputc('\n', stdout);
            }
            // Emptied before the builder gets it again, so no line is printed twice.
            lines.clear();
            if (done) break;
            if (reader.Next(r)) {
                b.AddRecord(r, lines);
            } else {
                b.Finish(lines);
                done = true;
            }
        }
        if (std::fflush(stdout) != 0) throw Failure{"cannot write to standard output"};
        return;
    }
    const std::string target = a.target.empty() ? ReplaceExtension(a.source, ".txt") : a.target;
    // Reached only for a real file: standard output has nothing to replace, so --force plays no
    // part there.
    CheckTarget(a.source, target, a.force);
    CoordinateListExport(a.source, target, factor, labels);
}

const RegisterCommand reg([](CLI::App& app) {
    auto args = std::make_shared<ListArgs>();
    auto* cmd = app.add_subcommand(
        "list", "List the points of a clipped file as coordinates for the real dial (.txt)");
    cmd->add_option("SOURCE", args->source, "clipped file (.clt)")->required();
    cmd->add_option("TARGET", args->target, "text file, or - for standard output "
                                            "(default: SOURCE with .txt)");
    cmd->add_option("--factor", args->factor,
                    "multiply every coordinate by this factor, at least 0.01 (default 1); "
                    "the drawing scale gives the real dial's size");
    cmd->add_flag("--force", args->force, "replace an existing text file");
    AddLabelOptions(*cmd, args->labels, false);
    cmd->callback([args] { List(*args); });
});

}  // namespace
}  // namespace umbrix::cli

// umbrix-cli defaults FILE: writes the built-in default data file, the one a new sundial starts
// from when no last-used data exist.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/command.h"
#include "input/data_file.h"

namespace umbrix::cli {
namespace {

struct DefaultsOptions {
    std::string path;
    int kind = 0;
    bool allFamilies = false;
};

void WriteDefaults(const DefaultsOptions& o) {
    DataInput input;
    input.SetDialDefaults();
    input.SetLineDefaults();
    input.dialKind = o.kind;
    if (o.allFamilies)
        for (char letter = 'A'; letter <= 'W'; ++letter) input.SetFamilyChecked(letter, true);
    WriteDataFile(input, o.path);
}

const RegisterCommand reg([](CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "defaults",
        "Write the built-in default data file (a flat dial at latitude 51.5, a vertical plane "
        "facing south, no family checked); an existing FILE is replaced");
    auto o = std::make_shared<DefaultsOptions>();
    cmd->add_option("FILE", o->path, "data file to write, for example d.txt")->required();
    cmd->add_option("--kind", o->kind,
                    "dial kind instead of the flat dial: 0 flat, 1 bifilar, 2 mirror, 3 flat "
                    "submerged, 4 bifilar submerged, 5 mirror submerged")
        ->check(CLI::Range(0, 5));
    cmd->add_flag("--all-families", o->allFamilies, "check every family A to W");
    cmd->callback([o] { WriteDefaults(*o); });
});

}  // namespace
}  // namespace umbrix::cli

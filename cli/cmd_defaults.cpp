// umbrix-cli defaults FILE: writes the built-in default data file, the one a new sundial starts
// from when no last-used data exist.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/export_options.h"
#include "input/data_file.h"

namespace umbrix::cli {
namespace {

// Fills a DataInput with its built-in dial and line defaults, lays the chosen kind and families
// over them and writes the result as a data file. CLI11 checks the range of the kind before the
// callback runs WriteDefaults. The target is checked before any data are built.
struct DefaultsOptions {
    std::string path;
    int kind = 1;
    bool allFamilies = false;
    bool force = false;
};

void WriteDefaults(const DefaultsOptions& o) {
    CheckTarget("", o.path, o.force);
    DataInput input;
    input.SetDialDefaults();
    input.SetLineDefaults();
    // Must follow the defaults, or they could undo the choice. The option counts from 1 and the
    // item from 0, so kind 3 becomes 2.
    input.dialKind = o.kind - 1;  // the radio item of the kind
    // Without the flag, the families stay as SetLineDefaults left them.
    if (o.allFamilies)
        for (char letter = 'A'; letter <= 'W'; ++letter) input.SetFamilyChecked(letter, true);
    WriteDataFile(input, o.path);
}

const RegisterCommand reg([](CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "defaults",
        "Write the built-in default data file (a flat dial at latitude 51.5, a vertical plane "
        "facing south, no family checked); an existing FILE is kept unless --force is given");
    auto o = std::make_shared<DefaultsOptions>();
    cmd->add_option("FILE", o->path, "data file to write, for example d.txt")->required();
    cmd->add_option("--kind", o->kind,
                    "dial kind instead of the flat dial: 1 flat, 2 bifilar, 3 mirror, 4 flat "
                    "submerged, 5 bifilar submerged, 6 mirror submerged")
        ->check(CLI::Range(1, 6));
    cmd->add_flag("--all-families", o->allFamilies, "check every family A to W");
    cmd->add_flag("--force", o->force, "replace an existing FILE");
    cmd->callback([o] { WriteDefaults(*o); });
});

}  // namespace
}  // namespace umbrix::cli

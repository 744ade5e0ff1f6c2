// umbrix-cli dump FILE: one line per record, "code x y", numbers that read back exactly.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/command.h"
#include "engine/numeric.h"
#include "files/line_file.h"

namespace umbrix::cli {
namespace {

// Holds one record at a time: r and out are reused for every record, and each line is built whole
// before a single fwrite. The count of trailing bytes is asked for only after Next has returned
// false.
void Dump(const std::string& path) {
    LineFileReader reader(path);
    std::string out;
    LineRecord r;
    while (reader.Next(r)) {
        out.clear();
        out += std::to_string(r.code);
        out += ' ';
        out += FormatRoundTrip(r.x);
        out += ' ';
        out += FormatRoundTrip(r.y);
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    // Leftover bytes give only a note on stderr, so the output stays plain records and the command
    // does not fail for them.
    if (reader.trailing_bytes() != 0)
        std::cerr << "umbrix-cli: " << path << ": " << reader.trailing_bytes()
                  << " bytes after the last whole record were not read\n";
    if (std::fflush(stdout) != 0) throw Failure{"cannot write to standard output"};
}

// The callback shares ownership of path because the option writes into it during parsing, after
// this setup function has returned.
const RegisterCommand reg([](CLI::App& app) {
    auto* cmd = app.add_subcommand("dump", "Print every record of a line file as 'code x y'");
    auto path = std::make_shared<std::string>();
    cmd->add_option("FILE", *path, "sundial, clipped or graph file")->required();
    cmd->callback([path] { Dump(*path); });
});

}  // namespace
}  // namespace umbrix::cli

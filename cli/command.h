#pragma once
// Every subcommand of umbrix-cli registers itself from its own file, so adding one touches
// no other file.
#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace umbrix::cli {

// Called with the top-level app; the function adds its subcommand and its callback.
using CommandSetup = std::function<void(CLI::App&)>;

std::vector<CommandSetup>& Registry();

struct RegisterCommand {
    explicit RegisterCommand(CommandSetup setup) { Registry().push_back(std::move(setup)); }
};

// Thrown by a command to end with exit status 1 and "umbrix-cli: message" on stderr.
struct Failure {
    std::string message;
};

}  // namespace umbrix::cli

// umbrix-cli: the headless face of Umbrix. Each subcommand lives in its own cmd_*.cpp file.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "cli/command.h"
#include "files/atomic_file.h"

namespace umbrix::cli {
std::vector<CommandSetup>& Registry() {
    static std::vector<CommandSetup> commands;
    return commands;
}
}  // namespace umbrix::cli

int main(int argc, char** argv) {
    // An interrupted export or calculation leaves no hidden temporary file behind.
    umbrix::InstallInterruptCleanup();
    CLI::App app{"umbrix-cli: compute, inspect and export sundial drawings without a window"};
    app.require_subcommand(1);
    for (auto& setup : umbrix::cli::Registry()) setup(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "umbrix-cli: " << e.what() << "\n";
        if (e.get_exit_code() == 0) return 0;
        std::cerr << "Run 'umbrix-cli --help' for the commands.\n";
        return 1;
    } catch (const umbrix::cli::Failure& f) {
        std::cerr << "umbrix-cli: " << f.message << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "umbrix-cli: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

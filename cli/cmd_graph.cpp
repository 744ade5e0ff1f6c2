// umbrix-cli graph eot YEAR | graph timelimit PHI INCL DECL: the two reference graphs as line
// files (eot_decl.clt, time_lim.clt).
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.h"
#include "cli/export_options.h"
#include "engine/numeric.h"
#include "graphs/eot_decl_graph.h"
#include "graphs/time_limit_graph.h"

namespace umbrix::cli {
namespace {

// Both subcommands fill one shared GraphArgs, but each has its own output name, so the default of
// one graph never reaches the other. The numbers stay text here so that a refusal can quote
// exactly what was typed.
struct GraphArgs {
    std::string year;
    std::string phi, incl, decl;
    std::string eotOut = kEotDeclGraphFileName;
    std::string limitOut = kTimeLimitGraphFileName;
    bool force = false;
};

// The year is held in 64 bits until it has passed the range test, which is what makes the
// narrowing to int lossless. 1900 and 2200 themselves are accepted.
void Eot(const GraphArgs& a) {
    std::int64_t year;
    if (!TryParseInteger(a.year, year)) throw Failure{"YEAR: '" + a.year + "' is not a whole number"};
    if (year < 1900 || year > 2200) throw Failure{"YEAR: " + a.year + " lies outside 1900..2200"};
    // A graph has no source file; the empty name makes CheckTarget skip its comparison of source
    // and target.
    CheckTarget("", a.eotOut, a.force);
    WriteEotDeclGraph(a.eotOut, static_cast<int>(year));
}

// Both bounds are allowed values: with -90..90, a PHI of 90 passes and 90.5 is refused. NaN would
// slip through these two comparisons, but ParseNumberArg has already refused everything that is
// not finite.
double InRange(const std::string& what, const std::string& text, double lo, double hi) {
    const double v = ParseNumberArg(what, text);
    if (v < lo || v > hi)
        throw Failure{what + ": " + text + " lies outside " + FormatReal(lo) + ".." + FormatReal(hi)};
    return v;
}

void TimeLimit(const GraphArgs& a) {
    TimeLimitPlane plane;
    // DECL must parse and lie in range even for a horizontal plane, where its value is then
    // dropped.
    plane.phi = InRange("PHI", a.phi, -90, 90);
    plane.incl = InRange("INCL", a.incl, 0, 180);
    plane.decl = InRange("DECL", a.decl, -180, 180);
    // A (nearly) horizontal plane has no declination of its own.
    if (plane.incl < 0.001) plane.decl = 0;
    CheckTarget("", a.limitOut, a.force);
    WriteTimeLimitGraph(a.limitOut, plane);
}

const RegisterCommand reg([](CLI::App& app) {
    auto args = std::make_shared<GraphArgs>();
    auto* graph = app.add_subcommand("graph", "Write one of the two reference graphs as a line file");
    // Exactly one of eot and timelimit must be named; CLI11 itself refuses a bare "graph".
    graph->require_subcommand(1);
    auto* eot = graph->add_subcommand(
        "eot", "Equation of time and declination of the sun over YEAR (eot_decl.clt)");
    eot->add_option("YEAR", args->year, "1900..2200")->required();
    eot->add_option("--out", args->eotOut, "graph file (default eot_decl.clt)");
    eot->add_flag("--force", args->force, "replace an existing graph file");
    eot->callback([args] { Eot(*args); });

    auto* limit = graph->add_subcommand(
        "timelimit", "Hours of sunlight at the place and on a plane over the year (time_lim.clt)");
    limit->add_option("PHI", args->phi, "latitude, -90..90 degrees")->required();
    limit->add_option("INCL", args->incl, "inclination of the plane, 0..180 degrees")->required();
    limit->add_option("DECL", args->decl, "declination of the plane, -180..180 degrees")->required();
    limit->add_option("--out", args->limitOut, "graph file (default time_lim.clt)");
    limit->add_flag("--force", args->force, "replace an existing graph file");
    limit->callback([args] { TimeLimit(*args); });
});

}  // namespace
}  // namespace umbrix::cli

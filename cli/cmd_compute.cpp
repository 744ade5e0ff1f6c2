// umbrix-cli compute DATAFILE: "calculate and draw" without the window. The data file is loaded
// as the window loads it (each field message on stderr, as the window would show it), then the
// sundial file NAME.rlt and its companion NAME.rlq are written, with --labels the label file
// NAME.rll as well.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "cli/command.h"
#include "engine/numeric.h"
#include "input/calculate.h"
#include "input/data_file.h"

namespace umbrix::cli {
namespace {

// Turns the options of the compute subcommand into a DataInput and a CalculateOptions and passes
// both to Calculate, which does the computing and hands back the paths and counts that are
// printed. CLI11 fills the shared ComputeOptions first, then its callback runs Compute. The beads
// text is parsed before the data file is looked for, so a malformed option ends the run early. A
// Failure stops the command, while notes about single fields go to stderr and let it continue.
struct ComputeOptions {
    std::string dataFile;
    std::string outDir;
    bool fine = false;
    bool substyle = false;
    std::string beads;
    bool force = false;
    bool labels = false;
};

// "STEP[,FACTOR[,z]]": the day step of the beads window (30, 15, 10, 5, 14, 9 or 4), the size
// of the marks (0..10, default 1) and "z" for layer Z.
BeadsChoice ParseBeads(const std::string& text) {
    // Fields that the text does not give keep the defaults of BeadsChoice: "10" alone sets just
    // the day step.
    BeadsChoice b;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Cuts at each comma and keeps empty pieces: "10,2,z" gives "10", "2" and "z", with start
    // moving from 0 to 3 to 5. At least one part is pushed even for an empty text, so parts[0]
    // below exists.
    while (true) {
        const auto comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() > 3) throw Failure{"--beads takes STEP[,FACTOR[,z]], not '" + text + "'"};
    std::int64_t step = 0;
    // The parse comes first in the condition, so step is compared only after it was read as an
    // integer.
    if (!TryParseInteger(parts[0], step) || !(step == 30 || step == 15 || step == 10 || step == 5 ||
                                              step == 14 || step == 9 || step == 4))
        throw Failure{"--beads: the day step '" + parts[0] +
                      "' is none of 30, 15, 10, 5, 14, 9, 4"};
    b.BeadsDayStep = static_cast<int>(step);
    // Both ends of the range are accepted, so 0 and 10 are valid factors.
    if (parts.size() >= 2) {
        double f = 0;
        if (!TryParseReal(parts[1], f) || f < 0 || f > 10)
            throw Failure{"--beads: the factor '" + parts[1] + "' is not a number from 0 to 10"};
        b.BeadsFactor = f;
    }
    if (parts.size() == 3) {
        if (parts[2] != "z" && parts[2] != "Z")
            throw Failure{"--beads: the third part must be 'z' (marks in layer Z), not '" +
                          parts[2] + "'"};
        b.BeadsInLayerZ = true;
    }
    return b;
}

// Stages run in a fixed order: options, data file, checks from the options, calculation, report.
void Compute(const ComputeOptions& o) {
    CalculateOptions calc;
    if (!o.beads.empty()) calc.beads = ParseBeads(o.beads);

    DataInput input;
    std::error_code ec;
    // A missing data file would silently compute the built-in defaults: say so instead.
    if (!std::filesystem::exists(o.dataFile, ec)) throw Failure{o.dataFile + ": no such data file"};
    // Notes do not stop the run. They are printed with line, field and text, and the calculation
    // goes on with what the input then holds.
    std::vector<DataFileNote> notes;
    ReadDataFile(input, o.dataFile, &notes);
    for (const DataFileNote& n : notes)
        std::cerr << o.dataFile << ": line " << n.line << ": " << FieldPlace(n.element) << " '"
                  << n.text << "': " << n.message << "\n";
    // Set after the file is read, so the command line decides these two checks whatever the data
    // file says. Check 28 follows the same test that filled calc.beads above, which keeps the
    // switch and its values in step.
    input.SetChecked(27, o.substyle);
    input.SetChecked(28, !o.beads.empty());

    calc.outDir = o.outDir;
    calc.dataFile = o.dataFile;
    calc.fineSpacing = o.fine;
    calc.writeLabels = o.labels;
    const bool force = o.force;
    // The answer ignores the path: one --force holds for whatever file Calculate asks about.
    calc.mayOverwrite = [force](const std::string&) { return force; };
    const CalculateResult r = Calculate(input, calc);
    if (!r.written)
        throw Failure{r.sundialPath + " exists; nothing was written (use --force to replace it)"};
    // The label path decides the joining words: without labels the line reads "A (n records) and
    // B", with them "A (n records), B and C".
    std::cout << "wrote " << r.sundialPath << " (" << r.records << " records)"
              << (r.labelPath.empty() ? " and " : ", ") << r.companionPath;
    if (!r.labelPath.empty()) std::cout << " and " << r.labelPath;
    std::cout << "\n";
    if (!r.labelPath.empty()) std::cout << r.labelPath << ": " << r.labelsLeftOut << " labels left out for want of room\n";
}

const RegisterCommand reg([](CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "compute",
        "Compute a sundial from a data file as \"calculate and draw\" does: writes NAME.rlt and "
        "its companion NAME.rlq, NAME being the data file's file-name line. Field messages go "
        "to stderr. An existing NAME.rlt is kept (exit status 1) unless --force is given.");
    // The callback holds a copy of this shared pointer, so the options bound to CLI11 by reference
    // live on after this function returns.
    auto o = std::make_shared<ComputeOptions>();
    cmd->add_option("DATAFILE", o->dataFile, "data file (105 lines and the two lists)")->required();
    cmd->add_option("--out-dir", o->outDir, "folder for NAME.rlt and NAME.rlq (default: here)");
    cmd->add_flag("--fine", o->fine, "points every 1 day instead of every 3 days");
    cmd->add_flag("--substyle", o->substyle,
                  "draw the substyle (flat dial) or the threads (bifilar dials) in layer Z");
    cmd->add_option("--beads", o->beads,
                    "marks on the half analemmas C, D, G, H: STEP[,FACTOR[,z]] with STEP the day "
                    "step 30 (1/month), 15 (1,16), 10 (1,11,21), 5 (1,6,..,26), 14 (1,15), "
                    "9 (1,10,20) or 4 (1,5,..,25); FACTOR the half arm of a mark, 0..10, "
                    "default 1; z to put them in layer Z")
        ->type_name("STEP[,FACTOR[,z]]");
    cmd->add_flag("--force", o->force, "replace an existing NAME.rlt and NAME.rlq");
    cmd->add_flag("--labels", o->labels,
                  "also write the label file NAME.rll: the number of every line (hour, date, "
                  "declination, ...) at its outer end, words in English. Without it an old "
                  "NAME.rll is removed");
    cmd->callback([o] { Compute(*o); });
});

}  // namespace
}  // namespace umbrix::cli

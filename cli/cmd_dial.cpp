// umbrix-cli dial: computes a sundial file straight from dial parameters given as options.
// A quick way to a drawing without a data file; `compute` reads a data file instead.
#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/export_options.h"
#include "engine/engine.h"
#include "files/line_labels.h"
#include "engine/numeric.h"
#include "files/label_file.h"
#include "input/calculate.h"
#include "input/data_file.h"
#include "input/data_input.h"
#include "settings/messages.h"

namespace umbrix::cli {
namespace {

// Computes a sundial file from options alone, with a companion data file and a label file where
// they apply. Run parses the families, settles which files will be written or removed and asks
// leave for them, and only then sets up the Engine. The engine sends its records to the
// LineFileWriter and its lines to the LabelMaker, both attached by pointer for the time of the
// calculation. At the end CloseWith takes the drawing, its side files and the removals together.
struct DialOptions {
    int kind = 1;
    double phi = 52, incl = 0, decl = 0, st_mer = 0, pl_mer = 0, gnomon = 10;
    double xdraad = 10, ydraad = 10, incl_mirror = 0, decl_mirror = 0, refraction = 1.33, rotation = 0;
    int year = 2000;
    std::vector<std::string> families;
    bool fine = false;
    bool substyle = false;
    bool prayer = false;
    bool force = false;
    bool labels = false;
    std::string out = "sundial.rlt";
};

// The numbers stay as the typed text, since both the engine's CalcLetter and the fields of
// DataInput are given text.
struct Family {
    std::string letter, begin, end, step;
};

// Accepts a family only if it has four parts, an allowed letter and numbers within the limits.
// Begin may be greater than end as far as this check goes.
Family ParseFamily(const std::string& text) {
    // LETTER:BEGIN:END:STEP, e.g. A:6:18:1
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == ':') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    // The last part has no colon after it and is added here. "A:6:18:1" gives "A", "6", "18" and
    // "1".
    parts.push_back(cur);
    // A wrong number of parts or a letter part that is not one character becomes '?', which lies
    // outside both ranges, so the single test below refuses the form and the letter alike.
    const char L = parts.size() == 4 && parts[0].size() == 1 ? parts[0][0] : '?';
    const bool ranged = (L >= 'A' && L <= 'J') || (L >= 'M' && L <= 'W');
    if (!ranged || L == 'R')
        throw Failure{"--family '" + text +
                      "': expected LETTER:BEGIN:END:STEP with a letter A to J or M to W except R "
                      "(use --prayer for R; date and declination lines need a data file: see compute)"};
    double b, e, s;
    if (!TryParseReal(parts[1], b) || !TryParseReal(parts[2], e) || !TryParseReal(parts[3], s))
        throw Failure{"--family '" + text + "': begin, end and step must be numbers"};
    if (std::fabs(b) > 360 || std::fabs(e) > 360) throw Failure{"--family '" + text + "': begin and end lie in -360..360"};
    // The lower limit also refuses a step of zero and negative steps.
    if (s < 0.01 || s > 360) throw Failure{"--family '" + text + "': the step lies in 0.01..360"};
    return {parts[0], parts[1], parts[2], parts[3]};
}

// The dial's data as the data-input window holds them, for the companion data file that the
// drawing window shows and copies and that a clip passes on. None when the options say what no
// data file can: a family given twice, or a value the window's field would not take as it is.
std::optional<DataInput> CompanionData(const DialOptions& o, const std::vector<Family>& families) {
    // Starts from the same defaults as a new data file, so whatever the options do not mention has
    // a defined value.
    DataInput in;
    in.SetDialDefaults();
    in.SetLineDefaults();
    in.dialKind = o.kind - 1;
    // The name goes in without folder and extension: "out/south.rlt" gives "south".
    in.SetText(kFileNameField, std::filesystem::path(o.out).stem().string());
    in.SetText("Edit_jaar", std::to_string(o.year));
    const std::pair<std::string_view, double> values[] = {
        {"Edit_st_mer", o.st_mer},         {"Edit_pl_mer", o.pl_mer},
        {"Edit_phi", o.phi},               {"Edit_incl", o.incl},
        {"Edit_decl", o.decl},             {"Edit_gnomon", o.gnomon},
        {"Edit_xdraad", o.xdraad},         {"Edit_ydraad", o.ydraad},
        {"Edit_incl_mirror", o.incl_mirror}, {"Edit_decl_mirror", o.decl_mirror},
        {"Edit_brekingsindex", o.refraction}, {"Edit_rotatie", o.rotation},
    };
    // The first value that draws a message ends the attempt. The drawing itself can still be made,
    // just without a companion.
    for (const auto& [field, value] : values)
        if (in.SetText(field, FormatReal(value)).message) return std::nullopt;
    for (const Family& f : families) {
        const char letter = f.letter[0];
        // The data hold one range per letter, so a second "A:..." would overwrite the first and
        // describe a different drawing. This works because the check of each family is set right
        // after the test.
        if (in.FamilyChecked(letter)) return std::nullopt;
        in.SetFamilyChecked(letter, true);
        const std::pair<std::string, std::string> texts[] = {
            {BeginField(letter), f.begin}, {EndField(letter), f.end}, {StepField(letter), f.step}};
        for (const auto& [field, text] : texts) {
            const FieldEvent ev = in.SetText(field, text);
            // Two ways of not taking a value are caught: a message, and a text that reads back
            // differently without one. Comparing text rather than numbers makes this strict.
            if (ev.message || in.Text(field) != text) return std::nullopt;
        }
    }
    in.SetFamilyChecked('R', o.prayer);
    in.SetChecked(27, o.substyle);
    return in;
}

// The companion of a sundial file NAME.rlt is NAME.rlq; a drawing under another extension has
// none, as the drawing window would look for none.
std::string CompanionPathOf(const std::string& out) {
    // An empty result means that no companion belongs to this path, and Run tests for that.
    std::filesystem::path p(out);
    std::string ext = p.extension().string();
    // The case of the extension does not matter, so "south.RLT" gives "south.rlq". The cast to
    // unsigned char is needed because tolower is undefined for negative values other than EOF.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".rlt") return {};
    return p.replace_extension(".rlq").string();
}

// All choices that can refuse the command come first, and the writer is opened after them. Keep
// new checks above that point.
void Run(const DialOptions& o) {
    std::vector<Family> families;
    for (const auto& f : o.families) families.push_back(ParseFamily(f));
    // Prayer lines alone are enough for a drawing, so an empty family list is an error only
    // without --prayer.
    if (families.empty() && !o.prayer) throw Failure{"no --family given: nothing to draw"};
    const std::string labelPath = LabelPathFor(o.out);
    // Matters when --out already ends in the label file's extension: two files of the set would
    // then share one path.
    if (o.labels && labelPath == o.out)
        throw Failure{o.out + ": the label file would take the drawing's own name; choose another extension"};
    const std::string companionPath = CompanionPathOf(o.out);
    // Stays empty either for a path that has no companion or for options that a data file cannot
    // express. The code below tells the two apart by companionPath.
    const std::optional<DataInput> companionData =
        companionPath.empty() ? std::nullopt : CompanionData(o, families);
    // Every file this command replaces, or removes because it belongs to an earlier drawing,
    // is asked for with --force: the drawing, its companion, its label file.
    CheckTarget("", o.out, o.force);
    std::error_code ec;
    // Stale means that a companion lies there but this drawing cannot supply a new one.
    // symlink_status does not follow links, so a symbolic link does not count, and the error code
    // keeps a missing file from throwing.
    const bool staleCompanion = !companionPath.empty() && !companionData &&
                                std::filesystem::is_regular_file(std::filesystem::symlink_status(companionPath, ec));
    if (companionData || staleCompanion) CheckTarget("", companionPath, o.force);
    // A label file is asked for when this run writes one, and also when an earlier one is there to
    // be removed.
    if (o.labels || IsLabelFile(labelPath)) CheckTarget("", labelPath, o.force);

    DialParameters d;
    // The engine takes the kind as a digit character: 3 becomes '3'. The range check on the option
    // keeps it to one digit.
    d.kind = static_cast<char>('0' + o.kind);
    d.phi = o.phi;
    d.incl = o.incl;
    d.decl = o.decl;
    d.st_mer = o.st_mer;
    d.pl_mer = o.pl_mer;
    d.gnomon = o.gnomon;
    d.xdraad = o.xdraad;
    d.ydraad = o.ydraad;
    d.incl_mirror = o.incl_mirror;
    d.decl_mirror = o.decl_mirror;
    d.refraction_index = o.refraction;
    d.rotatie = o.rotation;
    d.jaar = o.year;
    PointSpacing spacing;
    if (o.fine) SetFineSpacing(spacing);
    Engine e(d, spacing);

    LineFileWriter file(o.out);
    e.SetSink(&file);
    // Stays empty without --labels, and that emptiness later decides between writing a label file
    // and removing an old one.
    std::optional<LabelMaker> labels;
    if (o.labels) {
        labels.emplace(LabelHeightFor(LabelGnomonLength(d)), kEnglish);
        // The gnomon bars are made known before the observer is attached, so they are in place for
        // the first line.
        labels->KeepClearOf(GnomonBarsOf(d));
        e.SetLineObserver(&*labels);
    }
    e.WriteFurniture(o.substyle);
    for (const auto& f : families) e.CalcLetter(f.letter, f.begin, f.end, f.step);
    // R has no range among the options and ParseFamily refuses it, so it is called here with fixed
    // texts.
    if (o.prayer) e.CalcLetter("R", "0", "0", "1");
    // Both pointers are taken out of the engine before the file is closed and the labels are read.
    e.SetSink(nullptr);
    e.SetLineObserver(nullptr);
    // The drawing, its companion and its labels replace their old files as one set; a label
    // file or companion of an earlier drawing that this one does not write goes in the same set.
    std::vector<std::unique_ptr<AtomicFile>> companions;
    std::vector<std::string> removals;
    if (companionData) {
        // Each AtomicFile is held by pointer, so its address stays the same when the vector grows
        // and the raw pointers collected below remain valid.
        companions.push_back(std::make_unique<AtomicFile>(companionPath));
        companions.back()->Write(FormatDataFile(*companionData));
    } else if (staleCompanion) {
        removals.push_back(companionPath);
    }
    if (labels) {
        companions.push_back(std::make_unique<AtomicFile>(labelPath));
        companions.back()->Write(FormatLabelFile(labels->labels()));
    } else {
        for (std::string& stale : StaleLabelFile(labelPath)) removals.push_back(std::move(stale));
    }
    // These pointers only borrow: companions owns the files and must live until CloseWith has
    // returned.
    std::vector<AtomicFile*> set;
    for (auto& c : companions) set.push_back(c.get());
    file.CloseWith(set, removals);
    if (labels)
        std::cerr << labelPath << ": " << labels->labels().size() << " labels, " << labels->leftOut()
                  << " left out for want of room\n";
    std::cerr << o.out << ": " << file.count() << " records\n";
}

// The range checks let CLI11 refuse a bad number before Run starts, so Run does not test these
// values again. The family texts have no check here because ParseFamily does it.
const RegisterCommand reg([](CLI::App& app) {
    auto o = std::make_shared<DialOptions>();
    auto* c = app.add_subcommand("dial", "Compute a sundial file from dial parameters given as options");
    c->add_option("--kind", o->kind, "1 flat, 2 bifilar, 3 mirror, 4-6 the same submerged")->check(CLI::Range(1, 6));
    c->add_option("--phi", o->phi, "latitude, degrees, north positive")->check(CLI::Range(-90.0, 90.0));
    c->add_option("--incl", o->incl, "inclination of the plane, degrees (0 horizontal, 90 vertical)")->check(CLI::Range(0.0, 180.0));
    c->add_option("--decl", o->decl, "declination of the plane, degrees, west positive")->check(CLI::Range(-180.0, 180.0));
    c->add_option("--st-mer", o->st_mer, "standard meridian of the time zone, degrees")->check(CLI::Range(-180.0, 180.0));
    c->add_option("--pl-mer", o->pl_mer, "meridian of the place, degrees")->check(CLI::Range(-180.0, 180.0));
    c->add_option("--gnomon", o->gnomon, "gnomon length or mirror distance")->check(CLI::Range(1.0, 100.0));
    c->add_option("--xdraad", o->xdraad, "height of the thread along x (bifilar)")->check(CLI::Range(1.0, 100.0));
    c->add_option("--ydraad", o->ydraad, "height of the thread along y (bifilar)")->check(CLI::Range(1.0, 100.0));
    c->add_option("--incl-mirror", o->incl_mirror, "inclination of the mirror, degrees")->check(CLI::Range(0.0, 180.0));
    c->add_option("--decl-mirror", o->decl_mirror, "declination of the mirror, degrees")->check(CLI::Range(-180.0, 180.0));
    c->add_option("--refraction", o->refraction, "refraction index of the water")->check(CLI::Range(1.0, 2.0));
    c->add_option("--rotation", o->rotation, "rotation of the thread pair, degrees")->check(CLI::Range(-180.0, 180.0));
    c->add_option("--year", o->year, "year of the sun's coefficients")->check(CLI::Range(1900, 2200));
    c->add_option("--family", o->families, "LETTER:BEGIN:END:STEP, e.g. A:6:18:1 or M:10:60:10 (repeatable)");
    c->add_flag("--fine", o->fine, "points every 1 day instead of every 3 days");
    c->add_flag("--substyle", o->substyle, "draw the substyle (flat dial) or the threads (bifilar dial)");
    c->add_flag("--prayer", o->prayer, "add the three islamic prayer lines (R)");
    c->add_flag("--force", o->force,
                "replace an existing file, its companion (.rlq beside a .rlt) and its label file, "
                "or remove those this dial does not write");
    c->add_flag("--labels", o->labels,
                "also write the label file beside it (sundial.rll for sundial.rlt): the number of "
                "every line at its outer end, words in English. Without it an old one is removed");
    c->add_option("--out", o->out, "the sundial file to write")->capture_default_str();
    // The copied shared pointer keeps the options alive until the command line is parsed and Run
    // is called.
    c->callback([o] { Run(*o); });
});

}  // namespace
}  // namespace umbrix::cli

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
#include "engine/engine.h"
#include "engine/labels.h"
#include "engine/numeric.h"
#include "files/label_file.h"
#include "input/calculate.h"
#include "settings/messages.h"

namespace umbrix::cli {
namespace {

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

struct Family {
    std::string letter, begin, end, step;
};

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
    parts.push_back(cur);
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
    if (s < 0.01 || s > 360) throw Failure{"--family '" + text + "': the step lies in 0.01..360"};
    return {parts[0], parts[1], parts[2], parts[3]};
}

void Run(const DialOptions& o) {
    std::vector<Family> families;
    for (const auto& f : o.families) families.push_back(ParseFamily(f));
    if (families.empty() && !o.prayer) throw Failure{"no --family given: nothing to draw"};
    if (!o.force && std::filesystem::exists(o.out))
        throw Failure{o.out + " exists; choose another name or add --force"};

    Engine e;
    DialParameters& d = e.dial;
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
    d.brekingsindex = o.refraction;
    d.rotatie = o.rotation;
    d.jaar = o.year;
    DialConstants(d);
    PrepareModel(d);
    PrepareSunYear(e.sun, d.jaar);
    if (o.fine) SetFineSpacing(e.spacing);

    const std::string labelPath = LabelPathFor(o.out);
    if (o.labels && labelPath == o.out)
        throw Failure{o.out + ": the label file would take the drawing's own name; choose another extension"};
    if (o.labels) CheckReplaceable(labelPath);
    LineFileWriter file(o.out);
    e.SetSink(&file);
    std::optional<LabelMaker> labels;
    if (o.labels) {
        labels.emplace(LabelHeightFor(LabelGnomonLength(d)), kEnglish);
        e.SetLineObserver(&*labels);
    }
    e.WriteFurniture(o.substyle);
    for (const auto& f : families) e.CalcLetter(f.letter, f.begin, f.end, f.step);
    if (o.prayer) e.CalcLetter("R", "0", "0", "1");
    e.SetSink(nullptr);
    e.SetLineObserver(nullptr);
    if (labels) {
        // The drawing and its labels replace their old files together, the labels first.
        AtomicFile labelFile(labelPath);
        labelFile.Write(FormatLabelFile(labels->labels()));
        file.CloseWith(labelFile);
        std::cerr << labelPath << ": " << labels->labels().size() << " labels\n";
    } else {
        file.Close();
        if (labelPath != o.out) RemoveStaleLabelFile(labelPath);
    }
    std::cerr << o.out << ": " << file.count() << " records\n";
}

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
    c->add_flag("--force", o->force, "replace an existing file");
    c->add_flag("--labels", o->labels,
                "also write the label file beside it (sundial.rll for sundial.rlt): the number of "
                "every line at its outer end, words in English. Without it an old one is removed");
    c->add_option("--out", o->out, "the sundial file to write")->capture_default_str();
    c->callback([o] { Run(*o); });
});

}  // namespace
}  // namespace umbrix::cli

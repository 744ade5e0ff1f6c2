/*
 * Turns the option texts shared by the subcommands into checked values, and guards the files they
 * read and write. The Add functions bind options to fields of an argument struct while the
 * commands are set up; after parsing, a command hands the same struct to BuildView, LabelsBeside
 * or LabelHeightArg. Bad values and unusable targets end in a Failure that names the option or
 * file, whereas a bad label file only costs the export its labels. CheckSource and CheckTarget
 * write nothing themselves and have to run before the writer does.
 */
#include "cli/export_options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "cli/command.h"
#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "files/line_file.h"

namespace umbrix::cli {

namespace fs = std::filesystem;

// Refuses infinities and NaN as well as text that does not parse, so callers can compare the
// result with their limits without a case for NaN. what is the option or argument name that opens
// the message.
double ParseNumberArg(const std::string& what, const std::string& text) {
    double v;
    if (!TryParseReal(text, v) || !std::isfinite(v))
        throw Failure{what + ": '" + text + "' is not a number"};
    return v;
}

namespace {

// "X,Y" -> two numbers.
void ParsePair(const std::string& what, const std::string& text, double& a, double& b) {
    // Splits at the first comma, so whatever follows it, further commas included, goes to the
    // second number. An empty half is handed to ParseNumberArg like any other text.
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        throw Failure{what + ": '" + text + "' is not a pair of numbers such as 10,-5"};
    a = ParseNumberArg(what, text.substr(0, comma));
    b = ParseNumberArg(what, text.substr(comma + 1));
}

}  // namespace

// which is a set of bits, one for each group of options. A group left out is unknown to that
// command, and its fields in ViewArgs keep their defaults.
void AddViewOptions(CLI::App& cmd, ViewArgs& a, unsigned which) {
    if (which & kScale)
        cmd.add_option("--scale", a.scale, "drawing scale n of 1 : n, 0.001..1000000 (default 1)");
    if (which & kFoot) {
        auto* shift = cmd.add_option("--shift", a.shift,
                                     "X,Y: put the gnomon foot X mm right of and Y mm above the "
                                     "centre of the clip window (paper millimetres)");
        auto* pan = cmd.add_option("--pan", a.pan,
                                   "DX,DY: the drawing window's pan offset in pixels (y downward)");
        // Both options set the same pan offset, so CLI11 refuses them together; BuildView relies
        // on this, as there the later one would win.
        shift->excludes(pan);
    }
    if (which & kClip)
        cmd.add_option("--clip", a.clip, "W,H: clip window in paper millimetres (default 220,160)");
    if (which & kAspect)
        cmd.add_option("--aspect", a.aspect,
                       "AX,AY: aspect factors of the drawing area, 0.5..2 (default 1,1)");
    if (which & kHide)
        cmd.add_option("--hide", a.hide, "letters of the layers to leave out, e.g. KL");
    if (which & kColour)
        cmd.add_option("--colour", a.colours,
                       "L=COLOUR: pen colour of layer L (black, red, fuchsia, blue, lime, yellow); "
                       "may be repeated");
}

// Reads every field, including those whose options the command does not offer, so the defaults in
// ViewArgs must themselves pass these checks.
DrawingView BuildView(const ViewArgs& a) {
    DrawingView v;
    v.DrawScale = ParseNumberArg("--scale", a.scale);
    if (!(v.DrawScale >= kMinDrawScale && v.DrawScale <= kMaxDrawScale))
        throw Failure{"--scale: the scale must lie in " + FormatReal(kMinDrawScale) + ".." + FormatReal(kMaxDrawScale)};
    double ax, ay;
    ParsePair("--aspect", a.aspect, ax, ay);
    if (ax < 0.5 || ax > 2 || ay < 0.5 || ay > 2)
        throw Failure{"--aspect: the factors must lie in 0.5..2"};
    // The paint area follows the aspect factors: 2,0.5 gives 1356 by 254. It must be set before
    // --shift is handled, because PanOffsetFromShift needs the final size.
    v.PaintWidth = 678 * ax;
    v.PaintHeight = 508 * ay;
    ParsePair("--clip", a.clip, v.ClipWidth, v.ClipHeight);
    // A million pixels or millimetres is far beyond any paper; the limit keeps the foot offset
    // within whole numbers.
    constexpr double kLimit = 1e6;
    if (!a.shift.empty()) {
        double x, y;
        ParsePair("--shift", a.shift, x, y);
        if (std::fabs(x) > kLimit || std::fabs(y) > kLimit)
            throw Failure{"--shift: the foot must lie within 1000000 mm of the centre"};
        v.PanOffset = PanOffsetFromShift(x, y, v.PaintWidth, v.PaintHeight);
    }
    if (!a.pan.empty()) {
        double dx, dy;
        ParsePair("--pan", a.pan, dx, dy);
        // A pan is counted in whole pixels, so 12.5 is refused, not rounded. The limit of a
        // million keeps the casts below within 32 bits.
        if (dx != std::trunc(dx) || dy != std::trunc(dy) || std::fabs(dx) > kLimit ||
            std::fabs(dy) > kLimit)
            throw Failure{"--pan: the offset must be two whole numbers of pixels"};
        v.PanOffset = {static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy)};
    }
    try {
        HideLayers(v, a.hide);
    } catch (const FormatError& e) {
        throw Failure{std::string("--hide: ") + e.what()};
    }
    for (const auto& c : a.colours) {
        const auto eq = c.find('=');
        LayerColourIndex colour;
        // The = must stand at position 1, which rules out "", "=red" and "AB=red", and so makes
        // reading c[0] and cutting at 2 valid. "C=red" sets entry 2. When a layer is named twice,
        // the later colour stays.
        if (eq != 1 || c[0] < 'A' || c[0] > 'Z' || !ParseColourName(c.substr(2), colour))
            throw Failure{"--colour: '" + c +
                          "' is not L=COLOUR with a layer A..Z and one of black, red, fuchsia, "
                          "blue, lime, yellow"};
        v.LayerColour[static_cast<std::size_t>(c[0] - 'A')] = colour;
    }
    return v;
}

void AddLabelOptions(CLI::App& cmd, LabelArgs& a, bool withHeight) {
    cmd.add_flag("--no-labels", a.noLabels,
                 "leave out the numbers on the lines (by default the label file beside SOURCE, "
                 ".rll or .cll, goes with the export)");
    if (withHeight)
        cmd.add_option("--label-height", a.height,
                       "MM: text height of the labels on paper (default 0.3 gnomon lengths at the "
                       "drawing's scale)");
}

// Labels are an extra, so no label file means no labels without a word, and one that cannot be
// read or does not match the source gives a warning and an empty list. The source is read whole
// here to compare the two.
std::vector<Label> LabelsBeside(const std::string& source, const LabelArgs& a) {
    if (a.noLabels) return {};
    const std::string path = LabelPathFor(source);
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};
    try {
        std::vector<Label> labels = ReadLabelFile(path);
        CheckLabelsBelong(labels, ReadLineFile(source), path, source);
        return labels;
    } catch (const FormatError& e) {
        std::cerr << "umbrix-cli: " << e.what() << "; exporting without labels\n";
    } catch (const IoError& e) {
        std::cerr << "umbrix-cli: " << e.what() << "; exporting without labels\n";
    }
    return {};
}

double LabelHeightArg(const LabelArgs& a) {
    // 0 stands for "not given"; a typed height has to be above it.
    if (a.height.empty()) return 0;
    const double h = ParseNumberArg("--label-height", a.height);
    if (!(h > 0) || h > 1000) throw Failure{"--label-height: the height must lie above 0 and up to 1000 mm"};
    return h;
}

// Only the last extension changes: "dial.v2.clt" with ".plt" gives "dial.v2.plt". A name without
// an extension gets one added.
std::string ReplaceExtension(const std::string& source, const std::string& ext) {
    fs::path p(source);
    p.replace_extension(ext);
    return p.string();
}

void CheckSource(const std::string& source) {
    LineFileReader probe(source);  // throws IoError naming the file and the reason
    if (probe.record_count() == 0) throw Failure{source + ": holds no records"};
}

// The order matters: the first two refusals hold even with --force, which lifts only the last one.
// An empty source means there is none to protect.
void CheckTarget(const std::string& source, const std::string& target, bool force) {
    std::error_code ec;
    // equivalent asks the file system, not the spelling, so "a.clt" and "./a.clt" count as one
    // file. Without this, --force could overwrite the very file being read.
    if (!source.empty() && fs::exists(target, ec) && fs::equivalent(source, target, ec))
        throw Failure{target + ": is the source file itself; choose another name"};
    // A folder, FIFO, device, socket or symbolic link is never replaced, not even with --force.
    try {
        CheckReplaceable(target);
    } catch (const IoError& e) {
        throw Failure{std::string(e.what()) + "; nothing was written"};
    }
    if (!force && fs::exists(target, ec))
        throw Failure{target + ": exists already (use --force to replace it)"};
}

}  // namespace umbrix::cli

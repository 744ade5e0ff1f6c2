// umbrix-cli shadow DATAFILE --date YYYY-MM-DD --time HH:MM[:SS] [--summer-time]
// [--day-steps MIN]: where the dial of a data file (or of a drawing's companion) shows the time
// at a moment, in the millimetres of its sundial file.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/command.h"
#include "engine/numeric.h"
#include "input/calculate.h"
#include "input/data_file.h"
#include "input/shadow.h"
#include "settings/messages.h"
#include "settings/shadow_texts.h"

namespace umbrix::cli {
namespace {

// daySteps is text so that empty can mean the option was not given, which a number could not tell
// from a typed 0.
struct ShadowArgs {
    std::string dataFile;
    std::string date, time;
    bool summerTime = false;
    std::string daySteps;
};

// Lengths go through the same formatter, with the same argument 2, as the angles in SunLine, so
// both appear in one number format.
std::string Millimetres(double v) { return FormatDegrees(v, 2); }

// x and y are used only when the dial is lit; otherwise the reason takes their place. Both texts
// are asked for in English by name, so scripts reading the output meet one wording.
std::string ShadowLine(const DialShadow& s) {
    if (!s.lit())
        return std::string(ShadowTextIn(ShadowText::NotLit, kEnglish)) + ": " + NotLitText(s.reason, kEnglish);
    return "shadow " + Millimetres(s.x) + " " + Millimetres(s.y);
}

// Does not look at lit(): the sun's place is printed for unlit moments too.
std::string SunLine(const DialShadow& s) {
    return "sun azimuth " + FormatDegrees(s.sun.azimuth, 2) + " altitude " + FormatDegrees(s.sun.altitude, 2);
}

// "HH:MM" of a whole number of minutes from midnight.
std::string ClockText(int minutes) {
    // Each digit is made separately to keep leading zeros: 545 minutes give h = 9 and m = 5, hence
    // "09:05". The end of the day, 1440, gives "24:00" and does not wrap to "00:00". Hours above
    // 99 would not fit the two digits.
    const int h = minutes / 60, m = minutes % 60;
    return std::string(1, static_cast<char>('0' + h / 10)) + static_cast<char>('0' + h % 10) + ":" +
           static_cast<char>('0' + m / 10) + static_cast<char>('0' + m % 10);
}

// Checks the step count, then the data file, then the date and time, and computes only after that.
// Notes on the data file go to stderr and do not stop the run, so standard output carries results
// alone.
void Run(const ShadowArgs& a) {
    std::int64_t steps = 0;
    // The empty test comes first, so without the option nothing is parsed and steps stays 0, which
    // later means no track.
    if (!a.daySteps.empty() && (!TryParseInteger(a.daySteps, steps) || steps < 1 || steps > 720))
        throw Failure{"--day-steps: '" + a.daySteps + "' is not a whole number of minutes from 1 to 720"};
    std::error_code ec;
    // A missing data file would silently give the built-in dial: say so instead.
    if (!std::filesystem::exists(a.dataFile, ec)) throw Failure{a.dataFile + ": no such data file"};
    DataInput input;
    std::vector<DataFileNote> notes;
    ReadDataFile(input, a.dataFile, &notes);
    for (const DataFileNote& n : notes)
        std::cerr << a.dataFile << ": line " << n.line << ": " << FieldPlace(n.element) << " '" << n.text
                  << "': " << n.message << "\n";
    try {
        WallObservation when;
        // Fills when, so it has to run before the moment is put together from its year, month and
        // day.
        ParseWallDate(a.date, 0, when);
        const ShadowMoment moment{when.year, when.month, when.day, ParseClockTime(a.time, 0), a.summerTime};
        // One caster serves both the single moment and the whole day, so both answers come from
        // the same dial.
        ShadowCaster caster(input, a.dataFile);
        const DialShadow s = caster.At(moment);
        std::cout << ShadowLine(s) << "\n" << SunLine(s) << "\n";
        if (steps > 0) {
            const std::vector<DialShadow> track = caster.Day(moment, static_cast<int>(steps));
            for (std::size_t i = 0; i < track.size(); ++i)
                std::cout << ClockText(static_cast<int>(i * static_cast<std::size_t>(steps))) << " "
                          << ShadowLine(track[i]) << " " << SunLine(track[i]) << "\n";
        }
    } catch (const WallMeasureError& e) {
        // main knows commands by their Failure, so an error in the date, the time or the
        // calculation is passed on as one with its text unchanged.
        throw Failure{e.what()};
    }
}

const RegisterCommand reg([](CLI::App& app) {
    auto args = std::make_shared<ShadowArgs>();
    auto* cmd = app.add_subcommand("shadow", "Where the dial shows the time at a moment");
    cmd->footer(
        "DATAFILE is a data file or the companion of a sundial or clipped file (.rlq, .clq). TIME is "
        "the clock's time in standard time, or in summer time (standard + 1 h) with --summer-time.\n"
        "Output: 'shadow X Y' (millimetres of the sundial file: the tip of the gnomon's shadow, the "
        "crossing of the thread shadows or the light spot of the mirror) or 'not lit: REASON'; then "
        "'sun azimuth A altitude H' (degrees, azimuth from the south, positive toward the west). "
        "With --day-steps, then one line per step of the day from 00:00 to 24:00: "
        "'HH:MM shadow X Y sun azimuth A altitude H' or 'HH:MM not lit: REASON sun azimuth A altitude H'.");
    cmd->add_option("DATAFILE", args->dataFile, "the dial's data file or companion")->required();
    cmd->add_option("--date", args->date, "the date, YYYY-MM-DD (years 1900 to 2200)")->required();
    cmd->add_option("--time", args->time, "the clock's time, HH:MM or HH:MM:SS, 00:00 to 24:00")->required();
    cmd->add_flag("--summer-time", args->summerTime, "the clock shows summer time (standard + 1 h)");
    cmd->add_option("--day-steps", args->daySteps, "also the whole day's track, one line every MIN minutes");
    cmd->callback([args] { Run(*args); });
});

}  // namespace
}  // namespace umbrix::cli

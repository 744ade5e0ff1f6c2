// umbrix-cli declination --phi P --pl-mer L --st-mer S --obs DATE,TIME,ANGLE [--obs ...]
// [--graze DATE,TIME,in|out ...] [--summer-time]: the wall's declination from the sun.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "cli/command.h"
#include "input/wall_declination.h"
#include "settings/messages.h"
#include "settings/wall_texts.h"

namespace umbrix::cli {
namespace {

// Reads wall observations from the command line, has MeasureWall work out the declination and
// prints the result. Each text is split by SplitThree and turned into a WallObservation by
// ReadObservation, boards first and grazes after them, under one running number. That number ties
// errors, output lines and warnings to the same observation. Run puts the results on stdout and
// the warnings on stderr, and turns a WallMeasureError into the Failure that the other commands
// throw.
struct DeclinationArgs {
    std::string phi, plMer, stMer;
    std::vector<std::string> boards, grazes;
    bool summerTime = false;
};

// "DATE,TIME,THIRD" into its three parts; false when there are not exactly three.
bool SplitThree(const std::string& text, std::string (&parts)[3]) {
    // On false, parts may already hold some pieces, so the caller must not use them.
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',', start);
        // The first two rounds need a comma and the third must find none. "2024-06-21,12:00,in"
        // passes. "2024-06-21,12:00" fails in the second round and a fourth part fails in the
        // third.
        if ((i < 2) == (comma == std::string::npos)) return false;
        parts[i] = text.substr(start, i < 2 ? comma - start : std::string::npos);
        // After the third round comma is npos and this sum wraps to 0, which does no harm because
        // start is not read again.
        start = comma + 1;
    }
    return true;
}

// The number is the observation's place in the whole list, counted from 1, and is used in the
// error messages. The summer time flag is the same for the whole command, not a choice per
// observation.
WallObservation ReadObservation(const std::string& text, int number, bool graze, bool summerTime) {
    std::string parts[3];
    const char* form = graze ? "DATE,TIME,in|out" : "DATE,TIME,ANGLE";
    if (!SplitThree(text, parts))
        throw Failure{"observation " + std::to_string(number) + ": '" + text + "' is not " + form};
    WallObservation o;
    ParseWallDate(parts[0], number, o);
    o.clockHours = ParseClockTime(parts[1], number);
    o.summerTime = summerTime;
    // Only a board reading has an angle. For a graze the third part selects the method instead,
    // and o.angle keeps its default.
    if (!graze) {
        o.method = WallMethod::Board;
        o.angle = ParseWallNumber(parts[2], number, WallField::Angle, -180, 180);
    } else if (parts[2] == "in") {
        o.method = WallMethod::ComesOnto;
    } else if (parts[2] == "out") {
        o.method = WallMethod::Leaves;
    } else {
        // The side is compared exactly, so "IN" or " in" ends here too.
        throw WallMeasureError(number, WallField::Side, WallProblem::BadSide, parts[2]);
    }
    return o;
}

// The place is parsed before the observations, so a bad latitude or meridian is reported ahead of
// a bad observation.
void Run(const DeclinationArgs& a) {
    try {
        const WallPlace place = ParseWallPlace(a.phi, a.plMer, a.stMer);
        std::vector<WallObservation> observations;
        // The size before the push plus one is the number. With two boards, the first graze
        // becomes number 3.
        for (const std::string& o : a.boards)
            observations.push_back(ReadObservation(o, static_cast<int>(observations.size()) + 1, false, a.summerTime));
        for (const std::string& o : a.grazes)
            observations.push_back(ReadObservation(o, static_cast<int>(observations.size()) + 1, true, a.summerTime));
        const WallMeasurement m = MeasureWall(place, observations);
        std::string each;
        // The lines are gathered before anything is printed, because they go either into the
        // Failure text or to stdout after the mean.
        for (std::size_t i = 0; i < m.observations.size(); ++i) {
            const ObservedDeclination& o = m.observations[i];
            if (!each.empty()) each += "\n";
            each += "observation " + std::to_string(i + 1) + " azimuth " + FormatDegrees(o.sun.azimuth, 2) +
                    " altitude " + FormatDegrees(o.sun.altitude, 2) + " declination " +
                    FormatDegrees(o.declination, 2);
        }
        // A mean of observations that do not agree is no declination: say so instead.
        if (m.disagree)
            throw Failure{WallTextFormat(WallText::Disagree, kEnglish, {FormatDegrees(m.spread, 2)}) + "\n" + each};
        std::cout << "declination " << FormatDegrees(m.mean, 2) << "\n" << each << "\n";
        // A single observation has nothing to differ from, so its output has no spread line.
        if (m.observations.size() > 1) std::cout << "spread " << FormatDegrees(m.spread, 2) << "\n";
        for (int n : m.farFromMedian) {
            // The numbers in farFromMedian count from 1, hence the n - 1. The difference is
            // wrapped before its size is taken, because angles on either side of 180 would
            // otherwise look far apart: 179 minus -179 is 358 for directions 2 degrees apart.
            const double off = WrapDegrees(m.observations[static_cast<std::size_t>(n - 1)].declination - m.median);
            std::cerr << "umbrix-cli: warning: "
                      << WallTextFormat(WallText::FarFromMedian, kEnglish,
                                        {std::to_string(n), FormatDegrees(std::fabs(off), 2)})
                      << "\n";
        }
    } catch (const WallMeasureError& e) {
        throw Failure{e.what()};
    }
}

const RegisterCommand reg([](CLI::App& app) {
    auto args = std::make_shared<DeclinationArgs>();
    auto* cmd = app.add_subcommand("declination", "The declination of a wall, measured from the sun");
    cmd->footer(
        "ANGLE is the horizontal direction of the sun measured from the wall's outward normal, "
        "positive toward the west (clockwise seen from above); on the board it is the angle of the "
        "pin's shadow from the line square to the wall, with the same sign.\n"
        "Meridians are positive to the west (15 E is -15). TIME is the clock's time in standard time, "
        "or in summer time (standard + 1 h) with --summer-time. Observations are numbered in the "
        "order given, the --obs ones before the --graze ones.\n"
        "Output: 'declination D' (degrees, 0 facing south, positive toward the west), then one line "
        "per observation: 'observation N azimuth A altitude H declination D' (the sun's azimuth from "
        "the south, positive west, and altitude), and with several observations 'spread S'. An "
        "observation more than 1 degree from the median is named on stderr; observations more than "
        "5 degrees apart give no declination and exit status 1.");
    cmd->add_option("--phi", args->phi, "latitude of the wall, -90..90 degrees, north positive")->required();
    cmd->add_option("--pl-mer", args->plMer, "local meridian, -180..180 degrees, west positive")->required();
    cmd->add_option("--st-mer", args->stMer, "standard meridian of the clock, -180..180 degrees, west positive")
        ->required();
    // With allow_extra_args(false) each --obs takes one value, so several observations need the
    // option repeated and a following word is not taken for another one. The commas stay in the
    // text for SplitThree.
    cmd->add_option("--obs", args->boards,
                    "an observation with the board: DATE (YYYY-MM-DD), TIME (HH:MM or HH:MM:SS), ANGLE "
                    "(degrees, between -90 and 90)")
        ->allow_extra_args(false);
    cmd->add_option("--graze", args->grazes,
                    "the moment the sun just comes onto the wall (in) or just leaves it (out): "
                    "DATE,TIME,in|out")
        ->allow_extra_args(false);
    cmd->add_flag("--summer-time", args->summerTime, "the clock times are summer time (standard + 1 h)");
    // Either option alone is enough, so neither can be marked required and the test is made here.
    cmd->callback([args] {
        if (args->boards.empty() && args->grazes.empty())
            throw Failure{"give at least one --obs DATE,TIME,ANGLE or --graze DATE,TIME,in|out"};
        Run(*args);
    });
});

}  // namespace
}  // namespace umbrix::cli

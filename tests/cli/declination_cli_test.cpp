// umbrix-cli declination: the wall's declination from observations of the sun, with the same
// numbers as the core gives, and each bad input named with its observation and field.
#include <gtest/gtest.h>

#include "input/wall_declination.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;

// Runs the declination command as a separate process and holds its status and both output streams
// against what the core computes. The good case states its observations twice, as arguments and
// through At, so the parser, the measurement and the printed text must all agree. The bad cases
// expect status 1 and a message naming the place of the mistake.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DeclinationCliTest : public TempDirTest {
protected:
    // The place is the same as the first argument of MeasureWall below; change both together. The
    // arguments go to the shell unquoted, so one string can carry several options.
    Run Cli(const std::string& args) const {
        return Shell(std::string(UMBRIX_CLI) + " declination --phi 48.85 --pl-mer -2.35 --st-mer -15 " + args);
    }
};

// Clock time is in decimal hours: 09:45:30 is 9 + 45.5 / 60, about 9.758. The date is fixed to the
// one in the arguments.
WallObservation At(double hours, bool summer, WallMethod method, double angle) {
    WallObservation o;
    o.year = 2026;
    o.month = 5;
    o.day = 10;
    o.clockHours = hours;
    o.summerTime = summer;
    o.method = method;
    o.angle = angle;
    return o;
}

TEST_F(DeclinationCliTest, PrintsTheMeanThenEachObservation) {
    const auto r = Cli("--summer-time --obs 2026-05-10,09:00,-68.3 --obs 2026-05-10,09:45:30,-59.5 "
                       "--graze 2026-05-10,07:02,in");
    ASSERT_EQ(r.status, 0) << r.err;
    const WallMeasurement m =
        MeasureWall({48.85, -2.35, -15}, {At(9, true, WallMethod::Board, -68.3),
                                          At(9 + 45.5 / 60, true, WallMethod::Board, -59.5),
                                          At(7 + 2 / 60.0, true, WallMethod::ComesOnto, 0)});
    std::string want = "declination " + FormatDegrees(m.mean, 2) + "\n";
    for (int i = 0; i < 3; ++i) {
        const ObservedDeclination& o = m.observations[static_cast<std::size_t>(i)];
        // The tool numbers observations from 1. The --graze observation was given last, so it is
        // expected as number 3.
        want += "observation " + std::to_string(i + 1) + " azimuth " + FormatDegrees(o.sun.azimuth, 2) +
                " altitude " + FormatDegrees(o.sun.altitude, 2) + " declination " +
                FormatDegrees(o.declination, 2) + "\n";
    }
    want += "spread " + FormatDegrees(m.spread, 2) + "\n";
    EXPECT_EQ(r.out, want);
    // a wall declining about 20 degrees east
    EXPECT_NEAR(m.mean, -20, 0.5);
    // Each number goes into the warning as it stands, without the 1 added to the index above.
    for (int n : m.farFromMedian) EXPECT_TRUE(Has(r.err, "warning: check the time or the angle of observation " + std::to_string(n)));
}

TEST_F(DeclinationCliTest, BadInputEndsWithStatusOneNamingObservationAndField) {
    // The first row has a good observation before the bad one, which shows that the count moves
    // on. In the last row each observation is acceptable alone and only the pair is refused.
    const struct {
        const char* args;
        const char* message;
    } rows[] = {
        {"--obs 2026-05-10,09:00,-48 --obs 2026-02-30,09:00,-40", "observation 2: date: '2026-02-30'"},
        {"--obs 2026-05-10,25:00,-48", "observation 1: time: '25:00'"},
        {"--obs 2026-05-10,09:00,95", "observation 1: angle: 95° puts the sun behind the wall"},
        {"--obs 2026-05-10,09:00,x", "observation 1: angle: 'x' is not a number"},
        {"--obs 2026-05-10,02:00,10", "observation 1: the sun is below the horizon then"},
        {"--obs 2026-05-10,09:00", "observation 1: '2026-05-10,09:00' is not DATE,TIME,ANGLE"},
        {"--graze 2026-05-10,07:00,up", "observation 1: side: 'up' is neither in nor out"},
        {"", "give at least one --obs"},
        {"--obs 2026-05-10,09:00,-48 --obs 2026-05-10,10:00,-10", "the observations disagree by"},
    };
    for (const auto& row : rows) {
        const auto r = Cli(row.args);
        EXPECT_EQ(r.status, 1) << row.args;
        EXPECT_TRUE(r.out.empty()) << row.args << ": " << r.out;
        EXPECT_TRUE(Has(r.err, std::string("umbrix-cli: ") + row.message)) << row.args << ": " << r.err;
    }
    // Cli already passes a good latitude, so the bad one needs its own command line.
    const auto place = Shell(std::string(UMBRIX_CLI) + " declination --phi 95 --pl-mer 0 --st-mer 0 --obs 2026-05-10,12:00,0");
    EXPECT_EQ(place.status, 1);
    EXPECT_TRUE(Has(place.err, "latitude: 95 lies outside -90..90")) << place.err;
}

}  // namespace
}  // namespace umbrix

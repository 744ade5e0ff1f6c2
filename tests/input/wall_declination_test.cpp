// The wall's declination from the sun: observations made from the shadow the drawn dial itself
// casts come back to the dial's declination; the sun agrees with an independent one; the mean
// is taken on the circle; every bad input is named.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../engine/engine_fixture.h"
#include "engine/formules.h"
#include "input/wall_declination.h"
#include "settings/messages.h"

namespace umbrix {
namespace {

struct Date {
    int year, month, day;
};

// The sun at a standard clock time as the engine draws the standard-time hour lines with the
// equation of time, projected onto a vertical dial of declination `decl`: the tip of a pin of
// length 1 throws its shadow at ShadowX, so the sun stands atan(ShadowX) from the wall's normal,
// measured in the wall's horizontal. NaN when the sun is down or behind the wall.
double AngleOnDrawnWall(double phi, double plMer, double stMer, double decl, Date d, double hours) {
    testing::DialSpec s;
    s.phi = phi;
    s.incl = 90;
    s.decl = decl;
    s.gnomon = 1;
    // Meridians are in degrees, positive to the west: Paris, 2.35 degrees east with a clock
    // meridian 15 degrees east, is written as -2.35 and -15.
    s.pl_mer = plMer;
    s.st_mer = stMer;
    s.jaar = d.year;
    Engine e(testing::DialOf(s));
    // Days counted from the zeroth of January, so 1 January at 0 h UT gives 1; stMer / 15 brings
    // the clock hour to UT. For Paris at 8.5 h on 10 May 2026 the UT is 8.5 - 1 = 7.5 h, and t is
    // 130 + 0.3125.
    const double t = JulianDay(d.year, d.month, d.day, 0) - JulianDay(d.year, 1, 0, 0) + (hours + stMer / 15) / 24;
    // The hour angle of the standard-time hour lines: the hour, the longitude correction and the
    // equation of time.
    const double hourAngle =
        (hours - 12) * 15 * rad + (e.dial().st_mer - e.dial().pl_mer) + e.sun().EquationOfTimeOf(t);
    // The hour angle is in radians and negative before noon. For Paris at 8.5 h it is (8.5 - 12) *
    // 15 - 15 + 2.35 = -65.15 degrees before the equation of time is added.
    const PlanePoint p = e.ShadowOf('F', e.sun().DeclinationOf(t), hourAngle);
    if (p.x == NoPoint) return std::nan("");
    return std::atan(p.x) / rad;
}

// Fields not set here keep their defaults, among them method, which the grazing tests overwrite
// afterwards. Calls that only want the sun's position pass an angle of 0.
WallObservation Board(Date d, double hours, double angle, bool summer = false) {
    WallObservation o;
    o.year = d.year;
    o.month = d.month;
    o.day = d.day;
    o.clockHours = hours;
    o.summerTime = summer;
    o.angle = angle;
    return o;
}

TEST(WallDeclination, BoardObservationsOfTheDrawnDialGiveItsDeclinationBack) {
    struct Place {
        double phi, plMer, stMer;
    } places[] = {{-60, 68, 60}, {-33.9, -151.2, -150}, {0, -30, -30}, {23.4, 90, 75},
                  {48.85, -2.35, -15}, {70, -25.8, -30}};
    const double walls[] = {-170, -135, -90, -60, -20, 0, 10, 45, 90, 120, 179.5, 180};
    const Date dates[] = {{2026, 3, 20}, {2026, 6, 21}, {2024, 11, 3}, {2100, 12, 21}};
    // Counts the comparisons really made. The loops offer 6 places, 12 walls, 4 dates and 19
    // hours, 5472 combinations, and a test that skipped them all must not pass.
    int measured = 0;
    for (const Place& p : places)
        for (double wall : walls)
            for (const Date& d : dates)
                for (double h = 0.25; h < 24; h += 1.3) {
                    const double angle = AngleOnDrawnWall(p.phi, p.plMer, p.stMer, wall, d, h);
                    // Close to 90 degrees the shadow runs off towards infinity, and MeasureOne
                    // refuses an angle of 90 as behind the wall, so the grazing band is kept out
                    // of this test.
                    if (std::isnan(angle) || std::fabs(angle) >= 89.9) continue;
                    const WallPlace place{p.phi, p.plMer, p.stMer};
                    const ObservedDeclination r = MeasureOne(place, Board(d, h, angle));
                    // The difference is wrapped before it is compared: a result of -179.995 for
                    // the wall at 180 is off by -359.995 as a plain number, but by only 0.005 on
                    // the circle.
                    EXPECT_NEAR(WrapDegrees(r.declination - wall), 0, 0.01)
                        << "phi " << p.phi << " wall " << wall << " " << d.year << "-" << d.month << "-" << d.day
                        << " " << h << " h, angle " << angle;
                    ++measured;
                }
    // Enough of the table lies in sunshine in front of its wall to mean something.
    EXPECT_GT(measured, 800);
}

// The angle is drawn for 8.5 h standard time and reported as 9.5 h on the clock. With the summer
// flag the hour is taken off again and -20 comes back. Without it the sun is placed an hour, 15
// degrees of hour angle, too far on, which must shift the answer by more than 5 degrees.
TEST(WallDeclination, SummerTimeIsStandardTimePlusOneHour) {
    const WallPlace paris{48.85, -2.35, -15};
    const double angle = AngleOnDrawnWall(48.85, -2.35, -15, -20, {2026, 5, 10}, 8.5);
    ASSERT_FALSE(std::isnan(angle));
    EXPECT_NEAR(MeasureOne(paris, Board({2026, 5, 10}, 9.5, angle, true)).declination, -20, 0.01);
    EXPECT_GT(std::fabs(MeasureOne(paris, Board({2026, 5, 10}, 9.5, angle, false)).declination + 20), 5);
}

// The moment the drawn wall goes into or out of sun gives its declination without a board.
TEST(WallDeclination, GrazingMomentsOfTheDrawnDialGiveItsDeclinationBack) {
    struct Case {
        double phi, plMer, stMer;
        Date date;
        double hours;
    } cases[] = {{48.85, -2.35, -15, {2026, 5, 10}, 7.2}, {48.85, -2.35, -15, {2026, 5, 10}, 16.7},
                 {-33.9, -151.2, -150, {2026, 1, 15}, 8.4}, {-33.9, -151.2, -150, {2026, 7, 1}, 15.1},
                 {5, -30, -30, {2026, 9, 1}, 10}};
    for (const Case& c : cases) {
        const WallPlace place{c.phi, c.plMer, c.stMer};
        const double azimuth = SunAtObservation(place, Board(c.date, c.hours, 0)).azimuth;
        // At the grazing moment the sun lies in the plane of the wall, so the wall's normal is a
        // quarter turn away on one side or the other. With the sun at azimuth -60 the two walls
        // are 30 and -150.
        for (double wall : {WrapDegrees(azimuth + 90), WrapDegrees(azimuth - 90)}) {
            // which way the drawn wall's light goes: lit a few minutes later, or a few earlier
            const bool litAfter = !std::isnan(AngleOnDrawnWall(c.phi, c.plMer, c.stMer, wall, c.date, c.hours + 0.05));
            const bool litBefore = !std::isnan(AngleOnDrawnWall(c.phi, c.plMer, c.stMer, wall, c.date, c.hours - 0.05));
            // The probes lie three minutes to either side. Exactly one must be lit; otherwise the
            // wall is not grazed at this hour and the method chosen below has no ground. Asking
            // the drawn wall avoids assuming which way the azimuth runs, which depends on the
            // latitude and the season.
            ASSERT_NE(litAfter, litBefore) << "phi " << c.phi << " wall " << wall;
            WallObservation o = Board(c.date, c.hours, 0);
            // The sun's azimuth fits both walls equally, so only the method tells MeasureOne on
            // which side of the sun the normal lies.
            o.method = litAfter ? WallMethod::ComesOnto : WallMethod::Leaves;
            EXPECT_NEAR(WrapDegrees(MeasureOne(place, o).declination - wall), 0, 1e-9)
                << "phi " << c.phi << " wall " << wall << (litAfter ? " in" : " out");
        }
    }
}

// An independent sun: the equations of the NOAA solar calculator (Meeus' low-precision
// series), written out here, for Paris on one spring morning and on a few days of the year.
struct NoaaSun {
    // All in degrees except eotMinutes. The azimuth is 0 in the south and positive to the west,
    // and the altitude has no refraction added.
    double declination, eotMinutes, azimuthFromSouth, altitude;
};
NoaaSun Noaa(double julianDay, double latitude, double eastLongitude) {
    const double T = (julianDay - 2451545.0) / 36525;
    const double L0 = std::fmod(280.46646 + T * (36000.76983 + T * 0.0003032), 360);
    const double M = 357.52911 + T * (35999.05029 - 0.0001537 * T);
    const double e = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
    const double C = std::sin(M * rad) * (1.914602 - T * (0.004817 + 0.000014 * T)) +
                     std::sin(2 * M * rad) * (0.019993 - 0.000101 * T) + std::sin(3 * M * rad) * 0.000289;
    const double omega = 125.04 - 1934.136 * T;
    const double lambda = L0 + C - 0.00569 - 0.00478 * std::sin(omega * rad);
    const double eps0 = 23 + (26 + (21.448 - T * (46.815 + T * (0.00059 - T * 0.001813))) / 60) / 60;
    const double eps = eps0 + 0.00256 * std::cos(omega * rad);
    const double decl = std::asin(std::sin(eps * rad) * std::sin(lambda * rad));
    const double y = std::pow(std::tan(eps * rad / 2), 2);
    // The bracket is an angle in radians. Dividing by rad makes it degrees, and the factor 4 makes
    // it minutes, as the sun covers one degree of hour angle in four minutes.
    const double eot = 4 / rad *
                       (y * std::sin(2 * L0 * rad) - 2 * e * std::sin(M * rad) +
                        4 * e * y * std::sin(M * rad) * std::cos(2 * L0 * rad) - 0.5 * y * y * std::sin(4 * L0 * rad) -
                        1.25 * e * e * std::sin(2 * M * rad));
    // Julian days begin at noon, so half a day is added to count from midnight: a day fraction of
    // .8125 becomes .3125, which is 450 minutes or 7.5 h UT.
    const double utMinutes = std::fmod(julianDay + 0.5, 1.0) * 1440;
    // Minutes over 4 are degrees, and 180 is taken off because noon is hour angle 0. At 7.5 h UT
    // in Paris this is (450 + 9.4) / 4 - 180 = -65.15 degrees before the equation of time, the
    // same as AngleOnDrawnWall reckons for 8.5 h standard time.
    const double hourAngle = (utMinutes + eot + 4 * eastLongitude) / 4 - 180;
    const double phi = latitude * rad, H = hourAngle * rad;
    const double alt = std::asin(std::sin(phi) * std::sin(decl) + std::cos(phi) * std::cos(decl) * std::cos(H));
    // atan2 keeps the quadrant, so a sun in the north comes out beyond 90 degrees instead of being
    // folded back to the south.
    const double az = std::atan2(std::sin(H), std::cos(H) * std::sin(phi) - std::tan(decl) * std::cos(phi));
    return {decl / rad, eot, az / rad, alt / rad};
}

TEST(WallDeclination, TheDialsSunAgreesWithTheNoaaSun) {
    // Paris, 10 May 2026, clock times in summer time (UT + 2 h)
    const WallPlace paris{48.85, -2.35, -15};
    for (double clock : {7.5, 9.0, 10.25, 14.0, 18.5}) {
        const SunSeen s = SunAtObservation(paris, Board({2026, 5, 10}, clock, 0, true));
        // Noaa counts longitude positive to the east, so -2.35 becomes 2.35, and it wants UT, two
        // hours behind the summer clock.
        const NoaaSun n = Noaa(JulianDay(2026, 5, 10, clock - 2), 48.85, 2.35);
        EXPECT_NEAR(s.azimuth, n.azimuthFromSouth, 0.01) << clock << " h";
        EXPECT_NEAR(s.altitude, n.altitude, 0.01) << clock << " h";
    }
    // the declination and the equation of time themselves, at noon UT through the year
    for (const Date d : {Date{2026, 2, 11}, Date{2026, 5, 10}, Date{2026, 7, 26}, Date{2026, 11, 3}, Date{2026, 12, 21}}) {
        SunYearCoefficients c;
        PrepareSunYear(c, d.year);
        const double t = JulianDay(d.year, d.month, d.day, 12) - JulianDay(d.year, 1, 0, 0);
        // Latitude and longitude 0 will do, because neither the declination nor the equation of
        // time depends on where the observer stands.
        const NoaaSun n = Noaa(JulianDay(d.year, d.month, d.day, 12), 0, 0);
        EXPECT_NEAR(SunDeclination(c, t) / rad, n.declination, 0.01) << d.month << "-" << d.day;
        EXPECT_NEAR(EquationOfTime(c, t) * 4 / rad, n.eotMinutes, 0.02) << d.month << "-" << d.day;
    }
}

// Observations aimed so that each gives the wanted declination, for a place and hour where the
// sun stands in front of such a wall.
std::vector<WallObservation> Aimed(const WallPlace& place, Date d, double firstHour,
                                   const std::vector<double>& declinations) {
    std::vector<WallObservation> obs;
    double h = firstHour;
    for (double want : declinations) {
        const double azimuth = SunAtObservation(place, Board(d, h, 0)).azimuth;
        // The declination is the azimuth less the board angle, so the angle to report is the
        // azimuth less the wanted declination: with the sun at -60, a wall at -20 needs -40. The
        // hours must be chosen so that this stays within 90 degrees, or MeasureOne refuses it as
        // behind the wall.
        obs.push_back(Board(d, h, WrapDegrees(azimuth - want)));
        h += 0.25;
    }
    return obs;
}

TEST(WallDeclination, MeanIsTakenOnTheCircle) {
    // Sydney at noon: the sun in the north, a wall facing north
    const WallPlace sydney{-33.9, -151.2, -150};
    // Across the half turn -179.5 counts as 180.5, so the mean is (179.5 + 180.5 + 179.8) / 3 =
    // 179.9333, the spread 1 and the median 179.8. A plain average would give 59.93.
    const WallMeasurement m = MeasureWall(sydney, Aimed(sydney, {2026, 5, 10}, 11.5, {179.5, -179.5, 179.8}));
    EXPECT_NEAR(m.mean, 179.9333, 0.001);
    EXPECT_NEAR(m.spread, 1.0, 1e-6);
    EXPECT_NEAR(m.median, 179.8, 1e-6);
    EXPECT_FALSE(m.disagree);
    ASSERT_EQ(m.observations.size(), 3u);
    EXPECT_NEAR(m.observations[1].declination, -179.5, 1e-6);
    // a mean just past the half turn stays in (-180, 180]
    const WallMeasurement n = MeasureWall(sydney, Aimed(sydney, {2026, 5, 10}, 11.5, {-179.9, -179.7}));
    // Counted onwards the two walls are 180.1 and 180.3, and their mean of 180.2 must be brought
    // back to -179.8.
    EXPECT_NEAR(n.mean, -179.8, 1e-6);
}

TEST(WallDeclination, FarObservationsAreNamedAndDisagreementIsNotAveraged) {
    const WallPlace paris{48.85, -2.35, -15};
    // Sorted, the values are -22, -20.3, -20 and -19.8, and the median is the middle of the inner
    // two, -20.15. The fourth observation lies 1.85 from it and is named by its number, counted
    // from 1; the others lie within 0.35. A spread of 2.2 does not yet count as disagreement.
    const WallMeasurement m = MeasureWall(paris, Aimed(paris, {2026, 5, 10}, 8, {-20.0, -20.3, -19.8, -22.0}));
    EXPECT_EQ(m.farFromMedian, std::vector<int>{4});
    EXPECT_NEAR(m.median, -20.15, 1e-6);
    EXPECT_FALSE(m.disagree);
    // Here the median is -20.2, the third value lies 5.8 from it, and the spread of 6 does count
    // as disagreement.
    const WallMeasurement d = MeasureWall(paris, Aimed(paris, {2026, 5, 10}, 8, {-20, -20.2, -26}));
    EXPECT_TRUE(d.disagree);
    EXPECT_NEAR(d.spread, 6, 1e-6);
    EXPECT_EQ(d.farFromMedian, std::vector<int>{3});
}

TEST(WallDeclination, ReadsDatesAndTimesInTheirOneForm) {
    WallObservation o;
    ParseWallDate(" 2000-02-29 ", 1, o);
    EXPECT_EQ(o.year * 10000 + o.month * 100 + o.day, 20000229);
    ParseWallDate("2026-5-9", 1, o);
    EXPECT_EQ(o.month * 100 + o.day, 509);
    EXPECT_DOUBLE_EQ(ParseClockTime("07:05", 1), 7 + 5 / 60.0);
    EXPECT_DOUBLE_EQ(ParseClockTime("9:30:36", 1), 9.51);
    // 24:00 is accepted as the end of the day and is the latest time allowed; the table of bad
    // inputs refuses 24:01.
    EXPECT_DOUBLE_EQ(ParseClockTime("24:00", 1), 24);
    EXPECT_DOUBLE_EQ(ParseClockTime("00:00:00", 1), 0);
}

void ExpectError(const std::function<void()>& f, int observation, WallField field, WallProblem problem,
                 const std::string& words) {
    try {
        f();
        ADD_FAILURE() << "no error; wanted: " << words;
    } catch (const WallMeasureError& e) {
        EXPECT_EQ(e.observation, observation) << e.what();
        EXPECT_EQ(e.field, field) << e.what();
        EXPECT_EQ(e.problem, problem) << e.what();
        // The words need only occur somewhere in the message, so a case can give a whole sentence
        // or just the telling part.
        EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << "wanted '" << words << "' in: " << e.what();
    }
}

TEST(WallDeclination, EveryBadInputIsNamedWithItsObservationAndField) {
    WallObservation o;
    const WallPlace paris{48.85, -2.35, -15};
    // Observations count from 1 in this table, and 0 marks an error in the place or in the input
    // as a whole. The calls hold references to o and paris and run only in the loop at the end, so
    // both must outlive the table.
    struct Case {
        const char* what;
        std::function<void()> f;
        int observation;
        WallField field;
        WallProblem problem;
        // The pasted-page case puts a two-byte é right after 39 digits, where a cut at 40 bytes
        // would split it; the text shown must stop before it.
        std::string words;
    } cases[] = {
        {"30 February", [&] { ParseWallDate("2026-02-30", 2, o); }, 2, WallField::Date, WallProblem::NoSuchDate,
         "observation 2: date: '2026-02-30' is not a date that exists"},
        {"2100 is no leap year", [&] { ParseWallDate("2100-02-29", 1, o); }, 1, WallField::Date,
         WallProblem::NoSuchDate, "'2100-02-29'"},
        {"a year the sun is not made for", [&] { ParseWallDate("1899-12-31", 1, o); }, 1, WallField::Date,
         WallProblem::NoSuchDate, "1900 to 2200"},
        {"day and month turned", [&] { ParseWallDate("10-05-2026", 1, o); }, 1, WallField::Date,
         WallProblem::NoSuchDate, "'10-05-2026'"},
        {"no date", [&] { ParseWallDate("", 1, o); }, 1, WallField::Date, WallProblem::NoSuchDate, "''"},
        {"a pasted page is shown by its start",
         [&] { ParseWallDate(std::string(39, '9') + "é" + std::string(5000, '9'), 1, o); }, 1, WallField::Date,
         WallProblem::NoSuchDate, "date: '" + std::string(39, '9') + "…' is not"},
        {"after midnight", [&] { ParseClockTime("24:01", 3); }, 3, WallField::Time, WallProblem::BadTime,
         "observation 3: time: '24:01' is not a clock time from 00:00 to 24:00"},
        {"25 h", [&] { ParseClockTime("25:00", 1); }, 1, WallField::Time, WallProblem::BadTime, "'25:00'"},
        {"negative", [&] { ParseClockTime("-1:00", 1); }, 1, WallField::Time, WallProblem::BadTime, "'-1:00'"},
        {"60 minutes", [&] { ParseClockTime("9:60", 1); }, 1, WallField::Time, WallProblem::BadTime, "'9:60'"},
        {"60 seconds", [&] { ParseClockTime("9:10:60", 1); }, 1, WallField::Time, WallProblem::BadTime, "'9:10:60'"},
        {"decimal hours", [&] { ParseClockTime("9.5", 1); }, 1, WallField::Time, WallProblem::BadTime, "'9.5'"},
        {"clock hours beyond the day", [&] { SunAtObservation(paris, Board({2026, 5, 10}, 24.5, 0), 4); }, 4,
         WallField::Time, WallProblem::BadTime, "observation 4: time"},
        {"angle not a number", [&] { ParseWallNumber("abc", 2, WallField::Angle, -180, 180); }, 2,
         WallField::Angle, WallProblem::NotANumber, "observation 2: angle: 'abc' is not a number"},
        {"angle nan", [&] { ParseWallNumber("nan", 2, WallField::Angle, -180, 180); }, 2, WallField::Angle,
         WallProblem::NotANumber, "'nan'"},
        {"angle 1e999", [&] { ParseWallNumber("1e999", 2, WallField::Angle, -180, 180); }, 2, WallField::Angle,
         WallProblem::NotANumber, "'1e999'"},
        {"angle beyond a turn", [&] { ParseWallNumber("200", 2, WallField::Angle, -180, 180); }, 2,
         WallField::Angle, WallProblem::OutOfRange, "angle: 200 lies outside -180..180"},
        {"sun behind the wall", [&] { MeasureOne(paris, Board({2026, 5, 10}, 12, 90), 2); }, 2, WallField::Angle,
         WallProblem::BehindWall, "observation 2: angle: 90° puts the sun behind the wall"},
        {"sun behind the wall, east", [&] { MeasureOne(paris, Board({2026, 5, 10}, 12, -120), 1); }, 1,
         WallField::Angle, WallProblem::BehindWall, "-120°"},
        {"sun below the horizon", [&] { MeasureOne(paris, Board({2026, 1, 10}, 3, 10), 2); }, 2, WallField::Time,
         WallProblem::BelowHorizon, "observation 2: the sun is below the horizon then (altitude -"},
        {"latitude", [&] { ParseWallPlace("91", "0", "0"); }, 0, WallField::Latitude, WallProblem::OutOfRange,
         "latitude: 91 lies outside -90..90"},
        {"local meridian", [&] { ParseWallPlace("45", "-181", "0"); }, 0, WallField::LocalMeridian,
         WallProblem::OutOfRange, "local meridian: -181 lies outside -180..180"},
        {"standard meridian", [&] { ParseWallPlace("45", "0", "15e"); }, 0, WallField::StandardMeridian,
         WallProblem::NotANumber, "standard meridian: '15e' is not a number"},
        {"place given in numbers", [&] { MeasureWall({45, 0, 190}, {Board({2026, 5, 10}, 12, 0)}); }, 0,
         WallField::StandardMeridian, WallProblem::OutOfRange, "190 lies outside"},
        {"no observation", [&] { MeasureWall(paris, {}); }, 0, WallField::None, WallProblem::NoObservation,
         "add at least one observation"},
        {"the second of three is bad",
         [&] {
             MeasureWall(paris, {Board({2026, 5, 10}, 9, -30), Board({2026, 5, 10}, 23, -30),
                                 Board({2026, 5, 10}, 10, -30)});
         },
         2, WallField::Time, WallProblem::BelowHorizon, "observation 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectError(c.f, c.observation, c.field, c.problem, c.words);
    }
}

TEST(WallDeclination, GrazingWhereTheSunsDirectionStandsStillIsRefused) {
    // 10 degrees north in June the sun stands north of the zenith at noon; in the morning its
    // azimuth turns round (furthest north), and a grazing moment there tells nothing.
    const WallPlace place{10, 0, 0};
    int refused = 0;
    for (double h = 6; h < 9; h += 1.0 / 60) {
        WallObservation o = Board({2026, 6, 21}, h, 0);
        o.method = WallMethod::ComesOnto;
        try {
            // The result is dropped, as only a refusal counts. Where the azimuth turns round, the
            // sun touches the plane of the wall without crossing it, so coming onto and leaving
            // cannot be told apart.
            MeasureOne(place, o, 1);
        } catch (const WallMeasureError& e) {
            EXPECT_EQ(e.problem, WallProblem::StandsStill) << h;
            ++refused;
        }
    }
    // Of some 180 minutes tried at least one must be refused and at most 15, which keeps the
    // refusal to a narrow band round the turning point.
    EXPECT_GE(refused, 1);
    EXPECT_LE(refused, 15);
}

TEST(WallDeclination, MessagesFollowTheLanguage) {
    WallObservation o;
    try {
        ParseWallDate("2026-13-01", 3, o);
        FAIL();
    } catch (const WallMeasureError& e) {
        EXPECT_EQ(WallErrorText(e, kGerman),
                  "beobachtung 3: datum: '2026-13-01' ist kein bestehendes datum (JJJJ-MM-TT, jahre 1900 bis 2200)");
        // The exception's own text is the English one, and language number 0 falls back to it.
        EXPECT_EQ(WallErrorText(e, kEnglish), e.what());
        EXPECT_EQ(WallErrorText(e, 0), e.what());
    }
}

TEST(WallDeclination, DegreesAreShownRoundedHalfAwayWithoutMinusZero) {
    // 0.125 is exact in binary and so a true tie, which rounding to even would turn into 0.12.
    EXPECT_EQ(FormatDegrees(0.125, 2), "0.13");
    EXPECT_EQ(FormatDegrees(-0.125, 2), "-0.13");
    EXPECT_EQ(FormatDegrees(-0.001, 2), "0.00");
    EXPECT_EQ(FormatDegrees(180, 1), "180.0");
    // Results lie in (-180, 180]: -180 becomes 180, 540 loses a full turn and -190 gains one.
    EXPECT_EQ(WrapDegrees(-180), 180);
    EXPECT_EQ(WrapDegrees(540), 180);
    EXPECT_EQ(WrapDegrees(-190), 170);
}

}  // namespace
}  // namespace umbrix

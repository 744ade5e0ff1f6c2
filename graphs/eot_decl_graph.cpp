#include "graphs/eot_decl_graph.h"

#include "engine/formules.h"

namespace umbrix {

namespace {

// The base factor: millimetres per minute of the equation of time, and twice the millimetres per
// degree of declination.
constexpr double A = 4.0;
// Radians of hour angle to minutes of time: 720 / pi.
constexpr double kMinutesPerRadian = 229.1831180523293;
constexpr int kMonthStarts[] = {32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

}  // namespace

double EotGraphDayX(int D) { return A * (D - 1) / 10 - 72.4; }

void WriteEotDeclGraph(LineSink& out, int year) {
    SunYearCoefficients sun;
    PrepareSunYear(sun, year);

    out.WriteLineRecord(kGnomon, 0, 1.0);
    out.WriteLineRecord(kGraphMarker, 0, 0);

    out.WriteLineRecord(kLayer, 90, 0);
    out.WriteLineRecord(kStart, -72.4, 0);
    out.WriteLineRecord(kNext, 73.6, 0);
    for (int T : kMonthStarts) {
        const double xT = EotGraphDayX(T);
        out.WriteLineRecord(kStart, xT, 2.0);
        out.WriteLineRecord(kNext, xT, -2.4);
    }

    out.WriteLineRecord(kLayer, 88, 0);
    out.WriteLineRecord(kStart, -72.4, -16 * A);
    out.WriteLineRecord(kNext, -72.4, 16 * A);
    for (int m = -15; m <= 15; m += 5) {
        out.WriteLineRecord(kStart, -72.4, A * m);
        out.WriteLineRecord(kNext, -74.4, A * m);
    }
    // The day number is the day itself, without the half day the line families add.
    for (int D = 1; D <= 366; ++D) {
        const double E = EquationOfTime(sun, D) * kMinutesPerRadian;
        out.WriteLineRecord(D == 1 ? kStart : kNext, EotGraphDayX(D), A * E);
    }

    out.WriteLineRecord(kLayer, 89, 0);
    out.WriteLineRecord(kStart, 73.6, -23.5 * A / 2);
    out.WriteLineRecord(kNext, 73.6, 23.5 * A / 2);
    for (int d = -25; d <= 25; d += 5) {
        out.WriteLineRecord(kStart, 73.6, A / 2 * d);
        out.WriteLineRecord(kNext, 75.6, A / 2 * d);
    }
    for (int D = 1; D <= 366; ++D) {
        const double delta = SunDeclination(sun, D) / rad;
        out.WriteLineRecord(D == 1 ? kStart : kNext, EotGraphDayX(D), A / 2 * delta);
    }
}

void WriteEotDeclGraph(const std::string& path, int year) {
    LineFileWriter w(path);
    WriteEotDeclGraph(w, year);
    w.Close();
}

}  // namespace umbrix

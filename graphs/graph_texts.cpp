#include "graphs/graph_texts.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "engine/formules.h"
#include "engine/numeric.h"

namespace umbrix {

namespace {
constexpr Colour kRedText = Colour::red, kBlueText = Colour::blue, kBlackText = Colour::black;
}  // namespace

std::vector<GraphText> EotGraphTexts(const Messages& m, int year) {
    std::vector<GraphText> t;
    // The minute scale beside the left axis: 4 mm per minute on the graph, 20 paper-mm steps here.
    const std::pair<const char*, double> minutes[] = {{" 15", 28},    {" 10", 48},    {"  5", 68},
                                                       {"  0", 88},    {" -5", 107.5}, {"-10", 127.2},
                                                       {"-15", 147}};
    for (const auto& [text, y] : minutes) t.push_back({text, kRedText, 7, 33, y});
    t.push_back({m.msgSundialFast, kRedText, 7, 90, 34});
    t.push_back({m.msgSundialSlow, kRedText, 7, 90, 138});
    t.push_back({m.msgEotMinutes, kRedText, 7, 33, 160});
    const std::pair<const char*, double> degrees[] = {
        {" 20", 48}, {" 10", 68}, {"  0", 88}, {"-10", 107.5}, {"-20", 127.2}};
    for (const auto& [text, y] : degrees) t.push_back({text, kBlueText, 7, 202, y});
    t.push_back({m.msgDeclDegrees, kBlueText, 7, 165, 160});
    // Only May differs between the languages; the other month names stay English.
    const std::pair<std::string, double> months[] = {
        {"Jan", 50},  {"Feb", 63},  {"Mar", 75},  {"Apr", 87},  {m.msgMonthMay, 99}, {"Jun", 111},
        {"Jul", 123}, {"Aug", 135}, {"Sep", 148}, {"Oct", 160}, {"Nov", 172},         {"Dec", 185}};
    for (const auto& [text, x] : months) t.push_back({text, kBlackText, 7, x, 91});
    // The title is held in at most 82 characters.
    t.push_back({(m.msgYear + "  " + std::to_string(year)).substr(0, 82), kBlackText, 9, 109, 8});
    return t;
}

std::vector<GraphText> TimeLimitGraphTexts(const Messages& m, const std::array<std::string, 3>& captions,
                                           const std::array<double, 3>& values) {
    std::vector<GraphText> t;
    t.push_back({m.msgSunPlace, kRedText, 9, 33, 160});
    t.push_back({m.msgSunHorizontal, kBlueText, 9, 33, 165});
    // Local sun time under the hour ticks: 0 at the left edge (midnight), 12 at noon in the middle,
    // 24 at the right edge; the labels of the afternoon are written from the right.
    const std::pair<const char*, double> hours[] = {
        {"0", 39},   {"2", 52},   {"4", 66},   {"6", 79},   {"8", 92},   {"10", 104}, {"12", 118},
        {"24", 198}, {"22", 184}, {"20", 171}, {"18", 158}, {"16", 145}, {"14", 131}};
    for (double y : {40.0, 137.0})
        for (const auto& [text, x] : hours) t.push_back({text, kBlackText, 7, x, y});
    const std::pair<const char*, double> degrees[] = {
        {" 20", 56}, {" 10", 72}, {"  0", 88}, {"-10", 104}, {"-20", 120}};
    for (const auto& [text, y] : degrees) t.push_back({text, kBlackText, 7, 22, y});
    // The date axis: January to June on its left side climbing, July to December on its right
    // side descending, June and December at its ends.
    const std::tuple<const char*, double, double> months[] = {
        {"J", 203, 120}, {"F", 203, 109}, {"M", 203, 90},  {"A", 203, 72},  {"M", 203, 58},
        {"J", 209, 43},  {"J", 215, 54},  {"A", 215, 67},  {"S", 215, 84},  {"O", 215, 104},
        {"N", 215, 118}, {"D", 209, 132}};
    for (const auto& [text, x, y] : months) t.push_back({text, kBlackText, 7, x, y});
    const double rows[] = {8, 15, 20};
    for (std::size_t i = 0; i < 3; ++i) t.push_back({captions[i], kBlackText, 9, 88, rows[i]});
    for (std::size_t i = 0; i < 3; ++i) t.push_back({GraphValueText(values[i]), kBlackText, 9, 143, rows[i]});
    return t;
}

std::string GraphValueText(double v) {
    // Adding 0 turns the -0 of a small negative value into 0, so no "-0" is shown.
    return FormatReal(Sgn(v) * Int(std::fabs(v) * 100 + 0.5) / 100 + 0.0);
}

}  // namespace umbrix

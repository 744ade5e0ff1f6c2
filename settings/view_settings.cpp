/*
 * Loads the aspect factors from the settings file, derives the pixel size of the drawing area from
 * them, and writes changed factors back. ReadViewSettings checks the factors through ReadFactor
 * and keeps the lines as text; StoreAspectFactors edits that text and SaveViewSettings writes it
 * out, so lines the program does not interpret survive the round trip.
 */
#include "settings/view_settings.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "files/bounded_read.h"

namespace umbrix {

namespace {

// A settings file is a few bytes; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxFileSize = 64 * 1024;

double ReadFactor(const std::string& path, const std::vector<std::string>& lines, size_t index,
                  const char* name) {
    double v = 0;
    if (!TryParseReal(lines[index], v))
        throw FormatError(path + ": line " + std::to_string(index + 1) + ": " + name + " '" +
                          lines[index] + "' is not a number");
    // The aspect window writes only factors of 0.5..2. Anything else was not written by it: a
    // large factor gives a drawing area far beyond the screen whose dial lies out of sight, a
    // tiny or negative one an area without pixels.
    if (!std::isfinite(v) || v < kMinAspectFactor || v > kMaxAspectFactor)
        throw FormatError(path + ": line " + std::to_string(index + 1) + ": " + name + " " +
                          lines[index] + " is not a usable aspect factor (0.5..2)");
    return v;
}

}  // namespace

// Call it again after a factor changes, since the sizes are stored. With AspectX 0.75 and
// ResolutionFactor 1 the width is 678 x 0.75 = 508.5, which rounds to the even 508.
void ViewSettings::ComputePaintSize() {
    PaintWidth = static_cast<int>(RoundHalfEven(678 * ResolutionFactor * AspectX));
    PaintHeight = static_cast<int>(RoundHalfEven(508 * ResolutionFactor * AspectY));
}

void ReadViewSettings(ViewSettings& s, const std::string& dir) {
    const std::string path = JoinPath(dir, kViewSettingsFileName);
    std::error_code ec;
    // All work goes into a copy that replaces s only at the end, so a throw halfway leaves s as it
    // was.
    ViewSettings next = s;
    if (std::filesystem::exists(path, ec)) {
        std::istringstream in(ReadFileBounded(path, kMaxFileSize, "view settings file"));
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            // getline strips only the LF. A CR left here would stay in the list and be doubled by
            // ViewSettingsText on saving.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        if (lines.size() < 3)
            throw FormatError(path + ": line " + std::to_string(lines.size() + 1) +
                              ": missing (the file needs three lines: resolution, AspectX, AspectY)");
        next.AspectX = ReadFactor(path, lines, 1, "AspectX");
        next.AspectY = ReadFactor(path, lines, 2, "AspectY");
        // Moved only after both factors are read, as ReadFactor takes its values and messages from
        // lines.
        next.ViewSettingsList = std::move(lines);
    } else {
        next.AspectX = 1;
        next.AspectY = 1;
    }
    next.ResolutionFactor = 1;
    next.PaperWidth = 240;
    next.PaperHeight = 180;
    next.ShiftX = 0;
    next.ShiftY = 0;
    next.ComputePaintSize();
    s = std::move(next);
}

void StoreAspectFactors(std::vector<std::string>& list, double aspectX, double aspectY) {
    static const char* const kDesign[] = {".....", "1", "1"};
    while (list.size() < 3) list.emplace_back(kDesign[list.size()]);
    list[1] = FormatReal(aspectX);
    list[2] = FormatReal(aspectY);
}

std::string ViewSettingsText(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& l : list) {
        text += l;
        text += "\r\n";
    }
    return text;
}

void SaveViewSettings(const std::vector<std::string>& list, const std::string& startDir) {
    WriteFileAtomically(JoinPath(startDir, kViewSettingsFileName), ViewSettingsText(list));
}

}  // namespace umbrix

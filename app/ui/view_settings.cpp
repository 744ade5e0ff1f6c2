/*
 * Moves the view settings between their text file and AppState. Reading starts from factors 1,
 * accepts the file's lines as a whole or not at all, then derives the geometry; saving writes the
 * list back as it stands.
 */
#include "app/ui/view_settings.h"

#include <fstream>

#include "app/ui/app_state.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"

namespace umbrix {

void ReadViewSettings(AppState& app, const std::string& fileName) {
    app.AspectX = 1;
    app.AspectY = 1;
    std::ifstream in(fileName, std::ios::binary);
    if (in) {
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        double ax = 0, ay = 0;
        // Everything is checked before anything is stored, so factors 1.2 and 3 leave both at 1
        // and the old list in place.
        if (lines.size() >= 3 && TryParseReal(lines[1], ax) && TryParseReal(lines[2], ay) &&
            ax >= 0.5 && ax <= 2 && ay >= 0.5 && ay <= 2) {
            app.ViewSettingsList = lines;
            app.AspectX = ax;
            app.AspectY = ay;
        }
    }
    app.geometry = ViewGeometry::FromAspect(app.AspectX, app.AspectY);
    app.style.ClipWidth = 220;
    app.style.ClipHeight = 160;
    app.ShiftX = 0;
    app.ShiftY = 0;
}

void SaveViewSettings(const AppState& app) {
    std::string text;
    for (const std::string& l : app.ViewSettingsList) {
        text += l;
        text += "\r\n";
    }
    WriteFileAtomically(JoinPath(app.StartDir, "umbrix_0.ini"), text);
}

}  // namespace umbrix

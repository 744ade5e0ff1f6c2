/*
 * Keeps one yes-or-no setting in a file of a single line, which is read and replaced as a whole.
 */
#include "settings/fit_on_load.h"

#include <filesystem>

#include "engine/errors.h"
#include "files/atomic_file.h"
#include "files/bounded_read.h"

namespace umbrix {

bool ReadFitOnLoad(const std::string& dir) {
    const std::string path = JoinPath(dir, kFitOnLoadFileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    // One character and a line end; a larger file is not ours.
    const std::string text = ReadFileBounded(path, 64, "preference file");
    std::string line = text.substr(0, text.find('\n'));
    // WriteFitOnLoad ends the line with CR LF and the cut above falls at the LF, so a CR is left
    // behind "1" and has to go before the comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "1") return true;
    if (line == "0") return false;
    throw FormatError(path + ": line 1: '" + line.substr(0, 20) + "' is neither 0 nor 1 (fit on load)");
}

void WriteFitOnLoad(const std::string& dir, bool on) {
    WriteFileAtomically(JoinPath(dir, kFitOnLoadFileName), on ? "1\r\n" : "0\r\n");
}

}  // namespace umbrix

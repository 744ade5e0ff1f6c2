#pragma once
// "calculate and draw" without a window: the data-input state becomes a sundial file NAME.rlt
// and its companion data file NAME.rlq. The window wraps this with what belongs to it (saving
// the last-used data before, asking before an overwrite, loading the new file afterwards);
// umbrix-cli compute wraps it with its options.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "input/data_input.h"

namespace umbrix {

struct CalculateOptions {
    // The folder the sundial file and its companion go into ("" = the current directory).
    std::string outDir;
    // "points every 1 day" instead of every 3 days.
    bool fineSpacing = false;
    // The beads window's choice, used when CheckBox28 is set.
    BeadsChoice beads;
    // Asked only when NAME.rlt exists already, with its path; false leaves both the sundial file
    // and its companion untouched. Without it an existing file is never replaced.
    std::function<bool(const std::string& sundialPath)> mayOverwrite;
    // Writes the label file NAME.rll beside the sundial file, in the language of input.language.
    // The window passes its "write labels" check box (DataInput::writeLabels), umbrix-cli --labels.
    bool writeLabels = false;
    // Receives every record as well as the file (nullptr: none). For tests and the benchmark.
    LineSink* extraSink = nullptr;
    // The data file the input was read from ("" when it comes from the window): a field that
    // cannot be calculated is then named with the file and its line as well
    // ("d.txt: line 85: step of A: ...").
    std::string dataFile;
};

struct CalculateResult {
    bool written = false;       // false: the overwrite was refused, nothing was written
    std::string sundialPath;    // NAME.rlt in outDir
    std::string companionPath;  // NAME.rlq in outDir
    std::string labelPath;      // NAME.rll in outDir, when labels were written
    std::size_t labelsLeftOut = 0;  // lines whose number found no room on the dial
    std::uint64_t records = 0;  // records of the sundial file
    std::uint64_t shadowPointCalls = 0;
};

// The base name of the sundial file from Edit_filenaam. A name that is empty, ".", "..", or
// holds a folder separator or a control character would put the files somewhere else than the
// chosen folder, and is refused with FormatError, after "DATAFILE: line 2: " when `dataFile` is
// not empty; control characters in the quoted name are written as "\x00".
std::string SundialBaseName(const DataInput& input, const std::string& dataFile = "");

// The dial of the field texts as a calculation reads them: latitude, inclination, declination
// and gnomon, then the year, meridians, mirror, gnomon, threads, refraction index, rotation, file
// name and dial kind, all as given (degrees); an Engine made of it derives the rest. Throws
// ConversionError for a text that is not a number (or a year that is not a whole number),
// FormatError for a dial kind that is not chosen; both name the field, and with `dataFile` the
// file and the line it came from.
DialParameters ReadDial(const DataInput& input, const std::string& dataFile = "");

// Where a field stands, for a message: its name ("latitude", "step of A"), after the data file
// and the field's line when `dataFile` is not empty ("d.txt: line 85: step of A").
std::string FieldPlace(std::string_view element, const std::string& dataFile = "");

// Checks the begin, end and step of every family the calculation will draw (the checked ones;
// O..W only when `phiDegrees` lies between the polar circles): ConversionError for a text that
// is not a number, FormatError for a step that cannot run from begin to end (below 0.01, or more
// than a million lines). Both name the field as FieldPlace does.
void CheckFamilyFields(const DataInput& input, double phiDegrees, const std::string& dataFile = "");

// Runs the calculation: prepares the engine, checks the overwrite, opens NAME.rlt, writes the
// dial furniture and every checked family in the order A..J, K (preset dates then the date list),
// L (preset declinations then the declination list), M, N, and, only between the polar circles,
// O..W and the marks on half analemmas; writes the companion NAME.rlq and closes the sundial
// file. Every field is checked before the engine starts. Errors: IoError, ConversionError and
// FormatError only. Any error leaves an existing NAME.rlt and NAME.rlq both as they were; on
// success both are new: the companion replaces the old one first, and should the sundial file
// then fail to replace its old one, the old companion is put back.
// With options.writeLabels the label file NAME.rll (one label per line of the families A..W,
// texts in input.language) joins the set: NAME.rlq, NAME.rll and NAME.rlt replace their old
// files in that order, all or none. Without it the two files are exactly what they would be
// without labels, and an earlier drawing's label file NAME.rll (StaleLabelFile) is removed in the
// same set: should it not go, NAME.rlt and NAME.rlq stay as they were too.
CalculateResult Calculate(const DataInput& input, const CalculateOptions& options);

// Runs the families and marks only, into the engine's current sink: the part of the calculation
// after the furniture. The engine is made of the input's dial (ReadDial).
void CalculateFamilies(Engine& engine, const DataInput& input, const BeadsChoice& beads);

// The whole content of the sundial file into the engine's current sink: the dial furniture
// (gnomon records, and the substyle or threads when CheckBox27 is set), then the families.
void WriteDial(Engine& engine, const DataInput& input, const BeadsChoice& beads);

// Latitudes beyond this (degrees, either sign) lie inside a polar circle, where the families O to
// W and the marks are not drawn.
inline constexpr double kPolarLimit = 66.5600000001;

}  // namespace umbrix

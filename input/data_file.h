#pragma once
// The data file: a text snapshot of the data-input window and its two lists, one value per
// line, CR LF line ends. One format serves the last-used data ("umbrix_2.ini"), the dial maker's
// own defaults ("umbrix_3.ini") and the companions of sundial and clipped files (".rlq",
// ".clq").
//
// Layout, lines numbered from 0: 0 the dial kind index; 1..14 file name, year, standard and
// local meridian, latitude, inclination, declination, gnomon, thread heights x and y, rotation,
// mirror inclination and declination, refraction index; 15..40 "1"/"0" for the check boxes of
// A..Z; 41..50 begin of A..J; 51 and 52 the presets of K and L; 53..62 begin of M, N, O, P, Q,
// S, T, U, V, W; 63..82 the ends and 83..102 the steps in the same two groups; 103 DateCount;
// 104 DeclCount; then the date entries and the declination entries.
// The last-used data alone may carry one more line after the lists: "labels=1" while "write
// labels" is checked. Companions and default values never hold it, so they stay what they were;
// a reader that does not know the line ignores it, as every reader ignores lines past the lists.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/data_input.h"

namespace umbrix {

inline constexpr int kDataFileFixedLines = 105;
inline constexpr std::string_view kLastUsedDataFile = "umbrix_2.ini";
inline constexpr std::string_view kDefaultValuesFile = "umbrix_3.ini";

// The lines of the file for the current state, without line ends. Throws FormatError when a
// radio group has no item selected (such a file could not be read back).
std::vector<std::string> DataFileLines(const DataInput& input);
// The whole file text: every line ended by CR LF, the last one included.
std::string FormatDataFile(const DataInput& input);
// The last-used data: FormatDataFile and, while input.writeLabels is set, kWriteLabelsLine.
std::string FormatLastUsedDataFile(const DataInput& input);
inline constexpr std::string_view kWriteLabelsLine = "labels=1";
// True when the line after the lists of a data file's text is kWriteLabelsLine.
bool CarriesWriteLabels(std::string_view content);
// True when the file name of `path` (after its last "/") is kLastUsedDataFile.
bool IsLastUsedDataFile(std::string_view path);
// Writes the file atomically, replacing any file of that name: FormatLastUsedDataFile for a file
// named kLastUsedDataFile, FormatDataFile for every other. Throws IoError.
void WriteDataFile(const DataInput& input, const std::string& path);

// Splits a text into lines ended by CR LF, a lone CR or a lone LF; a last line without an end
// counts too.
std::vector<std::string> SplitDataFileLines(std::string_view content);

// The line (counted from 1, as an editor shows it) that holds a field's text, or 0 for an
// element the file does not hold.
int DataFileLineOf(std::string_view element);

// A field message of a load, with where it came from.
struct DataFileNote {
    int line = 0;         // counted from 1
    std::string element;  // "stepA"
    std::string text;     // the text as the file holds it
    std::string message;  // the message of the field's change check
};

// Loads a data file's text into `input`, a leading UTF-8 byte order mark passed over. Every field
// text passes the field's change check as if it had been typed, except a number in exponent form
// beyond the field's bounds or below its smallest plain decimal ("1e308", "1e-300"): the field
// takes plain decimals only, and such a number is out of range (message and reset text) rather
// than not numeric; the messages are returned in file order (and, with `notes`, where each came
// from). A step of exactly 0 in a field with the zero rule becomes "0.01", as when the dial maker
// leaves the field: a loaded dial never holds a step that the window would not let stand. A text that does not follow the
// layout (too few lines; a dial kind, preset or count that is not a whole number or lies out of
// its range; a list entry that is no date or declination) throws FormatError naming `source`
// and the line (counted from 1, as an editor shows it), and leaves `input` exactly as it was.
// The check marks 27 and 28, the language and the field names are not part of the file and are
// kept, and so is "write labels" (OpenNewSundial takes it from the last-used data).
std::vector<std::string> ParseDataFile(std::string_view content, DataInput& input,
                                       std::string_view source,
                                       std::vector<DataFileNote>* notes = nullptr);

// Reads the file at `path` into `input` as ParseDataFile does. When no file of that name exists,
// the built-in defaults are set instead (both lists emptied) and no message is given.
// Throws IoError when the file exists but cannot be read or is no regular file (a folder, FIFO,
// pipe or device: InputFile), FormatError as above and for a file larger than kDataFileMaxBytes.
// A byte order mark before the first line is passed over.
std::vector<std::string> ReadDataFile(DataInput& input, const std::string& path,
                                      std::vector<DataFileNote>* notes = nullptr);

// The largest data file read: far beyond any list a dial maker types, small enough that a wrong
// file chosen by mistake is refused instead of filling the memory.
inline constexpr std::uintmax_t kDataFileMaxBytes = 16u << 20;

// Reads `path` as ReadDataFile does, for the two settings files a window opens without the dial
// maker choosing them. A file that exists but cannot be taken over (damaged, off the layout,
// unreadable, a folder) must not leave the dial half described nor stop the window: the built-in
// defaults are set (both lists emptied, check marks kept) and the reason, ending in
// kBuiltInValuesNote, is the only message. Never throws IoError or FormatError.
std::vector<std::string> ReadDataFileOrBuiltIn(DataInput& input, const std::string& path);
inline constexpr std::string_view kBuiltInValuesNote = "the built-in values are used instead";

// The plain part of opening the data-input window for a new sundial: the last-used data at
// `lastUsedPath` (the built-in defaults when there is none, or when it cannot be read, as
// ReadDataFileOrBuiltIn says) and both drawing check boxes (27 and 28) cleared. "write labels"
// is set exactly when the file carries kWriteLabelsLine (an older file: off). Returns the
// messages of the load.
std::vector<std::string> OpenNewSundial(DataInput& input, const std::string& lastUsedPath);

// "Save default values": writes the state with "default" as its file name; the state itself
// keeps its file name. Throws IoError, or FormatError for a state without a dial kind.
void SaveDefaultValues(const DataInput& input, const std::string& path);
// "Load default values": empties both lists and loads `path`, keeping the current file name,
// so default values never rename the dial being designed. Returns the messages. The load button
// is offered only while the file exists; a file gone since, or one that cannot be read, gives
// the built-in defaults with a message saying so (ReadDataFileOrBuiltIn).
std::vector<std::string> LoadDefaultValues(DataInput& input, const std::string& path);

}  // namespace umbrix

/*
 * Turns the data-input state into the lines of a data file and back. One layout table fixes which
 * line holds which value, and the writer, the parser and the line lookup used in messages share
 * it, so they cannot drift apart. After the laid-out lines come two counts, then the date entries,
 * then the declination entries; the last-used file may carry one more line for the label setting.
 * Parsing fills a copy of the state and hands it over only at the end, so a refused file leaves
 * the caller's state alone. The callers at the end of the file choose between passing an error on
 * and falling back to built-in values.
 */
#include "input/data_file.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "files/bounded_read.h"
#include "input/field_check.h"
#include "settings/messages.h"

namespace umbrix {
namespace {

// Says which part of DataInput a line belongs to; both the writer and the parser switch over it,
// so a new kind needs a case in each.
enum class Slot { DialKind, DatePreset, DeclPreset, Text, Check };
struct LineSlot {
    Slot slot;
    std::string element;  // Text: the field; Check: unused
    int check = 0;        // Check: 1..26
};

// The second group of lettered families. K and L have no begin, end and step lines because their
// values come from presets and lists, and R has none either: the calculation runs it with fixed
// numbers.
constexpr char kGroupM[] = {'M', 'N', 'O', 'P', 'Q', 'S', 'T', 'U', 'V', 'W'};

// Lines 0..102 in file order.
const std::vector<LineSlot>& Layout() {
    // Built once, on first use. The order is the file format itself: 1 dial kind, 14 texts, 26
    // checks, 10 begins, 2 presets, 10 begins, 20 ends and 20 steps make 103 lines. Adding or
    // moving a slot makes existing files read wrongly and also shifts the counts, which the parser
    // expects at indexes 103 and 104.
    static const std::vector<LineSlot> layout = [] {
        std::vector<LineSlot> l;
        l.push_back({Slot::DialKind, "", 0});
        for (const char* e :
             {"Edit_filenaam", "Edit_jaar", "Edit_st_mer", "Edit_pl_mer", "Edit_phi", "Edit_incl",
              "Edit_decl", "Edit_gnomon", "Edit_xdraad", "Edit_ydraad", "Edit_rotatie",
              "Edit_incl_mirror", "Edit_decl_mirror", "Edit_brekingsindex"})
            l.push_back({Slot::Text, e, 0});
        // Check boxes 27 and 28 have no line, so a file neither saves nor changes them.
        for (int n = 1; n <= 26; ++n) l.push_back({Slot::Check, "", n});
        auto group = [&](std::string (*field)(char)) {
            for (char c = 'A'; c <= 'J'; ++c) l.push_back({Slot::Text, field(c), 0});
        };
        auto groupM = [&](std::string (*field)(char)) {
            for (char c : kGroupM) l.push_back({Slot::Text, field(c), 0});
        };
        group(BeginField);
        l.push_back({Slot::DatePreset, "", 0});
        l.push_back({Slot::DeclPreset, "", 0});
        groupM(BeginField);
        group(EndField);
        groupM(EndField);
        group(StepField);
        groupM(StepField);
        return l;
    }();
    return layout;
}

[[noreturn]] void Refuse(std::string_view source, std::size_t index, const std::string& what) {
    throw FormatError(std::string(source) + ": line " + std::to_string(index + 1) + ": " + what);
}

// A whole number in lower..upper on line `index`, or a refusal naming the line.
int WholeNumber(std::string_view source, const std::vector<std::string>& lines, std::size_t index,
                std::int64_t lower, std::int64_t upper, std::string_view what) {
    // Read as 64 bits and compared before the cast, so a number too large for an int is refused
    // instead of wrapped. The caller must have made sure that the line exists.
    std::int64_t v = 0;
    const std::string& text = lines[index];
    if (!TryParseInteger(text, v))
        Refuse(source, index, std::string(what) + " '" + text + "' is not a whole number");
    if (v < lower || v > upper)
        Refuse(source, index,
               std::string(what) + " " + text + " is outside " + std::to_string(lower) + ".." +
                   std::to_string(upper));
    return static_cast<int>(v);
}

// What a new sundial starts from when no data file can be used.
void SetBuiltInValues(DataInput& input) {
    input.dates.Clear();
    input.declinations.Clear();
    input.SetDialDefaults();
    input.SetLineDefaults();
}

// A step of 0 would never advance its family's loop; the window turns it into "0.01" when the
// field is left, and a loaded file gets the same.
void ApplyZeroRule(DataInput& input, const std::string& element) {
    const FieldSpec* field = FindNumericField(element);
    if (!field || !field->zeroRule) return;
    // Compares the value, not the text, so "0" and "0.00" both become "0.01"; a text without a
    // value stays as it is.
    if (const auto v = FieldValue(input.Text(element)); v && *v == 0) input.SetText(element, "0.01");
}

// A field takes plain decimals only, so "1e308" or "1e-300" in a file would be called not
// numeric, which it is not: a number in exponent form that lies beyond the field's bounds, or is
// too small for the field's 80 characters of plain decimals, is out of range, and the field gets
// its reset text as for any number beyond its bounds. Any other text is left to the field's own
// check (no message here).
FieldEvent BeyondPlainDecimals(DataInput& input, std::string_view element, std::string_view text) {
    const FieldSpec* field = FindNumericField(element);
    // Only numeric fields with an exponent letter in the text go on from here. An empty event, one
    // without a message, tells the parser to store the text in the usual way.
    if (!field || field->exitOnly || text.find_first_of("eE") == std::string_view::npos) return {};
    std::string_view digits = text;
    // std::from_chars accepts no leading plus, so the sign is taken off here and a minus is put
    // back on the value below.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty() || !(digits.front() == '.' || (digits.front() >= '0' && digits.front() <= '9')))
        return {};  // "e5", "-inf": no number at all
    double v = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The whole text has to be consumed; "1e5x" is not a number and is left to the field's own
    // check.
    if (r.ptr != digits.data() + digits.size()) return {};
    // Beyond the doubles ("1e400", "1e-400") is beyond every field's bounds too.
    if (r.ec == std::errc()) {
        if (text.front() == '-') v = -v;
        constexpr double kSmallestPlain = 1e-78;  // "0." and 78 digits fill the field
        // Zero is let through although it is below the smallest plain value: "0e5" is not too
        // small, just zero. "1e-300" is turned away here even when the bounds include it, and
        // "1e308" by the upper bound of a field that ends below it.
        if (v >= field->lower && v <= field->upper && (v == 0 || std::fabs(v) >= kSmallestPlain))
            return {};
    } else if (r.ec != std::errc::result_out_of_range) {
        return {};
    }
    // The reset text goes in first, and the message of that call is then replaced, since the user
    // should read about the number in the file and not about the reset.
    FieldEvent ev = input.SetText(element, ResetText(field->reset));
    ev.message = input.FieldName(*field) + " " + MessageText(Msg::msgOutOfRange, input.language);
    return ev;
}

std::string ReadBounded(const std::string& path) {
    return ReadFileBounded(path, static_cast<std::size_t>(kDataFileMaxBytes), "data file");
}

}  // namespace

std::vector<std::string> DataFileLines(const DataInput& input) {
    // These are the ranges the parser accepts, so a state with nothing chosen cannot be written to
    // a file that would be refused on reading.
    if (input.dialKind < 0 || input.dialKind > 5 || input.datePreset < 0 || input.datePreset > 2 ||
        input.declPreset < 0 || input.declPreset > 2)
        throw FormatError(
            "the dial kind or a preset of the date or declination lines is not chosen");
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(kDataFileFixedLines) + input.dates.entries().size() +
                  input.declinations.entries().size());
    for (const LineSlot& s : Layout()) {
        switch (s.slot) {
            case Slot::DialKind:
                lines.push_back(std::to_string(input.dialKind));
                break;
            case Slot::DatePreset:
                lines.push_back(std::to_string(input.datePreset));
                break;
            case Slot::DeclPreset:
                lines.push_back(std::to_string(input.declPreset));
                break;
            case Slot::Text:
                lines.push_back(input.Text(s.element));
                break;
            case Slot::Check:
                lines.push_back(input.Checked(s.check) ? "1" : "0");
                break;
        }
    }
    // The counts come before the entries because the reader has no other way to tell where the
    // dates stop and the declinations begin.
    lines.push_back(std::to_string(input.dates.DateCount()));
    lines.push_back(std::to_string(input.declinations.DeclCount()));
    for (const auto& d : input.dates.entries()) lines.push_back(d);
    for (const auto& d : input.declinations.entries()) lines.push_back(d);
    return lines;
}

std::string FormatDataFile(const DataInput& input) {
    std::string out;
    for (const auto& line : DataFileLines(input)) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool IsLastUsedDataFile(std::string_view path) {
    // Only the part after the last slash is compared, so the folder plays no role; a path without
    // a slash is compared whole.
    const std::size_t slash = path.find_last_of('/');
    return path.substr(slash == std::string_view::npos ? 0 : slash + 1) == kLastUsedDataFile;
}

std::string FormatLastUsedDataFile(const DataInput& input) {
    std::string out = FormatDataFile(input);
    // The line is added only when labels are on, and its absence means off. It stands after the
    // last entry, where ParseDataFile does not look, so the file still reads as an ordinary data
    // file.
    if (input.writeLabels) {
        out += kWriteLabelsLine;
        out += "\r\n";
    }
    return out;
}

void WriteDataFile(const DataInput& input, const std::string& path) {
    // The file name alone decides whether the label setting is saved; a file under another name
    // never gets that line.
    WriteFileAtomically(path, IsLastUsedDataFile(path) ? FormatLastUsedDataFile(input) : FormatDataFile(input));
}

// Accepts CR LF, a lone LF and a lone CR, also mixed. Empty lines are kept, because a value's
// position is its meaning: "a\r\n\r\nb" gives "a", "" and "b".
std::vector<std::string> SplitDataFileLines(std::string_view content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(content.substr(start, i - start));
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a terminator still counts, while a terminator at the very end does not
    // add an empty line.
    if (start < content.size()) lines.emplace_back(content.substr(start));
    return lines;
}

// The line number counted from 1, or 0 for an element that has no line. Edit_filenaam stands at
// index 1 of the layout and so gives 2.
int DataFileLineOf(std::string_view element) {
    const auto& layout = Layout();
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (layout[i].slot == Slot::Text && layout[i].element == element)
            return static_cast<int>(i) + 1;
    return 0;
}

std::vector<std::string> ParseDataFile(std::string_view content, DataInput& input,
                                       std::string_view source, std::vector<DataFileNote>* notes) {
    // An editor may save the file with a UTF-8 byte order mark; it is no part of the dial kind.
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    const std::vector<std::string> lines = SplitDataFileLines(content);
    // Has to come before the counts are read, as they are taken from fixed indexes.
    if (lines.size() < static_cast<std::size_t>(kDataFileFixedLines))
        throw FormatError(std::string(source) + ": " + std::to_string(lines.size()) +
                          " lines, a data file has at least " +
                          std::to_string(kDataFileFixedLines));

    // The layout is checked before any value is taken over, so a refused file changes nothing.
    const int dateCount = WholeNumber(source, lines, 103, 0, INT32_MAX, "the number of dates");
    const int declCount =
        WholeNumber(source, lines, 104, 0, INT32_MAX, "the number of declinations");
    const std::size_t needed = static_cast<std::size_t>(kDataFileFixedLines) +
                               static_cast<std::size_t>(dateCount) +
                               static_cast<std::size_t>(declCount);
    // Lines beyond the needed number are accepted and ignored. With 2 dates and 1 declination,
    // three lines must follow the fixed ones.
    if (lines.size() < needed)
        throw FormatError(std::string(source) + ": " + std::to_string(lines.size()) +
                          " lines, but " + std::to_string(dateCount) + " dates and " +
                          std::to_string(declCount) + " declinations need " +
                          std::to_string(needed));

    // Starts from the current state, not an empty one, so what the file does not hold, such as the
    // language and check boxes 27 and 28, keeps its value.
    DataInput next = input;
    next.dates.Clear();
    next.declinations.Clear();
    std::vector<std::string> messages;
    const auto& layout = Layout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const LineSlot& s = layout[i];
        switch (s.slot) {
            case Slot::DialKind:
                next.dialKind = WholeNumber(source, lines, i, 0, 5, "the dial kind");
                break;
            case Slot::DatePreset:
                next.datePreset = WholeNumber(source, lines, i, 0, 2, "the date-line preset");
                break;
            case Slot::DeclPreset:
                next.declPreset =
                    WholeNumber(source, lines, i, 0, 2, "the declination-line preset");
                break;
            case Slot::Check:
                // Anything other than exactly "1" counts as off, without a refusal or a message.
                next.SetChecked(s.check, lines[i] == "1");
                break;
            case Slot::Text: {
                FieldEvent ev = BeyondPlainDecimals(next, s.element, lines[i]);
                // Skipped when the exponent check has already put in the reset text; storing the
                // raw line again would undo that.
                if (!ev.message) ev = next.SetText(s.element, lines[i]);
                if (ev.message) {
                    // The note copies the message before the next statement moves it away, so
                    // these two must stay in this order.
                    if (notes)
                        notes->push_back({static_cast<int>(i) + 1, s.element, lines[i], *ev.message});
                    messages.push_back(std::move(*ev.message));
                }
                // Runs after either way of filling the field, so a step that was reset to zero is
                // corrected too.
                ApplyZeroRule(next, s.element);
                break;
            }
        }
    }
    // Both loops share this index: the declinations start where the dates ended. The size check
    // above guarantees that each line exists, and one bad entry refuses the whole file.
    std::size_t i = kDataFileFixedLines;
    for (int n = 0; n < dateCount; ++n, ++i)
        if (!next.dates.AddEntry(lines[i]))
            Refuse(source, i, "'" + lines[i] + "' is not a date entry day/month");
    for (int n = 0; n < declCount; ++n, ++i)
        if (!next.declinations.Add(lines[i]))
            Refuse(source, i, "'" + lines[i] + "' is not a declination of -90..90 degrees");

    input = std::move(next);
    return messages;
}

std::vector<std::string> ReadDataFile(DataInput& input, const std::string& path,
                                      std::vector<DataFileNote>* notes) {
    std::error_code ec;
    // A missing file is no error and gives the built-in values without a message, whereas a
    // failure to find out whether it exists is thrown.
    if (!std::filesystem::exists(path, ec)) {
        if (ec) throw IoError(path, ec.message());
        SetBuiltInValues(input);
        return {};
    }
    // A folder, FIFO or device of that name is refused by the opening, without waiting.
    return ParseDataFile(ReadBounded(path), input, path, notes);
}

std::vector<std::string> ReadDataFileOrBuiltIn(DataInput& input, const std::string& path) {
    try {
        return ReadDataFile(input, path);
    } catch (const std::exception& e) {  // IoError, FormatError: the reason names the file
        // The error is turned into a message, so the caller goes on with a usable state and can
        // still show why the file was not used.
        SetBuiltInValues(input);
        return {std::string(e.what()) + "; " + std::string(kBuiltInValuesNote)};
    }
}

// Finds the label line by the counts, directly after the last entry; elsewhere in the file it has
// no effect. Malformed counts mean false, not an error.
bool CarriesWriteLabels(std::string_view content) {
    const std::vector<std::string> lines = SplitDataFileLines(content);
    if (lines.size() <= static_cast<std::size_t>(kDataFileFixedLines)) return false;
    std::int64_t dates = 0, decls = 0;
    if (!TryParseInteger(lines[103], dates) || !TryParseInteger(lines[104], decls) || dates < 0 ||
        decls < 0 || dates > INT32_MAX || decls > INT32_MAX)
        return false;
    const auto at = static_cast<std::size_t>(kDataFileFixedLines + dates + decls);
    return at < lines.size() && lines[at] == kWriteLabelsLine;
}

std::vector<std::string> OpenNewSundial(DataInput& input, const std::string& lastUsedPath) {
    // The file is read twice: here for the values, and below for the label line, which the parser
    // passes over.
    std::vector<std::string> messages = ReadDataFileOrBuiltIn(input, lastUsedPath);
    // Labels are written only when the last-used data says so: never after an older program.
    input.writeLabels = false;
    try {
        input.writeLabels = CarriesWriteLabels(ReadBounded(lastUsedPath));
    } catch (const std::exception&) {  // no file, or one that cannot be read: off
    }
    // These two have no line in the file and would otherwise keep their state from the previous
    // sundial.
    input.SetChecked(27, false);
    input.SetChecked(28, false);
    return messages;
}

void SaveDefaultValues(const DataInput& input, const std::string& path) {
    // Works on a copy, so the sundial being edited keeps its own file name while the saved file
    // says "default".
    DataInput saved = input;
    saved.SetText(kFileNameField, "default");
    WriteDataFile(saved, path);
}

std::vector<std::string> LoadDefaultValues(DataInput& input, const std::string& path) {
    // A copy taken before loading, because the load replaces the name with the one in the file; it
    // is put back at the end, whichever way the values came.
    const std::string name = input.Text(kFileNameField);
    std::vector<std::string> messages;
    std::error_code ec;
    // Handled here because ReadDataFile says nothing about a missing file, and someone who asks
    // for the defaults should be told there are none. If the existence check itself fails, the
    // other branch deals with it.
    if (!std::filesystem::exists(path, ec) && !ec) {
        SetBuiltInValues(input);
        messages.push_back(path + ": no default values saved; " + std::string(kBuiltInValuesNote));
    } else {
        messages = ReadDataFileOrBuiltIn(input, path);
    }
    input.SetText(kFileNameField, name);
    return messages;
}

}  // namespace umbrix

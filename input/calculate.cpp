#include "input/calculate.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/errors.h"
#include "engine/formules.h"
#include "files/line_labels.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "files/bounded_read.h"
#include "files/label_file.h"
#include "files/line_file.h"
#include "input/data_file.h"

namespace umbrix {
namespace {

// The value of a field the calculation reads, or a ConversionError that names the field.
double Real(const DataInput& input, std::string_view element, const std::string& dataFile) {
    double v = 0;
    const std::string& text = input.Text(element);
    if (!TryParseReal(text, v)) throw ConversionError(text, FieldPlace(element, dataFile));
    return v;
}

// The families whose begin, end and step the calculation reads, in its order.
constexpr std::string_view kRangedLetters = "ABCDEFGHIJMN";
constexpr std::string_view kPolarRangedLetters = "OPQSTUVW";

// Sends every record to the sundial file and to a second sink.
class TeeSink : public LineSink {
public:
    TeeSink(LineSink& a, LineSink* b) : a_(a), b_(b) {}
    void WriteLineRecord(std::int32_t code, double x, double y) override {
        a_.WriteLineRecord(code, x, y);
        if (b_) b_->WriteLineRecord(code, x, y);
    }

private:
    LineSink& a_;
    LineSink* b_;
};

void RunRangeLetter(Engine& engine, const DataInput& input, char letter) {
    if (!input.FamilyChecked(letter)) return;
    const char name[2] = {letter, '\0'};
    engine.CalcLetter(name, input.Text(BeginField(letter)), input.Text(EndField(letter)),
                      input.Text(StepField(letter)));
}

// The four half-analemma families as the data input holds them, in the order C, D, G, H.
void MarkedFamilies(const DataInput& input, Engine::MarkedFamily (&families)[4]) {
    const char letters[4] = {'C', 'D', 'G', 'H'};
    for (int i = 0; i < 4; ++i) {
        const char c = letters[i];
        families[i] = {input.FamilyChecked(c), input.Text(BeginField(c)), input.Text(EndField(c)),
                       input.Text(StepField(c))};
    }
}

}  // namespace

std::string SundialBaseName(const DataInput& input, const std::string& dataFile) {
    const std::string& name = input.Text(kFileNameField);
    bool bad = name.empty() || name == "." || name == "..";
    // The name is quoted with its control characters written out: a raw NUL or escape sequence
    // would cut or garble the message on a terminal.
    std::string shown;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) bad = true;
        if (c < 0x20 || c == 0x7f) {
            constexpr char kHex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 15];
        } else {
            shown += static_cast<char>(c);
        }
    }
    if (bad) {
        const std::string place =
            dataFile.empty() ? ""
                             : dataFile + ": line " + std::to_string(DataFileLineOf(kFileNameField)) + ": ";
        throw FormatError(place + "the file name '" + shown +
                          "' is not a plain file name without folder and extension");
    }
    return name;
}

std::string FieldPlace(std::string_view element, const std::string& dataFile) {
    std::string name(element);
    if (const FieldSpec* f = FindNumericField(element)) {
        name = std::string(f->name);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // Begin, end and step fields share their names; the letter tells them apart.
        if (f->label.empty()) name += std::string(" of ") + element.back();
    }
    if (dataFile.empty()) return name;
    return dataFile + ": line " + std::to_string(DataFileLineOf(element)) + ": " + name;
}

void CheckFamilyFields(const DataInput& input, double phiDegrees, const std::string& dataFile) {
    auto check = [&](char letter) {
        if (!input.FamilyChecked(letter)) return;
        const double begin = Real(input, BeginField(letter), dataFile);
        const double end = Real(input, EndField(letter), dataFile);
        const double step = Real(input, StepField(letter), dataFile);
        if (!StepLoopEnds(begin, end, step))
            throw FormatError(FieldPlace(StepField(letter), dataFile) + ": a step of " +
                              FormatReal(step) + " cannot run from " + FormatReal(begin) +
                              " to " + FormatReal(end) +
                              " (at least 0.01, and at most a million lines)");
    };
    for (char letter : kRangedLetters) check(letter);
    if (std::fabs(phiDegrees) <= kPolarLimit)
        for (char letter : kPolarRangedLetters) check(letter);
}

DialParameters ReadDial(const DataInput& input, const std::string& dataFile) {
    if (input.dialKind < 0 || input.dialKind > 5) throw FormatError("no dial kind is chosen");
    auto real = [&](std::string_view element) { return Real(input, element, dataFile); };
    DialParameters d;
    // The four fields of the style first, as the panel of constants reads them.
    d.phi = real("Edit_phi");
    d.incl = real("Edit_incl");
    d.decl = real("Edit_decl");
    d.gnomon = real("Edit_gnomon");
    const std::string& yearText = input.Text("Edit_jaar");
    std::int64_t year = 0;
    // The sun's coefficients are computed with an int year; a year that does not fit is no year.
    if (!TryParseInteger(yearText, year) || year < -100000 || year > 100000)
        throw ConversionError(yearText, FieldPlace("Edit_jaar", dataFile));
    d.jaar = static_cast<int>(year);
    d.st_mer = real("Edit_st_mer");
    d.pl_mer = real("Edit_pl_mer");
    d.incl_mirror = real("Edit_incl_mirror");
    d.decl_mirror = real("Edit_decl_mirror");
    d.gnomon = real("Edit_gnomon");
    d.xdraad = real("Edit_xdraad");
    d.ydraad = real("Edit_ydraad");
    d.refraction_index = real("Edit_brekingsindex");
    d.rotatie = real("Edit_rotatie");
    d.file_name = input.Text(kFileNameField);
    d.kind = input.DialKindChar();
    return d;
}

void CalculateFamilies(Engine& engine, const DataInput& input, const BeadsChoice& beads) {
    for (char letter = 'A'; letter <= 'J'; ++letter) RunRangeLetter(engine, input, letter);

    if (input.FamilyChecked('K')) {
        for (DayMonth date : PresetDates(input.datePreset)) engine.RunDateLine(date.month, date.day);
        for (const std::string& entry : input.dates.entries()) {
            const auto date = ParseDateEntry(entry);
            if (!date) throw FormatError("the date entry '" + entry + "' is not day/month");
            engine.RunDateLine(date->month, date->day);
        }
    }
    if (input.FamilyChecked('L')) {
        for (double decl : PresetDeclinations(input.declPreset)) engine.RunDeclinationLine(decl);
        for (const std::string& entry : input.declinations.entries()) {
            const auto decl = FieldValue(entry);
            if (!decl) throw ConversionError(entry, "the declination list");
            engine.RunDeclinationLine(*decl);
        }
    }
    RunRangeLetter(engine, input, 'M');
    RunRangeLetter(engine, input, 'N');

    // Inside the polar circles the sun need not rise or set every day, and the families that
    // count hours from sunrise or sunset, or follow the ecliptic's rising, are not drawn.
    if (std::fabs(engine.dial().phi / rad) <= kPolarLimit) {
        for (char letter : {'O', 'P', 'Q'}) RunRangeLetter(engine, input, letter);
        if (input.FamilyChecked('R')) engine.CalcLetter("R", "0", "0", "1");
        for (char letter : {'S', 'T', 'U', 'V', 'W'}) RunRangeLetter(engine, input, letter);
        if (input.Checked(28)) {
            Engine::MarkedFamily families[4];
            MarkedFamilies(input, families);
            engine.DrawHalfAnalemmaMarks(beads, families);
        }
    }
}

void WriteDial(Engine& engine, const DataInput& input, const BeadsChoice& beads) {
    engine.WriteFurniture(input.Checked(27));
    CalculateFamilies(engine, input, beads);
}

CalculateResult Calculate(const DataInput& input, const CalculateOptions& options) {
    CalculateResult result;
    const std::string base = SundialBaseName(input, options.dataFile);
    result.sundialPath = JoinPath(options.outDir, base + ".rlt");
    result.companionPath = JoinPath(options.outDir, base + ".rlq");
    const std::string labelPath = LabelPathFor(result.sundialPath);

    PointSpacing spacing;
    if (options.fineSpacing)
        SetFineSpacing(spacing);
    else
        SetCoarseSpacing(spacing);
    Engine engine(ReadDial(input, options.dataFile), spacing);
    CheckFamilyFields(input, engine.dial().phi / rad, options.dataFile);

    std::error_code ec;
    if (std::filesystem::exists(result.sundialPath, ec)) {
        if (!options.mayOverwrite || !options.mayOverwrite(result.sundialPath)) return result;
    } else if (ec) {
        throw IoError(result.sundialPath, ec.message());
    }
    // A folder, device or link in the way is refused before the dial is computed.
    CheckReplaceable(result.sundialPath);
    CheckReplaceable(result.companionPath);
    if (options.writeLabels) CheckReplaceable(labelPath);

    // The records, the companion and the labels go to temporary files that replace NAME.rlt,
    // NAME.rlq and NAME.rll as one set only when the whole dial has been computed, so a failure
    // on the way leaves the old files together as they were.
    LineFileWriter file(result.sundialPath);
    TeeSink tee(file, options.extraSink);
    engine.SetSink(&tee);
    std::optional<LabelMaker> labels;
    if (options.writeLabels) {
        labels.emplace(LabelHeightFor(LabelGnomonLength(engine.given())), input.language);
        labels->KeepClearOf(GnomonBarsOf(engine.given()));
        engine.SetLineObserver(&*labels);
    }
    WriteDial(engine, input, options.beads);
    engine.SetSink(nullptr);
    engine.SetLineObserver(nullptr);
    AtomicFile companion(result.companionPath);
    companion.Write(FormatDataFile(input));
    if (labels) {
        AtomicFile labelFile(labelPath);
        labelFile.Write(FormatLabelFile(labels->labels()));
        AtomicFile* const companions[] = {&companion, &labelFile};
        file.CloseWith(companions);
        result.labelPath = labelPath;
        result.labelsLeftOut = labels->leftOut();
    } else {
        // The numbers of an earlier calculation would be shown on this new drawing: its label
        // file goes in the same set, so a label file that cannot go leaves the old pair too.
        AtomicFile* const companions[] = {&companion};
        file.CloseWith(companions, StaleLabelFile(labelPath));
    }

    result.written = true;
    result.records = file.count();
    result.shadowPointCalls = engine.shadow_point_calls();
    return result;
}

}  // namespace umbrix

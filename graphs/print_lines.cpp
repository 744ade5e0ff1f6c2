#include "graphs/print_lines.h"

#include <cmath>
#include <string_view>

#include "engine/numeric.h"
#include "settings/captions.h"

namespace umbrix {

namespace {

// A caption of the data-input window; English when no language has been chosen yet.
std::string Caption(std::string_view element, int item, int languageIndex) {
    const int lang = IsLanguage(languageIndex) ? languageIndex : kEnglish;
    return std::string(CaptionText("TDataform", element, item, lang).value_or(""));
}

class PrintList {
public:
    PrintList(const DataInput& input, int languageIndex) : input_(input), lang_(languageIndex) {}

    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Empty() { lines_.emplace_back(); }
    // "caption : value", the value being a field's text.
    void Field(std::string_view label, std::string_view field) { Value(label, input_.Text(field)); }
    void Value(std::string_view label, std::string_view value) {
        Add(Caption(label, kTitle, lang_) + " : " + std::string(value));
    }
    int Lang() const { return lang_; }
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    const DataInput& input_;
    int lang_;
    std::vector<std::string> lines_;
};

// The style constants of the flat dial: the style length and the perforation only when the
// style stands clear of the plane (a style height within 0.01 degree of 0 has no perforation).
void AddFlatConstants(PrintList& out, const PanelConstants& panel) {
    out.Value("Label40", panel.styleheight);
    if (std::fabs(ParseReal(panel.styleheight)) > 0.01) {
        out.Value("Label41", panel.stylelength);
        out.Value("Label42", panel.xstyleperf);
        out.Value("Label43", panel.ystyleperf);
    }
    out.Value("Label44", panel.hourangle_substyle);
    out.Value("Label45", panel.substyle_angle);
}

}  // namespace

std::vector<std::string> PrintLines(const DataInput& input, const PanelConstants& panel,
                                    int languageIndex) {
    PrintList out(input, languageIndex);
    const int kind = input.dialKind;
    out.Add(kPrintTitle);
    out.Empty();
    // "type" and the separator are the same in every language.
    out.Add("type : " + (kind >= 0 && kind <= 5 ? Caption("RadioGroup3", kind, out.Lang()) : ""));
    out.Field("Label27", "Edit_jaar");
    out.Field("Label28", "Edit_st_mer");
    out.Field("Label29", "Edit_pl_mer");
    out.Field("Label30", "Edit_phi");
    out.Field("Label31", "Edit_incl");
    out.Field("Label32", "Edit_decl");
    const KindRows rows = RowsOfKind(kind);
    if (rows.gnomon) {
        out.Field("Label52", "Edit_gnomon");
        out.Empty();
    }
    if (rows.constantsPanel) AddFlatConstants(out, panel);
    if (rows.mirror) {
        out.Field("Label53", "Edit_incl_mirror");
        out.Field("Label54", "Edit_decl_mirror");
    }
    if (rows.threads) {
        out.Field("Label33", "Edit_xdraad");
        out.Field("Label34", "Edit_ydraad");
        out.Field("Label56", "Edit_rotatie");
    }
    if (rows.refraction) out.Field("Label55", "Edit_brekingsindex");
    out.Empty();
    return out.Take();
}

std::vector<std::string> PrintLines(const DataInput& input, int languageIndex) {
    // Only the flat dial lists the style constants; the other kinds need no derivation.
    const PanelConstants panel = RowsOfKind(input.dialKind).constantsPanel ? DeriveDialConstants(input)
                                                                           : PanelConstants{};
    return PrintLines(input, panel, languageIndex);
}

}  // namespace umbrix

#pragma once
// The texts of printing a drawing at true size on sheets (the drawing window's command and its
// window, and what they say when a drawing cannot be printed) in Dutch, English, German, French
// and Spanish.
#include <string_view>

namespace umbrix {

enum class TileText {
    Command,          // the drawing window's button, with its mnemonic
    CommandHint,      // its tool tip
    Title,            // the window's title
    Printer,          // with its mnemonic
    NoPrinter,        // the printer list when the system has none
    Paper,            // with its mnemonic
    Landscape,        // with its mnemonic
    Scale,            // "1 : n", with its mnemonic
    Overlap,          // with its mnemonic
    Labels,           // with its mnemonic
    Print,            // with its mnemonic
    SavePdf,          // with its mnemonic
    Close,            // with its mnemonic
    Preview,          // the name of the picture of the grid
    Pages,            // "%1 pages: the overview and %2 sheets"
    PaperTooSmall,
    OverlapTooLarge,  // "%1" the overlap in mm
    EmptyDrawing,
    TooManyPages,     // "%1" pages, "%2" the n of a scale 1 : n at which it fits
    TooManyPagesNoScale,  // "%1" pages
    NotANumber,       // "%1" the field's text
    ScaleRange,       // "%1".."%2"
    NoPrinterInstalled,
    Printed,          // "%1" pages, "%2" the printer
    PrintFailed,      // "%1" the printer, "%2" the reason
    Replace,          // "%1" the file
    PdfFilter,
};
inline constexpr int kTileTextCount = int(TileText::PdfFilter) + 1;

// The text in a language 1..5 (English for any other).
std::string_view TileTextIn(TileText t, int languageIndex);

}  // namespace umbrix

#pragma once
// Plain text lines on a printer, one printed line per line, page after page, without a dialog.
#include <QMarginsF>
#include <QStringList>

#include "windowkit/platform.h"

class QPrinter;

namespace umbrix {

// Prints the lines on the default printer of the system. Throws IoError naming the printer and
// the reason when no printer is installed or the printer fails; nothing is then reported as
// printed.
void PrintOnDefaultPrinter(const QStringList& lines);

// The system's printers with their papers and unprintable edges.
QList<PrinterChoice> SystemPrinters();
// Hands a finished PDF to the print server for `printer`, at its true size, on the paper named
// `media` (the printer's own when empty). Throws IoError naming the printer when it is missing,
// stopped or refuses the job.
void PrintPdfOnPrinter(const QString& printer, const QString& pdfPath, const QString& jobTitle,
                       const QString& media);

// The least room, in millimetres, between the paper's edge and the printed text.
inline constexpr double kPrintMarginMm = 10;

// Prints the lines on `printer` in a fixed-pitch font, top to bottom, starting a new page when
// one is full, inside the printable area: margins of at least kPrintMarginMm, and at least the
// printer's own unprintable edges (those `printer` reports, and `unprintableMm` of the real
// printer when `printer` only sets the job as a file for it). Throws IoError when the printer
// cannot be opened, a page cannot be started or the job cannot be finished (a PDF printer whose
// file cannot be written fails to open).
void PrintTextLines(QPrinter& printer, const QStringList& lines, const QMarginsF& unprintableMm = {});

}  // namespace umbrix

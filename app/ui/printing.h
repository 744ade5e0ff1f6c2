#pragma once
// Plain text lines on a printer, one printed line per line, page after page, without a dialog.
#include <QStringList>

class QPrinter;

namespace umbrix {

// Prints the lines on the default printer of the system. Throws IoError naming the printer and
// the reason when no printer is installed or the printer fails; nothing is then reported as
// printed.
void PrintOnDefaultPrinter(const QStringList& lines);

// Prints the lines on `printer` in a fixed-pitch font, top to bottom, starting a new page when
// one is full. Throws IoError when the printer cannot be opened, a page cannot be started or the
// job cannot be finished (a PDF printer whose file cannot be written fails to open).
void PrintTextLines(QPrinter& printer, const QStringList& lines);

}  // namespace umbrix

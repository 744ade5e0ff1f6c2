/*
 * Prints text lines page by page and turns printer failures into an IoError. PrintOnDefaultPrinter
 * finds and checks the system's printer, then hands it to PrintTextLines, which also works on a
 * printer set up by the caller. Fail names the printer in the error, and Failed reads the state
 * after the job.
 */
#include "app/ui/printing.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "engine/errors.h"

namespace umbrix {

namespace {

[[noreturn]] void Fail(const QPrinter& printer, const char* reason) {
    // A printer that writes to a file is named by that file; "printer" stands in when both names
    // are empty.
    const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    throw IoError((name.isEmpty() ? QStringLiteral("printer") : name).toStdString(), reason);
}

bool Failed(const QPrinter& printer) {
    return printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted;
}

}  // namespace

void PrintOnDefaultPrinter(const QStringList& lines) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw IoError("printer", "no printer is installed or none is the default printer");
    // A stopped queue would only hold the job: say so now rather than let the dial maker wait.
    if (info.state() == QPrinter::Error)
        throw IoError(info.printerName().toStdString(), "the printer is stopped or reports an error");
    QPrinter printer(info);
    printer.setDocName(QStringLiteral("Umbrix"));
    PrintTextLines(printer, lines);
}

void PrintTextLines(QPrinter& printer, const QStringList& lines) {
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer)) Fail(printer, "the printer cannot be opened");
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    painter.setFont(font);
    // Measured for the printer, not the screen, so that the line spacing is in the same units as
    // the page height.
    const QFontMetrics metrics(font, painter.device());
    const int pageHeight = painter.viewport().height();
    const int step = metrics.lineSpacing();
    int y = 0;
    for (const QString& line : lines) {
        // A line must fit whole: with a page height of 100 and a step of 30, lines start at 0, 30
        // and 60, and the fourth opens a new page.
        if (y + step > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                Fail(printer, "a new page cannot be started");
            }
            y = 0;
        }
        // drawText takes the baseline, so the ascent is added to keep the top of the first line on
        // the page.
        painter.drawText(0, y + metrics.ascent(), line);
        y += step;
    }
    // The state is read after end(), since finishing the job can itself fail.
    if (!painter.end() || Failed(printer)) Fail(printer, "the print job cannot be finished");
}

}  // namespace umbrix

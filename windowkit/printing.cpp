#include "windowkit/printing.h"

#include <QFontDatabase>
#include <QPageLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#ifdef UMBRIX_HAVE_CUPS
#include <cups/cups.h>
#endif

#include <algorithm>

#include "engine/errors.h"

namespace umbrix {

namespace {

[[noreturn]] void Fail(const QPrinter& printer, const char* reason) {
    const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    throw IoError((name.isEmpty() ? QStringLiteral("printer") : name).toStdString(), reason);
}

// The page's margins: the wider of the printer's unprintable edge and our own least margin.
void KeepInsidePrintableArea(QPrinter& printer, const QMarginsF& unprintableMm) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF own = layout.minimumMargins();
    auto side = [](double a, double b) { return std::max({a, b, kPrintMarginMm}); };
    const QMarginsF margins(side(own.left(), unprintableMm.left()), side(own.top(), unprintableMm.top()),
                            side(own.right(), unprintableMm.right()), side(own.bottom(), unprintableMm.bottom()));
    printer.setFullPage(false);
    printer.setPageMargins(margins, QPageLayout::Millimeter);
}

bool Failed(const QPrinter& printer) {
    return printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted;
}

#ifdef UMBRIX_HAVE_CUPS
// Qt's own CUPS engine drops the answer of the print server, so a queue that refuses the job
// would look printed. The lines are set as a PDF in the printer's page size and handed to the
// server here, where its answer is seen.
void PrintThroughCups(const QPrinterInfo& info, const QStringList& lines) {
    const std::string name = info.printerName().toStdString();
    QTemporaryDir dir;
    if (!dir.isValid()) throw IoError(name, "no temporary folder for the print job");
    const QString pdf = dir.filePath(QStringLiteral("constants.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setDocName(QStringLiteral("Umbrix"));
    if (info.defaultPageSize().isValid()) printer.setPageSize(info.defaultPageSize());
    // The PDF knows nothing of the printer's unprintable edges; the printer itself does.
    QPrinter target(info);
    QPageLayout edges = target.pageLayout();
    edges.setUnits(QPageLayout::Millimeter);
    PrintTextLines(printer, lines, edges.minimumMargins());
    if (cupsPrintFile(name.c_str(), pdf.toLocal8Bit().constData(), "Umbrix", 0, nullptr) == 0)
        throw IoError(name, std::string("the print server refused the job: ") + cupsLastErrorString());
}
#endif

}  // namespace

void PrintOnDefaultPrinter(const QStringList& lines) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw IoError("printer", "no printer is installed or none is the default printer");
    // A stopped queue would only hold the job: say so now rather than let the dial maker wait.
    if (info.state() == QPrinter::Error)
        throw IoError(info.printerName().toStdString(), "the printer is stopped or reports an error");
#ifdef UMBRIX_HAVE_CUPS
    PrintThroughCups(info, lines);
#else
    QPrinter printer(info);
    printer.setDocName(QStringLiteral("Umbrix"));
    PrintTextLines(printer, lines);
#endif
}

QList<PrinterChoice> SystemPrinters() {
    QList<PrinterChoice> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterChoice c;
        c.name = info.printerName();
        c.isDefault = info.isDefault();
        c.pageSizes = info.supportedPageSizes();
        QPrinter printer(info);
        QPageLayout layout = printer.pageLayout();
        layout.setUnits(QPageLayout::Millimeter);
        c.unprintableMm = layout.minimumMargins();
        list << c;
    }
    return list;
}

void PrintPdfOnPrinter(const QString& printer, const QString& pdfPath, const QString& jobTitle,
                       const QString& media) {
    const std::string name = printer.toStdString();
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull()) throw IoError(name, "no such printer");
    if (info.state() == QPrinter::Error) throw IoError(name, "the printer is stopped or reports an error");
#ifdef UMBRIX_HAVE_CUPS
    // A template must come out at its true size: the server is told not to fit it to the page.
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("fit-to-page", "false", count, &options);
    count = cupsAddOption("print-scaling", "none", count, &options);
    const QByteArray paper = media.toUtf8();
    if (!paper.isEmpty()) count = cupsAddOption("media", paper.constData(), count, &options);
    const int job = cupsPrintFile(name.c_str(), pdfPath.toLocal8Bit().constData(), jobTitle.toUtf8().constData(),
                                  count, options);
    cupsFreeOptions(count, options);
    if (job == 0) throw IoError(name, std::string("the print server refused the job: ") + cupsLastErrorString());
#else
    (void)pdfPath;
    (void)jobTitle;
    (void)media;
    throw IoError(name, "this program was built without the CUPS print system");
#endif
}

void PrintTextLines(QPrinter& printer, const QStringList& lines, const QMarginsF& unprintableMm) {
    KeepInsidePrintableArea(printer, unprintableMm);
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer)) Fail(printer, "the printer cannot be opened");
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const int pageHeight = painter.viewport().height();
    const int step = metrics.lineSpacing();
    int y = 0;
    for (const QString& line : lines) {
        if (y + step > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                Fail(printer, "a new page cannot be started");
            }
            y = 0;
        }
        painter.drawText(0, y + metrics.ascent(), line);
        y += step;
    }
    if (!painter.end() || Failed(printer)) Fail(printer, "the print job cannot be finished");
}

}  // namespace umbrix

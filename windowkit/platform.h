#pragma once
// Everything that blocks or leaves the process goes through Platform: message boxes, the
// one-line input dialog, file dialogs, the modal run of a window, the printer, the clipboard and
// the hourglass cursor. QtPlatform shows real dialogs; tests install a FakePlatform that records
// what would have been shown and replays scripted answers, so no test waits on a modal dialog.
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>

class QDialog;
class QImage;
class QWidget;

namespace umbrix {

// A printer of the system as the print window offers it.
struct PrinterChoice {
    QString name;
    bool isDefault = false;
    QList<QPageSize> pageSizes;  // the papers it takes
    QMarginsF unprintableMm;     // the edge it cannot print on
};

class Platform {
public:
    virtual ~Platform() = default;

    // A message box with an OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // The same for something that went wrong (a refused entry, a file that cannot be read):
    // shown with a warning sign rather than the information sign.
    virtual void ShowWarning(QWidget* parent, const QString& text) { ShowMessage(parent, text); }
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // A one-line input dialog. Cancelling returns the default answer, as the design's
    // input box does.
    virtual QString InputText(QWidget* parent, const QString& title, const QString& prompt,
                              const QString& defaultAnswer) = 0;
    // File dialogs; an empty result means cancelled. filters: "DXF files (*.dxf)" items.
    // The save dialog asks before overwriting when confirmOverwrite is set. `dir` is a folder or
    // a suggested file name; an empty or relative one is taken in the working folder. A chosen
    // file makes its folder the working folder, so the next dialog opens where the dial maker
    // was working and the data files of a new sundial are read from there.
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QStringList& filters) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QString& defaultSuffix, const QStringList& filters,
                                 bool confirmOverwrite) = 0;
    // Shows a window modally; returns its result code (QDialog::Accepted / Rejected).
    virtual int RunModal(QDialog* dialog) = 0;
    // Prints plain text lines on the default printer, one per line, without a dialog. Throws
    // IoError when no printer is installed or the printer fails: nothing was printed then.
    virtual void PrintLines(const QStringList& lines) = 0;
    // The system's printers; none where there is no print system.
    virtual QList<PrinterChoice> Printers() { return {}; }
    // Sends a finished PDF to `printer` at its true size (never fitted to the page), on the paper
    // named `media` ("A4", "Letter"; empty: the printer's own). Throws IoError when there is no
    // such printer or it refuses the job: nothing was printed then.
    virtual void PrintPdfFile(const QString& printer, const QString& pdfPath, const QString& jobTitle,
                              const QString& media);
    // Puts a picture on the clipboard.
    virtual void SetClipboardImage(const QImage& image) = 0;
    // The hourglass cursor while a long command runs.
    virtual void SetBusy(bool busy) = 0;
};

// The real dialogs.
class QtPlatform : public Platform {
public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowWarning(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override;
    QString InputText(QWidget* parent, const QString& title, const QString& prompt,
                      const QString& defaultAnswer) override;
    QString OpenFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QStringList& filters) override;
    QString SaveFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QString& defaultSuffix, const QStringList& filters,
                         bool confirmOverwrite) override;
    int RunModal(QDialog* dialog) override;
    void PrintLines(const QStringList& lines) override;
    QList<PrinterChoice> Printers() override;
    void PrintPdfFile(const QString& printer, const QString& pdfPath, const QString& jobTitle,
                      const QString& media) override;
    void SetClipboardImage(const QImage& image) override;
    void SetBusy(bool busy) override;
};

// The folder (or suggested file) a file dialog opens on: `dir` taken in the working folder.
QString DialogStart(const QString& dir);
// Makes the folder of a chosen file the working folder; nothing for an empty name.
void EnterFolderOf(const QString& chosenFile);

}  // namespace umbrix

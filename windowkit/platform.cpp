/*
 * Carries out the platform calls with Qt's own dialogs, clipboard and cursor, and hands print jobs
 * to the printing functions. The two file dialogs share one piece of state, the current directory
 * of the process: DialogStart resolves the opening path against it, and EnterFolderOf moves it
 * once a file is chosen. The order matters, since each choice shifts where the next relative path
 * leads.
 */
#include "windowkit/platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>

#include "engine/errors.h"
#include "windowkit/printing.h"

namespace umbrix {

void QtPlatform::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), text);
}

void QtPlatform::ShowWarning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QGuiApplication::applicationDisplayName(), text);
}

bool QtPlatform::AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QString QtPlatform::InputText(QWidget* parent, const QString& title, const QString& prompt,
                              const QString& defaultAnswer) {
    bool ok = false;
    QString s = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultAnswer, &ok);
    // A field emptied and accepted returns an empty string; only a cancel brings back the default.
    return ok ? s : defaultAnswer;
}

QString QtPlatform::OpenFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QStringList& filters) {
    // Qt takes the filters as one string split at ";;", as in "DXF files (*.dxf);;All files (*)".
    const QString chosen = QFileDialog::getOpenFileName(parent, title, DialogStart(dir), filters.join(";;"));
    EnterFolderOf(chosen);
    return chosen;
}

QString QtPlatform::SaveFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QString& defaultSuffix, const QStringList& filters,
                                 bool confirmOverwrite) {
    // The static save function takes no default suffix, so the dialog is set up by hand: with
    // suffix "pdf", a typed "dial" comes back as "dial.pdf".
    QFileDialog dlg(parent, title, DialogStart(dir));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters(filters);
    dlg.setDefaultSuffix(defaultSuffix);
    if (!confirmOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    const QString chosen = dlg.selectedFiles().front();
    EnterFolderOf(chosen);
    return chosen;
}

QString DialogStart(const QString& dir) {
    // An absolute path passes through unchanged; "out/a.dxf" under /home/u becomes
    // /home/u/out/a.dxf.
    return dir.isEmpty() ? QDir::currentPath() : QDir::current().absoluteFilePath(dir);
}

void EnterFolderOf(const QString& chosenFile) {
    // This changes relative paths for the whole process, not just for dialogs. A cancelled dialog
    // gives an empty name and leaves the folder alone.
    if (!chosenFile.isEmpty()) QDir::setCurrent(QFileInfo(chosenFile).absolutePath());
}

int QtPlatform::RunModal(QDialog* dialog) { return dialog->exec(); }

void QtPlatform::PrintLines(const QStringList& lines) { PrintOnDefaultPrinter(lines); }

void Platform::PrintPdfFile(const QString& printer, const QString&, const QString&, const QString&) {
    throw IoError(printer.isEmpty() ? "printer" : printer.toStdString(), "no printer is installed");
}

QList<PrinterChoice> QtPlatform::Printers() { return SystemPrinters(); }

void QtPlatform::PrintPdfFile(const QString& printer, const QString& pdfPath, const QString& jobTitle,
                              const QString& media) {
    PrintPdfOnPrinter(printer, pdfPath, jobTitle, media);
}

void QtPlatform::SetClipboardImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

void QtPlatform::SetBusy(bool busy) {
    // Qt stacks override cursors, so each true needs its own false: after two trues, one false
    // still leaves the wait cursor showing.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace umbrix

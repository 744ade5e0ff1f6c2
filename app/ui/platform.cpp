/*
 * Carries out the program's requests for dialogs, printing, clipboard and wait cursor with Qt. The
 * dialog calls block until the user answers, and their results come back as plain values. A
 * cancelled file dialog gives an empty name, while a cancelled text question gives the default
 * answer.
 */
#include "app/ui/platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>

#include "app/ui/printing.h"

namespace umbrix {

void QtPlatform::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), text);
}

// Closing the box without choosing Yes counts as no.
bool QtPlatform::AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QString QtPlatform::InputText(QWidget* parent, const QString& title, const QString& prompt,
                              const QString& defaultAnswer) {
    bool ok = false;
    QString s = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultAnswer, &ok);
    // The caller cannot tell cancelling from accepting the default, so the default must be an
    // answer that changes nothing.
    return ok ? s : defaultAnswer;
}

QString QtPlatform::OpenFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QStringList& filters) {
    // Qt expects the filters in one string, so "A (*.a)" and "B (*.b)" become "A (*.a);;B (*.b)".
    return QFileDialog::getOpenFileName(parent, title, dir, filters.join(";;"));
}

QString QtPlatform::SaveFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QString& defaultSuffix, const QStringList& filters,
                                 bool confirmOverwrite) {
    QFileDialog dlg(parent, title, dir);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters(filters);
    // A name typed without an extension gets this one: "list" with "txt" comes back as "list.txt".
    dlg.setDefaultSuffix(defaultSuffix);
    if (!confirmOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().front();
}

int QtPlatform::RunModal(QDialog* dialog) { return dialog->exec(); }

void QtPlatform::PrintLines(const QStringList& lines) { PrintOnDefaultPrinter(lines); }

void QtPlatform::SetClipboardImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

// Qt stacks override cursors, so each call with true needs its own call with false; after two of
// true and one of false the wait cursor still shows.
void QtPlatform::SetBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace umbrix

#pragma once
// A Platform for tests: records every message and request, answers from scripted queues.
// An unscripted question gets a neutral answer (No, the default text, an empty file name,
// Rejected), so a forgotten script fails an assertion instead of hanging. A scripted file name
// moves the working folder to its folder, as the real file dialogs do, so tests see what the
// program reads and writes after browsing.
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <deque>
#include <functional>

#include "engine/errors.h"
#include "windowkit/platform.h"

namespace umbrix {

class FakePlatform : public Platform {
public:
    void ShowMessage(QWidget*, const QString& text) override { messages << text; }
    // Warnings are messages too; `warnings` tells which ones carried the warning sign.
    void ShowWarning(QWidget*, const QString& text) override {
        messages << text;
        warnings << text;
    }
    bool AskYesNo(QWidget*, const QString&, const QString& text) override {
        questions << text;
        if (yesNo.empty()) return false;
        bool a = yesNo.front();
        yesNo.pop_front();
        return a;
    }
    QString InputText(QWidget*, const QString& title, const QString&, const QString& def) override {
        inputTitles << title;
        if (inputs.empty()) return def;
        QString a = inputs.front();
        inputs.pop_front();
        return a;
    }
    QString OpenFileName(QWidget*, const QString& title, const QString&, const QStringList& f) override {
        fileTitles << title;
        lastFilters = f;
        return Chosen(openNames);
    }
    QString SaveFileName(QWidget*, const QString& title, const QString&, const QString& suffix,
                         const QStringList& f, bool confirm) override {
        fileTitles << title;
        lastFilters = f;
        lastSuffix = suffix;
        lastConfirmOverwrite = confirm;
        return Chosen(saveNames);
    }
    // The scripted action for the next modal window: it may fill fields and press buttons;
    // it returns the result code. Without a script the window is rejected unseen.
    int RunModal(QDialog* d) override {
        modalRuns << (d ? d->metaObject()->className() : QString());
        if (modal.empty()) return QDialog::Rejected;
        auto f = std::move(modal.front());
        modal.pop_front();
        return f(d);
    }
    // Keeps what reached the printer; with printFailure set the printer fails and keeps nothing.
    void PrintLines(const QStringList& lines) override {
        if (!printFailure.isEmpty()) throw IoError("printer", printFailure.toStdString());
        printed << lines;
    }
    QList<PrinterChoice> Printers() override { return printers; }
    // Keeps the printer's name and the job's bytes; with printFailure set the printer refuses.
    void PrintPdfFile(const QString& printer, const QString& pdfPath, const QString&, const QString& media) override {
        printedMedia << media;
        if (!printFailure.isEmpty()) throw IoError(printer.toStdString(), printFailure.toStdString());
        QFile f(pdfPath);
        if (!f.open(QIODevice::ReadOnly)) throw IoError(pdfPath.toStdString(), "no such job file");
        printedPdfs.append({printer, f.readAll()});
    }
    void SetClipboardImage(const QImage& image) override { clipboard = image; }
    void SetBusy(bool b) override { busyCalls << b; }

    QStringList messages, warnings, questions, inputTitles, fileTitles, modalRuns, printed, lastFilters;
    QString lastSuffix;
    bool lastConfirmOverwrite = false;
    std::deque<bool> yesNo;
    std::deque<QString> inputs, openNames, saveNames;
    std::deque<std::function<int(QDialog*)>> modal;
    QString printFailure;
    QList<PrinterChoice> printers;
    QList<QPair<QString, QByteArray>> printedPdfs;
    QStringList printedMedia;
    QImage clipboard;
    QList<bool> busyCalls;

private:
    static QString Chosen(std::deque<QString>& q) {
        const QString name = Pop(q);
        EnterFolderOf(name);
        return name;
    }
    static QString Pop(std::deque<QString>& q) {
        if (q.empty()) return {};
        QString a = q.front();
        q.pop_front();
        return a;
    }
};

}  // namespace umbrix

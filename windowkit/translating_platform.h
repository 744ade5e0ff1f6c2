#pragma once
// The platform as the windows see it: every message box says its text in the dial maker's
// language. The core reports its problems in English (the command-line tool prints them so);
// here they are put into the language chosen in the language window just before they are shown.
#include <functional>

#include "windowkit/platform.h"

namespace umbrix {

class TranslatingPlatform : public Platform {
public:
    // `inner` shows what this one is asked to show; `language` gives the LanguageIndex in force.
    TranslatingPlatform(Platform& inner, std::function<int()> language)
        : inner_(inner), language_(std::move(language)) {}

    // The text in the language (a text the catalogue does not know is shown as it is).
    QString InLanguage(const QString& text) const;

    void ShowMessage(QWidget* parent, const QString& text) override { inner_.ShowMessage(parent, InLanguage(text)); }
    void ShowWarning(QWidget* parent, const QString& text) override { inner_.ShowWarning(parent, InLanguage(text)); }
    bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override {
        return inner_.AskYesNo(parent, title, InLanguage(text));
    }
    QString InputText(QWidget* parent, const QString& title, const QString& prompt,
                      const QString& defaultAnswer) override {
        return inner_.InputText(parent, title, prompt, defaultAnswer);
    }
    QString OpenFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QStringList& filters) override {
        return inner_.OpenFileName(parent, title, dir, filters);
    }
    QString SaveFileName(QWidget* parent, const QString& title, const QString& dir, const QString& defaultSuffix,
                         const QStringList& filters, bool confirmOverwrite) override {
        return inner_.SaveFileName(parent, title, dir, defaultSuffix, filters, confirmOverwrite);
    }
    int RunModal(QDialog* dialog) override { return inner_.RunModal(dialog); }
    void PrintLines(const QStringList& lines) override { inner_.PrintLines(lines); }
    QList<PrinterChoice> Printers() override { return inner_.Printers(); }
    void PrintPdfFile(const QString& printer, const QString& pdfPath, const QString& jobTitle,
                      const QString& media) override {
        inner_.PrintPdfFile(printer, pdfPath, jobTitle, media);
    }
    void SetClipboardImage(const QImage& image) override { inner_.SetClipboardImage(image); }
    void SetBusy(bool busy) override { inner_.SetBusy(busy); }

private:
    Platform& inner_;
    std::function<int()> language_;
};

}  // namespace umbrix

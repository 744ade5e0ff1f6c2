#include "windowkit/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "settings/messages.h"

namespace umbrix {

ToolkitTranslations::ToolkitTranslations(QString folder)
    : folder_(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder)) {}

ToolkitTranslations::~ToolkitTranslations() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

bool ToolkitTranslations::Use(int languageIndex) {
    // The drawing pass applies the language on every draw: load a catalogue only on a change.
    if (languageIndex == language_) return loaded_;
    language_ = languageIndex;
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    loaded_ = false;
    static const char* const kCodes[] = {"nl", "en", "de", "fr", "es"};
    if (!IsLanguage(languageIndex) || languageIndex == kEnglish) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + QLatin1String(kCodes[languageIndex - 1]), folder_))
        return false;  // not installed: the toolkit speaks English
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    loaded_ = true;
    return true;
}

}  // namespace umbrix

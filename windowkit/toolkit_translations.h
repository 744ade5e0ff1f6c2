#pragma once
// The toolkit's own texts in the dial maker's language: the buttons of the message boxes
// ("Yes", "No", "Cancel"), the file dialogs and the question before a file is replaced. Debian
// ships the catalogues (package qt6-translations-l10n); without them these texts stay English.
#include <QString>
#include <memory>

class QTranslator;

namespace umbrix {

class ToolkitTranslations {
public:
    // `folder` holds the catalogues "qtbase_de.qm" and the others; empty: the toolkit's own
    // translations folder.
    explicit ToolkitTranslations(QString folder = {});
    ~ToolkitTranslations();

    // Puts the catalogue of a language 1..5 in force in place of the one before; English, or
    // an index outside 1..5, takes it away. Returns whether a catalogue is now in force (false
    // also when the language's catalogue is missing).
    bool Use(int languageIndex);

private:
    QString folder_;
    int language_ = -1;
    bool loaded_ = false;
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace umbrix

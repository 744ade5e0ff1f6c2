/*
 * Holds the view command texts in one table, a row per text and a column per language, and looks
 * them up by id and language number. A text that is found points at a string literal, so it stays
 * valid for the whole run and ends in a zero byte, which callers that pass data() on as a C string
 * rely on.
 */
#include "settings/view_texts.h"

#include <array>

#include "settings/messages.h"

namespace umbrix {

namespace {

struct Row {
    ViewText id;
    // The column is the language number less one: language 3 reads text[2], the German. A row with
    // fewer than five strings still compiles but leaves null pointers, which must not be turned
    // into a string_view.
    std::array<const char*, 5> text;  // Dutch, English, German, French, Spanish
};

// The mnemonics avoid the letters of the drawing window's commands (and, for the check box, of
// the preferences window's buttons) in every language.
const Row kRows[] = {
    {ViewText::FitCommand, {"Pass&end", "&Fit", "&Einpassen", "A&juster", "A&justar"}},
    {ViewText::FitCommandHint,
     {"Toon de hele tekening (F); zoom met het muiswiel of Ctrl + / Ctrl -, schuif met de pijltjestoetsen",
      "Show the whole drawing (F); zoom with the mouse wheel or Ctrl + / Ctrl -, move with the arrow keys",
      "Die ganze Zeichnung zeigen (F); zoomen mit dem Mausrad oder Strg + / Strg -, verschieben mit den "
      "Pfeiltasten",
      "Montrer tout le dessin (F) ; zoomer avec la molette ou Ctrl + / Ctrl -, déplacer avec les flèches",
      "Mostrar todo el dibujo (F); zoom con la rueda del ratón o Ctrl + / Ctrl -, mover con las flechas"}},
    {ViewText::FitOnLoad,
     {"Tekening &passend tonen na laden", "&Fit the drawing to the window on load",
      "Zeichnung nach dem Laden &einpassen", "A&juster le dessin à la fenêtre au chargement",
      "A&justar el dibujo a la ventana al cargar"}},
    {ViewText::FitOnLoadHint,
     {"Elk geladen bestand wordt op een schaal getoond waarop de hele tekening in het venster past",
      "Every file loaded is shown at a scale at which the whole drawing fits the window",
      "Jede geladene Datei wird in einem Maßstab gezeigt, in dem die ganze Zeichnung ins Fenster passt",
      "Chaque fichier chargé est montré à une échelle où tout le dessin tient dans la fenêtre",
      "Cada archivo cargado se muestra a una escala en la que todo el dibujo cabe en la ventana"}},
};

}  // namespace

std::string_view ViewTextIn(ViewText t, int languageIndex) {
    const int lang = IsLanguage(languageIndex) ? languageIndex : kEnglish;
    for (const Row& r : kRows)
        if (r.id == t) return r.text[static_cast<std::size_t>(lang - 1)];
    // Reached only when no row has the id; data() of this view is null, not a pointer to an empty
    // string.
    return {};
}

}  // namespace umbrix

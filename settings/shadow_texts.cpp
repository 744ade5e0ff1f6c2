#include "settings/shadow_texts.h"

#include <array>

#include "settings/messages.h"

namespace umbrix {

namespace {

struct Row {
    ShadowText id;
    std::array<const char*, 5> text;  // Dutch, English, German, French, Spanish
};

const Row kRows[] = {
    {ShadowText::NotLit, {"niet beschenen", "not lit", "nicht beschienen", "pas éclairé", "sin sol"}},
    {ShadowText::BelowHorizon,
     {"de zon staat onder de horizon", "the sun is below the horizon", "die sonne steht unter dem horizont",
      "le soleil est sous l'horizon", "el sol está bajo el horizonte"}},
    {ShadowText::BehindPlane,
     {"de zon staat achter het vlak van de wijzerplaat", "the sun is behind the plane of the dial",
      "die sonne steht hinter der ebene der uhr", "le soleil est derrière le plan du cadran",
      "el sol está detrás del plano del reloj"}},
    {ShadowText::BehindMirror,
     {"de zon staat achter de spiegel", "the sun is behind the mirror", "die sonne steht hinter dem spiegel",
      "le soleil est derrière le miroir", "el sol está detrás del espejo"}},
    {ShadowText::NoDialData,
     {"deze tekening heeft geen gegevensbestand: de schaduw kan niet worden berekend",
      "this drawing has no data file: its shadow cannot be found",
      "diese zeichnung hat keine datendatei: ihr schatten kann nicht berechnet werden",
      "ce dessin n'a pas de fichier de données : son ombre ne peut pas être calculée",
      "este dibujo no tiene archivo de datos: su sombra no se puede calcular"}},
};

}  // namespace

std::string_view ShadowTextIn(ShadowText t, int languageIndex) {
    const int lang = IsLanguage(languageIndex) ? languageIndex : kEnglish;
    for (const Row& r : kRows)
        if (r.id == t) return r.text[static_cast<std::size_t>(lang - 1)];
    return {};
}

}  // namespace umbrix

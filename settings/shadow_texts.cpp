/*
 * Looks up one fixed text by its id and a language number. A constant table holds a row for each
 * id with its wording in five languages; the lookup settles the language first, then searches the
 * rows and hands back a view of the chosen literal. Nothing is built or changed at run time, so
 * calls need no set-up and no order. Marks such as %1 and & come back as they stand in the table.
 */
#include "settings/shadow_texts.h"

#include <array>

#include "settings/messages.h"

namespace umbrix {

namespace {

struct Row {
    ShadowText id;
    // The column is the language index minus one, so this order must match the numbering 1..5.
    // Give all five texts: a shorter list still compiles, but leaves null pointers at the end, and
    // making a string_view from one is undefined behaviour.
    std::array<const char*, 5> text;  // Dutch, English, German, French, Spanish
};

// Rows are found by id, not by position, so their order is free; of two rows with the same id the
// first wins. A new ShadowText value needs a row here, as the compiler does not report a missing
// one. Keep the same %1, %2, %3 in every language of a row, since the number says which value goes
// there.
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
    {ShadowText::SunCommand, {"&Zon", "S&un", "S&onne", "S&oleil", "S&ol"}},
    {ShadowText::SunCommandHint,
     {"Toon de schaduw op de wijzerplaat op een moment", "Show the dial's shadow at a moment",
      "Den Schatten auf der Uhr zu einem Zeitpunkt zeigen", "Montrer l'ombre sur le cadran à un moment",
      "Mostrar la sombra sobre el reloj en un momento"}},
    {ShadowText::SunPanelTitle, {"Zon", "Sun", "Sonne", "Soleil", "Sol"}},
    {ShadowText::SunDate, {"Datum", "Date", "Datum", "Date", "Fecha"}},
    {ShadowText::SunClockTime, {"Kloktijd", "Clock time", "Uhrzeit", "Heure", "Hora del reloj"}},
    {ShadowText::SunSummerTime, {"&Zomertijd", "&Summer time", "&Sommerzeit", "Heure d'&été", "Horario de &verano"}},
    {ShadowText::SunNow, {"&Nu", "&Now", "&Jetzt", "&Maintenant", "&Ahora"}},
    {ShadowText::SunDaySlider,
     {"Tijd van de dag", "Time of day", "Tageszeit", "Heure du jour", "Hora del día"}},
    {ShadowText::SunState, {"Stand van de zon", "Position of the sun", "Stand der Sonne",
                            "Position du soleil", "Posición del sol"}},
    {ShadowText::SunPosition,
     {"%1: azimut %2°, hoogte %3°", "%1: azimuth %2°, altitude %3°", "%1: Azimut %2°, Höhe %3°",
      "%1 : azimut %2°, hauteur %3°", "%1: acimut %2°, altura %3°"}},
    {ShadowText::SunNowTaken,
     {"nu: %1 = standaardtijd van de zonnewijzer %2", "now: %1 = the dial's standard time %2",
      "jetzt: %1 = Normalzeit der Sonnenuhr %2", "maintenant : %1 = heure normale du cadran %2",
      "ahora: %1 = hora estándar del reloj de sol %2"}},
    {ShadowText::SunClippedFile,
     {"dit geknipte bestand zegt niet op welke schaal het is en waar de voet staat: knip de zonnewijzer "
      "opnieuw om de schaduw te zien",
      "this clipped file does not say its scale and where its foot is: clip the dial again to see its shadow",
      "diese beschnittene Datei nennt weder ihren Maßstab noch ihren Fußpunkt: die Uhr erneut beschneiden, "
      "um den Schatten zu sehen",
      "ce fichier découpé ne dit ni son échelle ni où est son pied : découpez à nouveau le cadran pour voir "
      "son ombre",
      "este archivo recortado no indica su escala ni dónde está su pie: recorte de nuevo el reloj para ver "
      "su sombra"}},
    {ShadowText::SunYearSlider,
     {"Dag van het jaar", "Day of the year", "Tag des Jahres", "Jour de l'année", "Día del año"}},
    {ShadowText::SunPlay, {"&Afspelen", "&Play", "&Abspielen", "&Lecture", "&Reproducir"}},
    {ShadowText::SunStop, {"&Stop", "Sto&p", "Sto&pp", "&Arrêt", "&Detener"}},
};

}  // namespace

// The view points into a string literal, so it stays valid for the whole run and the caller frees
// nothing.
std::string_view ShadowTextIn(ShadowText t, int languageIndex) {
    // Settled before the subtraction below, which would otherwise index outside the array: 0 would
    // give column -1. Index 3 reads text[2], the German; 9 falls back to English.
    const int lang = IsLanguage(languageIndex) ? languageIndex : kEnglish;
    for (const Row& r : kRows)
        if (r.id == t) return r.text[static_cast<std::size_t>(lang - 1)];
    // Reached only when no row has this id; the caller then gets an empty view, not an error.
    return {};
}

}  // namespace umbrix

/*
 * Holds the explanatory text for the symbols of a sundial calculation in five languages and turns
 * lines of such text into a Windows-1252 file. DefinitionLines picks one of the constant tables by
 * language. The saving half does not call it: SaveDefinitions writes whatever lines its caller
 * hands over, so the caller joins the two. On that path the text goes through DefinitionFileText
 * and ToWindows1252, which decodes one UTF-8 code point at a time and maps it to one byte, and the
 * result reaches the disk in a single atomic write. Nothing mutable is shared, so calls need no
 * particular order.
 */
#include "graphs/definitions.h"

#include <cstdint>

#include "files/atomic_file.h"
#include "settings/messages.h"

namespace umbrix {

namespace {

using Lines = std::array<std::string_view, kDefinitionLineCount>;

// The symbols in the order of the data-input window: place, gnomon, plane, meridians, equation
// of time, style, sun, shadow point, day number and the threads of the bifilar dial.
const Lines kDutchLines = {
    "phi : breedtegraad van de plaats van de zonnewijzer. -90° <= phi <= 90°,",
    "noorderbreedte positief, zuiderbreedte negatief.",
    "",
    "g   : lengte van de (pen)gnomon loodrecht op het vlak van de zonnewijzer.",
    "De punt van de gnomon is het schaduwgevende punt. 1 < g < 100.",
    "",
    "i    : inclinatie van het vlak: de zenitafstand van het eindpunt",
    "van de (pen)gnomon. 0° <= i < 180°.",
    "",
    "d   : declinatie van het vlak: azimut van de gnomon: zuid = 0°,",
    "positief naar west, negatief naar oost. -180° <= d <= 180°.",
    "",
    "SM  : standaardmeridiaan van de tijdzone. Greenwich = 0°,",
    "positief naar west, negatief naar oost. -180° <= SM <= 180°.",
    "",
    "LM  : lokale meridiaan.  Greenwich = 0°,",
    "positief naar west, negatief naar oost. -180° <= LM <= 180°.",
    "",
    "LC  : lengtecorrectie LC = SM - LM.",
    "",
    "E   : tijdsvereffening in graden. In november is E positief.",
    "Omrekening van tijdminuten in graden:",
    "1 minuut = 0.25 graden.",
    "",
    "v   : hoogte van een stijl, evenwijdig aan de aardas. -90° <= v <= 90°.",
    "",
    "b   : hoek van de substijl, gemeten vanaf de y-as. pos. is tegen de klok in,",
    "neg. is met de klok mee. -180° <= b <= 180°.",
    "",
    "ts  : uurhoek van de substijl. -180° <= ts <= 180°.",
    "",
    "decl: declinatie van de zon,",
    "positief als de zon boven het noordelijk halfrond staat,",
    "negatief als de zon boven het zuidelijk halfrond staat.",
    "-23.°5 <= decl <= 23.°5",
    "",
    "t   : uurhoek van de zon: middag = 0°, positief naar west, negatief naar oost.",
    "-180° <= t <= 180°.",
    "",
    "x,y : coördinaten van het schaduwpunt.",
    "Voetpunt gnomon = 0,0. x naar rechts, y naar boven.",
    "Bij een horizontale zonnewijzer x oost, y noord.",
    "",
    "dn  : dagnummer.",
    "1 januari om 00:00:00 is dagnummer 1.0 ,",
    "om 12:00:00 is dagnummer 1.5.",
    "",
    "draden : evenwijdig aan het vlak en loodrecht boven 0,0 op afstand hoogte.",
    "Bij rotatie = 0 draad-x evenwijdig aan de x-as, draad-y evenwijdig aan de y-as.",
    "",
    "rotatie : draaiingshoek van de draden van de bifilaire zonnewijzer.",
    "-180 <= rotatie <= 180.",
    "rotatie positief is tegen de klok in, rotatie negatief is met de klok mee.",
    "",
    "hoogte-x, hoogte-y :",
    "loodrechte afstand van punt 0,0 tot de draden. 1 < hoogte < 100.",
};

// Also the table DefinitionLines falls back on, so it has to stay complete even if another
// language is dropped. Like the other tables it is a fixed-size array: an entry too many does not
// compile, but an entry too few compiles and leaves an empty view at the end, which would show up
// only as a blank last line.
const Lines kEnglishLines = {
    "phi : latitude of the place of the dial. -90° <= phi <= 90°,",
    "northern latitude positive, southern latitude negative.",
    "",
    "g   : length of (pin) gnomon perpendicular to the dials plane.",
    "The tip of the gnomon is the shadow casting point. 1 < g < 100.",
    "",
    "i    : inclination of the plane: the zenith distance of the endpoint",
    "of the (pin) gnomon. 0° <= i < 180°.",
    "",
    "d   : declination of the plane: azimuth of the gnomon: south = 0°,",
    "positive to west, negative to east. -180° <= d <= 180°.",
    "",
    "SM  : standard meridian of time zone. Greenwich = 0°,",
    "positive to west, negative to east. -180° <= SM <= 180°.",
    "",
    "LM  : local meridian.  Greenwich = 0°,",
    "positive to west, negative to east. -180° <= LM <= 180°.",
    "",
    "LC  : longitude correction LC = SM - LM.",
    "",
    "E   : equation of time in degrees. In november E is positive.",
    "Conversion minutes of time into degrees:",
    "1 minute = 0.25 degrees.",
    "",
    "v   : height of a style, parallel to the earth axis. -90° <= v <= 90°.",
    "",
    "b   : angle of substyle, measured from y-axis. pos. is anti clockwise",
    "neg. is clockwise. -180° <= b <= 180°.",
    "",
    "ts  : hourangle of substyle. -180° <= ts <= 180°.",
    "",
    "decl: declination of the sun,",
    "positive if sun in northern hemisphere,",
    "negative if sun in southern hemisphere.",
    "-23.°5 <= decl <= 23.°5",
    "",
    "t   : hourangle of the sun: noon = 0°, positive to west, negative to east.",
    "-180° <= t <= 180°.",
    "",
    "x,y : coordinates of shadow point.",
    "Footpoint gnomon = 0,0. x to right, y upwards.",
    "For horizontal dial x east, y north.",
    "",
    "dn  : daynumber.",
    "January first at 00:00:00 is daynumber 1.0 ,",
    "at 12:00:00 is daynumber 1.5.",
    "",
    "threads : parallel to the plane and perpendicular above 0,0 at distance height.",
    "If rotation = 0 thread-x parallel to x-axis, thread_y parallel to y-axis.",
    "",
    "rotation : angle of rotation of the threads for bifilar dial.",
    "-180 <= rotation <= 180.",
    "rotation positive is anti clockwise, rotation negative is clockwise ",
    "",
    "height-x, height-y :",
    "perpendicular distance from pount 0,0 to threads. 1 < height < 100.",
};

// One line fewer for the equation of time, and an empty first line in its place.
const Lines kGermanLines = {
    "",
    "phi  : breitengrad des ortes der sonnenuhr. -90° <= phi <= 90°,",
    "nördliche breite positiv, südliche breite negativ.",
    "",
    "g   : länge des (stab)gnomons senkrecht zur ebene der sonnenuhr.",
    "Die spitze des gnomons ist der schattenwerfende punkt. 1 < g < 100.",
    "",
    "i    : inklination der ebene: der zenitabstand des endpunktes",
    "des (stab)gnomons. 0° <= i < 180°.",
    "",
    "d   : deklination der ebene: azimut des gnomons: süden = 0°,",
    "positiv nach westen, negativ nach osten. -180° <= d <= 180°.",
    "",
    "SM  : zonenmeridian der zeitzone. Greenwich = 0°,",
    "positiv nach westen, negativ nach osten. -180° <= SM <= 180°.",
    "",
    "LM  : ortsmeridian.  Greenwich = 0°,",
    "positiv nach westen, negativ nach osten. -180° <= LM <= 180°.",
    "",
    "LC  : längenkorrektur LC = SM - LM.",
    "",
    "E   : zeitgleichung in grad, im november ist E positiv.",
    "Umrechnung: 1 zeitminute = 0.25 grad.",
    "",
    "v   : höhe eines polstabes, parallel zur erdachse. -90° <= v <= 90°.",
    "",
    "b   : winkel der substilare, gemessen von der y-achse. pos. ist gegen den uhrzeigersinn,",
    "neg. ist im uhrzeigersinn. -180° <= b <= 180°.",
    "",
    "ts  : stundenwinkel der substilare. -180° <= ts <= 180°.",
    "",
    "decl: deklination der sonne,",
    "positiv wenn die sonne über der nördlichen halbkugel steht,",
    "negativ wenn die sonne über der südlichen halbkugel steht.",
    "-23.°5 <= decl <= 23.°5",
    "",
    "t   : stundenwinkel der sonne: mittag = 0°, positiv nach westen, negativ nach osten.",
    "-180° <= t <= 180°.",
    "",
    "x,y : koordinaten des schattenpunktes.",
    "Fußpunkt gnomon = 0,0. x nach rechts, y nach oben.",
    "Bei einer horizontalen sonnenuhr x osten, y norden.",
    "",
    "dn  : tagesnummer.",
    "Der 1. januar um 00:00:00 hat die tagesnummer 1.0 ,",
    "um 12:00:00 die tagesnummer 1.5.",
    "",
    "fäden : parallel zur ebene und senkrecht über 0,0 im abstand höhe.",
    "Bei drehung = 0 faden-x parallel zur x-achse, faden-y parallel zur y-achse.",
    "",
    "drehung : drehwinkel der fäden der bifilaren sonnenuhr.",
    "-180 <= drehung <= 180.",
    "drehung positiv ist gegen den uhrzeigersinn, drehung negativ ist im uhrzeigersinn.",
    "",
    "höhe-x, höhe-y :",
    "senkrechter abstand vom punkt 0,0 zu den fäden. 1 < höhe < 100.",
};

// The literals must be UTF-8 in the built program, because NextCodePoint decodes them as such on
// saving. The accented letters here all lie in U+00A0..U+00FF, so each takes two bytes in memory
// and one in the file: é is C3 A9 here and E9 there. A character outside Windows-1252 would
// display from this table but be saved as a question mark.
const Lines kFrenchLines = {
    "phi : latitude du lieu du cadran. -90° <= phi <= 90°,",
    "latitude nord positive, latitude sud négative.",
    "",
    "g   : longueur du gnomon (droit) perpendiculaire au plan du cadran.",
    "L'extrémité du gnomon est le point qui projette l'ombre. 1 < g < 100.",
    "",
    "i    : inclinaison du plan : la distance zénithale de l'extrémité",
    "du gnomon (droit). 0° <= i < 180°.",
    "",
    "d   : déclinaison du plan : azimut du gnomon : sud = 0°,",
    "positive vers l'ouest, négative vers l'est. -180° <= d <= 180°.",
    "",
    "SM  : méridien du fuseau horaire. Greenwich = 0°,",
    "positif vers l'ouest, négatif vers l'est. -180° <= SM <= 180°.",
    "",
    "LM  : méridien local.  Greenwich = 0°,",
    "positif vers l'ouest, négatif vers l'est. -180° <= LM <= 180°.",
    "",
    "LC  : correction de longitude LC = SM - LM.",
    "",
    "E   : équation du temps en degrés. En novembre E est positive.",
    "Conversion des minutes de temps en degrés :",
    "1 minute = 0.25 degré.",
    "",
    "v   : hauteur d'un style parallèle à l'axe de la Terre. -90° <= v <= 90°.",
    "",
    "b   : angle de la sous-stylaire, mesuré depuis l'axe y. pos. dans le sens anti-horaire,",
    "nég. dans le sens horaire. -180° <= b <= 180°.",
    "",
    "ts  : angle horaire de la sous-stylaire. -180° <= ts <= 180°.",
    "",
    "decl: déclinaison du Soleil,",
    "positive si le Soleil est au-dessus de l'hémisphère nord,",
    "négative si le Soleil est au-dessus de l'hémisphère sud.",
    "-23.°5 <= decl <= 23.°5",
    "",
    "t   : angle horaire du Soleil : midi = 0°, positif vers l'ouest, négatif vers l'est.",
    "-180° <= t <= 180°.",
    "",
    "x,y : coordonnées du point d'ombre.",
    "Pied du gnomon = 0,0. x vers la droite, y vers le haut.",
    "Pour un cadran horizontal x vers l'est, y vers le nord.",
    "",
    "dn  : numéro du jour.",
    "Le 1er janvier à 00:00:00 a le numéro de jour 1.0 ,",
    "à 12:00:00 le numéro de jour 1.5.",
    "",
    "fils : parallèles au plan, à la verticale de 0,0 à la distance hauteur.",
    "Si rotation = 0 fil-x parallèle à l'axe x, fil-y parallèle à l'axe y.",
    "",
    "rotation : angle de rotation des fils du cadran bifilaire.",
    "-180 <= rotation <= 180.",
    "rotation positive dans le sens anti-horaire, rotation négative dans le sens horaire.",
    "",
    "hauteur-x, hauteur-y :",
    "distance perpendiculaire du point 0,0 aux fils. 1 < hauteur < 100.",
};

// Keeps the same entry at the same index as the Dutch, English and French tables, blank separators
// included: phi at 0, E at 20, v at 24. An added or removed line moves everything after it, so a
// change of layout has to be made in each table together with kDefinitionLineCount.
const Lines kSpanishLines = {
    "phi : latitud del lugar del reloj. -90° <= phi <= 90°,",
    "latitud norte positiva, latitud sur negativa.",
    "",
    "g   : longitud del gnomon (de varilla) perpendicular al plano del reloj.",
    "La punta del gnomon es el punto que proyecta la sombra. 1 < g < 100.",
    "",
    "i    : inclinación del plano: la distancia cenital del extremo",
    "del gnomon (de varilla). 0° <= i < 180°.",
    "",
    "d   : declinación del plano: acimut del gnomon: sur = 0°,",
    "positiva hacia el oeste, negativa hacia el este. -180° <= d <= 180°.",
    "",
    "SM  : meridiano del huso horario. Greenwich = 0°,",
    "positivo hacia el oeste, negativo hacia el este. -180° <= SM <= 180°.",
    "",
    "LM  : meridiano local.  Greenwich = 0°,",
    "positivo hacia el oeste, negativo hacia el este. -180° <= LM <= 180°.",
    "",
    "LC  : corrección de longitud LC = SM - LM.",
    "",
    "E   : ecuación del tiempo en grados. En noviembre E es positiva.",
    "Conversión de minutos de tiempo en grados:",
    "1 minuto = 0.25 grados.",
    "",
    "v   : altura de un estilo paralelo al eje de la Tierra. -90° <= v <= 90°.",
    "",
    "b   : ángulo de la subestilar, medido desde el eje y. pos. es en sentido antihorario,",
    "neg. es en sentido horario. -180° <= b <= 180°.",
    "",
    "ts  : ángulo horario de la subestilar. -180° <= ts <= 180°.",
    "",
    "decl: declinación del Sol,",
    "positiva si el Sol está sobre el hemisferio norte,",
    "negativa si el Sol está sobre el hemisferio sur.",
    "-23.°5 <= decl <= 23.°5",
    "",
    "t   : ángulo horario del Sol: mediodía = 0°, positivo hacia el oeste, negativo hacia el este.",
    "-180° <= t <= 180°.",
    "",
    "x,y : coordenadas del punto de sombra.",
    "Pie del gnomon = 0,0. x hacia la derecha, y hacia arriba.",
    "En un reloj horizontal x hacia el este, y hacia el norte.",
    "",
    "dn  : número de día.",
    "El 1 de enero a las 00:00:00 tiene el número de día 1.0 ,",
    "a las 12:00:00 tiene el número de día 1.5.",
    "",
    "trazos : paralelos al plano y perpendiculares sobre 0,0 a la distancia altura.",
    "Si rotación = 0 trazo-x paralelo al eje x, trazo-y paralelo al eje y.",
    "",
    "rotación : ángulo de giro de los trazos del reloj bifilar.",
    "-180 <= rotación <= 180.",
    "rotación positiva es en sentido antihorario, rotación negativa es en sentido horario.",
    "",
    "altura-x, altura-y :",
    "distancia perpendicular desde el punto 0,0 a los trazos. 1 < altura < 100.",
};

// Windows-1252 bytes 0x80..0x9F and the characters they stand for; 0x81, 0x8D, 0x8F, 0x90 and
// 0x9D are unassigned. Every other byte is the Latin-1 character of the same code.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Maps one code point to one byte, in three steps: the ranges where code and byte agree, then the
// table of exceptions, then a substitute. It has no failure result, so a caller cannot tell a
// replaced character from a real question mark.
char Windows1252Byte(char32_t c) {
    // The gap 0x80..0x9F is left out on purpose, as there the byte and the code point differ. °
    // (U+00B0) passes straight through as byte B0, while the control character U+0085 goes on to
    // the table, is not found and becomes a question mark.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // The index in the table is the distance from byte 0x80: the euro sign U+20AC is found at 0
    // and gives 0x80, the en dash U+2013 at 22 and gives 0x96. A zero entry marks an unassigned
    // byte and must never match; a real NUL has already been returned above.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c) return static_cast<char>(0x80 + i);
    // Reached by characters the code page lacks, and also by the U+FFFD that NextCodePoint reports
    // for malformed input, so both look the same in the file.
    return '?';
}

// Decodes one UTF-8 sequence at `i`, moving `i` past it; a malformed sequence yields U+FFFD and
// moves one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The caller must ensure i < s.size(); the byte is read before any check. The cast matters
    // where char is signed: without it a byte such as C3 would be negative and the shifts below
    // would not give the lead-byte patterns.
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the sequence length: C3 >> 5 is 6, so two bytes; E2
    // >> 4 is 0xE, so three. A stray continuation byte (80..BF) fits no pattern and gets 0.
    const int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    // The second test catches a sequence cut off by the end of the text, before the loop below
    // could read beyond it. E2 82 at the very end therefore gives two replacements, one for each
    // byte.
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Strips the length marker from the lead byte: the mask is 1F for two bytes, 0F for three and
    // 07 for four. For ° (C2 B0) this leaves 2, and the loop then makes (2 << 6) | 30 hex = B0
    // hex.
    char32_t c = len == 1 ? b0 : b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // A continuation byte must have the form 10xxxxxx. On a mismatch only the lead byte is
        // skipped, so the byte that broke the sequence is decoded afresh: C3 41 comes out as a
        // replacement followed by A, and the A is not lost.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Moves on only after the whole sequence has been checked; until here i still points at the
    // lead byte, which the error exit above relies on.
    i += static_cast<std::size_t>(len);
    return c;
}

}  // namespace

// Returns a reference to a constant table that lives as long as the program, so callers may keep
// it and its views. An index does not name the same entry in every language: the German table
// opens with an empty line, so E starts at 21 there and at 20 in the others, and they line up
// again from v at 24.
const std::array<std::string_view, kDefinitionLineCount>& DefinitionLines(int languageIndex) {
    switch (languageIndex) {
        case kDutch: return kDutchLines;
        case kGerman: return kGermanLines;
        case kFrench: return kFrenchLines;
        case kSpanish: return kSpanishLines;
        // Takes English itself and also any index that is not one of the cases above, so an
        // unknown language still gets a full table and no error.
        default: return kEnglishLines;
    }
}

// Accepts any bytes and never fails; what cannot be decoded or represented turns into question
// marks.
std::string ToWindows1252(std::string_view utf8) {
    std::string out;
    // An upper bound: each pass consumes at least one byte and appends exactly one, so the result
    // never outgrows the input. "90°" is four bytes in and three out.
    out.reserve(utf8.size());
    // The loop has no increment because NextCodePoint advances i itself, by at least one byte even
    // on malformed input, which guarantees that it ends.
    for (std::size_t i = 0; i < utf8.size();) out += Windows1252Byte(NextCodePoint(utf8, i));
    return out;
}

// Every line gets a CR LF, the last one too, so an empty line becomes just those two bytes and an
// empty list gives an empty text. A line break inside a line is not treated specially and passes
// through as it is.
std::string DefinitionFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += ToWindows1252(line) + "\r\n";
    return text;
}

// The file name is fixed, so a second save to the same folder goes to the same path, whatever the
// language of the lines. The returned path is the one written to.
std::string SaveDefinitions(const std::vector<std::string>& lines, const std::string& dir) {
    const std::string path = JoinPath(dir, kDefinitionFileName);
    // The complete text is built before the write begins, so a failure while converting cannot
    // touch the file. The text already carries its CR LF endings and must reach the disk byte for
    // byte; newline translation would double the CR.
    WriteFileAtomically(path, DefinitionFileText(lines));
    return path;
}

}  // namespace umbrix

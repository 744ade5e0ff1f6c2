/*
 * Keeps the wording for measuring a wall's declination in five languages and fills numbers and
 * names into it. WallTextIn finds a row by its id and picks the column for the language;
 * WallTextFormat takes that text as a pattern and replaces its markers %1 to %9 with the caller's
 * arguments. The table is constant and neither function keeps state, so calls may come in any
 * order. WallTextIn returns a view of the program's own literals, while WallTextFormat builds a
 * new string that the caller owns.
 */
#include "settings/wall_texts.h"

#include <array>

#include "settings/messages.h"

namespace umbrix {

namespace {

// One text with its five translations. The unnamed namespace keeps this Row apart from the type of
// the same name behind ViewTextIn; without it, two different types called umbrix::Row would break
// the one-definition rule. Rows are found by id, so their order in the table is free, but a second
// row with the same id would be out of reach behind the first.
struct Row {
    WallText id;
    // The five strings of a row have to use the same marker numbers for the same values, though a
    // language may put them in another order. The degree sign stands in the string, so the
    // argument for '%1°' is the bare number. Limits are written out as well, such as the years
    // 1900 to 2200 in NoSuchDate or -90 and 90 in BehindWall; they are tied to no constant here,
    // and a changed limit means editing five strings. ObservationPrefix ends in a space, which a
    // message joined after it needs.
    std::array<const char*, 5> text;  // Dutch, English, German, French, Spanish
};

// Captions follow the data-input window's lower-case house style; messages are sentences.
const Row kRows[] = {
    {WallText::WindowTitle,
     {"declinatie van de muur meten", "measure the wall's declination", "deklination der wand messen",
      "mesurer la déclinaison du mur", "medir la declinación de la pared"}},
    {WallText::OpenButton, {"meten…", "measure…", "messen…", "mesurer…", "medir…"}},
    {WallText::OpenButtonHint,
     {"de declinatie van de muur meten met de zon", "measure the wall's declination from the sun",
      "die deklination der wand mit der sonne messen", "mesurer la déclinaison du mur avec le soleil",
      "medir la declinación de la pared con el sol"}},
    {WallText::PlaceTitle, {"plaats", "place", "ort", "lieu", "lugar"}},
    {WallText::Latitude, {"breedte", "latitude", "breite", "latitude", "latitud"}},
    {WallText::LocalMeridian,
     {"lokale meridiaan", "local meridian", "lokaler meridian", "méridien local", "meridiano local"}},
    {WallText::StandardMeridian,
     {"standaard meridiaan", "standard meridian", "standard meridian", "méridien standard",
      "meridiano estándar"}},
    {WallText::MeridianHint,
     {"graden, positief naar het westen: 15° O is -15", "degrees, positive to the west: 15° E is -15",
      "grad, positiv nach westen: 15° O ist -15", "degrés, positifs vers l'ouest : 15° E donne -15",
      "grados, positivos hacia el oeste: 15° E es -15"}},
    {WallText::SummerTime,
     {"de klok loopt op zomertijd (standaardtijd + 1 uur)",
      "the clock shows summer time (standard time + 1 hour)",
      "die uhr zeigt sommerzeit (normalzeit + 1 stunde)",
      "l'horloge est à l'heure d'été (heure standard + 1 heure)",
      "el reloj marca la hora de verano (hora estándar + 1 hora)"}},
    {WallText::HowTitle, {"wat te meten", "what to measure", "was zu messen ist", "que mesurer", "qué medir"}},
    {WallText::HowAngle,
     {"HOEK is de horizontale richting van de zon, gemeten vanaf de naar buiten wijzende loodlijn op "
      "de muur, positief naar het westen (met de klok mee, van boven gezien); op de plank is het de "
      "hoek van de schaduw van de pin met de lijn haaks op de muur, met hetzelfde teken.",
      "ANGLE is the horizontal direction of the sun measured from the wall's outward normal, positive "
      "toward the west (clockwise seen from above); on the board it is the angle of the pin's shadow "
      "from the line square to the wall, with the same sign.",
      "WINKEL ist die waagerechte richtung der sonne, gemessen von der nach außen weisenden normalen "
      "der wand, positiv nach westen (im uhrzeigersinn, von oben gesehen); auf dem brett ist es der "
      "winkel des schattens des stifts zur linie rechtwinklig zur wand, mit demselben vorzeichen.",
      "ANGLE est la direction horizontale du soleil mesurée depuis la normale extérieure du mur, "
      "positive vers l'ouest (sens horaire vu d'en haut) ; sur la planche, c'est l'angle de l'ombre "
      "de la pointe avec la ligne perpendiculaire au mur, avec le même signe.",
      "ÁNGULO es la dirección horizontal del sol medida desde la normal exterior de la pared, positiva "
      "hacia el oeste (en el sentido de las agujas del reloj visto desde arriba); en la tabla es el "
      "ángulo de la sombra de la aguja con la línea perpendicular a la pared, con el mismo signo."}},
    {WallText::HowBoard,
     {"Houd een vlakke plank waterpas en haaks tegen de muur, met een rechtopstaande pin erop. Noteer "
      "de kloktijd en de hoek van de schaduw. Met het gezicht naar de muur: een schaduw rechts van de "
      "haakse lijn is positief, links negatief.",
      "Hold a flat board level and square against the wall, with a pin standing upright on it. Note "
      "the clock time and the angle of the shadow. Facing the wall, a shadow to the right of the "
      "square line is positive, to the left negative.",
      "Ein ebenes brett waagerecht und rechtwinklig an die wand halten, mit einem senkrechten stift "
      "darauf. Uhrzeit und winkel des schattens notieren. Mit dem gesicht zur wand: ein schatten "
      "rechts der rechtwinkligen linie ist positiv, links negativ.",
      "Tenez une planche plane de niveau et d'équerre contre le mur, une pointe plantée droite dessus. "
      "Notez l'heure de l'horloge et l'angle de l'ombre. Face au mur, une ombre à droite de la ligne "
      "perpendiculaire est positive, à gauche négative.",
      "Sostenga una tabla plana nivelada y en escuadra contra la pared, con una aguja vertical encima. "
      "Anote la hora del reloj y el ángulo de la sombra. Mirando a la pared, una sombra a la derecha "
      "de la línea perpendicular es positiva, a la izquierda negativa."}},
    {WallText::HowGraze,
     {"Zonder plank: noteer het moment waarop de zon net op de muur komt of hem net verlaat (de "
      "schaduw van een schietlood op de muur verdwijnt of verschijnt).",
      "Without a board: note the moment the sun just comes onto the wall or just leaves it (the "
      "shadow of a plumb line on the wall appears or disappears).",
      "Ohne brett: den augenblick notieren, in dem die sonne gerade auf die wand kommt oder sie "
      "verlässt (der schatten eines lots auf der wand erscheint oder verschwindet).",
      "Sans planche : notez l'instant où le soleil arrive juste sur le mur ou le quitte (l'ombre d'un "
      "fil à plomb sur le mur apparaît ou disparaît).",
      "Sin tabla: anote el momento en que el sol justo llega a la pared o la deja (la sombra de una "
      "plomada sobre la pared aparece o desaparece)."}},
    {WallText::Date,
     {"datum (JJJJ-MM-DD)", "date (YYYY-MM-DD)", "datum (JJJJ-MM-TT)", "date (AAAA-MM-JJ)",
      "fecha (AAAA-MM-DD)"}},
    {WallText::Time,
     {"kloktijd (UU:MM)", "clock time (HH:MM)", "uhrzeit (HH:MM)", "heure (HH:MM)", "hora (HH:MM)"}},
    {WallText::Method, {"waarneming", "observed", "beobachtet", "observé", "observado"}},
    {WallText::Angle,
     {"hoek (graden)", "angle (degrees)", "winkel (grad)", "angle (degrés)", "ángulo (grados)"}},
    {WallText::AngleField, {"hoek", "angle", "winkel", "angle", "ángulo"}},
    {WallText::MethodBoard,
     {"schaduw op de plank", "shadow on the board", "schatten auf dem brett", "ombre sur la planche",
      "sombra en la tabla"}},
    {WallText::MethodComesOn,
     {"zon komt op de muur", "sun comes onto the wall", "sonne kommt auf die wand",
      "le soleil arrive sur le mur", "el sol llega a la pared"}},
    {WallText::MethodLeaves,
     {"zon verlaat de muur", "sun leaves the wall", "sonne verlässt die wand", "le soleil quitte le mur",
      "el sol deja la pared"}},
    {WallText::Add, {"toevoegen", "add", "hinzufügen", "ajouter", "añadir"}},
    {WallText::Remove, {"verwijderen", "remove", "entfernen", "supprimer", "eliminar"}},
    {WallText::Use, {"gebruiken", "use", "übernehmen", "utiliser", "usar"}},
    {WallText::Close, {"sluiten", "close", "schließen", "fermer", "cerrar"}},
    {WallText::UseHint,
     {"zet het gemiddelde, afgerond op 0,1°, in de declinatie van de wijzerplaat",
      "puts the mean, rounded to 0.1°, into the dial declination",
      "setzt den mittelwert, auf 0,1° gerundet, in die deklination der sonnenuhr",
      "met la moyenne, arrondie à 0,1°, dans la déclinaison du cadran",
      "pone la media, redondeada a 0,1°, en la declinación del reloj"}},
    {WallText::TableName,
     {"waarnemingen", "observations", "beobachtungen", "observations", "observaciones"}},
    {WallText::ColumnSunAzimuth,
     {"azimut zon", "sun azimuth", "azimut sonne", "azimut du soleil", "azimut del sol"}},
    {WallText::ColumnSunAltitude,
     {"hoogte zon", "sun altitude", "höhe sonne", "hauteur du soleil", "altura del sol"}},
    {WallText::ColumnDeclination,
     {"declinatie", "declination", "deklination", "déclinaison", "declinación"}},
    {WallText::ResultNone,
     {"nog geen waarnemingen", "no observations yet", "noch keine beobachtungen",
      "pas encore d'observations", "aún no hay observaciones"}},
    {WallText::ResultMean,
     {"gemiddelde declinatie %1° (spreiding %2°, %3 waarnemingen)",
      "mean declination %1° (spread %2°, %3 observations)",
      "mittlere deklination %1° (streuung %2°, %3 beobachtungen)",
      "déclinaison moyenne %1° (dispersion %2°, %3 observations)",
      "declinación media %1° (dispersión %2°, %3 observaciones)"}},
    {WallText::FacesEastOfSouth,
     {"de muur kijkt %1° ten oosten van het zuiden", "the wall faces %1° east of south",
      "die wand blickt %1° östlich von süden", "le mur regarde %1° à l'est du sud",
      "la pared mira %1° al este del sur"}},
    {WallText::FacesWestOfSouth,
     {"de muur kijkt %1° ten westen van het zuiden", "the wall faces %1° west of south",
      "die wand blickt %1° westlich von süden", "le mur regarde %1° à l'ouest du sud",
      "la pared mira %1° al oeste del sur"}},
    {WallText::FacesEastOfNorth,
     {"de muur kijkt %1° ten oosten van het noorden", "the wall faces %1° east of north",
      "die wand blickt %1° östlich von norden", "le mur regarde %1° à l'est du nord",
      "la pared mira %1° al este del norte"}},
    {WallText::FacesWestOfNorth,
     {"de muur kijkt %1° ten westen van het noorden", "the wall faces %1° west of north",
      "die wand blickt %1° westlich von norden", "le mur regarde %1° à l'ouest du nord",
      "la pared mira %1° al oeste del norte"}},
    {WallText::PictureName,
     {"tekening: de plank van boven gezien", "picture: the board seen from above",
      "bild: das brett von oben gesehen", "dessin : la planche vue d'en haut",
      "dibujo: la tabla vista desde arriba"}},
    {WallText::PictureWall, {"muur", "wall", "wand", "mur", "pared"}},
    {WallText::PictureBoard, {"plank", "board", "brett", "planche", "tabla"}},
    {WallText::PicturePin, {"pin", "pin", "stift", "pointe", "aguja"}},
    {WallText::PictureShadow, {"schaduw", "shadow", "schatten", "ombre", "sombra"}},
    {WallText::PictureSquare,
     {"haaks op de muur", "square to the wall", "rechtwinklig zur wand", "perpendiculaire au mur",
      "perpendicular a la pared"}},
    {WallText::PictureSun, {"zon", "sun", "sonne", "soleil", "sol"}},
    {WallText::PictureYou,
     {"u, met het gezicht naar de muur", "you, facing the wall", "sie, mit dem gesicht zur wand",
      "vous, face au mur", "usted, mirando a la pared"}},
    {WallText::ObservationPrefix,
     {"waarneming %1: ", "observation %1: ", "beobachtung %1: ", "observation %1 : ", "observación %1: "}},
    {WallText::NotANumber,
     {"%1: '%2' is geen getal", "%1: '%2' is not a number", "%1: '%2' ist keine zahl",
      "%1 : '%2' n'est pas un nombre", "%1: '%2' no es un número"}},
    {WallText::OutOfRange,
     {"%1: %2 ligt buiten %3..%4", "%1: %2 lies outside %3..%4", "%1: %2 liegt außerhalb %3..%4",
      "%1 : %2 est hors de %3..%4", "%1: %2 está fuera de %3..%4"}},
    {WallText::NoSuchDate,
     {"datum: '%1' is geen bestaande datum (JJJJ-MM-DD, jaren 1900 tot 2200)",
      "date: '%1' is not a date that exists (YYYY-MM-DD, years 1900 to 2200)",
      "datum: '%1' ist kein bestehendes datum (JJJJ-MM-TT, jahre 1900 bis 2200)",
      "date : '%1' n'est pas une date existante (AAAA-MM-JJ, années 1900 à 2200)",
      "fecha: '%1' no es una fecha que exista (AAAA-MM-DD, años 1900 a 2200)"}},
    {WallText::BadTime,
     {"tijd: '%1' is geen kloktijd van 00:00 tot 24:00 (UU:MM of UU:MM:SS)",
      "time: '%1' is not a clock time from 00:00 to 24:00 (HH:MM or HH:MM:SS)",
      "uhrzeit: '%1' ist keine uhrzeit von 00:00 bis 24:00 (HH:MM oder HH:MM:SS)",
      "heure : '%1' n'est pas une heure de 00:00 à 24:00 (HH:MM ou HH:MM:SS)",
      "hora: '%1' no es una hora de 00:00 a 24:00 (HH:MM o HH:MM:SS)"}},
    {WallText::BadSide,
     {"zijde: '%1' is in noch out", "side: '%1' is neither in nor out", "seite: '%1' ist weder in noch out",
      "côté : '%1' n'est ni in ni out", "lado: '%1' no es ni in ni out"}},
    {WallText::BelowHorizon,
     {"de zon staat dan onder de horizon (hoogte %1°): controleer datum, tijd en zomertijd",
      "the sun is below the horizon then (altitude %1°): check the date, the time and summer time",
      "die sonne steht dann unter dem horizont (höhe %1°): datum, uhrzeit und sommerzeit prüfen",
      "le soleil est alors sous l'horizon (hauteur %1°) : vérifiez la date, l'heure et l'heure d'été",
      "el sol está bajo el horizonte entonces (altura %1°): compruebe la fecha, la hora y la hora de "
      "verano"}},
    {WallText::BehindWall,
     {"hoek: bij %1° staat de zon achter de muur en kan de plank niet beschijnen; de hoek ligt tussen "
      "-90 en 90",
      "angle: %1° puts the sun behind the wall, where it cannot light the board; the angle lies "
      "between -90 and 90",
      "winkel: bei %1° steht die sonne hinter der wand und kann das brett nicht bescheinen; der "
      "winkel liegt zwischen -90 und 90",
      "angle : à %1° le soleil est derrière le mur et ne peut éclairer la planche ; l'angle est "
      "entre -90 et 90",
      "ángulo: con %1° el sol está detrás de la pared y no puede iluminar la tabla; el ángulo está "
      "entre -90 y 90"}},
    {WallText::StandsStill,
     {"de richting van de zon verandert op dat moment nauwelijks: meet met de plank",
      "the sun's direction hardly changes at that moment: measure with the board instead",
      "die richtung der sonne ändert sich in dem augenblick kaum: mit dem brett messen",
      "la direction du soleil change à peine à cet instant : mesurez avec la planche",
      "la dirección del sol apenas cambia en ese momento: mida con la tabla"}},
    {WallText::NoObservation,
     {"voeg minstens één waarneming toe", "add at least one observation",
      "mindestens eine beobachtung hinzufügen", "ajoutez au moins une observation",
      "añada al menos una observación"}},
    {WallText::Disagree,
     {"de waarnemingen verschillen %1°: er wordt geen gemiddelde genomen. Controleer ze, of "
      "verwijder de afwijkende",
      "the observations disagree by %1°: no mean is taken. Check them, or remove the odd one",
      "die beobachtungen weichen %1° voneinander ab: es wird kein mittelwert gebildet. Prüfen, oder "
      "die abweichende entfernen",
      "les observations diffèrent de %1° : aucune moyenne n'est prise. Vérifiez-les, ou supprimez "
      "celle qui s'écarte",
      "las observaciones difieren en %1°: no se toma la media. Compruébelas, o elimine la que se "
      "aparta"}},
    {WallText::FarFromMedian,
     {"controleer de tijd of de hoek van waarneming %1 (%2° van de mediaan)",
      "check the time or the angle of observation %1 (%2° from the median)",
      "uhrzeit oder winkel von beobachtung %1 prüfen (%2° vom median)",
      "vérifiez l'heure ou l'angle de l'observation %1 (%2° de la médiane)",
      "compruebe la hora o el ángulo de la observación %1 (%2° de la mediana)"}},
};

// Stops the build when a row is added or dropped without kWallTextCount changing with it. It
// compares numbers only: with one id entered twice and another left out the count still fits, and
// WallTextIn then gives an empty text for the one left out. Nor does it look inside a row, where a
// missing fifth string would leave a null pointer.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kWallTextCount);

}  // namespace

// The result is a view, made without copying the text, and it stays valid for the whole run as the
// literals do. Making the view measures the literal up to its closing zero byte, so size() counts
// bytes, not letters: in UTF-8 the '°' alone takes two.
std::string_view WallTextIn(WallText t, int languageIndex) {
    // The check must come before the column is worked out. A language number of 0 would give 0 - 1
    // = -1, which the cast to size_t turns into a huge index far beyond the five strings, and
    // std::array does not have to check an index in brackets.
    const int lang = IsLanguage(languageIndex) ? languageIndex : kEnglish;
    // Walks from the first row and ends at the first match. PlaceTitle in language 4 passes three
    // rows, stops at the fourth and reads text[3], "lieu". Indexing the table by the enum value
    // instead would make the order of the rows matter.
    for (const Row& r : kRows)
        if (r.id == t) return r.text[static_cast<std::size_t>(lang - 1)];
    // An id without a row ends here with an empty view and no error. WallTextFormat then has no
    // pattern to walk and returns an empty string, so the arguments are lost with it.
    return {};
}

// Walks the pattern once from left to right and builds the result beside it. Marker %n takes the
// nth argument, so a marker may stand anywhere and may be used twice; an argument that no marker
// names is left out without notice. ResultMean in English with "12.3", "0.4" and "3" gives "mean
// declination 12.3° (spread 0.4°, 3 observations)". The strings behind the arguments need to live
// only until the call returns, since their bytes are copied.
std::string WallTextFormat(WallText t, int languageIndex, std::initializer_list<std::string_view> args) {
    const std::string_view pattern = WallTextIn(t, languageIndex);
    std::string out;
    // Going byte by byte works for UTF-8: the bytes of a letter such as 'é' are 0x80 or above and
    // cannot be mistaken for '%' or a digit. They are copied singly but in order, so the letter
    // comes out whole.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // The size test has to stand before pattern[i + 1], because a '%' may be the last byte and
        // string_view does not promise to check its index. Only a single digit from 1 to 9 makes a
        // marker: '%0', '%%' and a closing '%' are copied as they are, and '%12' is read as marker
        // 1 followed by the character 2. A text can therefore name nine arguments at most;
        // OutOfRange uses the most in this table, four.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // Makes the marker's digit an index from 0: '1' gives 0 and '3' gives 2. The test
            // above rules out a result below 0.
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // The argument goes straight to out and is not scanned again, so a marker inside it
            // stays as it is: NotANumber with "angle" and "%1x" gives "angle: '%1x' is not a
            // number". Filling the markers of OutOfRange one after the other in the pattern would
            // instead replace a '%3' brought in by argument 2. A marker without an argument
            // vanishes: with one argument, '%2' adds nothing.
            if (n < args.size()) out += *(args.begin() + n);
            // Moves onto the digit, and the loop's own step then moves past it. Without this the
            // digit would be printed too: '%1' with "12.3" would come out as 12.31.
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace umbrix

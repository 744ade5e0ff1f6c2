/*
 * Holds the fixed texts of the program's windows and finds one of them for a given place and
 * language. The main tables key each row by window, element and item and carry five language
 * columns; a language number counted from 1 picks the column. CaptionText and NameText walk their
 * own table from the top, return the first row whose whole key matches, and give an empty optional
 * when nothing does. Three span functions hand out the whole tables for callers that go through
 * the rows themselves. A smaller table in three languages, keyed by an enum value, serves
 * LocalCaption. The functions only read constant data, so they can be called in any order.
 */
#include "settings/captions.h"

#include "settings/messages.h"

namespace umbrix {

namespace {

// Columns: window, element, item, then Dutch, English, German, French, Spanish.
// The captions of the data-input window follow its lower-case house style in every language.
const CaptionRow kCaptions[] = {
    // Data-input window: the date and declination choices of rows K and L
    {"TDataform", "RadioGroup1", 0, {"1/ maand", "1/ month", "1/ monat", "1/ mois", "1/ mes"}},
    {"TDataform", "RadioGroup1", 1, {"1,16/ maand", "1,16/ month", "1,16/ monat", "1,16/ mois", "1,16/ mes"}},
    {"TDataform", "RadioGroup1", 2, {"geen", "none", "keine", "aucune", "ninguna"}},
    {"TDataform", "RadioGroup2", 0, {"3 lijnen", "3 lines", "3 linien", "3 lignes", "3 líneas"}},
    {"TDataform", "RadioGroup2", 1, {"7 lijnen", "7 lines", "7 linien", "7 lignes", "7 líneas"}},
    {"TDataform", "RadioGroup2", 2, {"geen", "none", "keine", "aucune", "ninguna"}},
    // the kinds of dial
    {"TDataform", "RadioGroup3", kTitle,
     {"soort zonnewijzer", "kind of sundial", "art der sonnenuhr", "type du cadran", "tipo de reloj de sol"}},
    {"TDataform", "RadioGroup3", 0,
     {"vlakke zonnewijzer", "flat sundial", "ebene sonnenuhr", "cadran plan", "reloj de sol plano"}},
    {"TDataform", "RadioGroup3", 1,
     {"bifilaire zonnewijzer", "bifilar sundial", "bifilar sonnenuhr", "cadran bifilaire",
      "reloj de sol con dos trazos"}},
    {"TDataform", "RadioGroup3", 2,
     {"spiegel zonnewijzer", "mirror sundial", "spiegel sonnenuhr", "cadran à mirroir", "reloj de sol especular"}},
    {"TDataform", "RadioGroup3", 3,
     {"vlakke zonnewijzer onder water", "flat submerged sundial", "ebene sonnenuhr unter wasser",
      "cadran plan immergé", "reloj de sol plano  de refracción"}},
    {"TDataform", "RadioGroup3", 4,
     {"bifilaire zonnewijzer onder water", "bifilar submerged sundial", "bifilar sonnenuhr unter wasser",
      "cadran bifilaire immergé", "reloj de sol de refracción con dos trazos"}},
    {"TDataform", "RadioGroup3", 5,
     {"spiegel zonnewijzer onder water", "mirror submerged sundial", "spiegel sonnenuhr unter wasser",
      "cadran immergé à mirroir", "reloj de sol especular y de refracción"}},
    {"TDataform", "Label59", kTitle, {"kies", "choose", "wählen", "choisir", "elegir"}},
    {"TDataform", "Label60", kTitle, {"kies", "choose", "wählen", "choisir", "elegir"}},
    // the 23 line families A..W
    {"TDataform", "CheckBox1", kTitle,
     {"lokale tijd", "local time", "ortszeit", "temps local", "hora local"}},
    {"TDataform", "CheckBox2", kTitle,
     {"lokale tijd + volledige analemma", "local time + full analemma", "ortszeit + ganzes analemma",
      "temps local + analemme complet", "hora local + analema completo"}},
    {"TDataform", "CheckBox3", kTitle,
     {"lokale tijd + halve analemma 21 dec - 21 jun", "local time + half analemma 21 dec - 21 jun",
      "ortszeit + halbes analemma 21 dez - 21 jun", "temps local + demi-analemme 21 déc - 21 juin",
      "hora local + medio analema 21 dic - 21 jun"}},
    {"TDataform", "CheckBox4", kTitle,
     {"lokale tijd + halve analemma 21 jun - 21 dec", "local time + half analemma 21 jun - 21 dec",
      "ortszeit + halbes analemma 21 jun - 21 dez", "temps local + demi-analemme 21 juin - 21 déc",
      "hora local + medio analema 21 jun - 21 dic"}},
    {"TDataform", "CheckBox5", kTitle,
     {"zonetijd", "standard time", "zonenzeit", "temps du fuseau", "hora del huso"}},
    {"TDataform", "CheckBox6", kTitle,
     {"zonetijd + volledige analemma", "standard time + full analemma", "zonenzeit + ganzes analemma",
      "temps du fuseau + analemme complet", "hora del huso + analema completo"}},
    {"TDataform", "CheckBox7", kTitle,
     {"zonetijd + halve analemma 21 dec - 21 jun", "standard time + half analemma 21 dec - 21 jun",
      "zonenzeit + halbes analemma 21 dez - 21 jun", "temps du fuseau + demi-analemme 21 déc - 21 juin",
      "hora del huso + medio analema 21 dic - 21 jun"}},
    {"TDataform", "CheckBox8", kTitle,
     {"zonetijd + halve analemma 21 jun - 21 dec", "standard time + half analemma 21 jun - 21 dec",
      "zonenzeit + halbes analemma 21 jun - 21 dez", "temps du fuseau + demi-analemme 21 juin - 21 déc",
      "hora del huso + medio analema 21 jun - 21 dic"}},
    {"TDataform", "CheckBox9", kTitle,
     {"sterrentijd 21 dec - 21 jun", "sidereal time 21 dec - 21 jun", "sternzeit 21 dez - 21 jun",
      "temps sidéral 21 déc - 21 juin", "hora sidérea 21 dic - 21 jun"}},
    {"TDataform", "CheckBox10", kTitle,
     {"sterrentijd 21 jun - 21 dec", "sidereal time 21 jun - 21 dec", "sternzeit 21 jun - 21 dez",
      "temps sidéral 21 juin - 21 déc", "hora sidérea 21 jun - 21 dic"}},
    {"TDataform", "CheckBox11", kTitle,
     {"datumlijnen ( dag, maand )", "date lines ( day, month )", "datumslinien ( tag, monat )",
      "lignes de date ( jour, mois )", "líneas de fecha ( día, mes )"}},
    {"TDataform", "CheckBox12", kTitle,
     {"declinatielijnen", "declination lines", "deklinationslinien", "lignes de déclinaison",
      "líneas de declinación"}},
    {"TDataform", "CheckBox13", kTitle,
     {"hoogtelijnen", "altitude lines", "höhenlinien", "lignes de hauteur", "líneas de altura"}},
    {"TDataform", "CheckBox14", kTitle,
     {"azimutlijnen", "azimuth lines", "azimutlinien", "lignes d'azimut", "líneas de acimut"}},
    {"TDataform", "CheckBox15", kTitle,
     {"babylonische uurlijnen", "babylonian hour lines", "babylonische stundenlinien",
      "lignes des heures babyloniques", "líneas de horas babilónicas"}},
    {"TDataform", "CheckBox16", kTitle,
     {"italiaanse uurlijnen", "italian hour lines", "italische stundenlinien",
      "lignes des heures italiques", "líneas de horas itálicas"}},
    {"TDataform", "CheckBox17", kTitle,
     {"antieke uurlijnen", "antique hour lines", "antike stundenlinien", "lignes des heures antiques",
      "líneas de horas antiguas"}},
    {"TDataform", "CheckBox18", kTitle,
     {"islamitische gebedslijnen", "islamic prayer lines", "islamische gebetslinien",
      "lignes de prière islamiques", "líneas de oración islámicas"}},
    {"TDataform", "CheckBox19", kTitle,
     {"planetaire uurlijnen 21 dec - 21 jun", "planetary hour lines 21 dec - 21 jun",
      "planetenstundenlinien 21 dez - 21 jun", "heures planétaires 21 déc - 21 juin",
      "líneas de horas planetarias 21 dic - 21 jun"}},
    {"TDataform", "CheckBox20", kTitle,
     {"planetaire uurlijnen 21 jun - 21 dec", "planetary hour lines 21 jun - 21 dec",
      "planetenstundenlinien 21 jun - 21 dez", "heures planétaires 21 juin - 21 déc",
      "líneas de horas planetarias 21 jun - 21 dic"}},
    {"TDataform", "CheckBox21", kTitle,
     {"ascendanten 21 dec - 21 jun", "ascendants 21 dec - 21 jun", "aszendenten 21 dez - 21 jun",
      "ascendants 21 déc - 21 juin", "ascendentes 21 dic - 21 jun"}},
    {"TDataform", "CheckBox22", kTitle,
     {"ascendanten 21 jun - 21 dec", "ascendants 21 jun - 21 dec", "aszendenten 21 jun - 21 dez",
      "ascendants 21 juin - 21 déc", "ascendentes 21 jun - 21 dic"}},
    {"TDataform", "CheckBox23", kTitle,
     {"astrologische huizen", "astrological houses", "astrologische häuser", "maisons astrologiques",
      "casas astrológicas"}},
    // column titles and the general input
    {"TDataform", "Label39", kTitle,
     {"algemene invoer", "general input", "allgemeine eingaben", "données générales", "datos generales"}},
    {"TDataform", "Label35", kTitle,
     {"soort lijnen", "kind of lines", "art der linien", "type de lignes", "tipo de líneas"}},
    {"TDataform", "Label36", kTitle, {"begin", "begin", "anfang", "début", "inicio"}},
    {"TDataform", "Label37", kTitle, {"eind", "end", "ende", "fin", "fin"}},
    {"TDataform", "Label38", kTitle, {"stap", "step", "schritt", "pas", "paso"}},
    {"TDataform", "Label27", kTitle, {"jaar", "year", "jahr", "année", "año"}},
    {"TDataform", "Label28", kTitle,
     {"standaardmeridiaan", "standard meridian", "zonenmeridian", "méridien du fuseau", "meridiano del huso"}},
    {"TDataform", "Label29", kTitle,
     {"lokale meridiaan", "local meridian", "ortsmeridian", "méridien local", "meridiano local"}},
    {"TDataform", "Label30", kTitle, {"breedtegraad", "latitude", "breitengrad", "latitude", "latitud"}},
    {"TDataform", "Label31", kTitle,
     {"inclinatie van het vlak", "dial inclination", "inklination der ebene", "inclinaison du cadran",
      "inclinación del plano"}},
    {"TDataform", "Label32", kTitle,
     {"declinatie van het vlak", "dial declination", "deklination der ebene", "déclinaison du cadran",
      "declinación del plano"}},
    {"TDataform", "Label33", kTitle,
     {"hoogte draad x-as", "height of thread x-axis", "höhe des fadens x-achse", "hauteur du fil axe x",
      "altura del trazo eje x"}},
    {"TDataform", "Label34", kTitle,
     {"hoogte draad y-as", "height of thread y-axis", "höhe des fadens y-achse", "hauteur du fil axe y",
      "altura del trazo eje y"}},
    // constants of the flat dial
    {"TDataform", "Label40", kTitle,
     {"stijlhoogte", "styleheight", "stabhöhe", "hauteur du style", "altura del estilo"}},
    {"TDataform", "Label41", kTitle,
     {"stijllengte", "stylelength", "stablänge", "longueur du style", "longitud del estilo"}},
    {"TDataform", "Label42", kTitle,
     {"x doorgangspunt stijl", "x style perforation", "x durchstoßpunkt des stabes",
      "x point de percée du style", "x punto de intersección del estilo"}},
    {"TDataform", "Label43", kTitle,
     {"y doorgangspunt stijl", "y style perforation", "y durchstoßpunkt des stabes",
      "y point de percée du style", "y punto de intersección del estilo"}},
    {"TDataform", "Label44", kTitle,
     {"uurhoek substijl", "hourangle substyle", "stundenwinkel der substilare",
      "angle horaire de la sous-stylaire", "ángulo horario de la subestilar"}},
    {"TDataform", "Label45", kTitle,
     {"hoek substijl / y-as", "angle substyle / y-axis", "winkel substilare / y-achse",
      "angle sous-stylaire / axe y", "ángulo subestilar / eje y"}},
    // the gnomon is a gnomon in every language
    {"TDataform", "Label52", kTitle, {"gnomon", "gnomon", "gnomon", "gnomon", "gnomon"}},
    {"TDataform", "Label53", kTitle,
     {"inclinatie spiegel", "inclination mirror", "inklination spiegel", "inclinaison du miroir",
      "inclinación del espejo"}},
    {"TDataform", "Label54", kTitle,
     {"declinatie spiegel", "declination mirror", "deklination spiegel", "déclinaison du miroir",
      "declinación del espejo"}},
    {"TDataform", "Label55", kTitle,
     {"brekingsindex", "refraction index", "brechungsindex", "indice de réfraction", "índice de refracción"}},
    {"TDataform", "Label56", kTitle, {"rotatie", "rotation", "drehung", "rotation", "rotación"}},
    {"TDataform", "Label57", kTitle,
     {"filenaam zonder extensie", "filename without extension", "dateiname ohne erweiterung",
      "nom de fichier sans extension", "nombre de archivo sin extensión"}},
    {"TDataform", "Label58", kTitle,
     {"constanten van de vlakke zonnewijzer", "constants of flat sundial", "konstanten der ebenen sonnenuhr",
      "constantes du cadran plan", "constantes del reloj de sol plano"}},
    {"TDataform", "Button4", kTitle,
     {"bereken en teken", "calculate and draw", "berechnen und zeichnen", "calculer et tracer",
      "calcular y dibujar"}},
    {"TDataform", "Button6", kTitle,
     {"definities", "definitions", "definitionen", "définitions", "definiciones"}},
    {"TDataform", "CheckBox28", kTitle,
     {"teken punten op halve analemma's", "draw points on half analemmas",
      "punkte auf halben analemmen zeichnen", "tracer des points sur les demi-analemmes",
      "dibujar puntos en los medios analemas"}},
    {"TDataform", "CheckBoxWriteLabels", kTitle,
     {"schrijf labels", "write labels", "beschriftungen schreiben", "écrire les étiquettes",
      "escribir etiquetas"}},
    {"TDataform", "Button3", kTitle, {"afdrukken", "print", "drucken", "imprimer", "imprimir"}},
    {"TDataform", "BitBtn3", kTitle, {"annuleren", "cancel", "abbrechen", "annuler", "cancelar"}},

    // Default-values window (the accelerators differ within each language)
    {"Tdefaultform", "Button1", kTitle,
     {"standaardwaarden &bewaren", "&Save default values", "Standardwerte &speichern",
      "&Enregistrer les valeurs par défaut", "&Guardar valores por defecto"}},
    {"Tdefaultform", "Button2", kTitle,
     {"standaardwaarden &laden", "&Load default values", "Standardwerte &laden",
      "C&harger les valeurs par défaut", "Ca&rgar valores por defecto"}},
    {"Tdefaultform", "BitBtn1", kTitle, {"&Annuleren", "&Cancel", "&Abbrechen", "&Annuler", "&Cancelar"}},

    // Overwrite question
    {"Tfileexist", "Label1", kTitle,
     {"file bestaat : overschrijven?", "file exists : overwrite?", "datei existiert : überschreiben?",
      "le fichier existe : l'écraser ?", "el archivo existe : ¿sobrescribir?"}},

    // Declination list
    {"Tchoose2", "Label1", kTitle,
     {"voer declinatie in", "enter declination", "deklination eingeben", "entrez la déclinaison",
      "introduzca la declinación"}},
    {"Tchoose2", "Label2", kTitle,
     {"dubbelklik om aan de lijst toe te voegen", "double click to add to list",
      "doppelklick fügt zur liste hinzu", "double-clic pour ajouter à la liste",
      "doble clic para añadir a la lista"}},
    {"Tchoose2", "Label3", kTitle,
     {"te tekenen lijnen", "lines to draw", "zu zeichnende linien", "lignes à tracer", "líneas a dibujar"}},
    {"Tchoose2", "Button1", kTitle,
     {"alles verwijderen", "remove all items", "alle einträge entfernen", "tout supprimer", "eliminar todo"}},
    {"Tchoose2", "Button2", kTitle,
     {"lijst accepteren", "accept list", "liste übernehmen", "accepter la liste", "aceptar la lista"}},
    {"Tchoose2", "Button4", kTitle,
     {"laatste verwijderen", "remove last item", "letzten eintrag entfernen", "supprimer le dernier",
      "eliminar el último"}},

    // Date list
    {"Tchoose1", "Label9", kTitle, {"maand", "month", "monat", "mois", "mes"}},
    {"Tchoose1", "Label2", kTitle, {"jaar", "year", "jahr", "année", "año"}},
    {"Tchoose1", "Label4", kTitle, {"dag / maand", "day / month", "tag / monat", "jour / mois", "día / mes"}},
    {"Tchoose1", "Button1", kTitle,
     {"alles verwijderen", "remove all items", "alle einträge entfernen", "tout supprimer", "eliminar todo"}},
    {"Tchoose1", "Button2", kTitle,
     {"lijst accepteren", "accept list", "liste übernehmen", "accepter la liste", "aceptar la lista"}},
    {"Tchoose1", "Button4", kTitle,
     {"laatste verwijderen", "remove last item", "letzten eintrag entfernen", "supprimer le dernier",
      "eliminar el último"}},
    {"Tchoose1", "Label8", kTitle, {"dag", "day", "tag", "jour", "día"}},
    {"Tchoose1", "Button3", kTitle,
     {"aan de lijst toevoegen", "add to list", "zur liste hinzufügen", "ajouter à la liste",
      "añadir a la lista"}},
    {"Tchoose1", "Label7", kTitle,
     {"te tekenen lijnen", "lines to draw", "zu zeichnende linien", "lignes à tracer", "líneas a dibujar"}},

    // Definitions window
    {"Tdefinitions", "Label1", kTitle,
     {"1 voetpunt van de gnomon", "1 footpoint of gnomon", "1 fußpunkt des gnomons", "1 pied du gnomon",
      "1 pie del gnomon"}},
    {"Tdefinitions", "Label2", kTitle,
     {"2 doorgangspunt van de stijl", "2 intersectionpoint of the style", "2 durchstoßpunkt des stabes",
      "2 point de percée du style", "2 punto de intersección del estilo"}},
    {"Tdefinitions", "Label3", kTitle,
     {"3 stijlhoogte", "3 styleheight", "3 stabhöhe", "3 hauteur du style", "3 altura del estilo"}},
    {"Tdefinitions", "Label4", kTitle,
     {"inclinatie en declinatie van het vlak", "inclination and declination of the plane",
      "inklination und deklination der ebene", "inclinaison et déclinaison du plan",
      "inclinación y declinación del plano"}},
    {"Tdefinitions", "Button1", kTitle,
     {"bewaar als defin.txt", "save as defin.txt", "speichern als defin.txt", "enregistrer sous defin.txt",
      "guardar como defin.txt"}},

    // Print window
    {"Tprintform", "Button1", kTitle,
     {"constanten naar printer", "constants to printer", "konstanten zum drucker",
      "constantes vers l'imprimante", "constantes a la impresora"}},

    // Beads window
    {"TBeads", "Label1", kTitle,
     {"punten op halve analemma's", "points on half analemmas", "punkte auf halben analemmen",
      "points sur les demi-analemmes", "puntos en los medios analemas"}},
    {"TBeads", "Button1", kTitle, {"factor", "factor", "faktor", "facteur", "factor"}},
    {"TBeads", "RadioGroup1", kTitle, {"data", "dates", "daten", "dates", "fechas"}},
    {"TBeads", "RadioGroup1", 0, {"1 / maand", "1 / month", "1 / monat", "1 / mois", "1 / mes"}},
    {"TBeads", "RadioGroup1", 1,
     {"1, 16 / maand", "1, 16 / month", "1, 16 / monat", "1, 16 / mois", "1, 16 / mes"}},
    {"TBeads", "RadioGroup1", 2,
     {"1, 11, 21 / maand", "1, 11, 21 / month", "1, 11, 21 / monat", "1, 11, 21 / mois", "1, 11, 21 / mes"}},
    {"TBeads", "RadioGroup1", 3,
     {"1, 6, 11, 16, 21, 26 / maand", "1, 6, 11, 16, 21, 26 / month", "1, 6, 11, 16, 21, 26 / monat",
      "1, 6, 11, 16, 21, 26 / mois", "1, 6, 11, 16, 21, 26 / mes"}},
    {"TBeads", "RadioGroup1", 4,
     {"1, 15 / maand", "1, 15 / month", "1, 15 / monat", "1, 15 / mois", "1, 15 / mes"}},
    {"TBeads", "RadioGroup1", 5,
     {"1, 10, 20 / maand", "1, 10, 20 month", "1, 10, 20 / monat", "1, 10, 20 / mois", "1, 10, 20 / mes"}},
    {"TBeads", "RadioGroup1", 6,
     {"1, 5, 10, 15, 20, 25 / maand", "1, 5, 10, 15, 20, 25 / month", "1, 5, 10, 15, 20, 25 / monat",
      "1, 5, 10, 15, 20, 25 / mois", "1, 5, 10, 15, 20, 25 / mes"}},
    {"TBeads", "CheckBox1", kTitle,
     {"teken punten in laag L_Z", "draw points in layer L_Z", "punkte im layer L_Z zeichnen",
      "tracer les points dans le calque L_Z", "dibujar los puntos en la capa L_Z"}},

    // Layer window (its other texts are chosen on activation, LocalCaption)
    {"TLay_Col", "CheckBoxLabels", kTitle,
     {"toon labels", "show labels", "beschriftungen anzeigen", "afficher les étiquettes", "mostrar etiquetas"}},
};

// The array takes its length from its rows, so adding or removing a row stops the build until
// kCaptionCount agrees with it. Only the number of rows is compared: a misspelt window name, a
// changed item number or a key that occurs twice compiles all the same and shows up only as a
// failed or wrong lookup. The hint, name and local tables below have no such count to keep in
// step.
static_assert(sizeof(kCaptions) / sizeof(kCaptions[0]) == kCaptionCount);

// Tool tips that say more than a caption can, in the same five languages.
const CaptionRow kHints[] = {
    {"TDataform", "CheckBoxWriteLabels", kTitle,
     {"schrijft de getallen bij de lijnen in een labelbestand (.rll) naast het zonnewijzerbestand",
      "writes the numbers of the lines to a label file (.rll) beside the sundial file",
      "schreibt die Zahlen der Linien in eine Beschriftungsdatei (.rll) neben der Sonnenuhrdatei",
      "écrit les nombres des lignes dans un fichier d'étiquettes (.rll) à côté du fichier du cadran",
      "escribe los números de las líneas en un archivo de etiquetas (.rll) junto al archivo del reloj"}},
};

// Names for elements without a caption of their own: pictures, colours, the list buttons.
const CaptionRow kNames[] = {
    {"TDataform", "BitBtn1", kTitle, {"datumlijst", "date list", "datumsliste", "liste des dates", "lista de fechas"}},
    {"TDataform", "BitBtn2", kTitle,
     {"declinatielijst", "declination list", "deklinationsliste", "liste des déclinaisons",
      "lista de declinaciones"}},
    {"Tdefinitions", "Image1", kTitle,
     {"afbeelding: voetpunt van de gnomon, doorgangspunt van de stijl en stijlhoogte",
      "picture: footpoint of gnomon, intersectionpoint of the style and styleheight",
      "Bild: Fußpunkt des Gnomons, Durchstoßpunkt des Stabes und Stabhöhe",
      "image : pied du gnomon, point de percée du style et hauteur du style",
      "imagen: pie del gnomon, punto de intersección del estilo y altura del estilo"}},
    {"Tdefinitions", "Image2", kTitle,
     {"afbeelding: inclinatie en declinatie van het vlak", "picture: inclination and declination of the plane",
      "Bild: Inklination und Deklination der Ebene", "image : inclinaison et déclinaison du plan",
      "imagen: inclinación y declinación del plano"}},
    {"TAboutbox", "ProgramIcon", kTitle,
     {"Umbrix: afbeelding van een zonnewijzer", "Umbrix: picture of a sundial", "Umbrix: Bild einer Sonnenuhr",
      "Umbrix : image d'un cadran solaire", "Umbrix: imagen de un reloj de sol"}},
    // The six pen colours, by the colour window's buttons; the layer window names its colour
    // buttons with them too.
    {"TKleur_stijl", "SpeedButton1", kTitle, {"zwart", "black", "schwarz", "noir", "negro"}},
    {"TKleur_stijl", "SpeedButton2", kTitle, {"rood", "red", "rot", "rouge", "rojo"}},
    {"TKleur_stijl", "SpeedButton3", kTitle, {"fuchsia", "fuchsia", "fuchsia", "fuchsia", "fucsia"}},
    {"TKleur_stijl", "SpeedButton4", kTitle, {"blauw", "blue", "blau", "bleu", "azul"}},
    {"TKleur_stijl", "SpeedButton5", kTitle, {"limoengroen", "lime", "hellgrün", "vert citron", "verde lima"}},
    {"TKleur_stijl", "SpeedButton6", kTitle, {"geel", "yellow", "gelb", "jaune", "amarillo"}},
};

// One text that belongs to an enum value instead of a window, element and item. It has its own row
// type because it carries three languages where the rows above carry five, so a language number
// that is valid for those tables can be too large for this one.
struct LocalRow {
    // The key that LocalCaption compares. The row's position in the table plays no part, so rows
    // may be reordered freely, but each value should occur once: with two rows for the same value
    // the later one is never reached.
    LocalText which;
    // Each row must fill all three places. A row with only two texts would still compile, with a
    // null pointer in the German place, and building a string_view from a null pointer is
    // undefined behaviour. The order has to stay as it is, because the language number less 1 is
    // used directly as the position.
    std::array<const char*, 3> text;  // Dutch, English, German
};

// The table is searched by its first column, so a new LocalText value needs a row here before
// LocalCaption can return a text for it; nothing at compile time asks for that row. The number of
// rows is free, since the loop takes it from the array itself.
const LocalRow kLocal[] = {
    {LocalText::OldColour, {"Oude kleur", "Old color", "Alte Farbe"}},
    {LocalText::NewColour, {"Nieuwe kleur", "New color", "Neue Farbe"}},
    {LocalText::Width, {"Breedte", "Width", "Breite"}},
    {LocalText::Height, {"Hoogte", "Height", "Höhe"}},
    {LocalText::ClipVisible, {"Clip Raam Zichtbaar", "Clip Window Visible", "Clip Fenster Sichtbar"}},
};

}  // namespace

// The span takes its length from the array type, so a row added to the table reaches callers
// without a change here. Nothing is copied: the span looks straight at the static array and stays
// valid for as long as the program runs.
std::span<const CaptionRow> CaptionTable() { return kCaptions; }
// Hints are reached through this span, while the two lookups by key below search the names and the
// captions. The one hint row has the same key as a caption row, the title of CheckBoxWriteLabels
// in TDataform, which is why hints sit in a table of their own: in the caption table the second
// row with that key would never be found.
std::span<const CaptionRow> HintTable() { return kHints; }
// Gives the rows NameText searches, for callers that want to walk them all. No key in this table
// also occurs in the caption table, so an element has its text in one of the two; keep it that way
// when adding rows, or the two lookups will give different texts for the same element.
std::span<const CaptionRow> NameTable() { return kNames; }

// Finds the name of an element that shows no caption, such as a picture or a colour button. The
// item must be given too, and every row of this table uses kTitle for it, so any other item number
// finds nothing. For example, TKleur_stijl, SpeedButton2, kTitle and language 3 lead to text[2] of
// that row, "rot". The returned view refers to the static table and needs no copy to outlive the
// call.
std::optional<std::string_view> NameText(std::string_view window, std::string_view element, int item,
                                         int languageIndex) {
    // This has to come before the loop, because the column is read below without a bounds check.
    // Language 0 would become -1 there, and the cast to size_t would turn that into a huge
    // position far outside the row.
    if (!IsLanguage(languageIndex)) return std::nullopt;
    // The integer is compared first, so a row with another item is passed over without comparing
    // strings. The names are compared by content and with their capitals, so "TDataform" and
    // "Tdataform" are different windows. SpeedButton3 is found at the eighth row: the seven before
    // it have the same item but another element, and five of them another window as well. With
    // language 5 the result is text[4], "fucsia".
    for (const CaptionRow& r : kNames)
        if (r.item == item && window == r.window && element == r.element)
            return std::string_view(r.text[static_cast<size_t>(languageIndex - 1)]);
    // Reached when no row has this window, element and item together. The empty result is
    // different from an empty text, so the caller can tell that the table has no entry and choose
    // what to show instead.
    return std::nullopt;
}

// Finds the caption of an element, or of one choice within a group. A group can have a title and
// choices under the same window and element, as RadioGroup3 does, so kTitle must differ from every
// item number in use; if it were 0, the title row, which stands first, would hide choice 0. The
// text comes back exactly as stored, including the & that marks an accelerator: Button2 of
// Tdefaultform in language 4 gives "C&harger les valeurs par défaut".
std::optional<std::string_view> CaptionText(std::string_view window, std::string_view element, int item,
                                            int languageIndex) {
    // A language that is not accepted gives the same empty result as an unknown key, so the caller
    // cannot tell the two apart. There is no fallback to another language here; a caller that
    // wants one has to ask again with a different number.
    if (!IsLanguage(languageIndex)) return std::nullopt;
    // The window is needed in the key because element names repeat: RadioGroup1 exists in both
    // TDataform and TBeads. For TBeads, RadioGroup1, item 4 and language 2, the row for item 4 of
    // RadioGroup3 passes the first test but fails on the window, and the search goes on to "1, 15
    // / month". The items 0 to 6 of that beads group stand in the same order as the day steps in
    // Beads::DayStepOfItem, where item 4 is the step 14; reorder one and the other must follow, or
    // a choice will set marks on other days than it says.
    for (const CaptionRow& r : kCaptions)
        if (r.item == item && window == r.window && element == r.element)
            return std::string_view(r.text[static_cast<size_t>(languageIndex - 1)]);
    // Also the answer for an element whose text is kept elsewhere: BitBtn1 of TDataform, for
    // example, has a row only among the names, so it ends here and has to be asked for through
    // NameText.
    return std::nullopt;
}

// Finds a text by its enum value, in Dutch, English or German. LocalText::Height with language 3
// gives text[2] of its row, "Höhe". For French and Spanish, which the other tables do cover, the
// result is empty, so a caller has to be ready for that even when the language itself is a valid
// choice.
std::optional<std::string_view> LocalCaption(LocalText which, int languageIndex) {
    // The range is tested here directly instead of with IsLanguage, because these rows have three
    // texts and not five: language 4 or 5 would read position 3 or 4, past the end of the array.
    // The test relies on the Dutch to German numbers being consecutive and starting at 1, to match
    // the subtraction below. If a fourth language is added, the array size, every row and this
    // upper bound have to change together.
    if (languageIndex < kDutch || languageIndex > kGerman) return std::nullopt;
    // The language is already known to be in range, so a matching row can be read at once. The
    // order of the rows does not affect the result as long as each value has a single row.
    for (const LocalRow& r : kLocal)
        if (r.which == which) return std::string_view(r.text[static_cast<size_t>(languageIndex - 1)]);
    // Reached only for a value that has no row in the table. The function then reports no text
    // instead of stopping, so a LocalText value added without its row shows up as a missing
    // caption at run time and not as a build error.
    return std::nullopt;
}

}  // namespace umbrix

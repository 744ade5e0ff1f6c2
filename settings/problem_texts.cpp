/*
 * Puts English problem messages into the other four languages by recognising their wording. A
 * table pairs English keys, which may hold blanks, with four translations; on first use each key
 * becomes a regular expression. TranslateProblem picks the column and calls Translate, which works
 * through the message from left to right and asks TranslateWhole about each stretch.
 * TranslateWhole calls Translate again for the value of a "{}" blank and falls back on the
 * data-input labels through FieldName. A stretch that is not recognised stays in English, so a key
 * must agree letter for letter with the message it is meant for.
 */
#include "settings/problem_texts.h"

#include <optional>
#include <regex>
#include <vector>

#include "settings/captions.h"
#include "settings/messages.h"

namespace umbrix {

namespace {

// Columns: the English text, then Dutch, German, French, Spanish.
const ProblemRow kProblems[] = {
    // Numbers and fields
    {"'{q}' is not a valid number",
     {"'{1}' is geen geldig getal", "'{1}' ist keine gültige Zahl", "'{1}' n'est pas un nombre valide",
      "'{1}' no es un número válido"}},
    {"line {n}", {"regel {1}", "Zeile {1}", "ligne {1}", "línea {1}"}},
    {"record {n}", {"record {1}", "Datensatz {1}", "enregistrement {1}", "registro {1}"}},
    {"begin of {n}", {"begin van {1}", "anfang von {1}", "début de {1}", "inicio de {1}"}},
    {"end of {n}", {"eind van {1}", "ende von {1}", "fin de {1}", "fin de {1}"}},
    {"step of {n}", {"stap van {1}", "schritt von {1}", "pas de {1}", "paso de {1}"}},
    {"a step of {n} cannot run from {n} to {n} (at least 0.01, and at most a million lines)",
     {"een stap van {1} kan niet lopen van {2} tot {3} (minstens 0.01, en hoogstens een miljoen lijnen)",
      "ein Schritt von {1} kann nicht von {2} bis {3} laufen (mindestens 0.01 und höchstens eine Million Linien)",
      "un pas de {1} ne peut pas aller de {2} à {3} (au moins 0.01, et au plus un million de lignes)",
      "un paso de {1} no puede ir de {2} a {3} (al menos 0.01 y como mucho un millón de líneas)"}},
    {"no dial kind is chosen",
     {"er is geen soort zonnewijzer gekozen", "es ist keine Art der Sonnenuhr gewählt",
      "aucun type de cadran n'est choisi", "no se ha elegido ningún tipo de reloj de sol"}},
    {"the file name '{q}' is not a plain file name without folder and extension",
     {"de bestandsnaam '{1}' is geen gewone bestandsnaam zonder map en extensie",
      "der Dateiname '{1}' ist kein einfacher Dateiname ohne Ordner und Endung",
      "le nom de fichier '{1}' n'est pas un simple nom sans dossier ni extension",
      "el nombre de archivo '{1}' no es un nombre simple sin carpeta ni extensión"}},

    // Dates and declinations
    {"the date '{q}' is not a whole day 1..31 and a whole month 1..12",
     {"de datum '{1}' is geen hele dag 1..31 en hele maand 1..12",
      "das Datum '{1}' ist kein ganzer Tag 1..31 und ganzer Monat 1..12",
      "la date '{1}' n'est pas un jour entier 1..31 et un mois entier 1..12",
      "la fecha '{1}' no es un día entero 1..31 y un mes entero 1..12"}},
    {"the date entry '{q}' is not day/month",
     {"de datum '{1}' is niet dag/maand", "der Datumseintrag '{1}' ist nicht Tag/Monat",
      "l'entrée de date '{1}' n'est pas jour/mois", "la entrada de fecha '{1}' no es día/mes"}},
    {"the declination list",
     {"de declinatielijst", "die Deklinationsliste", "la liste des déclinaisons", "la lista de declinaciones"}},
    {"'{q}' is not a date entry day/month",
     {"'{1}' is geen datum dag/maand", "'{1}' ist kein Datumseintrag Tag/Monat",
      "'{1}' n'est pas une date jour/mois", "'{1}' no es una fecha día/mes"}},
    {"'{q}' is not a declination of -90..90 degrees",
     {"'{1}' is geen declinatie van -90..90 graden", "'{1}' ist keine Deklination von -90..90 Grad",
      "'{1}' n'est pas une déclinaison de -90..90 degrés", "'{1}' no es una declinación de -90..90 grados"}},

    // Data files: the last-used data, the default values, the companions
    {"{} '{q}' is not a whole number",
     {"{1} '{2}' is geen geheel getal", "{1} '{2}' ist keine ganze Zahl", "{1} '{2}' n'est pas un nombre entier",
      "{1} '{2}' no es un número entero"}},
    {"{} {n} is outside {n}..{n}",
     {"{1} {2} ligt buiten {3}..{4}", "{1} {2} liegt außerhalb von {3}..{4}", "{1} {2} est hors de {3}..{4}",
      "{1} {2} está fuera de {3}..{4}"}},
    {"the dial kind", {"de soort zonnewijzer", "die Art der Sonnenuhr", "le type de cadran", "el tipo de reloj de sol"}},
    {"the date-line preset",
     {"de keuze van de datumlijnen", "die Vorwahl der Datumslinien", "le choix des lignes de date",
      "la preselección de las líneas de fecha"}},
    {"the declination-line preset",
     {"de keuze van de declinatielijnen", "die Vorwahl der Deklinationslinien", "le choix des lignes de déclinaison",
      "la preselección de las líneas de declinación"}},
    {"the number of dates", {"het aantal data", "die Anzahl der Daten", "le nombre de dates", "el número de fechas"}},
    {"the number of declinations",
     {"het aantal declinaties", "die Anzahl der Deklinationen", "le nombre de déclinaisons",
      "el número de declinaciones"}},
    {"the dial kind or a preset of the date or declination lines is not chosen",
     {"de soort zonnewijzer of een keuze van de datum- of declinatielijnen is niet gekozen",
      "die Art der Sonnenuhr oder eine Vorwahl der Datums- oder Deklinationslinien ist nicht gewählt",
      "le type de cadran ou un choix des lignes de date ou de déclinaison n'est pas fait",
      "no se ha elegido el tipo de reloj de sol o una preselección de las líneas de fecha o de declinación"}},
    {"{n} lines, a data file has at least {n}",
     {"{1} regels, een databestand heeft er minstens {2}", "{1} Zeilen, eine Datendatei hat mindestens {2}",
      "{1} lignes, un fichier de données en a au moins {2}", "{1} líneas, un archivo de datos tiene al menos {2}"}},
    {"{n} lines, but {n} dates and {n} declinations need {n}",
     {"{1} regels, maar {2} data en {3} declinaties vragen er {4}",
      "{1} Zeilen, aber {2} Daten und {3} Deklinationen brauchen {4}",
      "{1} lignes, mais {2} dates et {3} déclinaisons en demandent {4}",
      "{1} líneas, pero {2} fechas y {3} declinaciones necesitan {4}"}},
    {"is a folder, not a data file",
     {"is een map, geen databestand", "ist ein Ordner, keine Datendatei", "est un dossier, pas un fichier de données",
      "es una carpeta, no un archivo de datos"}},
    {"{n} bytes is too large for a data file",
     {"{1} bytes is te groot voor een databestand", "{1} Bytes sind zu groß für eine Datendatei",
      "{1} octets, c'est trop pour un fichier de données", "{1} bytes es demasiado para un archivo de datos"}},
    {"the built-in values are used instead",
     {"in plaats daarvan worden de ingebouwde waarden gebruikt", "stattdessen werden die eingebauten Werte verwendet",
      "les valeurs intégrées sont utilisées à la place", "se usan en su lugar los valores incorporados"}},
    {"no default values saved",
     {"geen standaardwaarden bewaard", "keine Standardwerte gespeichert", "aucune valeur par défaut enregistrée",
      "no hay valores predeterminados guardados"}},
    {"more than {n} bytes is too large for a {}",
     {"meer dan {1} bytes is te groot voor een {2}", "mehr als {1} Bytes sind zu groß für eine {2}",
      "plus de {1} octets, c'est trop pour un {2}", "más de {1} bytes es demasiado para un {2}"}},
    {"data file", {"databestand", "Datendatei", "fichier de données", "archivo de datos"}},
    {"label file", {"labelbestand", "Beschriftungsdatei", "fichier d'étiquettes", "archivo de etiquetas"}},
    {"read failed", {"lezen mislukt", "Lesen fehlgeschlagen", "la lecture a échoué", "la lectura falló"}},

    // The view settings and the language file
    {"{} '{q}' is not a number",
     {"{1} '{2}' is geen getal", "{1} '{2}' ist keine Zahl", "{1} '{2}' n'est pas un nombre",
      "{1} '{2}' no es un número"}},
    {"{n} {n} is not a usable aspect factor",
     {"{1} {2} is geen bruikbare beeldverhouding", "{1} {2} ist kein brauchbarer Seitenverhältnisfaktor",
      "{1} {2} n'est pas un facteur d'aspect utilisable", "{1} {2} no es un factor de aspecto utilizable"}},
    {"cannot read the view settings",
     {"de beeldinstellingen kunnen niet gelezen worden", "die Ansichtseinstellungen können nicht gelesen werden",
      "impossible de lire les réglages d'affichage", "no se pueden leer los ajustes de vista"}},
    {"cannot open the view settings",
     {"de beeldinstellingen kunnen niet geopend worden", "die Ansichtseinstellungen können nicht geöffnet werden",
      "impossible d'ouvrir les réglages d'affichage", "no se pueden abrir los ajustes de vista"}},
    {"not a view settings file (too large)",
     {"geen bestand met beeldinstellingen (te groot)", "keine Datei mit Ansichtseinstellungen (zu groß)",
      "pas un fichier de réglages d'affichage (trop grand)", "no es un archivo de ajustes de vista (demasiado grande)"}},
    {"missing (the file needs three lines: resolution, AspectX, AspectY)",
     {"ontbreekt (het bestand heeft drie regels nodig: resolutie, AspectX, AspectY)",
      "fehlt (die Datei braucht drei Zeilen: Auflösung, AspectX, AspectY)",
      "manque (le fichier demande trois lignes : résolution, AspectX, AspectY)",
      "falta (el archivo necesita tres líneas: resolución, AspectX, AspectY)"}},
    {"The program starts with the built-in view settings.",
     {"Het programma start met de ingebouwde beeldinstellingen.",
      "Das Programm startet mit den eingebauten Ansichtseinstellungen.",
      "Le programme démarre avec les réglages d'affichage intégrés.",
      "El programa se inicia con los ajustes de vista incorporados."}},
    // The "fit on load" preference file
    {"'{q}' is neither 0 nor 1 (fit on load)",
     {"'{1}' is noch 0 noch 1 (passend na laden)", "'{1}' ist weder 0 noch 1 (nach dem Laden einpassen)",
      "'{1}' n'est ni 0 ni 1 (ajuster au chargement)", "'{1}' no es ni 0 ni 1 (ajustar al cargar)"}},
    {"preference file", {"voorkeursbestand", "Einstellungsdatei", "fichier de préférences", "archivo de preferencias"}},
    {"Every file is loaded at 1 : 1.",
     {"Elk bestand wordt op 1 : 1 geladen.", "Jede Datei wird im Maßstab 1 : 1 geladen.",
      "Chaque fichier est chargé à 1 : 1.", "Cada archivo se carga a 1 : 1."}},
    {"cannot open the language file",
     {"het taalbestand kan niet geopend worden", "die Sprachdatei kann nicht geöffnet werden",
      "impossible d'ouvrir le fichier de langue", "no se puede abrir el archivo de idioma"}},
    {"cannot read the language file",
     {"het taalbestand kan niet gelezen worden", "die Sprachdatei kann nicht gelesen werden",
      "impossible de lire le fichier de langue", "no se puede leer el archivo de idioma"}},

    // Writing a file in place of another
    {"is {}, not a file that can be replaced",
     {"is {1}, geen bestand dat vervangen kan worden", "ist {1}, keine Datei, die ersetzt werden kann",
      "est {1}, pas un fichier qui peut être remplacé", "es {1}, no un archivo que se pueda reemplazar"}},
    {"a folder", {"een map", "ein Ordner", "un dossier", "una carpeta"}},
    {"a FIFO", {"een FIFO", "ein FIFO", "un FIFO", "un FIFO"}},
    {"a device", {"een apparaat", "ein Gerät", "un périphérique", "un dispositivo"}},
    {"a socket", {"een socket", "ein Socket", "un socket", "un socket"}},
    {"a symbolic link", {"een symbolische koppeling", "ein symbolischer Link", "un lien symbolique", "un enlace simbólico"}},
    {"not a regular file", {"geen gewoon bestand", "keine gewöhnliche Datei", "pas un fichier ordinaire", "no un archivo normal"}},
    {"name the file it points to",
     {"noem het bestand waarnaar hij verwijst", "nennen Sie die Datei, auf die er zeigt",
      "nommez le fichier vers lequel il pointe", "indique el archivo al que apunta"}},
    {"cannot keep the old file while replacing it ({q})",
     {"het oude bestand kan niet bewaard worden tijdens het vervangen ({1})",
      "die alte Datei kann beim Ersetzen nicht behalten werden ({1})",
      "impossible de garder l'ancien fichier pendant son remplacement ({1})",
      "no se puede conservar el archivo antiguo mientras se reemplaza ({1})"}},
    {"cannot create a file here ({q})",
     {"hier kan geen bestand gemaakt worden ({1})", "hier kann keine Datei angelegt werden ({1})",
      "impossible de créer un fichier ici ({1})", "no se puede crear un archivo aquí ({1})"}},
    {"write failed ({q})",
     {"schrijven mislukt ({1})", "Schreiben fehlgeschlagen ({1})", "l'écriture a échoué ({1})",
      "la escritura falló ({1})"}},
    {"cannot replace the file ({q})",
     {"het bestand kan niet vervangen worden ({1})", "die Datei kann nicht ersetzt werden ({1})",
      "impossible de remplacer le fichier ({1})", "no se puede reemplazar el archivo ({1})"}},
    {"and {q} could not be put back ({q})",
     {"en {1} kon niet teruggezet worden ({2})", "und {1} konnte nicht zurückgestellt werden ({2})",
      "et {1} n'a pas pu être remis en place ({2})", "y {1} no se pudo restaurar ({2})"}},
    {"the new drawing was written, but its old label file could not be removed ({q})",
     {"de nieuwe tekening is geschreven, maar het oude labelbestand kon niet verwijderd worden ({1})",
      "die neue Zeichnung wurde geschrieben, aber ihre alte Beschriftungsdatei konnte nicht entfernt werden ({1})",
      "le nouveau dessin a été écrit, mais son ancien fichier d'étiquettes n'a pas pu être supprimé ({1})",
      "el nuevo dibujo se escribió, pero su antiguo archivo de etiquetas no se pudo eliminar ({1})"}},
    {"remove it, or it is shown with the new drawing",
     {"verwijder het, anders wordt het met de nieuwe tekening getoond",
      "entfernen Sie sie, sonst wird sie mit der neuen Zeichnung gezeigt",
      "supprimez-le, sinon il est affiché avec le nouveau dessin",
      "elimínelo, o se mostrará con el nuevo dibujo"}},
    {"the clipped file was written, but the label file of the earlier clip could not be removed ({q})",
     {"het geknipte bestand is geschreven, maar het labelbestand van de vorige knip kon niet verwijderd worden ({1})",
      "die zugeschnittene Datei wurde geschrieben, aber die Beschriftungsdatei des früheren Zuschnitts konnte nicht "
      "entfernt werden ({1})",
      "le fichier découpé a été écrit, mais le fichier d'étiquettes de la découpe précédente n'a pas pu être "
      "supprimé ({1})",
      "el archivo recortado se escribió, pero el archivo de etiquetas del recorte anterior no se pudo eliminar ({1})"}},

    // Line files and the drawing
    {"is a folder, not a line file",
     {"is een map, geen lijnenbestand", "ist ein Ordner, keine Liniendatei", "est un dossier, pas un fichier de lignes",
      "es una carpeta, no un archivo de líneas"}},
    {"the file ends early",
     {"het bestand eindigt te vroeg", "die Datei endet zu früh", "le fichier se termine trop tôt",
      "el archivo termina antes de tiempo"}},
    {"code {n} is not a line-file code",
     {"code {1} is geen code van een lijnenbestand", "Code {1} ist kein Code einer Liniendatei",
      "le code {1} n'est pas un code de fichier de lignes", "el código {1} no es un código de archivo de líneas"}},
    {"a coordinate is not a finite number",
     {"een coördinaat is geen eindig getal", "eine Koordinate ist keine endliche Zahl",
      "une coordonnée n'est pas un nombre fini", "una coordenada no es un número finito"}},
    {"nothing was written",
     {"er is niets geschreven", "es wurde nichts geschrieben", "rien n'a été écrit", "no se escribió nada"}},
    {"holds {n} records",
     {"bevat {1} records", "enthält {1} Datensätze", "contient {1} enregistrements", "contiene {1} registros"}},
    {"the drawing window shows files of at most {n} records",
     {"het tekenvenster toont bestanden van hoogstens {1} records",
      "das Zeichenfenster zeigt Dateien mit höchstens {1} Datensätzen",
      "la fenêtre de dessin affiche des fichiers d'au plus {1} enregistrements",
      "la ventana de dibujo muestra archivos de como máximo {1} registros"}},
    {"the file holds no line record",
     {"het bestand bevat geen lijnrecord", "die Datei enthält keinen Liniendatensatz",
      "le fichier ne contient aucun enregistrement de ligne", "el archivo no contiene ningún registro de línea"}},
    {"the file ends in the middle of a record",
     {"het bestand eindigt midden in een record", "die Datei endet mitten in einem Datensatz",
      "le fichier se termine au milieu d'un enregistrement", "el archivo termina en medio de un registro"}},
    {"the last {n} bytes were not read",
     {"de laatste {1} bytes zijn niet gelezen", "die letzten {1} Bytes wurden nicht gelesen",
      "les {1} derniers octets n'ont pas été lus", "los últimos {1} bytes no se leyeron"}},
    {"holds no records",
     {"bevat geen records", "enthält keine Datensätze", "ne contient aucun enregistrement", "no contiene registros"}},

    // Exports
    {"holds fewer than two records, so it cannot be exported",
     {"bevat minder dan twee records en kan dus niet geëxporteerd worden",
      "enthält weniger als zwei Datensätze und kann daher nicht exportiert werden",
      "contient moins de deux enregistrements et ne peut donc pas être exporté",
      "contiene menos de dos registros, así que no se puede exportar"}},
    {"the line file ends inside an arc or circle group",
     {"het lijnenbestand eindigt binnen een boog- of cirkelgroep",
      "die Liniendatei endet innerhalb einer Bogen- oder Kreisgruppe",
      "le fichier de lignes se termine dans un groupe d'arc ou de cercle",
      "el archivo de líneas termina dentro de un grupo de arco o círculo"}},
    {"the file ends inside an arc or circle group",
     {"het bestand eindigt binnen een boog- of cirkelgroep", "die Datei endet innerhalb einer Bogen- oder Kreisgruppe",
      "le fichier se termine dans un groupe d'arc ou de cercle",
      "el archivo termina dentro de un grupo de arco o círculo"}},
    {"the drawing scale must be a positive number",
     {"de tekenschaal moet een positief getal zijn", "der Zeichenmaßstab muss eine positive Zahl sein",
      "l'échelle du dessin doit être un nombre positif", "la escala del dibujo debe ser un número positivo"}},
    {"an arc or circle of the drawing lies beyond the range of numbers",
     {"een boog of cirkel van de tekening ligt buiten het bereik van de getallen",
      "ein Bogen oder Kreis der Zeichnung liegt außerhalb des Zahlenbereichs",
      "un arc ou un cercle du dessin dépasse le domaine des nombres",
      "un arco o círculo del dibujo queda fuera del rango de los números"}},
    {"a point lies more than a kilometre from the gnomon foot on paper",
     {"een punt ligt op papier meer dan een kilometer van het voetpunt van de gnomon",
      "ein Punkt liegt auf dem Papier mehr als einen Kilometer vom Fußpunkt des Gnomons entfernt",
      "un point se trouve sur le papier à plus d'un kilomètre du pied du gnomon",
      "un punto está en el papel a más de un kilómetro del pie del gnomon"}},
    {"a point lies more than a kilometre from the centre of the clip window",
     {"een punt ligt meer dan een kilometer van het midden van het clipvenster",
      "ein Punkt liegt mehr als einen Kilometer von der Mitte des Clip-Fensters entfernt",
      "un point se trouve à plus d'un kilomètre du centre de la fenêtre de découpe",
      "un punto está a más de un kilómetro del centro de la ventana de recorte"}},
    {"a plotter cannot draw it",
     {"een plotter kan het niet tekenen", "ein Plotter kann ihn nicht zeichnen", "un traceur ne peut pas le dessiner",
      "un trazador no puede dibujarlo"}},
    {"times the factor {n}, a coordinate lies beyond 1E13 mm, where its hundredths are lost",
     {"maal de factor {1} ligt een coördinaat voorbij 1E13 mm, waar de honderdsten verloren gaan",
      "mal dem Faktor {1} liegt eine Koordinate jenseits von 1E13 mm, wo ihre Hundertstel verloren gehen",
      "multipliée par le facteur {1}, une coordonnée dépasse 1E13 mm, où ses centièmes se perdent",
      "multiplicada por el factor {1}, una coordenada supera 1E13 mm, donde se pierden sus centésimas"}},
    {"the factor must be at least 0.01",
     {"de factor moet minstens 0.01 zijn", "der Faktor muss mindestens 0.01 sein", "le facteur doit valoir au moins 0.01",
      "el factor debe ser al menos 0.01"}},

    // Label files
    {"label {n} (\"{q}\")", {"label {1} (\"{2}\")", "Beschriftung {1} (\"{2}\")", "étiquette {1} (\"{2}\")", "etiqueta {1} (\"{2}\")"}},
    {"the text is empty", {"de tekst is leeg", "der Text ist leer", "le texte est vide", "el texto está vacío"}},
    {"the text is longer than {n} bytes",
     {"de tekst is langer dan {1} bytes", "der Text ist länger als {1} Bytes", "le texte dépasse {1} octets",
      "el texto supera los {1} bytes"}},
    {"the text is not UTF-8",
     {"de tekst is geen UTF-8", "der Text ist kein UTF-8", "le texte n'est pas en UTF-8", "el texto no es UTF-8"}},
    {"the text holds a control character",
     {"de tekst bevat een stuurteken", "der Text enthält ein Steuerzeichen", "le texte contient un caractère de contrôle",
      "el texto contiene un carácter de control"}},
    {"the layer is not a letter A..Z",
     {"de laag is geen letter A..Z", "der Layer ist kein Buchstabe A..Z", "le calque n'est pas une lettre A..Z",
      "la capa no es una letra A..Z"}},
    {"the anchor is not a finite number",
     {"het ankerpunt is geen eindig getal", "der Ankerpunkt ist keine endliche Zahl",
      "l'ancrage n'est pas un nombre fini", "el anclaje no es un número finito"}},
    {"the anchor lies beyond {n} mm",
     {"het ankerpunt ligt voorbij {1} mm", "der Ankerpunkt liegt jenseits von {1} mm", "l'ancrage dépasse {1} mm",
      "el anclaje supera {1} mm"}},
    {"the direction is not a finite number",
     {"de richting is geen eindig getal", "die Richtung ist keine endliche Zahl",
      "la direction n'est pas un nombre fini", "la dirección no es un número finito"}},

    // The printer
    {"The constants were not printed.",
     {"De constanten zijn niet afgedrukt.", "Die Konstanten wurden nicht gedruckt.",
      "Les constantes n'ont pas été imprimées.", "Las constantes no se imprimieron."}},
    {"no printer is installed or none is the default printer",
     {"er is geen printer geïnstalleerd of geen enkele is de standaardprinter",
      "es ist kein Drucker installiert oder keiner ist der Standarddrucker",
      "aucune imprimante n'est installée ou aucune n'est l'imprimante par défaut",
      "no hay ninguna impresora instalada o ninguna es la predeterminada"}},
    {"the printer is stopped or reports an error",
     {"de printer is gestopt of meldt een fout", "der Drucker ist angehalten oder meldet einen Fehler",
      "l'imprimante est arrêtée ou signale une erreur", "la impresora está detenida o informa de un error"}},
    {"the print server refused the job",
     {"de printserver heeft de opdracht geweigerd", "der Druckserver hat den Auftrag abgelehnt",
      "le serveur d'impression a refusé la tâche", "el servidor de impresión rechazó el trabajo"}},
    {"no temporary folder for the print job",
     {"geen tijdelijke map voor de printopdracht", "kein temporärer Ordner für den Druckauftrag",
      "pas de dossier temporaire pour la tâche d'impression", "no hay carpeta temporal para el trabajo de impresión"}},
    {"the printer cannot be opened",
     {"de printer kan niet geopend worden", "der Drucker kann nicht geöffnet werden",
      "impossible d'ouvrir l'imprimante", "no se puede abrir la impresora"}},
    {"a new page cannot be started",
     {"er kan geen nieuwe pagina begonnen worden", "es kann keine neue Seite begonnen werden",
      "impossible de commencer une nouvelle page", "no se puede empezar una página nueva"}},
    {"the print job cannot be finished",
     {"de printopdracht kan niet afgerond worden", "der Druckauftrag kann nicht abgeschlossen werden",
      "impossible de terminer la tâche d'impression", "no se puede terminar el trabajo de impresión"}},
    {"printer", {"printer", "Drucker", "imprimante", "impresora"}},
};

// One row of kProblems made ready for matching. For the key "more than {n} bytes is too large for
// a {}" the prefix is "more than ", the suffix is empty, the pattern is ^more than (\S+) bytes is
// too large for a (.+)$ and translated holds false, true.
struct CompiledRow {
    // Both only screen texts before the slower pattern, so they must hold for each text the
    // pattern accepts. A key without blanks has its full text in both. For "{} {n} is outside
    // {n}..{n}" both are empty, and the pattern decides alone.
    std::string prefix, suffix;  // the literal text before the first blank and after the last
    // Group k is blank k of the key, counted from 1 over all three kinds of blank together, and
    // the translations call it {k}. The pattern may therefore hold no capturing group besides the
    // one per blank.
    std::regex pattern;
    std::vector<bool> translated;  // per blank: whether its part is put into the language too
    // Not owned: it points into kProblems, which lives as long as the program.
    const ProblemRow* row;
};

// The English key as a whole-text pattern: its literal text, and one group per blank.
CompiledRow Compile(const ProblemRow& row) {
    // Characters with a meaning of their own in a regular expression. Without a backslash the dots
    // of "1..31" would match any character, and the parentheses around "({q})" would open an extra
    // group and shift the numbers of the blanks after it.
    static const std::string kSpecial = R"(\^$.|?*+()[]{})";
    std::string re = "^";
    std::vector<bool> translated;
    const std::string_view key = row.english;
    // The header has no step because each branch moves i on by what it has used up: 2 for "{}", 3
    // for "{q}" or "{n}", 1 for a literal character.
    for (std::size_t i = 0; i < key.size();) {
        // A brace that begins none of the three blanks ends in the last branch and counts as
        // literal text. Near the end of the key compare looks at no more than the characters left,
        // so a short remainder is simply unequal.
        if (key.compare(i, 2, "{}") == 0) {
            // The value of "{}" may be a known text itself, such as "a folder" in "is a folder,
            // not a file that can be replaced". The dot matches no line break, so a value never
            // reaches over two lines of a message.
            re += "(.+)";
            translated.push_back(true);
            i += 2;
        } else if (key.compare(i, 3, "{q}") == 0) {
            // The pattern is that of "{}", but the value is kept as it is: a file name "printer"
            // in quotes must not turn into "Drucker". The group takes as much as the literal text
            // behind it allows, so the value may itself hold spaces and quotes.
            re += "(.+)";
            translated.push_back(false);
            i += 3;
        } else if (key.compare(i, 3, "{n}") == 0) {
            re += R"((\S+))";
            translated.push_back(false);
            i += 3;
        } else {
            // Literal text has to agree exactly, with capitals and small letters kept apart.
            if (kSpecial.find(key[i]) != std::string::npos) re += '\\';
            re += key[i++];
        }
    }
    re += "$";
    // The prefix ends before the first blank and the suffix starts behind the last one; what lies
    // between is left to the pattern. For "label {n} ("{q}")" that gives "label " in front and the
    // closing quote and parenthesis at the end.
    const std::size_t first = key.find('{'), last = key.rfind('}');
    // Without a blank, first is npos and substr returns the whole key.
    std::string prefix(key.substr(0, first));
    std::string suffix(last == std::string_view::npos ? key : key.substr(last + 1));
    return {std::move(prefix), std::move(suffix), std::regex(re), std::move(translated), &row};
}

// The compiled rows keep the order of the table, which is thereby the order of the search: where
// two keys fit the same text, the row standing earlier in kProblems wins. Put a narrow key before
// a wider one that would also accept its texts.
const std::vector<CompiledRow>& Compiled() {
    // Built at the first call and kept for the rest of the run, because one message can lead to
    // many searches and each would otherwise compile all the patterns again. A local static is
    // initialised once, even when several threads arrive here together.
    static const std::vector<CompiledRow> rows = [] {
        std::vector<CompiledRow> v;
        // The loop variable has to be a reference: Compile stores the address of the row it is
        // given, and the address of a loop copy would dangle after the round.
        for (const ProblemRow& r : kProblems) v.push_back(Compile(r));
        return v;
    }();
    return rows;
}

// Declared ahead because Translate and TranslateWhole call each other. Two indexes travel
// together: `column` (0..3) selects a text of a problem row, which has no English among its
// translations, and `language` (1..5) selects a caption, where English has its own place.
std::string Translate(std::string_view message, std::size_t column, int language);

// The names of the data-input window's fields ("year", "latitude"), as its labels show them.
std::optional<std::string> FieldName(std::string_view part, int language) {
    // A caption counts when it is an element's own text, not a radio item, and the element is a
    // label of the data-input window. The English text must equal the part exactly, and the first
    // such label wins. Captions hold all five languages, so the index is language - 1: French (4)
    // reads entry 3 here, but column 2 of a problem row.
    for (const CaptionRow& r : CaptionTable())
        if (r.item == kTitle && std::string_view(r.window) == "TDataform" &&
            std::string_view(r.element).starts_with("Label") && part == r.text[kEnglish - 1])
            return std::string(r.text[static_cast<std::size_t>(language - 1)]);
    // No label has this text, and as the rows were searched before, the part counts as unknown and
    // stays in English.
    return std::nullopt;
}

// Longer texts are not matched whole: a message that long carries a value typed or read from a
// file, and matching it would cost time and stack out of proportion. Its parts are still taken.
constexpr std::size_t kMaxWholeLength = 1024;

// The whole of `part` as a known text, or nothing.
std::optional<std::string> TranslateWhole(std::string_view part, std::size_t column, int language) {
    // The limit is in bytes, and a text of exactly 1024 is still tried. A longer one gets the same
    // answer as an unknown one, so Translate goes on to cut it at its separators and tries the
    // shorter pieces.
    if (part.size() > kMaxWholeLength) return std::nullopt;
    // A std::string is needed here because std::smatch keeps iterators into the string it matched.
    // The groups are read from it further down, so this copy must outlive `m`.
    const std::string text(part);
    for (const CompiledRow& c : Compiled()) {
        // Most texts differ at their start or end: a cheap look before the pattern's.
        if (!text.starts_with(c.prefix) || !text.ends_with(c.suffix)) continue;
        std::smatch m;
        // The pattern must fit the text from end to end. A known word inside an unknown sentence
        // is therefore left alone: "printer" is a key, but "the printer hums" does not become half
        // German.
        if (!std::regex_match(text, m, c.pattern)) continue;
        // The translation with its marks {1}, {2} still in place. As the marks are numbered, a
        // language may put the values in another order or repeat one, and the loop below still
        // fills them in properly.
        std::string out = c.row->text[column];
        // Here k counts as the groups do, from 1, because m[0] is the whole text; the flag of
        // blank k is at k - 1. A key without blanks skips the loop, and its translation is
        // returned as it stands in the table.
        for (std::size_t k = c.translated.size(); k >= 1; --k) {
            const std::string blank = "{" + std::to_string(k) + "}";
            const std::string value = c.translated[k - 1] ? Translate(m[k].str(), column, language) : m[k].str();
            // The search resumes behind the value just put in. A value that holds its own mark,
            // say a file named "{1}", would otherwise be found and replaced again without end.
            for (std::size_t at = out.find(blank); at != std::string::npos; at = out.find(blank, at + value.size()))
                out.replace(at, blank.size(), value);
        }
        return out;
    }
    // Labels are asked last, so a text that is both a key and a label gets the translation of the
    // row. Values of "{}" come through here too, which is how a field name in front of "{n} is
    // outside {n}..{n}" is put into the language.
    return FieldName(part, language);
}

std::string Translate(std::string_view message, std::size_t column, int language) {
    std::string out;
    // From the left: the rest taken whole if known, else the text up to the first separator.
    while (true) {
        // The whole rest is tried before any cut, because some keys contain a separator
        // themselves: "Every file is loaded at 1 : 1." has a colon followed by a space. Such a key
        // is recognised only when it runs to the end of the message, so it has to come last in a
        // joined one.
        if (auto whole = TranslateWhole(message, column, language)) return out + *whole;
        // The first ": ", "; " or line break, found in one pass.
        std::size_t at = 0, width = 0;
        // A width other than 0 also means that a separator was found: 1 for a line break, 2 for a
        // colon or semicolon with its space. Looking for all three together gives the leftmost,
        // whichever kind it is.
        for (; at < message.size() && width == 0; ++at) {
            // A line break separates by itself, but a colon or semicolon needs a space behind it,
            // which keeps a path like C:\dials in one piece. The length test there stops a colon
            // at the very end from reading beyond the message.
            if (message[at] == '\n') width = 1;
            else if ((message[at] == ':' || message[at] == ';') && at + 1 < message.size() && message[at + 1] == ' ')
                width = 2;
        }
        // Nothing is left to cut and the rest is unknown, so it is added in English. If no part
        // was recognised, the result equals the message.
        if (width == 0) return out.append(message);
        // The loop's own ++at ran once more after width was set; this steps back onto the
        // separator.
        --at;
        // The cuts are views of the caller's text and copy nothing, so that text must last until
        // the return. The temporary string TranslateWhole passes for a blank does, as it lives to
        // the end of the full expression.
        const std::string_view head = message.substr(0, at);
        // Each part is looked up by itself, so an unknown one, such as a path, does not keep its
        // neighbours from being translated.
        if (auto known = TranslateWhole(head, column, language))
            out += *known;
        else
            out += head;
        // The separator goes over unchanged, so the parts keep their order and the message its
        // line breaks in each language.
        out += message.substr(at, width);
        // At least one character is dropped each round, so the loop ends. After a final line break
        // the rest is empty, and the next round finds no separator in it.
        message.remove_prefix(at + width);
    }
}

}  // namespace

// The span views the static table, so it stays valid for the whole run and shows the rows in the
// order they are searched.
std::span<const ProblemRow> ProblemTable() { return kProblems; }

// Needs no call before it, and can be given a message that is known only in part or not at all,
// since unknown parts come back as they were.
std::string TranslateProblem(std::string_view message, int languageIndex) {
    // The keys are English, so an English message needs no search. An index outside 1..5 takes the
    // same way out, which also protects the column below: 0 would give -2, a huge number once cast
    // to std::size_t.
    if (!IsLanguage(languageIndex) || languageIndex == kEnglish) return std::string(message);
    // Columns of a row: Dutch, German, French, Spanish.
    const std::size_t column = languageIndex == kDutch ? 0 : static_cast<std::size_t>(languageIndex - 2);
    // German (3) arrives here with column 1, French (4) with 2 and Spanish (5) with 3. English (2)
    // would have come out as 0, the Dutch column, so it has to be turned away before the column is
    // computed.
    return Translate(message, column, languageIndex);
}

}  // namespace umbrix

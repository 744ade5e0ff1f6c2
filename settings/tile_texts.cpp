/*
 * Holds the words of the print-to-scale window and its messages in five languages and looks one up
 * by id and language number. The content sits in one constant table, with a row for each id and a
 * column for each language; TileTextIn walks the rows until the id matches and takes the column of
 * the language. Nothing is filled in here: the %1 and %2 marks and the & mnemonics go out as they
 * stand, so replacing the marks is left to the caller. The data is constant, so lookups share no
 * changing state and need no order of calls.
 */
#include "settings/tile_texts.h"

#include <array>

#include "settings/messages.h"

namespace umbrix {

namespace {

// One text in all its languages. The id is stored in the row, so finding a text does not depend on
// the row's place in the table or on the numbers behind TileText.
struct Row {
    // Each id has one row. A second row with the same id would compile but never be reached, as
    // the search stops at the first match.
    TileText id;
    // The column is the language number less one: language 3 reads text[2], the German. Keep five
    // entries in each row, because a shorter row still compiles with null pointers at its end, and
    // a string_view built from a null pointer is undefined.
    std::array<const char*, 5> text;  // Dutch, English, German, French, Spanish
};

// Within each language the nine mnemonics of the window, from Printer to Close, are different
// letters; in English they are t, r, l, s, o, b, p, d and c. A changed text must keep them apart,
// or Alt with the letter no longer picks one element. Title repeats the words of Command without
// the &. The marks are numbered, so a translation may move them within the sentence but must keep
// each with its meaning: in TooManyPages %1 is the page count and %2 the scale.
const Row kRows[] = {
    {TileText::Command, {"Op schaal afdru&kken", "Print t&o scale", "Maßstäblich druc&ken", "Imprimer à l'éch&elle",
                         "Imprimir a &escala"}},
    {TileText::CommandHint,
     {"De tekening op ware grootte afdrukken op vellen die aan elkaar geplakt worden",
      "Print the drawing at true size on sheets that tape together",
      "Die Zeichnung in wahrer Größe auf Blättern drucken, die aneinandergeklebt werden",
      "Imprimer le dessin en vraie grandeur sur des feuilles à assembler",
      "Imprimir el dibujo a tamaño real en hojas que se pegan entre sí"}},
    {TileText::Title, {"Op schaal afdrukken", "Print to scale", "Maßstäblich drucken", "Imprimer à l'échelle",
                       "Imprimir a escala"}},
    {TileText::Printer, {"P&rinter:", "Prin&ter:", "D&rucker:", "Imp&rimante :", "Imp&resora:"}},
    {TileText::NoPrinter, {"(geen printer)", "(no printer)", "(kein Drucker)", "(aucune imprimante)",
                           "(ninguna impresora)"}},
    {TileText::Paper, {"Pa&pier:", "Pape&r:", "Pa&pier:", "Pa&pier :", "Pa&pel:"}},
    {TileText::Landscape, {"&Liggend", "&Landscape", "&Querformat", "Pa&ysage", "&Horizontal"}},
    {TileText::Scale, {"&Schaal 1 :", "&Scale 1 :", "Ma&ßstab 1 :", "É&chelle 1 :", "Es&cala 1 :"}},
    {TileText::Overlap, {"&Overlap (mm):", "&Overlap (mm):", "Ü&berlappung (mm):", "Reco&uvrement (mm) :",
                         "S&olape (mm):"}},
    {TileText::Labels, {"&Getallen bij de lijnen", "La&bels", "Beschri&ftung", "É&tiquettes", "Eti&quetas"}},
    {TileText::Print, {"&Afdrukken", "&Print", "Dr&ucken", "&Imprimer", "&Imprimir"}},
    {TileText::SavePdf, {"Opslaan als P&DF", "Save as P&DF", "Als P&DF speichern", "Enregistrer en P&DF",
                         "Guardar como P&DF"}},
    {TileText::Close, {"Slui&ten", "&Close", "S&chließen", "&Fermer", "C&errar"}},
    {TileText::Preview, {"Raster van vellen over de tekening", "Grid of sheets over the drawing",
                         "Raster der Blätter über der Zeichnung", "Grille des feuilles sur le dessin",
                         "Cuadrícula de hojas sobre el dibujo"}},
    {TileText::Pages, {"%1 pagina's: het overzicht en %2 vellen", "%1 pages: the overview and %2 sheets",
                       "%1 Seiten: die Übersicht und %2 Blätter", "%1 pages : la vue d'ensemble et %2 feuilles",
                       "%1 páginas: la vista general y %2 hojas"}},
    {TileText::PaperTooSmall,
     {"het papier moet aan elke kant minstens 50 mm meten en binnen de marges ruimte laten",
      "the paper must be at least 50 mm on each side and leave room inside its margins",
      "das Papier muss auf jeder Seite mindestens 50 mm messen und innerhalb der Ränder Platz lassen",
      "le papier doit mesurer au moins 50 mm de chaque côté et laisser de la place dans ses marges",
      "el papel debe medir al menos 50 mm por lado y dejar espacio dentro de sus márgenes"}},
    {TileText::OverlapTooLarge,
     {"de overlap van %1 mm is niet kleiner dan het deel van de tekening op een vel",
      "the overlap of %1 mm is not smaller than the part of the drawing a sheet carries",
      "die Überlappung von %1 mm ist nicht kleiner als der Teil der Zeichnung auf einem Blatt",
      "le recouvrement de %1 mm n'est pas plus petit que la part du dessin sur une feuille",
      "el solape de %1 mm no es menor que la parte del dibujo en una hoja"}},
    {TileText::EmptyDrawing,
     {"de tekening is leeg: er is niets af te drukken", "the drawing is empty: there is nothing to print",
      "die Zeichnung ist leer: es gibt nichts zu drucken", "le dessin est vide : il n'y a rien à imprimer",
      "el dibujo está vacío: no hay nada que imprimir"}},
    {TileText::TooManyPages,
     {"de tekening vraagt %1 pagina's, meer dan 1000; op schaal 1 : %2 past ze",
      "the drawing needs %1 pages, more than 1000; at 1 : %2 it fits",
      "die Zeichnung braucht %1 Seiten, mehr als 1000; im Maßstab 1 : %2 passt sie",
      "le dessin demande %1 pages, plus de 1000 ; à l'échelle 1 : %2 il tient",
      "el dibujo necesita %1 páginas, más de 1000; a escala 1 : %2 cabe"}},
    {TileText::TooManyPagesNoScale,
     {"de tekening vraagt %1 pagina's, meer dan 1000", "the drawing needs %1 pages, more than 1000",
      "die Zeichnung braucht %1 Seiten, mehr als 1000", "le dessin demande %1 pages, plus de 1000",
      "el dibujo necesita %1 páginas, más de 1000"}},
    {TileText::NotANumber, {"'%1' is geen getal", "'%1' is not a number", "'%1' ist keine Zahl",
                            "'%1' n'est pas un nombre", "'%1' no es un número"}},
    {TileText::ScaleRange,
     {"de schaal moet tussen %1 en %2 liggen", "the scale must lie between %1 and %2",
      "der Maßstab muss zwischen %1 und %2 liegen", "l'échelle doit être comprise entre %1 et %2",
      "la escala debe estar entre %1 y %2"}},
    {TileText::NoPrinterInstalled,
     {"er is geen printer geïnstalleerd: sla de pagina's op als PDF",
      "no printer is installed: save the pages as a PDF instead",
      "es ist kein Drucker eingerichtet: speichern Sie die Seiten als PDF",
      "aucune imprimante n'est installée : enregistrez les pages en PDF",
      "no hay ninguna impresora instalada: guarde las páginas como PDF"}},
    {TileText::Printed,
     {"%1 pagina's zijn naar %2 gestuurd; druk ze af op 100 %, zonder aanpassen aan de pagina",
      "%1 pages were sent to %2; print them at 100 %, without fitting to the page",
      "%1 Seiten wurden an %2 geschickt; drucken Sie sie mit 100 %, ohne Anpassen an die Seite",
      "%1 pages ont été envoyées à %2 ; imprimez-les à 100 %, sans ajuster à la page",
      "%1 páginas se enviaron a %2; imprímalas al 100 %, sin ajustar a la página"}},
    {TileText::PrintFailed,
     {"de printer %1 heeft de opdracht niet aangenomen: %2; er is niets afgedrukt",
      "the printer %1 did not take the job: %2; nothing was printed",
      "der Drucker %1 hat den Auftrag nicht angenommen: %2; es wurde nichts gedruckt",
      "l'imprimante %1 n'a pas accepté la tâche : %2 ; rien n'a été imprimé",
      "la impresora %1 no aceptó el trabajo: %2; no se imprimió nada"}},
    {TileText::Replace, {"%1 bestaat al. Vervangen?", "%1 already exists. Replace it?",
                         "%1 existiert bereits. Ersetzen?", "%1 existe déjà. Le remplacer ?",
                         "%1 ya existe. ¿Reemplazarlo?"}},
    {TileText::PdfFilter, {"PDF-bestanden (*.pdf *.PDF)", "PDF files (*.pdf *.PDF)", "PDF-Dateien (*.pdf *.PDF)",
                           "Fichiers PDF (*.pdf *.PDF)", "Archivos PDF (*.pdf *.PDF)"}},
};

}  // namespace

// The result is a view of a string literal, so it stays valid for the whole run and the caller
// need not copy it.
std::string_view TileTextIn(TileText t, int languageIndex) {
    const int lang = IsLanguage(languageIndex) ? languageIndex : kEnglish;
    for (const Row& r : kRows)
        if (r.id == t) return r.text[static_cast<std::size_t>(lang - 1)];
    // Reached only when no row has the id, for instance after a new TileText value was added
    // without its row; the caller then gets an empty view and not an error.
    return {};
}

}  // namespace umbrix

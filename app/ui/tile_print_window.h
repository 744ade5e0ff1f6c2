#pragma once
// The window of the drawing window's "Print to scale" command: the drawing at true size on
// sheets that tape together. The dial maker picks a printer, a paper and its orientation, the
// scale (for a sundial file), the overlap and whether the labels go along, sees the grid of sheets
// over the drawing with the number of pages, and prints the pages or saves them as one PDF. The
// pages are those of `umbrix-cli tiles` with the same choices.
#include <QDialog>
#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "files/tile_pdf.h"
#include "windowkit/platform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace umbrix {

class TilePrintWindow : public QDialog {
    Q_OBJECT
public:
    // What the drawing window hands over: the shown file, its view (layers, colours) and labels.
    struct Drawing {
        std::string source;
        DrawingView view;
        std::vector<Label> labels;
        bool clipped = false;  // a clipped file is in paper millimetres: its scale stays 1 : 1
    };
    TilePrintWindow(Platform& platform, Drawing drawing, int languageIndex, QWidget* parent = nullptr);

    // Reads the choices and plans the sheets again; the picture and the page count follow.
    // False (with the reason in the page line) when the choices cannot be printed.
    bool Replan();
    // Sends the pages to the chosen printer; says what was sent or why nothing was.
    void PrintPages();
    // Asks for a PDF file (and before replacing one) and writes the pages into it.
    void SavePdf();

    // The current plan, when the choices can be printed.
    const std::optional<TilePlan>& Plan() const { return plan_; }
    const QImage& Picture() const { return picture_; }
    // The job as the choices stand; the sheet and scale are valid only after Replan succeeded.
    const TileJob& Job() const { return job_; }

    QComboBox* ComboTilePrinter = nullptr;
    QComboBox* ComboTilePaper = nullptr;
    QCheckBox* CheckTileLandscape = nullptr;
    QLineEdit* EditTileScale = nullptr;
    QLineEdit* EditTileOverlap = nullptr;
    QCheckBox* CheckTileLabels = nullptr;
    QLabel* ImageTilePreview = nullptr;
    QLabel* LabelTilePages = nullptr;
    QPushButton* ButtonTilePrint = nullptr;
    QPushButton* ButtonTilePdf = nullptr;
    QPushButton* ButtonTileClose = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString Text(int id) const;
    void FillPapers();
    void Problem(const QString& text);
    void Paint();
    // Writes the pages to `target`; false (and said why) when it failed.
    bool WritePdf(const QString& target);

    Platform& platform_;
    Drawing drawing_;
    int language_;
    QList<PrinterChoice> printers_;
    TileJob job_;
    TileDrawing recorded_;
    double recordedScale_ = 0;
    bool recordedLabels_ = false;
    bool recordedOnce_ = false;
    std::optional<TilePlan> plan_;
    QImage picture_;
    QString problem_;
};

}  // namespace umbrix

#pragma once
// DrawingWindow, the main window: loads a line file, draws it layer by layer, shows file name,
// gnomon and scale in the status bar and offers every command of the program as a button.
#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "files/export_view.h"
#include "windowkit/app_state.h"
#include "windowkit/graph_canvas.h"

class QLabel;
class QLayout;
class QScrollArea;
class QPushButton;
class QToolButton;
class QWidget;

namespace umbrix {

// The companion data file of a line file: base + ".rlq" for ".rlt", base + ".clq" for ".clt",
// the base alone for any other extension. The base ends at the last "." of the file name, not
// of the folder ("my.dials/sun.rlt" -> "my.dials/sun.rlq").
std::string CompanionName(const std::string& path);
// The companion as it exists on disk: CompanionName, or the same with an upper-case extension
// ("SUN.RLQ" copied from another system); CompanionName when neither exists.
std::string FindCompanion(const std::string& path);

// The font of texts on the drawing picture: the named family, or a plain one where it is missing,
// `size` points high at 96 dots per inch, without smoothing.
QFont GraphTextFont(const QString& name, int size);

// The area in which the drawing picture is shown; mouse down and up pan the drawing, the wheel
// zooms about the pointer.
class DrawArea : public QWidget {
    Q_OBJECT
public:
    explicit DrawArea(QWidget* parent);
    void SetPicture(const QImage* picture) { picture_ = picture; update(); }

signals:
    // A mouse button went down or came up at a point of the area.
    void pressed(int x, int y);
    void released(int x, int y);
    // Whole wheel steps (positive away from the dial maker: closer) at a point of the area.
    void wheelTurned(int steps, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    const QImage* picture_ = nullptr;
    int wheelRest_ = 0;  // a touch pad's part of a step, kept for the next event
};

class DrawingWindow : public QMainWindow, public GraphCanvas {
    Q_OBJECT
public:
    explicit DrawingWindow(AppState& app, QWidget* parent = nullptr);

    // The graph windows draw their graphs here.
    QWidget* CanvasWindow() override { return this; }
    AppState& CanvasApp() override { return app_; }
    bool ShowGraphFile() override { return LoadLineFile(); }
    void StartGraphTexts(double scaleX, double scaleY) override;
    void SetGraphTextSize(int size) override { Font.size = size; }
    void SetGraphTextColour(QRgb colour) override { Font.colour = colour; }
    void WriteGraphText(const QString& text, double x, double y) override { DrawGraphText(text, x, y); }
    void GraphShown() override;
    void NameGraphButton(GraphKind graph, const QString& caption) override;

    // Sizes the drawing area, the picture and the status bar to the drawing geometry and puts the
    // start picture and its title in place.
    void ApplyGeometry();
    // Shows the file named by CurrentFileName. A file that cannot be read leaves the window as it
    // was and says why; true when the file was loaded.
    bool LoadLineFile();
    // Opens a chosen line file as the Load command does: its folder becomes the working folder
    // (where the next dialog opens), then it is shown as LoadLineFile says. A relative path is
    // taken in the working folder as it was. True when the file was loaded.
    bool OpenFile(const QString& path);
    // Clears the picture and draws the record list again.
    void Redraw();
    // Text on the drawing picture in the picture's font, its top-left corner at
    // (Round(x * GraphTextScaleX), Round(y * GraphTextScaleY)).
    void DrawGraphText(const QString& text, double x, double y);
    double GraphTextScaleX = 1;
    double GraphTextScaleY = 1;
    // The picture's font: a family, a size in points and a colour.
    struct PictureFont {
        QString name = "CF_roman";
        int size = 7;
        QRgb colour = kBlack;
    };
    PictureFont Font;
    // The texts written on the picture since the last redraw, which wipes them.
    struct WrittenText {
        QString text;
        int x, y;  // pixel of the top-left corner
        PictureFont font;
        // The pixel of the top-left corner at 1 : 1 with the foot in the designed centre: where
        // the text lies on the graph, whatever the view does with it later.
        std::int64_t graphX = 0, graphY = 0;
    };
    std::vector<WrittenText> WrittenTexts;

    // The commands of the window's buttons.
    // Asks for a sundial or clipped file and opens it as OpenFile says.
    void LoadCommand();
    void ExitCommand();
    void AboutCommand();
    // The picture as shown, texts of a graph included, onto the clipboard.
    void CopyToClipboard();
    // Asks for a DXF file and writes the whole shown file into it, with the labels while shown.
    void ExportDxf();
    // Runs the layer window, then draws again in its colours and layers.
    void SettingsCommand();
    // Prepares the data-input window for a new sundial and runs it.
    void NewSundialCommand();
    void PreferencesCommand();
    // The graph windows: the equation of time with the declination, and the times of sunlight.
    void ShowEquationOfTimeGraph();
    void ShowSunlightGraph();
    // On every activation the start folder is taken again from where the window keeps it.
    void RestoreStartFolder();
    // The sun command: opens the sun panel over the dial's drawing, or says why it cannot.
    void SunCommand();
    class SunPanel* SunPanelShown() const { return sunPanel_; }
    // Words the sun command and an open sun panel in a language 1..5 just applied.
    void FollowLanguage(int languageIndex);
    // The print-to-scale command: the drawing at true size on sheets, in its own window.
    void PrintToScaleCommand();

    void ScaleCommand();
    void ShiftCommand();
    void ClipCommand();
    void PlotCommand();
    void MultCommand();
    // Mouse panning on the drawing area, positions relative to its top-left corner: the drawing
    // moves by the way from where the button went down to where it came up.
    void BeginPan(int x, int y);
    void EndPan(int x, int y);

    // The view. Fit: the scale of the series 1, 1.5, 2, 2.5, 3, 4, 5, 6, 8 x 10^k and the foot's
    // place at which the whole drawing (a clipped file with its clip window) fills the area with
    // a small margin. Zoom: `steps` steps of that series closer (positive) or farther, the point
    // of the area at (x, y) keeping its place. Pan: the view moves by a tenth of the area per
    // step, right and down for positive steps. Texts a graph wrote stay on their places.
    void FitCommand();
    void ZoomAt(int steps, double x, double y);
    void ZoomAtCentre(int steps);
    void PanView(int stepsRight, int stepsDown);
    // The drawing area takes the room of the window (at least 320 x 240 pixels, scrolled below
    // that) and the drawing is shown again in it.
    void FollowWindow();
    // The captions of the view commands in a language 1..5.
    void WordViewTexts(int languageIndex);

    // What the clip and plot exports take of the drawing: scale, foot, area, clip window, layers.
    DrawingView ExportView() const;

    const QImage& Picture() const { return picture_; }
    // What the drawing area shows: the picture, with the dial's shadow over it while the sun
    // panel is open and the dial is lit.
    const QImage& ShownPicture() const { return shownPicture_.isNull() ? picture_ : shownPicture_; }
    AppState& App() { return app_; }
    // The file names the save dialogs of the clip, plot and DXF exports remember for the next
    // time; every load forgets them.
    QString ClipSaveName, PlotSaveName, DxfSaveName;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPushButton* AddButton(const char* name, const char* caption, const char* hint,
                           void (DrawingWindow::*handler)());
    QLayout* BuildTopBar();
    QLayout* BuildCommandColumn();
    QWidget* BuildDrawingPanel();
    QWidget* BuildStatusBar();
    void ShowError(const std::exception& e);
    void ShowPicture();
    // Scale and foot for the whole drawing, as FitCommand; nothing is drawn.
    void PlaceWhole();
    // Draws the drawing again after a change of the view, with the texts of a graph moved along.
    void RedrawView();
    // A written text placed on the picture for the view in force (scale and foot).
    void PlaceText(WrittenText& t) const;
    void PaintText(const WrittenText& t);
    void SetCommandsForFile();
    // The label file beside the shown file into DrawingState::Labels when it reads and belongs
    // to the drawing; otherwise none. "show labels" follows: on when there are labels. Returns
    // why a label file that is there cannot be used (damaged, or another dial's), or "".
    std::string LoadLabels();
    // The companion just read becomes the last-used data, with "write labels" ticked exactly
    // when the drawing came with usable labels. A failed write is told, and the drawing counts
    // as one without data.
    void KeepAsLastUsedData();

    AppState& app_;
    QImage picture_;
    QImage shownPicture_;  // the picture with the shadow over it; null while none is shown
    std::string shownFileName_;
    QLabel* startFolder_ = nullptr;  // the start folder, never changed
    int panFromX_ = 0, panFromY_ = 0;  // where the mouse button went down on the area
    DrawArea* area_ = nullptr;
    QWidget* panel_ = nullptr;  // the drawing area and the start picture, inside the scroll area
    QScrollArea* scroll_ = nullptr;
    QWidget* statusBar_ = nullptr;
    QLabel* startPicture_ = nullptr;
    QLabel* fileNameLabel_ = nullptr;
    QLabel* gnomonLabel_ = nullptr;  // the gnomon length, or the thread heights
    QLabel* scaleLabel_ = nullptr;
    QLabel* labelsLeftOut_ = nullptr;
    QLabel* startNote_ = nullptr;    // the line about the oldest dial, until the first load
    QLabel* startTitle_ = nullptr;
    QPushButton* buttonSun_ = nullptr;
    QToolButton* eotGraphButton_ = nullptr;       // SpeedButton1
    QToolButton* sunlightGraphButton_ = nullptr;  // SpeedButton2
    QPushButton* buttonFit_ = nullptr;
    // The drawing was fitted and its view not moved since: a new size of the area fits it again,
    // so a file fitted on load before the window is maximised fills the maximised window.
    bool fitKept_ = false;
    QPushButton* buttonTiles_ = nullptr;
    // The panel of the dial shown; made by the sun command, gone with the next file.
    class SunPanel* sunPanel_ = nullptr;
};

}  // namespace umbrix

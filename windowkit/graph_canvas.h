#pragma once
// What a graph window asks of the window its graph is drawn in: the graph windows draw through
// this, so they need nothing of the drawing window's class, and the drawing window is their
// parent without either including the other.
#include <QRgb>
#include <QString>

class QWidget;

namespace umbrix {

struct AppState;

// The two graphs, each opened from a picture-only button of the window they are drawn in.
enum class GraphKind { EquationOfTime, TimesOfSunlight };

class GraphCanvas {
public:
    // The window the graph is shown in: the graph windows' parent.
    virtual QWidget* CanvasWindow() = 0;
    virtual AppState& CanvasApp() = 0;
    // Shows the file named by CurrentFileName; true when it was loaded.
    virtual bool ShowGraphFile() = 0;
    // The texts of a graph are placed in paper millimetres: the picture's font goes back to its
    // start and the millimetres are scaled by (scaleX, scaleY) to pixels of the picture.
    virtual void StartGraphTexts(double scaleX, double scaleY) = 0;
    // The picture's font size (points) and colour for the texts that follow.
    virtual void SetGraphTextSize(int size) = 0;
    virtual void SetGraphTextColour(QRgb colour) = 0;
    // One text, its top-left corner at the millimetres (x, y).
    virtual void WriteGraphText(const QString& text, double x, double y) = 0;
    // A graph is shown: its lines are millimetres of the picture already, so the commands that
    // make no sense for it (settings, plot, Mult, DXF) are turned off until the next file.
    virtual void GraphShown() = 0;
    // The button that opens `graph` shows a picture only: its tool tip and accessible name are
    // `caption`, the graph window's title in the language in force.
    virtual void NameGraphButton(GraphKind graph, const QString& caption) = 0;

protected:
    ~GraphCanvas() = default;
};

}  // namespace umbrix

#pragma once
// The two graph windows of the drawing window's graph buttons: EotGraphWindow asks for the year
// of the equation-of-time and declination graph, TimeLimitGraphWindow for the plane of the
// time-limit graph. Their OK buttons write the graph file into the start folder, show it in the
// drawing window and write the scale numbers and captions on the drawing picture, from where the
// clipboard command takes them.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace umbrix {

class GraphCanvas;
struct AppState;

// The equation-of-time graph of the year typed in `yearText`: writes "eot_decl.clt" into the
// start folder, loads it with layer X red, Y blue and Z black, writes the texts and turns the
// layer colours black again. A year that is no whole number, or lies outside 1900..2200, and a
// start folder that cannot be written are said in a message; nothing is then written or drawn and
// an earlier graph file stays as it was. True when the graph was drawn.
bool RunEotGraph(GraphCanvas& canvas, const QString& yearText);

// The time-limit graph of the plane typed in the three fields (latitude, inclination,
// declination, degrees): "time_lim.clt" as above. Values that are no numbers or lie outside
// -90..90, 0..180, -180..180 are said in a message and nothing is drawn.
bool RunTimeLimitGraph(GraphCanvas& canvas, const std::array<QString, 3>& planeTexts);

// The caption the data-input window's label shows now ("Label27" year, "Label30" latitude, ...);
// while that window has no such label, the caption of the language in force.
QString DataInputCaption(const AppState& app, const char* label);

// The equation-of-time window. Its parent is the drawing window the graph is drawn in.
class EotGraphWindow : public QDialog {
    Q_OBJECT
public:
    explicit EotGraphWindow(GraphCanvas* canvas);

    // On every opening: the texts of the language in force; the year keeps its text.
    void Prepare();
    // Leaving the year field: a year outside 1900..2200 says so and becomes 2022; an empty or
    // unfinished year becomes 2022 silently.
    void CheckYear();
    // OK: the graph of the year, then the window closes.
    void DrawGraph();

    QLabel *chooseYearLabel, *yearRangeLabel, *clipboardNote, *fileNote, *yearLabel;
    QLineEdit* yearEdit;
    QPushButton* okButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    GraphCanvas& canvas_;
    AppState& app_;
};

// The time-limit window. Its parent is the drawing window the graph is drawn in.
class TimeLimitGraphWindow : public QDialog {
    Q_OBJECT
public:
    explicit TimeLimitGraphWindow(GraphCanvas* canvas);

    // On every opening: the texts of the language in force and the plane 51.5, 0, 0.
    void Prepare();
    // Every change of a field's text: a character that is no part of a number empties the field,
    // a value outside its bounds becomes 0, each with its message.
    void CheckTypedPhi();
    void CheckTypedIncl();
    void CheckTypedDecl();
    // Leaving a field: an empty or unfinished value becomes 0.
    void CompletePhi();
    void CompleteIncl();
    void CompleteDecl();
    // OK: a plane within 0.001 degree of horizontal faces no direction (declination 0); the
    // graph of the plane, then the window closes.
    void DrawGraph();

    QLabel *titleLabel, *choosePlaneLabel, *clipboardNote, *fileNote, *phiLabel, *inclLabel, *declLabel;
    QLineEdit *phiEdit, *inclEdit, *declEdit;
    QPushButton* okButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CheckTypedValue(QLineEdit* field, QLabel* name, double lower, double upper);
    void CompleteValue(QLineEdit* field);
    GraphCanvas& canvas_;
    AppState& app_;
};

}  // namespace umbrix

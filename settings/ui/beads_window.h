#pragma once
// The beads window: which days of each month get a mark on the half-analemma lines, how large
// the marks are and which layer they go into.
#include <QDialog>
#include <QPointer>
#include <functional>

#include "settings/beads.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace umbrix {

class Platform;

class BeadsWindow : public QDialog {
    Q_OBJECT
public:
    BeadsWindow(Platform& platform, QWidget* parent = nullptr);

    // The factor button works only while the data-input window's "draw points on half
    // analemmas" (CheckBox28) is set; the application says where to look, asked only while
    // `context` (the window that answers) exists. Without a getter the button always works.
    void SetPointsCheckedGetter(QObject* context, std::function<bool()> getter);

    // Resets the choices (factor 1, "1 / month", not in layer Z), shows the window modally and
    // takes the choices when it closes; they are then in Choice(), ready for the engine's
    // DrawHalfAnalemmaMarks.
    const Beads& ShowBeadsWindow();
    const Beads& Choice() const { return beads_; }

    // The "factor" button (Button1): asks for the size factor of the marks, 0 to 10.
    void AskFactor();
    // OK (BitBtn1).
    void CloseWindow();
    // What closing does, by OK or by the close box: the day step of the selected pattern.
    void TakeChoices();

    int SelectedPattern() const;
    void SelectPattern(int i);

    // The elements, each with its designed objectName after it.
    QLabel* titleLabel;         // Label1
    QGroupBox* patternGroup;    // RadioGroup1
    QPushButton* factorButton;  // Button1
    QLabel* factorLabel;        // Label2
    QCheckBox* layerZCheck;     // CheckBox1
    QPushButton* okButton;      // BitBtn1

private:
    Platform& platform_;
    QPointer<QObject> pointsCheckedContext_;
    std::function<bool()> pointsChecked_;
    Beads beads_;
};

}  // namespace umbrix

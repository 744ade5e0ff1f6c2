#pragma once
// The beads window: which days of each month get a mark on the half-analemma lines, how large
// the marks are and which layer they go into.
#include <QDialog>
#include <functional>

#include "settings/beads.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace umbrix {

class Platform;

class TBeads : public QDialog {
    Q_OBJECT
public:
    TBeads(Platform& platform, QWidget* parent = nullptr);

    // The factor button works only while the data-input window's "draw points on half
    // analemmas" (CheckBox28) is set; the application says where to look. Without a getter the
    // button always works.
    void SetPointsCheckedGetter(std::function<bool()> getter) { pointsChecked_ = std::move(getter); }

    // Resets the choices (factor 1, "1 / month", not in layer Z), shows the window modally and
    // takes the choices when it closes; they are then in Choice(), ready for the engine's
    // DrawHalfAnalemmaMarks.
    const Beads& ShowBeadsWindow();
    const Beads& Choice() const { return beads_; }

    void Button1Click();  // factor
    void BitBtn1Click();  // OK
    // What closing does, by OK or by the close box: the day step of the selected pattern.
    void FormClose();

    int ItemIndex() const;
    void SetItemIndex(int i);

    QLabel* Label1;
    QGroupBox* RadioGroup1;
    QPushButton* Button1;
    QLabel* Label2;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn1;

private:
    Platform& platform_;
    std::function<bool()> pointsChecked_;
    Beads beads_;
};

}  // namespace umbrix

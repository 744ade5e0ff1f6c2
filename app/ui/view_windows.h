#pragma once
// The small windows of the drawing window's view operations: the move-footpoint window, the
// aspect-ratio window, the hidden screen-resolution window, and the about window.
#include <QDialog>
#include <functional>

#include "windowkit/app_state.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace umbrix {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

// "Move footpoint gnomon": the foot's place in paper millimetres from the area centre.
class FootpointWindow : public QDialog {
    Q_OBJECT
public:
    explicit FootpointWindow(Platform& platform, QWidget* parent = nullptr);
    // A field left for another field says at once when it holds no number.
    void FieldLeft(QLineEdit* field);
    // OK: closes the window when both fields hold a number, else says which does not.
    void Confirm();
    QLineEdit* XField;
    QLineEdit* YField;

private:
    Platform& platform_;
};

// "Aspectratio": new factors for the drawing area, stored for the next start.
class AspectRatioWindow : public QDialog {
    Q_OBJECT
public:
    explicit AspectRatioWindow(AppState& app, QWidget* parent = nullptr);
    // Fills the old-value labels and the fields with the factors in force; clears the change mark.
    void Prepare(double aspectX, double aspectY);
    void XFieldChanged();
    void YFieldChanged();
    // Yes: factors from 0.5 to 2 that differ from those in force are stored for the next start,
    // and the program ends; anything else is said and changes nothing.
    void AcceptFactors();
    // No: the factors in force stay.
    void KeepFactors();

    double NewAspectX = 1;
    double NewAspectY = 1;
    bool AspectChanged = false;
    QLabel* OldXLabel;
    QLabel* OldYLabel;
    QLineEdit* XField;
    QLineEdit* YField;

private:
    void FieldLeft(QLineEdit* field);
    AppState& app_;
};

// "Screen resolution": kept for old settings files; the preferences window never shows its button.
class ScreenResolutionWindow : public QDialog {
    Q_OBJECT
public:
    explicit ScreenResolutionWindow(AppState& app, QWidget* parent = nullptr);
    // Yes: the view settings file is marked 100 % (its factors kept) and the program ends.
    void AcceptChange();
    // No: nothing changes.
    void KeepSetting();

private:
    AppState& app_;
};

}  // namespace umbrix

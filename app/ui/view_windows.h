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

class TAboutbox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutbox(QWidget* parent = nullptr);
};

// "Move footpoint gnomon": the foot's place in paper millimetres from the area centre.
class TSchuifform : public QDialog {
    Q_OBJECT
public:
    explicit TSchuifform(Platform& platform, QWidget* parent = nullptr);
    void MaskEditExit(QLineEdit* field);
    // OK: closes the window when both fields hold a number, else says which does not.
    void BitBtn1Click();
    QLineEdit* MaskEdit1;  // x coord
    QLineEdit* MaskEdit2;  // y coord

private:
    Platform& platform_;
};

// "Aspectratio": new factors for the drawing area, stored for the next start.
class TAsp_form : public QDialog {
    Q_OBJECT
public:
    explicit TAsp_form(AppState& app, QWidget* parent = nullptr);
    // Fills the old-value labels and the fields with the factors in force; clears the change mark.
    void Prepare(double aspectX, double aspectY);
    void MaskEdit1Change();
    void MaskEdit2Change();
    void MaskEdit1Exit();
    void MaskEdit2Exit();
    void BitBtn1Click();  // Yes
    void BitBtn2Click();  // No

    double NewAspectX = 1;
    double NewAspectY = 1;
    bool AspectChanged = false;
    QLabel* Label4;  // old x
    QLabel* Label5;  // old y
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;

private:
    void FieldExit(QLineEdit* field);
    AppState& app_;
};

// "Screen resolution": kept for old settings files; the preferences window never shows its button.
class TResolut : public QDialog {
    Q_OBJECT
public:
    explicit TResolut(AppState& app, QWidget* parent = nullptr);
    void BitBtn1Click();  // Yes
    void BitBtn2Click();  // No

private:
    AppState& app_;
};

}  // namespace umbrix

#pragma once
// The window that measures the wall's declination from the sun, opened beside the dial
// declination of the data-input window. The dial maker notes observations (date, clock time,
// and the angle of a pin's shadow on a board held square against the wall, or the moment the
// sun comes onto or leaves the wall); the window shows the sun and the declination of each, and
// their mean, which "use" hands back to the dial declination.
#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "input/wall_declination.h"
#include "settings/wall_texts.h"
#include "windowkit/app_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace umbrix {

class WallPicture;

class WallDeclinationWindow : public QDialog {
    Q_OBJECT
public:
    WallDeclinationWindow(AppState& app, QWidget* parent = nullptr);

    // Before each opening: the texts of the current language, the place from the data-input
    // fields, the observations recomputed for it, and the focus on the date (Return is harmless
    // there).
    void Prepare();
    // The observation of the entry row to the table; false (message shown) when it is not one.
    bool AddObservation();
    // Removes the chosen row of the table (the last row when none is chosen).
    void RemoveObservation();
    // Every observation again, for the place and summer time shown: the table's sun and
    // declination columns, the mean, the warnings, and whether "use" is offered.
    void Recompute();
    // The mean rounded to 0.1 degree as the dial declination's text, and the window closes as
    // accepted. Nothing when there is no usable mean.
    void UseMean();
    // The text "use" chose for the dial declination ("" before).
    const std::string& ChosenDeclination() const { return chosen_; }

    QLineEdit *Edit_wall_phi, *Edit_wall_pl_mer, *Edit_wall_st_mer;
    QCheckBox* CheckBoxSummerTime;
    QLineEdit *Edit_obs_date, *Edit_obs_time, *Edit_obs_angle;
    QComboBox* ComboObsMethod;
    QPushButton *ButtonAddObservation, *ButtonRemoveObservation, *ButtonUseDeclination, *ButtonCloseWall;
    QTableWidget* TableObservations;
    QLabel *LabelWallMean, *LabelWallWarnings;

private:
    struct Entry {
        QString date, time, angle;
        WallObservation obs;
    };
    QWidget* BuildExplanation();
    QWidget* BuildPlace();
    QWidget* BuildEntry();
    QWidget* BuildResults();
    void ApplyTexts();
    QString Text(WallText which) const;
    // The entry row as an observation; throws WallMeasureError.
    Entry ReadEntry(int number) const;
    void ShowRow(int row, const ObservedDeclination* result);
    void ShowProblem(const QString& text);
    void WarnMessage(const WallMeasureError& e);
    QString FacingWords(double declination) const;

    AppState& app_;
    int language_ = 2;
    std::vector<Entry> entries_;
    std::string chosen_;
    WallMeasurement last_;
    bool usable_ = false;
    WallPicture* picture_ = nullptr;
    QLabel *title_, *howAngle_, *howBoard_, *howGraze_;
    QLabel *labelPhi_, *labelPlMer_, *labelStMer_, *meridianHint_;
    QLabel *labelDate_, *labelTime_, *labelMethod_, *labelAngle_;
};

}  // namespace umbrix

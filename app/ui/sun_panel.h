#pragma once
// The sun panel of the drawing window: a small window beside the drawing where the dial maker
// picks a moment (a date, a clock time, summer time, or the computer's "now", or a slider
// through the day) and sees where the dial's shadow falls, with the sun's azimuth and altitude,
// or why the dial is not lit. The panel holds the dial's shadow; the drawing window paints it.
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "input/shadow.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSlider;
class QTimeEdit;

namespace umbrix {

class SunPanel : public QWidget {
    Q_OBJECT
public:
    // The panel of a dial; `languageIndex` 1..5 words its captions. `clip`: the drawing is a
    // clipped file of the dial, made with that scale, foot and window.
    SunPanel(std::unique_ptr<ShadowCaster> caster, int languageIndex, QWidget* parent,
             std::optional<ClipView> clip = std::nullopt);

    // Puts the panel inside the lower-right corner of `area` (a widget of the window below), on
    // the screen, so that it covers the drawing and no command.
    void PlaceOver(const QWidget* area);
    // Words the captions, the names and the state line in a language 1..5.
    void SetLanguage(int languageIndex);

    // The moment the fields show, and the dial's shadow at it.
    ShadowMoment Moment() const;
    const DialShadow& Shadow() const { return shadow_; }
    // The same in the millimetres of the drawing shown: the dial's own, or a clipped file's paper.
    const DialShadow& Drawn() const { return drawn_; }

    // Sets the fields to a moment (the slider follows the clock time) and casts the shadow.
    void SetMoment(const ShadowMoment& m);
    // The computer's clock and zone: the moment on the dial's clock, its standard meridian's time,
    // an hour on with summer time ticked when the computer's zone is on it; the line under the
    // fields says what was taken from the computer and the dial's standard time of it.
    void TakeNow();
    // Runs the day in about 10 s, five minutes a step, from the slider's place to its end, where
    // it stops by itself; a second press stops it where it is.
    void PlayDay();
    bool Playing() const;
    // The computer's clock; tests put a fixed moment here.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    QDateEdit* EditSunDate = nullptr;
    QTimeEdit* EditSunTime = nullptr;
    QCheckBox* CheckSummerTime = nullptr;
    QPushButton* ButtonSunNow = nullptr;
    // Minutes / 5 from 00:00, from the last step before the dial is lit to the first after it
    // is not any more (the whole day for a dial not lit that day).
    QSlider* SliderSunDay = nullptr;
    QSlider* SliderSunYear = nullptr; // the day of the date's year, 1 .. 365 or 366
    QPushButton* ButtonSunPlay = nullptr;  // runs the day from the slider to its end, or stops
    QLabel* LabelSunState = nullptr;  // the time with azimuth and altitude, or "not lit: why"
    QLabel* LabelSunNow = nullptr;    // what "now" took from the computer

signals:
    // The shadow changed, or the panel was hidden or shown again.
    void shadowChanged();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ApplyTexts();
    static ComputerClock Reading(const QDateTime& now);
    void SayWhatNowTook();
    void FieldsChanged();
    void SliderMoved(int step);
    void YearSliderMoved(int dayOfYear);
    void FitDayToTheSun();
    void PlayStep();
    void StopPlaying();
    void Cast();

    std::unique_ptr<ShadowCaster> caster_;
    int language_;
    DialShadow shadow_, drawn_;
    std::optional<ClipView> clip_;
    bool settingFields_ = false;
    class QTimer* player_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QDateTime taken_;  // what "now" last took from the computer
};

}  // namespace umbrix

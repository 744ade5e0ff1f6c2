#include "app/ui/sun_panel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimeEdit>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "settings/shadow_texts.h"

namespace umbrix {

namespace {
constexpr int kStepMinutes = 5;
constexpr int kStepsPerDay = 24 * 60 / kStepMinutes;

QString Text(ShadowText t, int language) { return QString::fromUtf8(ShadowTextIn(t, language).data(),
                                                                    qsizetype(ShadowTextIn(t, language).size())); }

// Degrees with one decimal and a point, whatever the computer's language.
QString Degrees(double v) { return QString::number(v, 'f', 1); }
}  // namespace

SunPanel::SunPanel(std::unique_ptr<ShadowCaster> caster, int languageIndex, QWidget* parent,
                   std::optional<ClipView> clip)
    : QWidget(parent, Qt::Tool), caster_(std::move(caster)), language_(languageIndex), clip_(clip) {
    setObjectName("SunPanel");

    EditSunDate = new QDateEdit(this);
    EditSunDate->setObjectName("EditSunDate");
    EditSunDate->setDisplayFormat("yyyy-MM-dd");
    // The years the dial's sun is calculated for.
    EditSunDate->setDateRange(QDate(1900, 1, 1), QDate(2200, 12, 31));
    EditSunTime = new QTimeEdit(this);
    EditSunTime->setObjectName("EditSunTime");
    EditSunTime->setDisplayFormat("HH:mm");
    CheckSummerTime = new QCheckBox(this);
    CheckSummerTime->setObjectName("CheckSummerTime");
    ButtonSunNow = new QPushButton(this);
    ButtonSunNow->setObjectName("ButtonSunNow");
    ButtonSunNow->setAutoDefault(false);
    SliderSunDay = new QSlider(Qt::Horizontal, this);
    SliderSunDay->setObjectName("SliderSunDay");
    SliderSunDay->setRange(0, kStepsPerDay - 1);
    SliderSunDay->setPageStep(12);  // an hour
    SliderSunDay->setMinimumWidth(288);
    SliderSunYear = new QSlider(Qt::Horizontal, this);
    SliderSunYear->setObjectName("SliderSunYear");
    SliderSunYear->setPageStep(7);  // a week
    ButtonSunPlay = new QPushButton(this);
    ButtonSunPlay->setObjectName("ButtonSunPlay");
    ButtonSunPlay->setAutoDefault(false);
    player_ = new QTimer(this);
    LabelSunState = new QLabel(this);
    LabelSunState->setObjectName("LabelSunState");
    LabelSunState->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    LabelSunNow = new QLabel(this);
    LabelSunNow->setObjectName("LabelSunNow");
    // What "now" took is long: it wraps in the panel's width instead of widening it off the screen.
    LabelSunNow->setWordWrap(true);
    LabelSunState->setWordWrap(true);

    auto* form = new QFormLayout;
    dateLabel_ = new QLabel(this);
    dateLabel_->setBuddy(EditSunDate);
    timeLabel_ = new QLabel(this);
    timeLabel_->setBuddy(EditSunTime);
    form->addRow(dateLabel_, EditSunDate);
    form->addRow(timeLabel_, EditSunTime);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(CheckSummerTime);
    column->addWidget(ButtonSunNow);
    column->addWidget(LabelSunNow);
    column->addWidget(SliderSunDay);
    column->addWidget(ButtonSunPlay);
    column->addWidget(SliderSunYear);
    column->addWidget(LabelSunState);
    setTabOrder(SliderSunDay, EditSunDate);

    connect(EditSunDate, &QDateEdit::dateChanged, this, &SunPanel::FieldsChanged);
    connect(EditSunTime, &QTimeEdit::timeChanged, this, &SunPanel::FieldsChanged);
    connect(CheckSummerTime, &QCheckBox::toggled, this, &SunPanel::FieldsChanged);
    connect(SliderSunDay, &QSlider::valueChanged, this, &SunPanel::SliderMoved);
    connect(ButtonSunNow, &QPushButton::clicked, this, &SunPanel::TakeNow);
    connect(SliderSunYear, &QSlider::valueChanged, this, &SunPanel::YearSliderMoved);
    connect(ButtonSunPlay, &QPushButton::clicked, this, &SunPanel::PlayDay);
    connect(player_, &QTimer::timeout, this, &SunPanel::PlayStep);

    ApplyTexts();
    // Noon of today in standard time: a moment most dials are lit at.
    const QDate today = QDate::currentDate();
    SetMoment({today.year(), today.month(), today.day(), 12.0, false});
}

void SunPanel::PlaceOver(const QWidget* area) {
    adjustSize();
    // The frame the window manager adds is known only once shown; the one of the window below
    // is a fair guess for a tool window's.
    const QWidget* below = area->window();
    const QSize frame = below->frameGeometry().size() - below->geometry().size();
    const QSize outer = size() + frame;
    constexpr int kMargin = 8;
    QRect room(area->mapToGlobal(QPoint(0, 0)), area->size());
    if (const QScreen* screen = area->screen()) room = room.intersected(screen->availableGeometry());
    const QPoint corner = room.bottomRight() - QPoint(outer.width() + kMargin, outer.height() + kMargin);
    // A drawing area smaller than the panel: its top-left corner, not off the window.
    move(std::max(corner.x(), room.left()), std::max(corner.y(), room.top()));
}

void SunPanel::SetLanguage(int languageIndex) {
    language_ = languageIndex;
    ApplyTexts();
    if (taken_.isValid()) SayWhatNowTook();
    Cast();
}

void SunPanel::ApplyTexts() {
    setWindowTitle(Text(ShadowText::SunPanelTitle, language_));
    dateLabel_->setText(Text(ShadowText::SunDate, language_));
    EditSunDate->setAccessibleName(Text(ShadowText::SunDate, language_));
    timeLabel_->setText(Text(ShadowText::SunClockTime, language_));
    EditSunTime->setAccessibleName(Text(ShadowText::SunClockTime, language_));
    CheckSummerTime->setText(Text(ShadowText::SunSummerTime, language_));
    ButtonSunNow->setText(Text(ShadowText::SunNow, language_));
    SliderSunDay->setAccessibleName(Text(ShadowText::SunDaySlider, language_));
    SliderSunYear->setAccessibleName(Text(ShadowText::SunYearSlider, language_));
    ButtonSunPlay->setText(Text(Playing() ? ShadowText::SunStop : ShadowText::SunPlay, language_));
    LabelSunState->setAccessibleName(Text(ShadowText::SunState, language_));
    // Wide enough for the sun's place on one line; only a reason or "now" wraps.
    LabelSunState->setMinimumWidth(LabelSunState->fontMetrics().horizontalAdvance(
        Text(ShadowText::SunPosition, language_).arg("2026-12-31 23:55", "-179.9", "-89.9")));
}

ShadowMoment SunPanel::Moment() const {
    const QDate d = EditSunDate->date();
    const QTime t = EditSunTime->time();
    ShadowMoment m;
    m.year = d.year();
    m.month = d.month();
    m.day = d.day();
    m.clockHours = t.hour() + t.minute() / 60.0 + t.second() / 3600.0;
    m.summerTime = CheckSummerTime->isChecked();
    return m;
}

void SunPanel::SetMoment(const ShadowMoment& m) {
    settingFields_ = true;
    EditSunDate->setDate(QDate(m.year, m.month, m.day));
    const int seconds = int(std::lround(m.clockHours * 3600));
    EditSunTime->setTime(QTime(0, 0).addSecs(std::min(seconds, 24 * 3600 - 1)));
    CheckSummerTime->setChecked(m.summerTime);
    FitDayToTheSun();
    SliderSunDay->setValue(std::min(seconds / 60 / kStepMinutes, kStepsPerDay - 1));
    SliderSunYear->setRange(1, EditSunDate->date().daysInYear());
    SliderSunYear->setValue(EditSunDate->date().dayOfYear());
    settingFields_ = false;
    Cast();
}

void SunPanel::TakeNow() {
    taken_ = clock();
    SetMoment(DialMomentOf(Reading(taken_), caster_->standardMeridian()));
    SayWhatNowTook();
}

ComputerClock SunPanel::Reading(const QDateTime& now) {
    ComputerClock reading;
    reading.year = now.date().year();
    reading.month = now.date().month();
    reading.day = now.date().day();
    reading.secondsOfDay = now.time().msecsSinceStartOfDay() / 1000.0;
    reading.utcOffsetSeconds = now.offsetFromUtc();
    reading.summerTime = now.isDaylightTime();
    return reading;
}

void SunPanel::SayWhatNowTook() {
    ComputerClock reading = Reading(taken_);
    reading.summerTime = false;
    const ShadowMoment standard = DialMomentOf(reading, caster_->standardMeridian());
    const int offset = taken_.offsetFromUtc();
    const QString zone = QString("%1 (UTC%2%3:%4)")
                             .arg(taken_.timeZoneAbbreviation(), offset < 0 ? "-" : "+")
                             .arg(std::abs(offset) / 3600, 2, 10, QChar('0'))
                             .arg(std::abs(offset) % 3600 / 60, 2, 10, QChar('0'));
    // Counted in universal time, which has no summer-time gap to jump over.
    const QDateTime standardTime = QDateTime(QDate(standard.year, standard.month, standard.day), QTime(0, 0), Qt::UTC)
                                       .addSecs(std::lround(standard.clockHours * 3600));
    LabelSunNow->setText(Text(ShadowText::SunNowTaken, language_)
                             .arg(taken_.toString("yyyy-MM-dd HH:mm:ss ") + zone,
                                  standardTime.toString("yyyy-MM-dd HH:mm:ss")));
}

void SunPanel::FieldsChanged() {
    if (settingFields_) return;
    const QTime t = EditSunTime->time();
    const QDate d = EditSunDate->date();
    settingFields_ = true;
    FitDayToTheSun();
    SliderSunDay->setValue((t.hour() * 60 + t.minute()) / kStepMinutes);
    SliderSunYear->setRange(1, d.daysInYear());
    SliderSunYear->setValue(d.dayOfYear());
    settingFields_ = false;
    Cast();
}

void SunPanel::SliderMoved(int step) {
    if (settingFields_) return;
    settingFields_ = true;
    EditSunTime->setTime(QTime(0, 0).addSecs(step * kStepMinutes * 60));
    settingFields_ = false;
    Cast();
}

void SunPanel::YearSliderMoved(int dayOfYear) {
    if (settingFields_) return;
    const QDate d = EditSunDate->date();
    settingFields_ = true;
    EditSunDate->setDate(QDate(d.year(), 1, 1).addDays(dayOfYear - 1));
    FitDayToTheSun();
    settingFields_ = false;
    Cast();
}

void SunPanel::FitDayToTheSun() {
    // The day's track in the slider's own steps: where the dial is first and last lit. One step
    // of shade is kept on either side, so the dial maker sees the shadow leave the dial.
    ShadowMoment day = Moment();
    int first = -1, last = -1;
    try {
        const std::vector<DialShadow> track = caster_->Day(day, kStepMinutes);
        for (int i = 0; i < kStepsPerDay; ++i) {
            if (!track[std::size_t(i)].lit()) continue;
            if (first < 0) first = i;
            last = i;
        }
    } catch (const std::exception&) {
        // The moment itself says what is wrong when it is cast.
    }
    if (first < 0) SliderSunDay->setRange(0, kStepsPerDay - 1);
    else SliderSunDay->setRange(std::max(0, first - 1), std::min(kStepsPerDay - 1, last + 1));
}

bool SunPanel::Playing() const { return player_->isActive(); }

void SunPanel::PlayDay() {
    if (Playing()) return StopPlaying();
    // From the end of the day a new run starts at its beginning.
    if (SliderSunDay->value() == SliderSunDay->maximum()) SliderSunDay->setValue(SliderSunDay->minimum());
    ButtonSunPlay->setText(Text(ShadowText::SunStop, language_));
    // The dial's whole day, however long its sunlight, in about ten seconds.
    player_->start(10000 / (SliderSunDay->maximum() - SliderSunDay->minimum() + 1));
}

void SunPanel::PlayStep() {
    SliderSunDay->setValue(SliderSunDay->value() + 1);
    if (SliderSunDay->value() == SliderSunDay->maximum()) StopPlaying();
}

void SunPanel::StopPlaying() {
    player_->stop();
    ButtonSunPlay->setText(Text(ShadowText::SunPlay, language_));
}

void SunPanel::Cast() {
    const ShadowMoment m = Moment();
    const QString time = EditSunDate->date().toString("yyyy-MM-dd ") + EditSunTime->time().toString("HH:mm");
    try {
        shadow_ = caster_->At(m);
    } catch (const std::exception& e) {
        // A moment the dial's sun cannot give: nothing is drawn, and the panel says why.
        shadow_ = DialShadow{};
        shadow_.reason = NotLitReason::BelowHorizon;
        drawn_ = shadow_;
        LabelSunState->setText(time + ": " + QString::fromStdString(e.what()));
        emit shadowChanged();
        return;
    }
    drawn_ = clip_ ? ShadowOnClippedFile(shadow_, *clip_) : shadow_;
    QString state = Text(ShadowText::SunPosition, language_)
                        .arg(time, Degrees(shadow_.sun.azimuth), Degrees(shadow_.sun.altitude));
    if (!shadow_.lit())
        state += "\n" + Text(ShadowText::NotLit, language_) + ": " +
                 QString::fromStdString(NotLitText(shadow_.reason, language_));
    LabelSunState->setText(state);
    emit shadowChanged();
}

void SunPanel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Return on the slider does nothing: a panel opened again never jumps to another moment.
    SliderSunDay->setFocus(Qt::OtherFocusReason);
    emit shadowChanged();
}

void SunPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A longer text (a wrapped "now", a reason why the dial is not lit, another language) grows
    // the panel downward: it is pulled back onto the screen.
    const QScreen* s = screen();
    if (!isVisible() || !s) return;
    const QRect room = s->availableGeometry();
    QRect f = frameGeometry();
    if (f.right() > room.right()) f.moveRight(room.right());
    if (f.bottom() > room.bottom()) f.moveBottom(room.bottom());
    if (f.left() < room.left()) f.moveLeft(room.left());
    if (f.top() < room.top()) f.moveTop(room.top());
    if (f.topLeft() != frameGeometry().topLeft()) move(f.topLeft());
}

void SunPanel::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    StopPlaying();
    emit shadowChanged();
}

}  // namespace umbrix

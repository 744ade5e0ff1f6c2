/*
 * Works out how far a wall is turned from dated and timed sun observations, and offers the mean as
 * the dial's declination. Prepare copies the place from the data-input model; AddObservation tests
 * an entry before storing it; Recompute then measures the whole list again and decides whether the
 * mean may be used. UseMean leaves the rounded mean in chosen_ and accepts the dialog. Row r of
 * the table, entries_[r] and, after a successful measurement, last_.observations[r] belong
 * together, so rows and entries are added and removed in pairs. A small painted picture explains
 * the angle.
 */
#include "input/ui/wall_window.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "engine/formules.h"
#include "engine/numeric.h"
#include "settings/messages.h"
#include "windowkit/desktop.h"

namespace umbrix {

// The board seen from above, as the dial maker stands facing the wall: the wall at the top, the
// line square to the wall from the pin, and a shadow turned clockwise from it, a positive angle
// with the sun down on the left. The words follow the window's language.
class WallPicture : public QWidget {
public:
    // The drawing methods use absolute pixel positions, so the size is fixed and no scaling is
    // needed.
    explicit WallPicture(QWidget* parent) : QWidget(parent) {
        setObjectName("WallPicture");
        setFixedSize(300, 250);
    }
    // The words are looked up while painting, so a new language needs no more than the stored
    // index and a repaint. The accessible texts are not painted and have to be set here.
    void SetLanguage(int language) {
        language_ = language;
        setAccessibleName(Word(WallText::PictureName));
        setAccessibleDescription(Word(WallText::HowAngle));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(255, 255, 250));
        DrawWallAndBoard(p);
        const QPointF pin(150, 140);
        // the shadow, turned clockwise by 35 degrees from the line square to the wall
        const QPointF along(std::sin(35 * rad), -std::cos(35 * rad));
        DrawShadowAndAngle(p, pin, pin + along * 92);
        // The sun lies on the same line on the other side of the pin, near (87, 230), so light and
        // shadow stay in line if the angle is changed.
        DrawSun(p, pin - along * 110, pin);
        p.setPen(kInk);
        DrawWord(p, QPointF(170, 238), "↑ " + Word(WallText::PictureYou), false);
    }

private:
    static constexpr QColor kInk{30, 30, 30};

    // Has to come first: it paints the background of the rest, and its drawRect calls give plain
    // outlines because the painter has no brush yet. The later steps set one, which would fill the
    // wall and the board.
    void DrawWallAndBoard(QPainter& p) const {
        const QRectF wall(10, 8, 280, 26);
        p.fillRect(wall, QColor(200, 190, 175));
        p.fillRect(wall, QBrush(QColor(120, 105, 90), Qt::BDiagPattern));
        p.setPen(kInk);
        p.drawRect(wall);
        DrawWord(p, QPointF(150, 21), Word(WallText::PictureWall), true);
        const QRectF board(70, 34, 160, 150);
        p.fillRect(board, QColor(236, 214, 170));
        p.drawRect(board);
        DrawWord(p, QPointF(board.right() - 26, board.bottom() - 10), Word(WallText::PictureBoard), false);
    }

    void DrawShadowAndAngle(QPainter& p, QPointF pin, QPointF tip) const {
        p.setPen(QPen(kInk, 1.2, Qt::DashLine));
        // Ends at y = 34, the lower edge of the wall and the upper edge of the board.
        p.drawLine(pin, QPointF(pin.x(), 34));
        DrawWord(p, QPointF(pin.x() - 48, 72), Word(WallText::PictureSquare), false);
        p.setPen(QPen(QColor(60, 60, 60), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(pin, tip);
        p.setPen(kInk);
        DrawWord(p, tip + QPointF(20, 8), Word(WallText::PictureShadow), false);
        p.setPen(QPen(QColor(200, 0, 0), 1.6));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // arc thus starts straight up at 90 * 16 = 1440 and runs -35 * 16 = -560, clockwise to the
        // shadow. The 84-pixel square gives it a radius of 42 around the pin. The 35 must match
        // the angle in paintEvent.
        p.drawArc(QRectF(pin.x() - 42, pin.y() - 42, 84, 84), 90 * 16, -35 * 16);
        p.setPen(QColor(200, 0, 0));
        DrawWord(p, pin + QPointF(58, -25), "+ " + Word(WallText::AngleField), true);
        // a shadow turned the other way, to the left, is a negative angle
        p.setPen(QColor(120, 120, 120));
        DrawWord(p, pin + QPointF(-30, -30), "−", true);
        p.setPen(kInk);
        p.setBrush(kInk);
        // The pin is drawn after the lines that start in it, so its dot covers their ends.
        p.drawEllipse(pin, 4, 4);
        DrawWord(p, pin + QPointF(-18, 12), Word(WallText::PicturePin), false);
    }

    // The sun down on the left, its light toward the pin.
    void DrawSun(QPainter& p, QPointF sun, QPointF pin) const {
        p.setPen(QPen(QColor(230, 150, 0), 1.2, Qt::DotLine));
        p.drawLine(sun, pin);
        p.setPen(QColor(200, 130, 0));
        p.setBrush(QColor(255, 200, 40));
        p.drawEllipse(sun, 10, 10);
        DrawWord(p, sun + QPointF(-30, 0), Word(WallText::PictureSun), false);
    }

    QString Word(WallText t) const {
        const std::string_view s = WallTextIn(t, language_);
        // A string_view need not end in a zero byte, so the length is passed along.
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    // Centres the text on a point. drawText takes the left end of the baseline, hence half the
    // width to the left and about a third of the height down. The font stays set in the painter,
    // but each call sets size and weight anew; the colour is the caller's current pen.
    static void DrawWord(QPainter& p, QPointF centre, const QString& text, bool bold) {
        QFont f = p.font();
        f.setPointSizeF(9);
        f.setBold(bold);
        p.setFont(f);
        const QRectF r = QFontMetricsF(f).boundingRect(text);
        p.drawText(QPointF(centre.x() - r.width() / 2, centre.y() + r.height() / 3), text);
    }
    int language_ = kEnglish;
};

namespace {

QString FromStd(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QLineEdit* NamedEdit(const char* name, QWidget* parent, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

QLabel* WrappedLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// The table's columns from left to right. AddObservation fills the first four by plain index and
// ShowRow the last three counting from kAzimuth, while ApplyTexts lists the headings in the same
// order; a new column must be fitted into all three. kColumns is the number of columns, 7.
enum Column { kDate, kTime, kMethod, kAngle, kAzimuth, kAltitude, kDeclination, kColumns };

}  // namespace

// The builders create the controls without their words, and ApplyTexts fills them in, so it can
// run only after all four. The auto-default loop likewise needs every button to exist already.
WallDeclinationWindow::WallDeclinationWindow(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName("Wallform");
    auto* v = new QVBoxLayout(this);
    v->addWidget(BuildExplanation());
    v->addWidget(BuildPlace());
    v->addWidget(BuildEntry());
    v->addWidget(BuildResults(), 1);
    // Return in a field never presses a button: the observation is added with "add" or with
    // Return in the angle, the mean used with "use".
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    ApplyTexts();
    KeepControlsNamed(this);
}

// The window's own word lookup, in the language that Prepare took over last.
QString WallDeclinationWindow::Text(WallText which) const {
    const std::string_view s = WallTextIn(which, language_);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QWidget* WallDeclinationWindow::BuildExplanation() {
    auto* box = new QWidget(this);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    picture_ = new WallPicture(box);
    h->addWidget(picture_, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    // These labels wrap and share the width that the fixed picture leaves, so longer translations
    // grow downward.
    title_ = WrappedLabel("LabelWallHowTitle", box);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    howAngle_ = WrappedLabel("LabelWallHowAngle", box);
    howBoard_ = WrappedLabel("LabelWallHowBoard", box);
    howGraze_ = WrappedLabel("LabelWallHowGraze", box);
    for (QLabel* l : {title_, howAngle_, howBoard_, howGraze_}) words->addWidget(l);
    words->addStretch(1);
    h->addLayout(words, 1);
    return box;
}

// The three place fields belong to this window: Prepare fills them from the model, and nothing
// here writes a change back. They apply to the whole list of observations, not to one row.
QWidget* WallDeclinationWindow::BuildPlace() {
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    Edit_wall_phi = NamedEdit("Edit_wall_phi", box, 80);
    Edit_wall_pl_mer = NamedEdit("Edit_wall_pl_mer", box, 80);
    Edit_wall_st_mer = NamedEdit("Edit_wall_st_mer", box, 80);
    labelPhi_ = new QLabel(box);
    labelPlMer_ = new QLabel(box);
    labelStMer_ = new QLabel(box);
    int col = 0;
    // Each pair takes two grid columns, so the labels stand in 0, 2 and 4 and the fields in 1, 3
    // and 5. The hint below starts in column 2 and spans 4, under both meridians.
    for (auto [label, edit] : {std::pair{labelPhi_, Edit_wall_phi}, std::pair{labelPlMer_, Edit_wall_pl_mer},
                               std::pair{labelStMer_, Edit_wall_st_mer}}) {
        label->setBuddy(edit);
        g->addWidget(label, 0, col++);
        g->addWidget(edit, 0, col++);
        // Sent on Return or when the focus leaves, not for each character, so a half-typed number
        // is not measured.
        connect(edit, &QLineEdit::editingFinished, this, &WallDeclinationWindow::Recompute);
    }
    meridianHint_ = new QLabel(box);
    meridianHint_->setObjectName("LabelWallMeridianHint");
    g->addWidget(meridianHint_, 1, 2, 1, 4);
    CheckBoxSummerTime = new QCheckBox(box);
    CheckBoxSummerTime->setObjectName("CheckBoxSummerTime");
    // One box serves the whole list: toggling it rewrites the flag of the observations already
    // stored, and ReadEntry gives the same state to new ones.
    connect(CheckBoxSummerTime, &QCheckBox::toggled, this, [this] {
        for (Entry& e : entries_) e.obs.summerTime = CheckBoxSummerTime->isChecked();
        Recompute();
    });
    g->addWidget(CheckBoxSummerTime, 2, 0, 1, 6);
    g->setColumnStretch(6, 1);
    return box;
}

QWidget* WallDeclinationWindow::BuildEntry() {
    auto* box = new QWidget(this);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    labelDate_ = new QLabel(box);
    labelTime_ = new QLabel(box);
    labelMethod_ = new QLabel(box);
    labelAngle_ = new QLabel(box);
    Edit_obs_date = NamedEdit("Edit_obs_date", box, 100);
    Edit_obs_time = NamedEdit("Edit_obs_time", box, 70);
    // Made in reading order, so Tab walks the row as the eye does: what was seen, then its angle.
    ComboObsMethod = new QComboBox(box);
    ComboObsMethod->setObjectName("ComboObsMethod");
    // Empty places for the three methods. ReadEntry casts the index straight to WallMethod and
    // ApplyTexts casts back, so the order of the items must follow the values of that enum.
    for (int i = 0; i < 3; ++i) ComboObsMethod->addItem(QString());
    Edit_obs_angle = NamedEdit("Edit_obs_angle", box, 70);
    ButtonAddObservation = new QPushButton(box);
    ButtonAddObservation->setObjectName("ButtonAddObservation");
    labelDate_->setBuddy(Edit_obs_date);
    labelTime_->setBuddy(Edit_obs_time);
    labelMethod_->setBuddy(ComboObsMethod);
    labelAngle_->setBuddy(Edit_obs_angle);
    h->addWidget(labelDate_);
    h->addWidget(Edit_obs_date);
    h->addWidget(labelTime_);
    h->addWidget(Edit_obs_time);
    h->addWidget(labelMethod_);
    h->addWidget(ComboObsMethod);
    h->addWidget(labelAngle_);
    h->addWidget(Edit_obs_angle);
    h->addWidget(ButtonAddObservation);
    h->addStretch(1);
    // The grazing moments need no angle.
    connect(ComboObsMethod, &QComboBox::currentIndexChanged, this,
            [this](int i) { Edit_obs_angle->setEnabled(i == 0); });
    connect(ButtonAddObservation, &QPushButton::clicked, this, &WallDeclinationWindow::AddObservation);
    connect(Edit_obs_angle, &QLineEdit::returnPressed, this, &WallDeclinationWindow::AddObservation);
    return box;
}

QWidget* WallDeclinationWindow::BuildResults() {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    TableObservations = new QTableWidget(0, kColumns, box);
    TableObservations->setObjectName("TableObservations");
    TableObservations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableObservations->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableObservations->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control instead of stepping through its cells.
    TableObservations->setTabKeyNavigation(false);
    TableObservations->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TableObservations->setMinimumHeight(120);
    // The row numbers are the observations' numbers the warnings use; the corner above them
    // would select every row of a table where one row is chosen at a time.
    TableObservations->setCornerButtonEnabled(false);
    v->addWidget(TableObservations, 1);
    auto* row = new QHBoxLayout;
    ButtonRemoveObservation = new QPushButton(box);
    ButtonRemoveObservation->setObjectName("ButtonRemoveObservation");
    connect(ButtonRemoveObservation, &QPushButton::clicked, this, &WallDeclinationWindow::RemoveObservation);
    row->addWidget(ButtonRemoveObservation);
    row->addStretch(1);
    v->addLayout(row);
    LabelWallMean = WrappedLabel("LabelWallMean", box);
    QFont bold = LabelWallMean->font();
    bold.setBold(true);
    LabelWallMean->setFont(bold);
    LabelWallWarnings = WrappedLabel("LabelWallWarnings", box);
    LabelWallWarnings->setStyleSheet("color: #b00000");
    v->addWidget(LabelWallMean);
    v->addWidget(LabelWallWarnings);
    auto* commands = new QHBoxLayout;
    ButtonUseDeclination = new QPushButton(box);
    ButtonUseDeclination->setObjectName("ButtonUseDeclination");
    ButtonCloseWall = new QPushButton(box);
    ButtonCloseWall->setObjectName("ButtonCloseWall");
    connect(ButtonUseDeclination, &QPushButton::clicked, this, &WallDeclinationWindow::UseMean);
    // Closing this way does not touch chosen_, which Prepare has emptied, so no value is handed
    // over.
    connect(ButtonCloseWall, &QPushButton::clicked, this, &QDialog::reject);
    commands->addStretch(1);
    commands->addWidget(ButtonUseDeclination);
    commands->addWidget(ButtonCloseWall);
    v->addLayout(commands);
    return box;
}

// Can be repeated at any time: it changes words and leaves the observations alone. The result and
// warning labels are not covered, because their texts hold numbers; Recompute writes those.
void WallDeclinationWindow::ApplyTexts() {
    setWindowTitle(Text(WallText::WindowTitle));
    picture_->SetLanguage(language_);
    title_->setText(Text(WallText::HowTitle));
    howAngle_->setText(Text(WallText::HowAngle));
    howBoard_->setText(Text(WallText::HowBoard));
    howGraze_->setText(Text(WallText::HowGraze));
    labelPhi_->setText(Text(WallText::Latitude));
    labelPlMer_->setText(Text(WallText::LocalMeridian));
    labelStMer_->setText(Text(WallText::StandardMeridian));
    meridianHint_->setText(Text(WallText::MeridianHint));
    CheckBoxSummerTime->setText(Text(WallText::SummerTime));
    labelDate_->setText(Text(WallText::Date));
    labelTime_->setText(Text(WallText::Time));
    labelMethod_->setText(Text(WallText::Method));
    labelAngle_->setText(Text(WallText::Angle));
    ComboObsMethod->setItemText(0, Text(WallText::MethodBoard));
    ComboObsMethod->setItemText(1, Text(WallText::MethodComesOn));
    ComboObsMethod->setItemText(2, Text(WallText::MethodLeaves));
    ButtonAddObservation->setText(Text(WallText::Add));
    ButtonRemoveObservation->setText(Text(WallText::Remove));
    ButtonUseDeclination->setText(Text(WallText::Use));
    ButtonUseDeclination->setToolTip(Text(WallText::UseHint));
    ButtonCloseWall->setText(Text(WallText::Close));
    TableObservations->setAccessibleName(Text(WallText::TableName));
    // The table offers no direct access to its corner button, so it is looked up among the
    // children; the test covers a table without one.
    if (auto* corner = TableObservations->findChild<QAbstractButton*>())
        corner->setAccessibleName(Text(WallText::TableName));
    TableObservations->setHorizontalHeaderLabels(
        {Text(WallText::Date), Text(WallText::Time), Text(WallText::Method), Text(WallText::Angle),
         Text(WallText::ColumnSunAzimuth), Text(WallText::ColumnSunAltitude), Text(WallText::ColumnDeclination)});
    // Rows from an earlier visit keep their method as text, so it is translated again from the
    // stored enum value. The combo box must have its new words by then.
    for (int r = 0; r < TableObservations->rowCount(); ++r)
        if (QTableWidgetItem* item = TableObservations->item(r, kMethod))
            item->setText(ComboObsMethod->itemText(static_cast<int>(entries_[static_cast<std::size_t>(r)].obs.method)));
}

// To be called before each showing. Observations from an earlier visit are kept and measured again
// with the place now in the model.
void WallDeclinationWindow::Prepare() {
    // An index that is not a known language falls back to English. This precedes ApplyTexts and
    // Recompute, which both use language_.
    language_ = IsLanguage(app_.language.LanguageIndex) ? app_.language.LanguageIndex : kEnglish;
    ApplyTexts();
    const DataInput& in = app_.dataInput;
    Edit_wall_phi->setText(FromStd(in.Text("Edit_phi")));
    Edit_wall_pl_mer->setText(FromStd(in.Text("Edit_pl_mer")));
    Edit_wall_st_mer->setText(FromStd(in.Text("Edit_st_mer")));
    // The board is usually read and typed in on the same day.
    if (Edit_obs_date->text().isEmpty()) Edit_obs_date->setText(QDate::currentDate().toString(Qt::ISODate));
    // Forgets the value of the previous visit, so that a window merely closed does not seem to
    // have chosen it again.
    chosen_.clear();
    // setText does not send editingFinished, so the new place has to be measured explicitly.
    Recompute();
    Edit_obs_date->setFocus(Qt::OtherFocusReason);
}

// Builds an observation from the entry fields without changing the window or the list. The number
// is the place it would take, counted from 1, and goes to each parser. A parser that fails throws,
// and AddObservation catches that.
WallDeclinationWindow::Entry WallDeclinationWindow::ReadEntry(int number) const {
    Entry e;
    e.date = Edit_obs_date->text().trimmed();
    e.time = Edit_obs_time->text().trimmed();
    ParseWallDate(e.date.toStdString(), number, e.obs);
    e.obs.clockHours = ParseClockTime(e.time.toStdString(), number);
    e.obs.summerTime = CheckBoxSummerTime->isChecked();
    e.obs.method = static_cast<WallMethod>(ComboObsMethod->currentIndex());
    // The two grazing methods leave e.angle empty, which gives a blank cell in the table, and
    // whatever stands in the disabled field is ignored. For the board the angle is parsed with the
    // limits -180 and 180.
    if (e.obs.method == WallMethod::Board) {
        e.angle = Edit_obs_angle->text().trimmed();
        e.obs.angle = ParseWallNumber(e.angle.toStdString(), number, WallField::Angle, -180, 180);
    }
    return e;
}

// Used when an entry is refused; errors found while recomputing go to the warning label instead,
// without a message box.
void WallDeclinationWindow::WarnMessage(const WallMeasureError& e) {
    app_.platform.ShowWarning(this, FromStd(WallErrorText(e, language_)));
}

// Returns false with list, table and typed texts unchanged when the entry cannot be used. The
// steps that can throw a WallMeasureError for it come before the first change.
bool WallDeclinationWindow::AddObservation() {
    // With two observations stored, the new one is number 3, matching the row number the table
    // will show.
    const int number = static_cast<int>(entries_.size()) + 1;
    Entry e;
    try {
        e = ReadEntry(number);
        const WallPlace place = ParseWallPlace(Edit_wall_phi->text().toStdString(),
                                               Edit_wall_pl_mer->text().toStdString(),
                                               Edit_wall_st_mer->text().toStdString());
        // A trial run whose result is dropped: it catches an observation that reads well but
        // cannot be measured, before it can spoil the whole list.
        MeasureOne(place, e.obs, number);
    } catch (const WallMeasureError& err) {
        WarnMessage(err);
        return false;
    }
    // The entry and its row must both be in place before Recompute, which uses the row number as
    // index into the results.
    entries_.push_back(e);
    const int row = TableObservations->rowCount();
    TableObservations->insertRow(row);
    const QString cells[] = {e.date, e.time, ComboObsMethod->currentText(), e.angle};
    for (int c = 0; c < 4; ++c) TableObservations->setItem(row, c, new QTableWidgetItem(cells[c]));
    Recompute();
    // The next observation is usually the same day a little later: the time and angle again.
    Edit_obs_time->setFocus(Qt::OtherFocusReason);
    Edit_obs_time->selectAll();
    return true;
}

// Removes the current row, or the newest when there is none: with three entries and currentRow at
// -1, row 2 goes. Later observations move up and so get new numbers in the warnings.
void WallDeclinationWindow::RemoveObservation() {
    if (entries_.empty()) return;
    int row = TableObservations->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size())) row = static_cast<int>(entries_.size()) - 1;
    entries_.erase(entries_.begin() + row);
    TableObservations->removeRow(row);
    Recompute();
}

// Fills the three computed columns of a row; a null result puts dashes there, so no figures of an
// earlier measurement stay behind.
void WallDeclinationWindow::ShowRow(int row, const ObservedDeclination* result) {
    const QString none = QStringLiteral("–");
    const QString cells[] = {result ? FromStd(FormatDegrees(result->sun.azimuth, 2)) : none,
                             result ? FromStd(FormatDegrees(result->sun.altitude, 2)) : none,
                             result ? FromStd(FormatDegrees(result->declination, 2)) : none};
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table owns its items and deletes the one it replaces, so repeated calls do not pile
        // them up.
        TableObservations->setItem(row, kAzimuth + c, item);
    }
}

// Blocks the use of the mean and says why. The mean label is left alone; Recompute has already set
// it to the text for no result.
void WallDeclinationWindow::ShowProblem(const QString& text) {
    usable_ = false;
    LabelWallWarnings->setText(text);
    ButtonUseDeclination->setEnabled(false);
}

// Measures the whole list afresh after a change of place, summer time or observations. It begins
// by withdrawing the old result, so each early return leaves the window with nothing to use.
// usable_ becomes true at the very end, once the measurement has succeeded and the observations
// agree.
void WallDeclinationWindow::Recompute() {
    usable_ = false;
    LabelWallMean->setText(Text(WallText::ResultNone));
    LabelWallWarnings->clear();
    ButtonUseDeclination->setEnabled(false);
    for (int r = 0; r < TableObservations->rowCount(); ++r) ShowRow(r, nullptr);
    if (entries_.empty()) return;
    std::vector<WallObservation> observations;
    for (const Entry& e : entries_) observations.push_back(e.obs);
    try {
        const WallPlace place = ParseWallPlace(Edit_wall_phi->text().toStdString(),
                                               Edit_wall_pl_mer->text().toStdString(),
                                               Edit_wall_st_mer->text().toStdString());
        // If MeasureWall throws, last_ still holds the previous result, so it may be relied on
        // only while usable_ is true. One bad observation or place leaves dashes in all rows.
        last_ = MeasureWall(place, observations);
    } catch (const WallMeasureError& e) {
        ShowProblem(FromStd(WallErrorText(e, language_)));
        return;
    }
    for (int r = 0; r < TableObservations->rowCount(); ++r)
        ShowRow(r, &last_.observations[static_cast<std::size_t>(r)]);
    // The rows already show their own declinations here, so the user can see which ones conflict
    // although no mean is given.
    if (last_.disagree) {
        ShowProblem(FromStd(WallTextFormat(WallText::Disagree, language_, {FormatDegrees(last_.spread, 2)})));
        return;
    }
    LabelWallMean->setText(FromStd(WallTextFormat(
        WallText::ResultMean, language_,
        {FormatDegrees(last_.mean, 2), FormatDegrees(last_.spread, 2), std::to_string(last_.observations.size())})) +
                           "\n" + FacingWords(last_.mean));
    QStringList warnings;
    // The numbers count from 1 as in the table, hence n - 1 for the index. These warnings do not
    // block the mean.
    for (int n : last_.farFromMedian) {
        // Declinations meet at the half turn: 179 against a median of -179 gives a plain
        // difference of 358, though the two directions lie 2 degrees apart. Hence the wrap before
        // the size is taken.
        const double off =
            WrapDegrees(last_.observations[static_cast<std::size_t>(n - 1)].declination - last_.median);
        warnings << FromStd(WallTextFormat(WallText::FarFromMedian, language_,
                                           {std::to_string(n), FormatDegrees(std::fabs(off), 2)}));
    }
    LabelWallWarnings->setText(warnings.join('\n'));
    usable_ = true;
    ButtonUseDeclination->setEnabled(true);
}

// The declination in the words of the compass, for who knows roughly where the wall looks.
QString WallDeclinationWindow::FacingWords(double declination) const {
    // The sign gives west or east, and beyond 90 degrees the angle is counted from north instead.
    // So 170 becomes 10 west of north and -100 becomes 80 east of north. Exactly 90 still counts
    // from south, and 0 is worded as 0 east of south.
    const bool north = std::fabs(declination) > 90;
    const double off = north ? 180 - std::fabs(declination) : std::fabs(declination);
    const bool west = declination > 0;
    const WallText t = north ? (west ? WallText::FacesWestOfNorth : WallText::FacesEastOfNorth)
                             : (west ? WallText::FacesWestOfSouth : WallText::FacesEastOfSouth);
    return FromStd(WallTextFormat(t, language_, {FormatDegrees(off, 1)}));
}

void WallDeclinationWindow::UseMean() {
    // Reads the place fields once more, so the value taken matches what they hold now. The result
    // may no longer be usable after that, which is why usable_ is tested again although the button
    // was enabled.
    Recompute();
    if (!usable_) return;
    // The dial declination is typed to a tenth of a degree; the field's own checks take it.
    chosen_ = FormatReal(static_cast<double>(RoundHalfAway(last_.mean * 10)) / 10);
    accept();
}

}  // namespace umbrix

/*
 * Builds the small dialogs of the view operations and handles their buttons. Number fields are
 * checked twice: when left for another field, and again on confirming, where the first bad field
 * stops the action. The aspect and resolution windows change the settings list, save it and then
 * emit closeRequested, so a new value counts from the next start instead of altering the running
 * drawing. A failed save is reported and leaves the window open with the program running.
 */
#include "app/ui/view_windows.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "render/start_picture.h"
#include "settings/captions.h"
#include "settings/view_settings.h"
#include "windowkit/field_exit.h"

namespace umbrix {

namespace {
// The parent owns the widget and deletes it. The object name is a lookup key separate from the
// caption, so changing the shown text does not affect it.
QLabel* NewLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* NewField(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Buttons in a QDialog are auto-default unless told otherwise and could then take Enter for
// themselves. Switching that off leaves Enter to the button that a window marks with setDefault.
QPushButton* NewButton(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("Aboutbox");
    setWindowTitle("About Umbrix");
    auto* lay = new QVBoxLayout(this);
    auto* picture = NewLabel("ProgramIcon", QString(), this);
    picture->setPixmap(QPixmap::fromImage(PaintStartPicture(160, 120)));
    // Said by a screen reader; the language switch puts it into the chosen language.
    if (const auto text = NameText("TAboutbox", "ProgramIcon", kTitle, kEnglish))
        picture->setAccessibleName(QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())));
    lay->addWidget(picture, 0, Qt::AlignHCenter);
    auto* name = NewLabel("ProductName", "Umbrix", this);
    QFont f = name->font();
    f.setPixelSize(24);
    f.setBold(true);
    name->setFont(f);
    lay->addWidget(name, 0, Qt::AlignHCenter);
    lay->addWidget(NewLabel("Version", "version 2.0", this), 0, Qt::AlignHCenter);
    lay->addWidget(NewLabel("Comments", "Design and drawing of sundials", this), 0, Qt::AlignHCenter);
    auto* ok = NewButton("OKButton", "OK", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(ok, 0, Qt::AlignHCenter);
}

// Both fields exist before the exit handlers are attached, since the handlers pass the field
// pointers on.
FootpointWindow::FootpointWindow(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
    setObjectName("Schuifform");
    setWindowTitle("Move footpoint gnomon");
    auto* grid = new QGridLayout(this);
    grid->addWidget(NewLabel("Label1", "x coord", this), 0, 0);
    grid->addWidget(XField = NewField("MaskEdit1", this), 0, 1);
    grid->addWidget(NewLabel("Label2", "y coord", this), 1, 0);
    grid->addWidget(YField = NewField("MaskEdit2", this), 1, 1);
    auto* ok = NewButton("BitBtn1", "OK", this);
    ok->setDefault(true);  // Enter in a field confirms
    connect(ok, &QPushButton::clicked, this, &FootpointWindow::Confirm);
    grid->addWidget(ok, 2, 1);
    OnExit(XField, [this] { FieldLeft(XField); });
    OnExit(YField, [this] { FieldLeft(YField); });
}

namespace {
// The conversion message for a field that holds no number, with the field ready for a new entry;
// false when the field holds a number.
bool RefuseNonNumber(Platform& platform, QWidget* window, QLineEdit* field) {
    // The parsed value is thrown away; only whether the text parses matters here.
    double v = 0;
    if (TryParseReal(field->text().toStdString(), v)) return false;
    // The ConversionError is built just for its wording and is not thrown, so callers learn of the
    // refusal from the return value.
    platform.ShowWarning(window, QString::fromStdString(ConversionError(field->text().toStdString()).what()));
    field->setFocus(Qt::OtherFocusReason);
    // With the old text selected, the next keystroke replaces it.
    field->selectAll();
    return true;
}
}  // namespace

// The foot's place is taken when the window closes; a field left for another field without a
// number says so at once, so the dial maker can correct it before that. Leaving it for OK does
// not: OK checks both fields itself, and one message is enough.
void FootpointWindow::FieldLeft(QLineEdit* field) {
    if (!FocusGoesToButton()) RefuseNonNumber(platform_, this, field);
}

// Checks x before y and stops at the first refusal, so two bad fields give one message at a time.
// Nothing is converted or stored here: after accept the numbers are still text in the two fields.
void FootpointWindow::Confirm() {
    for (QLineEdit* field : {XField, YField})
        if (RefuseNonNumber(platform_, this, field)) return;
    accept();
}

AspectRatioWindow::AspectRatioWindow(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName("Asp_form");
    setWindowTitle("Aspectratio");
    auto* grid = new QGridLayout(this);
    grid->addWidget(NewLabel("Label1", "Old value", this), 0, 1);
    grid->addWidget(NewLabel("Label2", "New value", this), 0, 2);
    grid->addWidget(NewLabel("Label3", "x-value", this), 1, 0);
    // The old-value labels show 1 until Prepare fills them, matching the initial NewAspectX and
    // NewAspectY.
    grid->addWidget(OldXLabel = NewLabel("Label4", "1", this), 1, 1);
    grid->addWidget(XField = NewField("MaskEdit1", this), 1, 2);
    grid->addWidget(NewLabel("Label6", "y-value", this), 2, 0);
    grid->addWidget(OldYLabel = NewLabel("Label5", "1", this), 2, 1);
    grid->addWidget(YField = NewField("MaskEdit2", this), 2, 2);
    grid->addWidget(NewLabel("Label7", "Accept", this), 3, 0);
    auto* yes = NewButton("BitBtn1", "&Yes", this);
    auto* no = NewButton("BitBtn2", "&No", this);
    yes->setDefault(true);  // Enter in a field confirms
    grid->addWidget(yes, 3, 1);
    grid->addWidget(no, 3, 2);
    connect(yes, &QPushButton::clicked, this, &AspectRatioWindow::AcceptFactors);
    connect(no, &QPushButton::clicked, this, &AspectRatioWindow::KeepFactors);
    // These fire on every text change, including the setText calls in Prepare, and keep NewAspectX
    // and NewAspectY in step with the fields.
    connect(XField, &QLineEdit::textChanged, this, &AspectRatioWindow::XFieldChanged);
    connect(YField, &QLineEdit::textChanged, this, &AspectRatioWindow::YFieldChanged);
    OnExit(XField, [this] { FieldLeft(XField); });
    OnExit(YField, [this] { FieldLeft(YField); });
}

void AspectRatioWindow::Prepare(double aspectX, double aspectY) {
    const QString x = QString::fromStdString(FormatReal(aspectX));
    const QString y = QString::fromStdString(FormatReal(aspectY));
    OldXLabel->setText(x);
    OldYLabel->setText(y);
    XField->setText(x);
    YField->setText(y);
    // Must come after the setText calls. Those run the change handlers, which parse the formatted
    // text back; assigning the exact factors last means that digits lost in formatting cannot make
    // an untouched field look like a change in AcceptFactors.
    NewAspectX = aspectX;
    NewAspectY = aspectY;
    AspectChanged = false;
}

// While typing, a field that is momentarily no number keeps its last value; the field says so
// when it is left rather than on every keystroke.
void AspectRatioWindow::XFieldChanged() { TryParseReal(XField->text().toStdString(), NewAspectX); }
void AspectRatioWindow::YFieldChanged() { TryParseReal(YField->text().toStdString(), NewAspectY); }

// Leaving for a button stays silent: Yes checks both fields in AcceptFactors, and No drops the
// entries, so a complaint would serve nothing.
void AspectRatioWindow::FieldLeft(QLineEdit* field) {
    if (!FocusGoesToButton()) RefuseNonNumber(app_.platform, this, field);
}

void AspectRatioWindow::AcceptFactors() {
    // Needed although the numbers are already in NewAspectX and NewAspectY: a field that no longer
    // parses leaves its last good number there, and without this check that stale number would be
    // stored.
    for (QLineEdit* field : {XField, YField})
        if (RefuseNonNumber(app_.platform, this, field)) return;
    // Both ends are allowed: 0.5 and 2 pass, 2.1 is refused. The window stays open for another
    // entry.
    if (NewAspectX < 0.5 || NewAspectX > 2 || NewAspectY < 0.5 || NewAspectY > 2) {
        app_.platform.ShowWarning(this, "Out of range ( 0.5 - 2 ). No changes are made");
        return;
    }
    // Compares with the factors in force, and one difference is enough: with 1 and 1 in force,
    // entering 1 and 1.1 counts as a change. Equal factors close the window without saving or
    // ending the program.
    AspectChanged = NewAspectX != app_.view.AspectX || NewAspectY != app_.view.AspectY;
    if (!AspectChanged) {
        app_.platform.ShowMessage(this, "No changes are made");
        accept();
        return;
    }
    // Only the settings list takes the new factors. app_.view.AspectX and AspectY keep the old
    // ones, so the running drawing does not change scale before the restart.
    StoreAspectFactors(app_.view.ViewSettingsList, NewAspectX, NewAspectY);
    try {
        SaveViewSettings(app_.view.ViewSettingsList, app_.StartDir);
    } catch (const std::exception& e) {
        app_.platform.ShowWarning(this, QString::fromStdString(e.what()));
        // Returning here skips the halt message and the close request, so the program does not end
        // on settings that were not written.
        return;
    }
    app_.platform.ShowMessage(this, "Program is halted. Restart program");
    accept();
    // Emitted last, when the message has been shown and the dialog already has its accepted
    // result.
    emit app_.events.closeRequested();
}

// Typed numbers may remain in NewAspectX and NewAspectY; the rejected dialog result is what marks
// them as not taken.
void AspectRatioWindow::KeepFactors() {
    app_.platform.ShowMessage(this, "No changes are made");
    reject();
}

// The percentage is fixed text, not an input. Unlike in the aspect window, neither button is made
// the default, so Enter is not tied to Yes.
ScreenResolutionWindow::ScreenResolutionWindow(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName("Resolut");
    setWindowTitle("Screen resolution");
    auto* lay = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(NewLabel("Label1", "Change drawing window to ", this));
    row->addWidget(NewLabel("Label2", "100", this));
    row->addWidget(NewLabel("Label3", " % ", this));
    lay->addLayout(row);
    lay->addWidget(NewLabel("Label4", " You really want to change the setting ? ", this));
    lay->addWidget(NewLabel("Label5", "If so, the program is halted and restart the program.", this));
    auto* buttons = new QHBoxLayout;
    auto* yes = NewButton("BitBtn1", "&Yes", this);
    auto* no = NewButton("BitBtn2", "&No", this);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    lay->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, &ScreenResolutionWindow::AcceptChange);
    connect(no, &QPushButton::clicked, this, &ScreenResolutionWindow::KeepSetting);
}

void ScreenResolutionWindow::AcceptChange() {
    try {
        // Refreshes the settings before one line of them is changed, as the whole list is written
        // back below.
        ReadViewSettings(app_.view, app_.StartDir);
        std::vector<std::string>& list = app_.view.ViewSettingsList;
        // An empty list gets three lines, so that index 0 exists and both factors are 1. The dots
        // are replaced at once, giving 100, 1, 1.
        if (list.empty()) list = {".....", "1", "1"};
        list[0] = "100";
        SaveViewSettings(list, app_.StartDir);
    } catch (const std::exception& e) {
        // Reading and saving share this handler: if either throws, the window stays open and no
        // close is requested.
        app_.platform.ShowWarning(this, QString::fromStdString(e.what()));
        return;
    }
    accept();
    emit app_.events.closeRequested();
}

void ScreenResolutionWindow::KeepSetting() { reject(); }

}  // namespace umbrix

/*
 * Checks the input for two graphs, writes the chosen graph to a file, loads that file into the
 * drawing window and puts texts on the picture. Both dialogs correct their fields first and then
 * hand the raw texts to a free function, which parses and checks them again before anything is
 * written. The two free functions meet in RunGraph, which needs the file written, the file name
 * and layer colours set, the file loaded and the texts drawn in that order. Language, start
 * folder, drawing state and layer colours are shared through the application state.
 */
#include "graphs/ui/graph_windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <functional>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "graphs/eot_decl_graph.h"
#include "graphs/graph_texts.h"
#include "graphs/time_limit_graph.h"
#include "input/field_check.h"
#include "settings/captions.h"
#include "windowkit/app_state.h"
#include "windowkit/field_exit.h"
#include "windowkit/graph_canvas.h"

namespace umbrix {

namespace {

// Both end years are accepted. The reset year must itself lie within the range, because CheckYear
// puts it in place of a refused year.
constexpr int kFirstYear = 1900, kLastYear = 2200, kResetYear = 2022;

struct Bounds {
    double lower, upper;
};
// Latitude, inclination and declination of the time-limit plane, degrees.
constexpr std::array<Bounds, 3> kPlaneBounds{{{-90, 90}, {0, 180}, {-180, 180}}};
// Same order as kPlaneBounds and as the texts given to RunTimeLimitGraph: one index picks the
// bounds, the caption and the value, so the three must be changed together.
constexpr std::array<const char*, 3> kPlaneLabels{"Label30", "Label31", "Label32"};

// Packs the parts as opaque alpha, red, green, blue: red 255 with green and blue 0 gives
// 0xFFFF0000.
QRgb Rgb32(Colour c) {
    const Rgb v = ColourRgb(c);
    return 0xFF000000u | (std::uint32_t{v.r} << 16) | (std::uint32_t{v.g} << 8) | v.b;
}

// Touches only these three layers; the hatching layer "$" of the time-limit graph keeps the colour
// it has.
void SetGraphLayerColours(LayerStyle& layers, Colour x, Colour y, Colour z) {
    layers.ColourOf('X') = x;
    layers.ColourOf('Y') = y;
    layers.ColourOf('Z') = z;
}

// The index is passed on unchecked; DataInputCaption tests it before using it for a caption.
int LanguageOf(const AppState& app) { return app.language.LanguageIndex; }

void Say(GraphCanvas& canvas, const std::string& text) {
    canvas.CanvasApp().platform.ShowMessage(canvas.CanvasWindow(), QString::fromStdString(text));
}

// The common road of both graphs: write the file into the start folder, show it with the graph
// colours, write the texts on the picture with the drawing window's commands that make no sense
// for a graph switched off, and give the layers their black back. The texts are made after the
// load, which applies the language in force.
bool RunGraph(GraphCanvas& canvas, const char* fileName, const std::function<void(const std::string&)>& write,
              const std::function<std::vector<GraphText>()>& texts) {
    AppState& app = canvas.CanvasApp();
    const std::string path = JoinPath(app.StartDir, fileName);
    app.platform.SetBusy(true);
    try {
        write(path);
    } catch (const std::exception& e) {
        // The busy state ends before the message opens, so the user does not answer it under a
        // busy sign. A failed write returns before the file name or any layer colour has been
        // changed.
        app.platform.SetBusy(false);
        Say(canvas, e.what());
        return false;
    }
    app.platform.SetBusy(false);

    // ShowGraphFile takes no path and no colours, so the file name and the three colours have to
    // be in the shared state before the call.
    app.drawing.CurrentFileName = path;
    SetGraphLayerColours(app.layers, Colour::red, Colour::blue, Colour::black);
    const bool loaded = canvas.ShowGraphFile();
    if (loaded) {
        // The two quotients are picture units per paper unit across and down: a paint width of
        // 1000 on a paper width of 250 gives 4. They are taken after the load, so they use the
        // geometry in force at that moment.
        canvas.StartGraphTexts(app.geometry.PaintWidth / app.geometry.PaperWidth,
                             app.geometry.PaintHeight / app.geometry.PaperHeight);
        canvas.GraphShown();
        for (const GraphText& t : texts()) {
            canvas.SetGraphTextColour(Rgb32(t.colour));
            canvas.SetGraphTextSize(t.size);
            canvas.WriteGraphText(QString::fromStdString(t.text), t.x, t.y);
        }
        // The loop leaves the size of its last text behind, so the size is set to 7 again for
        // whatever is written next.
        canvas.SetGraphTextSize(7);
    }
    // Reached after a failed load too, so the graph colours do not stay behind for the next
    // drawing.
    SetGraphLayerColours(app.layers, Colour::black, Colour::black, Colour::black);
    return loaded;
}

QLabel* AddLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The length limit holds for typed and pasted text alike, so the checks get no longer text from
// the field.
QLineEdit* AddField(const char* name, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setMaxLength(int(kFieldTextLimit));
    return e;
}

// The OK button runs the graph; Return in a field presses it.
QPushButton* AddOkButton(QWidget* parent) {
    auto* b = new QPushButton("OK", parent);
    b->setObjectName("BitBtn1");
    b->setDefault(true);
    return b;
}

// A fixed single border with the system menu only.
void FixedDialog(QDialog* d, const char* name, const char* caption) {
    d->setObjectName(name);
    d->setWindowTitle(caption);
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                      Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// The drawing window's picture-only button that opens a graph window is known by that window's
// caption, to the eye as a tool tip and to a screen reader as its name.
}  // namespace

// Three sources are tried in turn: the label in the data-input window if it exists and has text,
// then the caption table, and last the label's own name. With neither of the first two, "Label27"
// itself is returned, so a message still names something.
QString DataInputCaption(const AppState& app, const char* label) {
    if (app.windows.dataInput)
        if (auto* l = app.windows.dataInput->findChild<QLabel*>(label); l && !l->text().isEmpty())
            return l->text();
    // An index that is no known language falls back to English, so the table is not asked for a
    // language it does not have.
    const int lang = IsLanguage(LanguageOf(app)) ? LanguageOf(app) : kEnglish;
    const std::string_view caption = CaptionText("TDataform", label, kTitle, lang).value_or(label);
    return QString::fromUtf8(caption.data(), qsizetype(caption.size()));
}

// The checks do not rely on the dialog, as a caller may pass any text. For unreadable text a
// ConversionError is built only for its wording and is not thrown.
bool RunEotGraph(GraphCanvas& canvas, const QString& yearText) {
    AppState& app = canvas.CanvasApp();
    std::int64_t year = 0;
    if (!TryParseInteger(yearText.toStdString(), year)) {
        Say(canvas, ConversionError(yearText.toStdString()).what());
        return false;
    }
    if (year < kFirstYear || year > kLastYear) {
        Say(canvas, DataInputCaption(app, "Label27").toStdString() + " " +
                      MessageText(Msg::msgOutOfRange, LanguageOf(app)));
        return false;
    }
    // The range was checked on the 64-bit value, so the narrowing to int cannot change the year.
    const int GraphYear = int(year);
    // The lambdas capture locals by reference. That holds because RunGraph calls both before it
    // returns; keeping them for later would leave the references dangling.
    return RunGraph(
        canvas, kEotDeclGraphFileName, [&](const std::string& path) { WriteEotDeclGraph(path, GraphYear); },
        [&] { return EotGraphTexts(app.Msgs(), GraphYear); });
}

// Stops at the first field that fails: for the texts "95", "200" and "0" only the latitude is
// reported, and no file is written.
bool RunTimeLimitGraph(GraphCanvas& canvas, const std::array<QString, 3>& planeTexts) {
    AppState& app = canvas.CanvasApp();
    std::array<double, 3> v{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string text = planeTexts[i].toStdString();
        if (!TryParseReal(text, v[i])) {
            Say(canvas, ConversionError(text).what());
            return false;
        }
        // The bounds themselves pass: a latitude of 90 is accepted, 90.5 is refused.
        if (v[i] < kPlaneBounds[i].lower || v[i] > kPlaneBounds[i].upper) {
            Say(canvas, DataInputCaption(app, kPlaneLabels[i]).toStdString() + " " +
                          MessageText(Msg::msgOutOfRange, LanguageOf(app)));
            return false;
        }
    }
    const TimeLimitPlane plane{v[0], v[1], v[2]};
    return RunGraph(
        canvas, kTimeLimitGraphFileName, [&](const std::string& path) { WriteTimeLimitGraph(path, plane); },
        [&] {
            std::array<std::string, 3> captions;
            // The captions are fetched inside the lambda, thus after the load has applied the
            // language; fetched earlier they could be in the previous one.
            for (std::size_t i = 0; i < 3; ++i) captions[i] = DataInputCaption(app, kPlaneLabels[i]).toStdString();
            return TimeLimitGraphTexts(app.Msgs(), captions, v);
        });
}

// The canvas must not be null and must outlive the dialog: it is dereferenced in the initialiser
// list and kept as a reference.
EotGraphWindow::EotGraphWindow(GraphCanvas* canvas)
    : QDialog(canvas->CanvasWindow()), canvas_(*canvas), app_(canvas->CanvasApp()) {
    FixedDialog(this, "graph1", "graph eot / decl");
    auto* lay = new QVBoxLayout(this);
    // The layout holds the dialog at its preferred size and adjusts it when the label texts
    // change, so longer texts in another language still fit.
    lay->setSizeConstraint(QLayout::SetFixedSize);
    lay->addWidget(chooseYearLabel = AddLabel("Label1", "", this));
    lay->addWidget(yearRangeLabel = AddLabel("Label2", "", this));
    auto* row = new QHBoxLayout;
    row->addWidget(yearLabel = AddLabel("Label5", "Year", this));
    row->addWidget(yearEdit = AddField("EoT_Graph_Jaar", "2022", this));
    row->addStretch();
    lay->addLayout(row);
    lay->addWidget(clipboardNote = AddLabel("Label3", "", this));
    lay->addWidget(fileNote = AddLabel("Label4", "", this));
    lay->addWidget(okButton = AddOkButton(this), 0, Qt::AlignHCenter);
    yearLabel->setBuddy(yearEdit);
    yearEdit->setAccessibleName("Year");
    OnExit(yearEdit, [this] { CheckYear(); });
    connect(okButton, &QPushButton::clicked, this, &EotGraphWindow::DrawGraph);
    canvas->NameGraphButton(GraphKind::EquationOfTime, windowTitle());
    // Fills the empty labels at once, so the window has its texts before it is first shown;
    // opening it fills them again.
    Prepare();
}

void EotGraphWindow::showEvent(QShowEvent* e) {
    // A spontaneous show event comes from the window system, for example on restoring a minimised
    // window. It is no new opening, so the texts are not prepared again.
    if (!e->spontaneous()) Prepare();
    QDialog::showEvent(e);
}

void EotGraphWindow::Prepare() {
    // The request goes out before the messages are read, so that the labels are filled from the
    // language then in force.
    emit app_.events.applyLanguageRequested();
    const Messages& m = app_.Msgs();
    chooseYearLabel->setText(QString::fromStdString(m.msgChooseYear));
    yearRangeLabel->setText(QString::fromStdString(m.msgYearRange));
    clipboardNote->setText(QString::fromStdString(m.msgEotClipboard));
    fileNote->setText(QString::fromStdString(m.msgEotFile));
}

// Two checks run in turn: the first handles a wrong or out-of-range year and may bring a message,
// the second completes an empty or unfinished one. So 1850 is reported and becomes 2022, while an
// empty field becomes 2022 without a message.
void EotGraphWindow::CheckYear() {
    const FieldCheck c = CheckFieldChange(DataInputCaption(app_, "Label27").toStdString(),
                                          yearEdit->text().toStdString(), kFirstYear, kLastYear,
                                          kResetYear, LanguageOf(app_));
    // The corrected text is in the field before the message opens, so the user sees the result
    // behind it.
    yearEdit->setText(QString::fromStdString(c.text));
    if (c.message) app_.platform.ShowMessage(this, QString::fromStdString(*c.message));
    yearEdit->setText(QString::fromStdString(CheckFieldExit(c.text, kResetYear)));
}

void EotGraphWindow::DrawGraph() {
    // Return presses OK without leaving the field: the year is checked as leaving it would.
    CheckYear();
    RunEotGraph(canvas_, yearEdit->text());
    // The result of the run is not used: the window closes also when no graph was drawn.
    accept();
}

TimeLimitGraphWindow::TimeLimitGraphWindow(GraphCanvas* canvas)
    : QDialog(canvas->CanvasWindow()), canvas_(*canvas), app_(canvas->CanvasApp()) {
    FixedDialog(this, "graph2", "graph time limit");
    auto* lay = new QVBoxLayout(this);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    lay->addWidget(titleLabel = AddLabel("Label1", "", this));
    lay->addWidget(choosePlaneLabel = AddLabel("Label2", "", this));
    auto* grid = new QGridLayout;
    phiLabel = AddLabel("Label5", "latitude", this);
    inclLabel = AddLabel("Label6", "dial inclination", this);
    declLabel = AddLabel("Label7", "dial declination", this);
    phiEdit = AddField("Edit_phi", "51.5", this);
    inclEdit = AddField("Edit_incl", "0", this);
    declEdit = AddField("Edit_decl", "0", this);
    // Ties each label to its field for the grid and the buddy link. Prepare follows that link to
    // give the fields their accessible names, so the links must exist before it is called.
    const std::array<std::pair<QLabel*, QLineEdit*>, 3> rows{
        {{phiLabel, phiEdit}, {inclLabel, inclEdit}, {declLabel, declEdit}}};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(rows[std::size_t(i)].first, i, 0);
        grid->addWidget(rows[std::size_t(i)].second, i, 1);
        rows[std::size_t(i)].first->setBuddy(rows[std::size_t(i)].second);
    }
    lay->addLayout(grid);
    lay->addWidget(clipboardNote = AddLabel("Label3", "", this));
    lay->addWidget(fileNote = AddLabel("Label4", "", this));
    lay->addWidget(okButton = AddOkButton(this), 0, Qt::AlignHCenter);
    // Connected after the fields got their first texts, so creating them starts no check. The
    // signal also fires when code changes the text, not only on typing, so later resets do pass
    // through the checks.
    connect(phiEdit, &QLineEdit::textChanged, this, &TimeLimitGraphWindow::CheckTypedPhi);
    connect(inclEdit, &QLineEdit::textChanged, this, &TimeLimitGraphWindow::CheckTypedIncl);
    connect(declEdit, &QLineEdit::textChanged, this, &TimeLimitGraphWindow::CheckTypedDecl);
    OnExit(phiEdit, [this] { CompletePhi(); });
    OnExit(inclEdit, [this] { CompleteIncl(); });
    OnExit(declEdit, [this] { CompleteDecl(); });
    connect(okButton, &QPushButton::clicked, this, &TimeLimitGraphWindow::DrawGraph);
    canvas->NameGraphButton(GraphKind::TimesOfSunlight, windowTitle());
    Prepare();
}

void TimeLimitGraphWindow::showEvent(QShowEvent* e) {
    // Without this test, restoring a minimised window would put 51.5, 0 and 0 over the values the
    // user has typed.
    if (!e->spontaneous()) Prepare();
    QDialog::showEvent(e);
}

void TimeLimitGraphWindow::Prepare() {
    emit app_.events.applyLanguageRequested();
    const Messages& m = app_.Msgs();
    titleLabel->setText(QString::fromStdString(m.msgTimeLimitTitle));
    choosePlaneLabel->setText(QString::fromStdString(m.msgChoosePlane));
    clipboardNote->setText(QString::fromStdString(m.msgTimeLimitClipboard));
    fileNote->setText(QString::fromStdString(m.msgTimeLimitFile));
    const std::array<QLabel*, 3> names{phiLabel, inclLabel, declLabel};
    for (std::size_t i = 0; i < 3; ++i) {
        // The captions are set before the fields are reset, because a check started by the reset
        // names its field by the label's text.
        names[i]->setText(DataInputCaption(app_, kPlaneLabels[i]));
        names[i]->buddy()->setAccessibleName(names[i]->text());
    }
    phiEdit->setText("51.5");
    inclEdit->setText("0");
    declEdit->setText("0");
}

// A typed latitude of 95 lies above 90: the field is set to 0, the nested check of that 0 passes
// quietly, and then the outer call shows its one message.
void TimeLimitGraphWindow::CheckTypedValue(QLineEdit* field, QLabel* name, double lower, double upper) {
    const FieldCheck c = CheckFieldChange(name->text().toStdString(), field->text().toStdString(), lower,
                                          upper, 0, LanguageOf(app_));
    // Putting the checked text back runs this check once more, on a text that passes.
    if (QString::fromStdString(c.text) != field->text()) field->setText(QString::fromStdString(c.text));
    if (c.message) app_.platform.ShowMessage(this, QString::fromStdString(*c.message));
}

// Works without a message, and an unchanged text is not set again, because setText would clear the
// selection and the undo history and move the cursor to the end.
void TimeLimitGraphWindow::CompleteValue(QLineEdit* field) {
    const QString t = QString::fromStdString(CheckFieldExit(field->text().toStdString(), 0));
    if (t != field->text()) field->setText(t);
}

// Index 0 here, and 1 and 2 in the next two checks, must match the order of kPlaneBounds.
void TimeLimitGraphWindow::CheckTypedPhi() {
    CheckTypedValue(phiEdit, phiLabel, kPlaneBounds[0].lower, kPlaneBounds[0].upper);
}
void TimeLimitGraphWindow::CheckTypedIncl() {
    CheckTypedValue(inclEdit, inclLabel, kPlaneBounds[1].lower, kPlaneBounds[1].upper);
}
void TimeLimitGraphWindow::CheckTypedDecl() {
    CheckTypedValue(declEdit, declLabel, kPlaneBounds[2].lower, kPlaneBounds[2].upper);
}
// The replacement value 0 lies within the bounds of all three fields, so completing a field cannot
// start an out-of-range message.
void TimeLimitGraphWindow::CompletePhi() { CompleteValue(phiEdit); }
void TimeLimitGraphWindow::CompleteIncl() { CompleteValue(inclEdit); }
void TimeLimitGraphWindow::CompleteDecl() { CompleteValue(declEdit); }

void TimeLimitGraphWindow::DrawGraph() {
    // Return presses OK without leaving the field: unfinished values are completed first.
    for (QLineEdit* f : {phiEdit, inclEdit, declEdit}) CompleteValue(f);
    // An inclination of 0.0005 sets the declination to 0, while 0.001 leaves it as typed. An
    // unreadable inclination counts as 0 here. This must come before the texts are read for the
    // graph.
    if (FieldValue(inclEdit->text().toStdString()).value_or(0) < 0.001) declEdit->setText("0");
    RunTimeLimitGraph(canvas_, {phiEdit->text(), inclEdit->text(), declEdit->text()});
    accept();
}

}  // namespace umbrix

#include "graphs/ui/graph_windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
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

constexpr int kFirstYear = 1900, kLastYear = 2200, kResetYear = 2022;

struct Bounds {
    double lower, upper;
};
// Latitude, inclination and declination of the time-limit plane, degrees.
constexpr std::array<Bounds, 3> kPlaneBounds{{{-90, 90}, {0, 180}, {-180, 180}}};
constexpr std::array<const char*, 3> kPlaneLabels{"Label30", "Label31", "Label32"};

QRgb Rgb32(Colour c) {
    const Rgb v = ColourRgb(c);
    return 0xFF000000u | (std::uint32_t{v.r} << 16) | (std::uint32_t{v.g} << 8) | v.b;
}

void SetGraphLayerColours(LayerStyle& layers, Colour x, Colour y, Colour z) {
    layers.ColourOf('X') = x;
    layers.ColourOf('Y') = y;
    layers.ColourOf('Z') = z;
}

int LanguageOf(const AppState& app) { return app.language.LanguageIndex; }

void Say(GraphCanvas& form, const std::string& text) {
    form.CanvasApp().platform.ShowMessage(form.CanvasWindow(), QString::fromStdString(text));
}

// The common road of both graphs: write the file into the start folder, show it with the graph
// colours, write the texts on the picture with the drawing window's commands that make no sense
// for a graph switched off, and give the layers their black back. The texts are made after the
// load, which applies the language in force.
bool RunGraph(GraphCanvas& form, const char* fileName, const std::function<void(const std::string&)>& write,
              const std::function<std::vector<GraphText>()>& texts) {
    AppState& app = form.CanvasApp();
    const std::string path = JoinPath(app.StartDir, fileName);
    app.platform.SetBusy(true);
    try {
        write(path);
    } catch (const std::exception& e) {
        app.platform.SetBusy(false);
        Say(form, e.what());
        return false;
    }
    app.platform.SetBusy(false);

    app.drawing.CurrentFileName = path;
    SetGraphLayerColours(app.layers, Colour::red, Colour::blue, Colour::black);
    const bool loaded = form.ShowGraphFile();
    if (loaded) {
        form.StartGraphTexts(app.geometry.PaintWidth / app.geometry.PaperWidth,
                             app.geometry.PaintHeight / app.geometry.PaperHeight);
        // The lines of a graph are millimetres on the picture already: no settings, plot, list
        // or DXF of them.
        for (const char* b : {"Button7", "Button9", "Button11", "Button6"})
            if (auto* button = form.CanvasWindow()->findChild<QPushButton*>(b)) button->setEnabled(false);
        for (const GraphText& t : texts()) {
            form.SetGraphTextColour(Rgb32(t.colour));
            form.SetGraphTextSize(t.size);
            form.WriteGraphText(QString::fromStdString(t.text), t.x, t.y);
        }
        form.SetGraphTextSize(7);
    }
    SetGraphLayerColours(app.layers, Colour::black, Colour::black, Colour::black);
    return loaded;
}

QLabel* AddLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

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
void NameGraphButton(GraphCanvas* form, const char* button, const QString& caption) {
    if (auto* b = form->CanvasWindow()->findChild<QToolButton*>(button)) {
        b->setToolTip(caption);
        b->setAccessibleName(caption);
    }
}

}  // namespace

QString DataInputCaption(const AppState& app, const char* label) {
    if (app.windows.dataInput)
        if (auto* l = app.windows.dataInput->findChild<QLabel*>(label); l && !l->text().isEmpty())
            return l->text();
    const int lang = IsLanguage(LanguageOf(app)) ? LanguageOf(app) : kEnglish;
    const std::string_view caption = CaptionText("TDataform", label, kTitle, lang).value_or(label);
    return QString::fromUtf8(caption.data(), qsizetype(caption.size()));
}

bool RunEotGraph(GraphCanvas& form, const QString& yearText) {
    AppState& app = form.CanvasApp();
    std::int64_t year = 0;
    if (!TryParseInteger(yearText.toStdString(), year)) {
        Say(form, ConversionError(yearText.toStdString()).what());
        return false;
    }
    if (year < kFirstYear || year > kLastYear) {
        Say(form, DataInputCaption(app, "Label27").toStdString() + " " +
                      MessageText(Msg::msgOutOfRange, LanguageOf(app)));
        return false;
    }
    const int GraphYear = int(year);
    return RunGraph(
        form, kEotDeclGraphFileName, [&](const std::string& path) { WriteEotDeclGraph(path, GraphYear); },
        [&] { return EotGraphTexts(app.Msgs(), GraphYear); });
}

bool RunTimeLimitGraph(GraphCanvas& form, const std::array<QString, 3>& planeTexts) {
    AppState& app = form.CanvasApp();
    std::array<double, 3> v{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string text = planeTexts[i].toStdString();
        if (!TryParseReal(text, v[i])) {
            Say(form, ConversionError(text).what());
            return false;
        }
        if (v[i] < kPlaneBounds[i].lower || v[i] > kPlaneBounds[i].upper) {
            Say(form, DataInputCaption(app, kPlaneLabels[i]).toStdString() + " " +
                          MessageText(Msg::msgOutOfRange, LanguageOf(app)));
            return false;
        }
    }
    const TimeLimitPlane plane{v[0], v[1], v[2]};
    return RunGraph(
        form, kTimeLimitGraphFileName, [&](const std::string& path) { WriteTimeLimitGraph(path, plane); },
        [&] {
            std::array<std::string, 3> captions;
            for (std::size_t i = 0; i < 3; ++i) captions[i] = DataInputCaption(app, kPlaneLabels[i]).toStdString();
            return TimeLimitGraphTexts(app.Msgs(), captions, v);
        });
}

Tgraph1::Tgraph1(GraphCanvas* drawform)
    : QDialog(drawform->CanvasWindow()), form_(*drawform), app_(drawform->CanvasApp()) {
    FixedDialog(this, "graph1", "graph eot / decl");
    auto* lay = new QVBoxLayout(this);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    lay->addWidget(Label1 = AddLabel("Label1", "", this));
    lay->addWidget(Label2 = AddLabel("Label2", "", this));
    auto* row = new QHBoxLayout;
    row->addWidget(Label5 = AddLabel("Label5", "Year", this));
    row->addWidget(EoT_Graph_Jaar = AddField("EoT_Graph_Jaar", "2022", this));
    row->addStretch();
    lay->addLayout(row);
    lay->addWidget(Label3 = AddLabel("Label3", "", this));
    lay->addWidget(Label4 = AddLabel("Label4", "", this));
    lay->addWidget(BitBtn1 = AddOkButton(this), 0, Qt::AlignHCenter);
    Label5->setBuddy(EoT_Graph_Jaar);
    EoT_Graph_Jaar->setAccessibleName("Year");
    OnExit(EoT_Graph_Jaar, [this] { EoT_Graph_JaarExit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tgraph1::BitBtn1Click);
    NameGraphButton(drawform, "SpeedButton1", windowTitle());
    FormActivate();
}

void Tgraph1::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) FormActivate();
    QDialog::showEvent(e);
}

void Tgraph1::FormActivate() {
    emit app_.events.applyLanguageRequested();
    const Messages& m = app_.Msgs();
    Label1->setText(QString::fromStdString(m.msgChooseYear));
    Label2->setText(QString::fromStdString(m.msgYearRange));
    Label3->setText(QString::fromStdString(m.msgEotClipboard));
    Label4->setText(QString::fromStdString(m.msgEotFile));
}

void Tgraph1::EoT_Graph_JaarExit() {
    const FieldCheck c = CheckFieldChange(DataInputCaption(app_, "Label27").toStdString(),
                                          EoT_Graph_Jaar->text().toStdString(), kFirstYear, kLastYear,
                                          kResetYear, LanguageOf(app_));
    EoT_Graph_Jaar->setText(QString::fromStdString(c.text));
    if (c.message) app_.platform.ShowMessage(this, QString::fromStdString(*c.message));
    EoT_Graph_Jaar->setText(QString::fromStdString(CheckFieldExit(c.text, kResetYear)));
}

void Tgraph1::BitBtn1Click() {
    // Return presses OK without leaving the field: the year is checked as leaving it would.
    EoT_Graph_JaarExit();
    RunEotGraph(form_, EoT_Graph_Jaar->text());
    accept();
}

Tgraph2::Tgraph2(GraphCanvas* drawform)
    : QDialog(drawform->CanvasWindow()), form_(*drawform), app_(drawform->CanvasApp()) {
    FixedDialog(this, "graph2", "graph time limit");
    auto* lay = new QVBoxLayout(this);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    lay->addWidget(Label1 = AddLabel("Label1", "", this));
    lay->addWidget(Label2 = AddLabel("Label2", "", this));
    auto* grid = new QGridLayout;
    Label5 = AddLabel("Label5", "latitude", this);
    Label6 = AddLabel("Label6", "dial inclination", this);
    Label7 = AddLabel("Label7", "dial declination", this);
    Edit_phi = AddField("Edit_phi", "51.5", this);
    Edit_incl = AddField("Edit_incl", "0", this);
    Edit_decl = AddField("Edit_decl", "0", this);
    const std::array<std::pair<QLabel*, QLineEdit*>, 3> rows{
        {{Label5, Edit_phi}, {Label6, Edit_incl}, {Label7, Edit_decl}}};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(rows[std::size_t(i)].first, i, 0);
        grid->addWidget(rows[std::size_t(i)].second, i, 1);
        rows[std::size_t(i)].first->setBuddy(rows[std::size_t(i)].second);
    }
    lay->addLayout(grid);
    lay->addWidget(Label3 = AddLabel("Label3", "", this));
    lay->addWidget(Label4 = AddLabel("Label4", "", this));
    lay->addWidget(BitBtn1 = AddOkButton(this), 0, Qt::AlignHCenter);
    connect(Edit_phi, &QLineEdit::textChanged, this, &Tgraph2::Edit_phiChange);
    connect(Edit_incl, &QLineEdit::textChanged, this, &Tgraph2::Edit_inclChange);
    connect(Edit_decl, &QLineEdit::textChanged, this, &Tgraph2::Edit_declChange);
    OnExit(Edit_phi, [this] { Edit_phiExit(); });
    OnExit(Edit_incl, [this] { Edit_inclExit(); });
    OnExit(Edit_decl, [this] { Edit_declExit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tgraph2::BitBtn1Click);
    NameGraphButton(drawform, "SpeedButton2", windowTitle());
    FormActivate();
}

void Tgraph2::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) FormActivate();
    QDialog::showEvent(e);
}

void Tgraph2::FormActivate() {
    emit app_.events.applyLanguageRequested();
    const Messages& m = app_.Msgs();
    Label1->setText(QString::fromStdString(m.msgTimeLimitTitle));
    Label2->setText(QString::fromStdString(m.msgChoosePlane));
    Label3->setText(QString::fromStdString(m.msgTimeLimitClipboard));
    Label4->setText(QString::fromStdString(m.msgTimeLimitFile));
    const std::array<QLabel*, 3> names{Label5, Label6, Label7};
    for (std::size_t i = 0; i < 3; ++i) {
        names[i]->setText(DataInputCaption(app_, kPlaneLabels[i]));
        names[i]->buddy()->setAccessibleName(names[i]->text());
    }
    Edit_phi->setText("51.5");
    Edit_incl->setText("0");
    Edit_decl->setText("0");
}

void Tgraph2::FieldChange(QLineEdit* field, QLabel* name, double lower, double upper) {
    const FieldCheck c = CheckFieldChange(name->text().toStdString(), field->text().toStdString(), lower,
                                          upper, 0, LanguageOf(app_));
    // Putting the checked text back runs this check once more, on a text that passes.
    if (QString::fromStdString(c.text) != field->text()) field->setText(QString::fromStdString(c.text));
    if (c.message) app_.platform.ShowMessage(this, QString::fromStdString(*c.message));
}

void Tgraph2::FieldExit(QLineEdit* field) {
    const QString t = QString::fromStdString(CheckFieldExit(field->text().toStdString(), 0));
    if (t != field->text()) field->setText(t);
}

void Tgraph2::Edit_phiChange() { FieldChange(Edit_phi, Label5, kPlaneBounds[0].lower, kPlaneBounds[0].upper); }
void Tgraph2::Edit_inclChange() { FieldChange(Edit_incl, Label6, kPlaneBounds[1].lower, kPlaneBounds[1].upper); }
void Tgraph2::Edit_declChange() { FieldChange(Edit_decl, Label7, kPlaneBounds[2].lower, kPlaneBounds[2].upper); }
void Tgraph2::Edit_phiExit() { FieldExit(Edit_phi); }
void Tgraph2::Edit_inclExit() { FieldExit(Edit_incl); }
void Tgraph2::Edit_declExit() { FieldExit(Edit_decl); }

void Tgraph2::BitBtn1Click() {
    // Return presses OK without leaving the field: unfinished values are completed first.
    for (QLineEdit* f : {Edit_phi, Edit_incl, Edit_decl}) FieldExit(f);
    if (FieldValue(Edit_incl->text().toStdString()).value_or(0) < 0.001) Edit_decl->setText("0");
    RunTimeLimitGraph(form_, {Edit_phi->text(), Edit_incl->text(), Edit_decl->text()});
    accept();
}

}  // namespace umbrix

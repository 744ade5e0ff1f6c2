#include "app/ui/drawing_window.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>
#include <QToolButton>
#include <cmath>

#include "app/ui/multiply_window.h"
#include "app/ui/sun_panel.h"
#include "app/ui/tile_print_window.h"
#include "app/ui/view_windows.h"
#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "files/clipped_files.h"
#include "files/dxf_writer.h"
#include "files/label_file.h"
#include "files/plot_writer.h"
#include "input/data_file.h"
#include "render/start_picture.h"
#include "render/view_fit.h"
#include "settings/label_texts.h"
#include "settings/messages.h"
#include "settings/shadow_texts.h"
#include "settings/tile_texts.h"
#include "settings/view_texts.h"

namespace umbrix {

std::string CompanionName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) return path;
    const std::string base = path.substr(0, dot);
    std::string ext = path.substr(dot + 1, 3);
    for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (ext == "RLT") return base + ".rlq";
    if (ext == "CLT") return base + ".clq";
    return base;
}

std::string FindCompanion(const std::string& path) {
    const std::string name = CompanionName(path);
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("/\\");
    if (QFileInfo::exists(QString::fromStdString(name)) || dot == std::string::npos ||
        (slash != std::string::npos && dot < slash))
        return name;
    std::string upper = name;
    for (std::size_t i = dot; i < upper.size(); ++i)
        upper[i] = char(std::toupper(static_cast<unsigned char>(upper[i])));
    return QFileInfo::exists(QString::fromStdString(upper)) ? upper : name;
}

DrawArea::DrawArea(QWidget* parent) : QWidget(parent) {
    setObjectName("PaintBox1");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (picture_) p.drawImage(0, 0, *picture_);
}

void DrawArea::mousePressEvent(QMouseEvent* e) {
    emit pressed(int(e->position().x()), int(e->position().y()));
}

void DrawArea::mouseReleaseEvent(QMouseEvent* e) {
    emit released(int(e->position().x()), int(e->position().y()));
}

void DrawArea::wheelEvent(QWheelEvent* e) {
    // One notch of a wheel is 120; a touch pad sends parts of it, which add up to whole steps.
    wheelRest_ += e->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps != 0) emit wheelTurned(steps, e->position().x(), e->position().y());
    e->accept();
}

namespace {
// The designed client position of the drawing area; the start picture and its title keep their
// designed places relative to it.
constexpr int kAreaLeft = 59, kAreaTop = 40;
constexpr int kStartPictureLeft = 204 - kAreaLeft, kStartPictureTop = 150 - kAreaTop;
constexpr int kTitleLeft = 316 - kAreaLeft, kTitleTop = 96 - kAreaTop;

// "Clipped File *.clt (*.clt *.CLT)": our files carry lower-case extensions, but a file named in
// upper case (copied from another system) is found as well.
QStringList Filter(const char* description, const char* extension) {
    return {QString("%1 *.%2 (*.%2 *.%3)").arg(description, extension, QString(extension).toUpper())};
}

// The numbers on the lines go out with the drawing only while the layer window shows them.
std::vector<Label> ExportLabels(const AppState& app) {
    return app.layers.ShowLabels ? app.drawing.Labels : std::vector<Label>{};
}

// The names of the files among `paths` that exist, for the question before replacing them.
QStringList Existing(std::initializer_list<std::string> paths) {
    QStringList found;
    for (const std::string& p : paths)
        if (!p.empty() && QFileInfo::exists(QString::fromStdString(p)))
            found << QFileInfo(QString::fromStdString(p)).fileName();
    return found;
}
// The pictures of the two graph buttons: the equation-of-time curve over the year, and the sun
// over the horizon for the times of sunlight.
QIcon GraphIcon(bool timeLimits) {
    QPixmap pm(24, 24);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(2, 12, 22, 12);
    p.drawLine(2, 2, 2, 22);
    if (timeLimits) {
        p.setPen(QPen(QColor(200, 120, 0), 1.5));
        p.setBrush(QColor(255, 200, 0));
        p.drawEllipse(QPointF(12, 9), 4, 4);
        p.setPen(QPen(Qt::blue, 1.5));
        p.drawLine(2, 16, 22, 16);
    } else {
        QPainterPath path;
        for (int x = 2; x <= 22; ++x) {
            const double t = (x - 2) / 20.0 * 2 * M_PI;
            const double y = 12 - 4 * std::sin(t + 0.3) - 3 * std::sin(2 * t + 1.2);
            if (x == 2) path.moveTo(x, y); else path.lineTo(x, y);
        }
        p.setPen(QPen(Qt::red, 1.5));
        p.drawPath(path);
    }
    return QIcon(pm);
}

}  // namespace

QPushButton* DrawingWindow::AddButton(const char* name, const char* caption, const char* hint,
                                  void (DrawingWindow::*handler)()) {
    // The desktop's own font: the command column grows to its widest caption instead of the
    // captions being squeezed into a fixed column.
    auto* b = new QPushButton(QString::fromUtf8(caption), centralWidget());
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
}

namespace {
// When a command is offered: always, for any file shown, or only for a sundial file or only for
// a clipped file (paper already: it is not scaled, shifted or clipped again, and only it is
// plotted or listed for the real dial).
enum class Offered { Always, ForAnyFile, ForSundialFile, ForClippedFile };

struct CommandRow {
    const char* name;
    const char* caption;
    const char* hint;
    void (DrawingWindow::*handler)();
    Offered offered;
};
const CommandRow kCommands[] = {
    {"Button1", "&Load File", "Load a file *.rlt or *.clt", &DrawingWindow::LoadCommand, Offered::Always},
    {"Button2", "E&xit", "Exit program", &DrawingWindow::ExitCommand, Offered::Always},
    {"Button5", "&Scale 1 :", "Scale the drawing", &DrawingWindow::ScaleCommand, Offered::ForSundialFile},
    {"Button12", "S&hift", "Move footpoint gnomon to x, y", &DrawingWindow::ShiftCommand, Offered::ForSundialFile},
    {"Button7", "Se&ttings", "Choose colors and layers", &DrawingWindow::SettingsCommand, Offered::ForAnyFile},
    {"Button4", "&Clipboard", "Copy drawing to clipboard", &DrawingWindow::CopyToClipboard, Offered::ForAnyFile},
    {"Button10", "&New Sundial", "Start calculation of a new Sundial", &DrawingWindow::NewSundialCommand,
     Offered::Always},
    {"Button3", "&About", "About this program", &DrawingWindow::AboutCommand, Offered::Always},
    {"Button8", "Cl&ip", "Save entire file as clipped file *.clt", &DrawingWindow::ClipCommand,
     Offered::ForSundialFile},
    {"Button9", "&Plot", "Save drawing as plot file *.plt", &DrawingWindow::PlotCommand, Offered::ForClippedFile},
    {"Button11", "&Mult", "Output data for real sundial", &DrawingWindow::MultCommand, Offered::ForClippedFile},
    {"Button6", "&DXF", "Copy entire file to *.dxf", &DrawingWindow::ExportDxf, Offered::ForAnyFile},
    {"Button14", "P&ref", "Set preferences", &DrawingWindow::PreferencesCommand, Offered::Always},
};

QToolButton* NewToolButton(const char* name, const QIcon& icon, const char* hint, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
}
}  // namespace

DrawingWindow::DrawingWindow(AppState& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    setObjectName("Drawform");
    setWindowTitle("Umbrix");
    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 255));  // aqua
    central->setPalette(pal);
    setCentralWidget(central);

    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(2, 4, 2, 0);
    grid->setSpacing(4);
    grid->addLayout(BuildTopBar(), 0, 0, 1, 2);
    grid->addLayout(BuildCommandColumn(), 1, 0);
    grid->addWidget(BuildDrawingPanel(), 1, 1);
    grid->addWidget(BuildStatusBar(), 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    // A hidden directory list keeps the folder the program started in: file dialogs may move the
    // working folder, but settings files are always written here.
    startFolder_ = new QLabel(QDir::currentPath(), central);
    startFolder_->setObjectName("DirectoryListBox1");
    startFolder_->hide();
    app_.StartDir = startFolder_->text().toStdString();
    ApplyGeometry();
}

void DrawingWindow::GraphShown() {
    for (const char* name : {"Button7", "Button9", "Button11", "Button6"})
        if (auto* button = findChild<QPushButton*>(name)) button->setEnabled(false);
}

void DrawingWindow::NameGraphButton(GraphKind graph, const QString& caption) {
    QToolButton* button = graph == GraphKind::EquationOfTime ? eotGraphButton_ : sunlightGraphButton_;
    if (!button) return;
    button->setToolTip(caption);
    button->setAccessibleName(caption);
}

QLayout* DrawingWindow::BuildTopBar() {
    QWidget* central = centralWidget();
    auto* row = new QHBoxLayout;
    auto* open = NewToolButton("OpenSpeedButton1", style()->standardIcon(QStyle::SP_DialogOpenButton),
                               "Load a file *.rlt or *.clt", central);
    // Button1 carries the Alt+L mnemonic; two elements with one mnemonic would only swap focus.
    open->setText("Load File");
    open->setIconSize(QSize(16, 16));
    open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(open, &QToolButton::clicked, this, &DrawingWindow::LoadCommand);
    // The graph buttons show pictures only; their hints name them for tool tips and screen readers.
    auto* eotGraph = eotGraphButton_ = NewToolButton(
        "SpeedButton1", GraphIcon(false), "Graph of the equation of time and the declination", central);
    connect(eotGraph, &QToolButton::clicked, this, &DrawingWindow::ShowEquationOfTimeGraph);
    auto* sunlightGraph = sunlightGraphButton_ =
        NewToolButton("SpeedButton2", GraphIcon(true), "Graph of the times of sunlight", central);
    connect(sunlightGraph, &QToolButton::clicked, this, &DrawingWindow::ShowSunlightGraph);
    auto* version = new QLabel("Umbrix v2.0", central);
    version->setObjectName("Label6");
    for (QWidget* w : {static_cast<QWidget*>(open), static_cast<QWidget*>(eotGraph),
                       static_cast<QWidget*>(sunlightGraph), static_cast<QWidget*>(version)})
        row->addWidget(w);
    row->addStretch(1);
    return row;
}

QLayout* DrawingWindow::BuildCommandColumn() {
    auto* column = new QVBoxLayout;
    int widest = 0;
    for (const CommandRow& c : kCommands) {
        QPushButton* b = AddButton(c.name, c.caption, c.hint, c.handler);
        column->addWidget(b);
        widest = std::max(widest, b->fontMetrics().horizontalAdvance(b->text().remove('&')));
    }
    // One width for the whole column, with room on both sides of the longest caption.
    const int margin = QFontMetrics(centralWidget()->font()).height();
    for (const CommandRow& c : kCommands) findChild<QPushButton*>(c.name)->setMinimumWidth(widest + 2 * margin);
    for (const CommandRow& c : kCommands) findChild<QPushButton*>(c.name)->setEnabled(c.offered == Offered::Always);
    // The sun command follows the commands of the drawing; its caption is worded when a file
    // is loaded, in the language then in force.
    buttonSun_ = AddButton("ButtonSun", "S&un", "Show the dial's shadow at a moment", &DrawingWindow::SunCommand);
    buttonSun_->setMinimumWidth(widest + 2 * margin);
    buttonSun_->setEnabled(false);
    column->addWidget(buttonSun_);
    buttonTiles_ = AddButton("ButtonTiles", "Print t&o scale", "Print the drawing at true size on sheets that tape together",
                             &DrawingWindow::PrintToScaleCommand);
    buttonTiles_->setMinimumWidth(widest + 2 * margin);
    buttonTiles_->setEnabled(false);
    column->addWidget(buttonTiles_);
    // Fit comes last, so every command keeps its place; F does the same from anywhere in the
    // window, beside the zoom and pan keys.
    buttonFit_ = AddButton("ButtonFit", "&Fit", "", &DrawingWindow::FitCommand);
    buttonFit_->setMinimumWidth(widest + 2 * margin);
    buttonFit_->setEnabled(false);
    column->addWidget(buttonFit_);
    auto key = [this](QKeySequence k, auto action) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::Key_F), [this] { FitCommand(); });
    key(QKeySequence::ZoomIn, [this] { ZoomAtCentre(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { ZoomAtCentre(1); });  // + without Shift
    key(QKeySequence::ZoomOut, [this] { ZoomAtCentre(-1); });
    key(QKeySequence(Qt::Key_Left), [this] { PanView(-1, 0); });
    key(QKeySequence(Qt::Key_Right), [this] { PanView(1, 0); });
    key(QKeySequence(Qt::Key_Up), [this] { PanView(0, -1); });
    key(QKeySequence(Qt::Key_Down), [this] { PanView(0, 1); });
    WordViewTexts(app_.language.LanguageIndex);
    column->addStretch(1);
    return column;
}

QWidget* DrawingWindow::BuildDrawingPanel() {
    // The drawing area sits in a scroll area: a drawing bigger than the screen (aspect 2 x 2)
    // keeps its right side reachable and the status bar in view.
    auto* scroll = new QScrollArea(centralWidget());
    scroll->setObjectName("DrawingScroll");
    scroll->setAccessibleName("Drawing");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidgetResizable(false);
    scroll->viewport()->setAutoFillBackground(false);
    panel_ = new QWidget;
    panel_->setObjectName("DrawingPanel");
    area_ = new DrawArea(panel_);
    connect(area_, &DrawArea::pressed, this, &DrawingWindow::BeginPan);
    connect(area_, &DrawArea::released, this, &DrawingWindow::EndPan);
    connect(area_, &DrawArea::wheelTurned, this, &DrawingWindow::ZoomAt);

    // The start picture and its big title lie over the drawing area, hidden by the first load.
    startPicture_ = new QLabel(panel_);
    startPicture_->setObjectName("Image2");
    startPicture_->setPixmap(QPixmap::fromImage(PaintStartPicture(400, 300)));
    startPicture_->setGeometry(kStartPictureLeft, kStartPictureTop, 400, 300);
    startTitle_ = new QLabel("      Umbrix      ", panel_);
    startTitle_->setObjectName("Label5");
    QFont big = startTitle_->font();
    big.setPointSizeF(big.pointSizeF() * 3);
    big.setBold(true);
    startTitle_->setFont(big);
    startTitle_->setStyleSheet("color: red; background-color: yellow;");
    startTitle_->adjustSize();
    startTitle_->move(kTitleLeft, kTitleTop);
    scroll->setWidget(panel_);
    scroll_ = scroll;
    // The drawing area follows the room the window gives it.
    scroll->viewport()->installEventFilter(this);
    return scroll;
}

QWidget* DrawingWindow::BuildStatusBar() {
    auto* bar = statusBar_ = new QWidget(centralWidget());
    bar->setObjectName("statusbalk");
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(16);
    fileNameLabel_ = new QLabel(bar);
    fileNameLabel_->setObjectName("Label1");
    // A long path gives way; the gnomon and scale texts are always shown whole.
    fileNameLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    gnomonLabel_ = new QLabel(bar);
    gnomonLabel_->setObjectName("Label2");
    scaleLabel_ = new QLabel(bar);
    scaleLabel_->setObjectName("Label3");
    // How many numbers on the lines the picture had no room for; empty when none.
    labelsLeftOut_ = new QLabel(bar);
    labelsLeftOut_->setObjectName("LabelsLeftOut");
    startNote_ = new QLabel(
        "Oldest existing and dated sundial with pole style in The Netherlands. (Utrecht 1463, "
        "Jacobikerk)",
        bar);
    startNote_->setObjectName("Label4");
    startNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(startNote_, 1);
    row->addWidget(fileNameLabel_, 1);
    row->addWidget(gnomonLabel_);
    row->addWidget(scaleLabel_);
    row->addWidget(labelsLeftOut_);
    return bar;
}

void DrawingWindow::ApplyGeometry() {
    app_.geometry.ShownWidth = app_.geometry.ShownHeight = 0;
    const int w = app_.geometry.AreaWidth(), h = app_.geometry.AreaHeight();
    area_->setGeometry(0, 0, w, h);
    panel_->setFixedSize(w, h);
    picture_ = NewDrawingPicture(app_.geometry);
    shownPicture_ = QImage();
    area_->SetPicture(&picture_);
    startPicture_->move(kStartPictureLeft, kStartPictureTop);
    startTitle_->move(kTitleLeft, kTitleTop);
    // Unshown, the window asks for room for the whole drawing; a smaller window (a small
    // screen, a large aspect) scrolls instead of cutting the drawing off.
    scroll_->setMinimumSize(std::min(w, 320), std::min(h, 240));
    centralWidget()->layout()->invalidate();
    const QSize missing = QSize(w, h) - scroll_->sizeHint();
    resize(sizeHint() + missing.expandedTo(QSize(0, 0)));
    if (isVisible()) FollowWindow();
}

bool DrawingWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Resize && scroll_ && watched == scroll_->viewport()) FollowWindow();
    return QMainWindow::eventFilter(watched, e);
}

void DrawingWindow::FollowWindow() {
    // Below this the area keeps its size and the scroll area scrolls it: a drawing area of a
    // few pixels shows nothing of a dial.
    constexpr int kLeastWidth = 320, kLeastHeight = 240;
    ViewGeometry& g = app_.geometry;
    ViewGeometry designed = g;
    designed.ShownWidth = designed.ShownHeight = 0;
    const QSize room = scroll_->viewport()->size();
    const int w = std::max(room.width(), kLeastWidth), h = std::max(room.height(), kLeastHeight);
    // The designed size keeps the designed arithmetic, pixel for pixel.
    const int shownW = w == designed.AreaWidth() ? 0 : w;
    const int shownH = h == designed.AreaHeight() ? 0 : h;
    if (shownW == g.ShownWidth && shownH == g.ShownHeight) return;
    g.ShownWidth = shownW;
    g.ShownHeight = shownH;
    area_->setGeometry(0, 0, g.AreaWidth(), g.AreaHeight());
    panel_->setFixedSize(g.AreaWidth(), g.AreaHeight());
    if (app_.drawing.DrawingLoaded) {
        if (fitKept_) PlaceWhole();
        RedrawView();
    } else {
        picture_ = NewDrawingPicture(g);
        shownPicture_ = QImage();
        area_->SetPicture(&picture_);
    }
}

bool DrawingWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) RestoreStartFolder();
    return QMainWindow::event(e);
}

void DrawingWindow::RestoreStartFolder() { app_.StartDir = startFolder_->text().toStdString(); }

void DrawingWindow::ShowError(const std::exception& e) {
    app_.platform.ShowWarning(this, QString::fromStdString(e.what()));
}

bool DrawingWindow::LoadLineFile() {
    DrawingState& d = app_.drawing;
    // A file that cannot be read must not replace what is shown: it is read before anything of
    // the drawing state changes.
    std::vector<DrawRecord> records;
    std::uint64_t trailing = 0;
    app_.platform.SetBusy(true);
    try {
        records = ReadRecordList(d.CurrentFileName, &trailing);
    } catch (const std::exception& e) {
        app_.platform.SetBusy(false);
        d.CurrentFileName = shownFileName_;
        ShowError(e);
        return false;
    }
    app_.platform.SetBusy(false);

    area_->resize(app_.geometry.AreaWidth(), app_.geometry.AreaHeight());
    ClipSaveName.clear();
    PlotSaveName.clear();
    DxfSaveName.clear();
    startPicture_->hide();
    startTitle_->hide();
    startNote_->hide();
    d.DrawingLoaded = true;
    // The panel belongs to the dial that was shown.
    if (sunPanel_) {
        sunPanel_->disconnect(this);
        delete sunPanel_;
        sunPanel_ = nullptr;
    }

    const std::string companion = FindCompanion(d.CurrentFileName);
    emit app_.events.applyLanguageRequested();
    if (!QFileInfo(QString::fromStdString(companion)).isFile()) {
        app_.platform.ShowWarning(this, QString::fromStdString(app_.Msgs().msgNoRelation));
        d.CompanionFound = false;
    } else {
        d.CompanionFound = true;
        try {
            for (const std::string& m : ReadDataFile(app_.dataInput, companion))
                app_.platform.ShowMessage(this, QString::fromStdString(m));
        } catch (const std::exception& e) {
            // The drawing does not depend on its data; a damaged companion is reported only.
            d.CompanionFound = false;
            ShowError(e);
        }
    }
    fileNameLabel_->setText(QString::fromStdString(d.CurrentFileName));
    d.DrawScale = 1;
    d.GnomonLength = 0;
    d.PanDelta = {0, 0};
    d.PanOffset = {0, 0};
    app_.layers.ClipWindowVisible = false;
    emit app_.events.clipWindowCheckCleared();

    app_.layers.ResetLayerPresence();
    emit app_.events.layerPresenceReset();
    for (const DrawRecord& r : records) {
        if (r.code != 9) continue;
        const int i = LayerStyle::IndexOfCode(Trunc(r.x));
        if (i < 0 || app_.layers.LabelStates[std::size_t(i)] != LabelState::Neutral) continue;
        app_.layers.MarkLayerPresent(char('A' + i));
        emit app_.events.layerPresent(char('A' + i));
    }
    d.RecordList = std::move(records);
    shownFileName_ = d.CurrentFileName;
    const std::string labelProblem = LoadLabels();
    if (d.CompanionFound) KeepAsLastUsedData();

    const DrawRecord& first = d.RecordList.front();
    if (first.code == 0) {
        d.ClippedFlag = first.y == 1.0;
        d.GnomonLength = first.x;
    } else {
        d.ClippedFlag = false;
    }
    fitKept_ = app_.FitOnLoad;
    if (app_.FitOnLoad) PlaceWhole();
    scaleLabel_->setText(QString::fromStdString(ScaleText(d.DrawScale)));
    Redraw();
    SetCommandsForFile();
    // Told once the drawing stands, so the dial maker sees what is shown without the numbers.
    if (!labelProblem.empty()) app_.platform.ShowWarning(this, QString::fromStdString(labelProblem));
    if (trailing != 0)
        app_.platform.ShowWarning(this, QString("%1: the file ends in the middle of a record; the "
                                                "last %2 bytes were not read")
                                            .arg(QString::fromStdString(d.CurrentFileName))
                                            .arg(trailing));
    return true;
}

void DrawingWindow::KeepAsLastUsedData() {
    // A dial drawn with its numbers is calculated again with them: without the tick the next
    // calculation would remove its label file as stale.
    app_.dataInput.writeLabels = !app_.drawing.Labels.empty();
    try {
        WriteDataFile(app_.dataInput, app_.SettingsFile(kLastUsedDataFile));
    } catch (const std::exception& e) {
        app_.drawing.CompanionFound = false;
        ShowError(e);
    }
}

std::string DrawingWindow::LoadLabels() {
    DrawingState& d = app_.drawing;
    d.Labels.clear();
    std::string problem;
    const std::string path = LabelPathFor(d.CurrentFileName);
    if (QFileInfo::exists(QString::fromStdString(path))) {
        try {
            std::vector<Label> labels = ReadLabelFile(path);
            // Numbers of another dial, or of an earlier calculation, would name the wrong lines.
            CheckLabelsBelong(labels, d.RecordList, path, d.CurrentFileName);
            d.Labels = std::move(labels);
        } catch (const std::exception& e) {
            // The drawing does not depend on its numbers: it is shown without them.
            problem = e.what();
        }
    }
    app_.layers.ShowLabels = !d.Labels.empty();
    emit app_.events.labelsLoaded(!d.Labels.empty());
    return problem;
}

void DrawingWindow::SetCommandsForFile() {
    const bool clipped = app_.drawing.ClippedFlag;
    for (const CommandRow& c : kCommands) {
        if (c.offered == Offered::Always) continue;
        const bool offered = c.offered == Offered::ForAnyFile ||
                             (c.offered == Offered::ForSundialFile ? !clipped : clipped);
        findChild<QPushButton*>(c.name)->setEnabled(offered);
    }
    emit app_.events.fileKindShown(clipped);
    const int language = app_.language.LanguageIndex;
    buttonSun_->setText(QString::fromUtf8(ShadowTextIn(ShadowText::SunCommand, language).data()));
    buttonSun_->setToolTip(QString::fromUtf8(ShadowTextIn(ShadowText::SunCommandHint, language).data()));
    buttonSun_->setEnabled(true);
    buttonTiles_->setText(QString::fromUtf8(TileTextIn(TileText::Command, language).data()));
    buttonTiles_->setToolTip(QString::fromUtf8(TileTextIn(TileText::CommandHint, language).data()));
    buttonTiles_->setEnabled(true);
    WordViewTexts(language);
    buttonFit_->setEnabled(true);
}

void DrawingWindow::WordViewTexts(int languageIndex) {
    buttonFit_->setText(QString::fromUtf8(ViewTextIn(ViewText::FitCommand, languageIndex).data()));
    buttonFit_->setToolTip(QString::fromUtf8(ViewTextIn(ViewText::FitCommandHint, languageIndex).data()));
}

void DrawingWindow::FollowLanguage(int languageIndex) {
    // Before a file is loaded the command is off and keeps its first caption.
    if (buttonSun_->isEnabled()) {
        buttonSun_->setText(QString::fromUtf8(ShadowTextIn(ShadowText::SunCommand, languageIndex).data()));
        buttonSun_->setToolTip(QString::fromUtf8(ShadowTextIn(ShadowText::SunCommandHint, languageIndex).data()));
    }
    if (buttonTiles_->isEnabled()) {
        buttonTiles_->setText(QString::fromUtf8(TileTextIn(TileText::Command, languageIndex).data()));
        buttonTiles_->setToolTip(QString::fromUtf8(TileTextIn(TileText::CommandHint, languageIndex).data()));
    }
    if (sunPanel_) sunPanel_->SetLanguage(languageIndex);
}

void DrawingWindow::PrintToScaleCommand() {
    if (!app_.drawing.DrawingLoaded) return;
    TilePrintWindow::Drawing drawing{app_.drawing.CurrentFileName, ExportView(), ExportLabels(app_),
                                     app_.drawing.ClippedFlag};
    TilePrintWindow window(app_.platform, std::move(drawing), app_.language.LanguageIndex, this);
    app_.platform.RunModal(&window);
}

void DrawingWindow::SunCommand() {
    const int language = app_.language.LanguageIndex;
    auto say = [&](ShadowText t) {
        app_.platform.ShowMessage(this, QString::fromUtf8(ShadowTextIn(t, language).data()));
    };
    if (!app_.drawing.DrawingLoaded) return;
    if (!app_.drawing.CompanionFound) return say(ShadowText::NoDialData);
    if (!sunPanel_) {
        // A clipped file is the dial at the clip's scale, moved by its foot: its clip view says
        // by how much.
        std::optional<ClipView> clip;
        if (app_.drawing.ClippedFlag) {
            const std::string viewPath = ClipViewPathFor(app_.drawing.CurrentFileName);
            try {
                clip = ReadClipView(viewPath);
                CheckClipViewBelongs(*clip, app_.drawing.RecordList.front(), viewPath,
                                     app_.drawing.CurrentFileName);
            } catch (const std::exception& e) {
                const bool missing = !QFileInfo::exists(QString::fromStdString(viewPath));
                app_.platform.ShowMessage(
                    this, QString::fromUtf8(ShadowTextIn(ShadowText::SunClippedFile, language).data()) +
                              (missing ? QString() : "\n" + QString::fromStdString(e.what())));
                return;
            }
        }
        std::unique_ptr<ShadowCaster> caster;
        try {
            caster = std::make_unique<ShadowCaster>(app_.dataInput, FindCompanion(app_.drawing.CurrentFileName));
        } catch (const std::exception& e) {
            ShowError(e);
            return;
        }
        sunPanel_ = new SunPanel(std::move(caster), language, this, clip);
        connect(sunPanel_, &SunPanel::shadowChanged, this, &DrawingWindow::ShowPicture);
        // Over the drawing, not over the commands; where the dial maker moves it, it stays.
        sunPanel_->PlaceOver(scroll_->viewport());
    }
    sunPanel_->show();
    sunPanel_->raise();
    sunPanel_->activateWindow();
}

void DrawingWindow::Redraw() {
    app_.platform.SetBusy(true);
    picture_ = NewDrawingPicture(app_.geometry);
    WrittenTexts.clear();
    RenderResult r = RenderRecords(app_.drawing, app_.geometry, app_.RenderStyleNow(),
                                   app_.Msgs().msgThread, picture_);
    if (r.zeroCount == 2) {
        // The thread heights are named in the language in force.
        emit app_.events.applyLanguageRequested();
        const auto& list = app_.drawing.RecordList;
        r.label2 = ThreadText(app_.Msgs().msgThread, list[0].x, list[1].x);
    }
    if (!r.label2.empty()) gnomonLabel_->setText(QString::fromStdString(r.label2));
    const QString leftOut = QString::fromStdString(LabelsLeftOutText(r.labelsLeftOut, app_.language.LanguageIndex));
    labelsLeftOut_->setText(leftOut);
    labelsLeftOut_->setAccessibleName(leftOut);
    app_.platform.SetBusy(false);
    ShowPicture();
}

void DrawingWindow::ShowPicture() {
    // The shadow lies over a copy: the drawing itself, as the clipboard, the printer and the
    // written texts know it, never holds the sun's colour, and moving through the day does not
    // draw the records again.
    if (!sunPanel_ || !sunPanel_->isVisible() || !sunPanel_->Drawn().lit()) {
        shownPicture_ = QImage();
        area_->SetPicture(&picture_);
        return;
    }
    const DialShadow& shadow = sunPanel_->Drawn();
    std::vector<ShadowLine> lines;
    for (const ShadowSegment& l : shadow.lines) lines.push_back({l.x1, l.y1, l.x2, l.y2});
    shownPicture_ = picture_.copy();
    PaintShadow(app_.drawing, app_.geometry, shadow.x, shadow.y, lines, shownPicture_, shadow.pointShown);
    area_->SetPicture(&shownPicture_);
}

QFont GraphTextFont(const QString& name, int size) {
    // "CF_roman" is rarely installed: any small plain font takes its place at the same size.
    QFont f;
    f.setFamilies({name, "DejaVu Sans", "Sans Serif"});
    // Points at 96 dots per inch, whatever the screen says, so the texts keep their size
    // relative to the drawing; pure colours without smoothing, like the lines.
    f.setPixelSize(std::max(1, int(RoundHalfEven(size * 96.0 / 72))));
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void DrawingWindow::StartGraphTexts(double scaleX, double scaleY) {
    Font = PictureFont{};
    GraphTextScaleX = scaleX;
    GraphTextScaleY = scaleY;
}

void DrawingWindow::DrawGraphText(const QString& text, double x, double y) {
    WrittenText t{text, 0, 0, Font};
    t.graphX = SaturatingAdd(0, RoundHalfEven(x * GraphTextScaleX));
    t.graphY = SaturatingAdd(0, RoundHalfEven(y * GraphTextScaleY));
    PlaceText(t);
    PaintText(t);
    WrittenTexts.push_back(t);
    if (shownPicture_.isNull()) area_->update();
    else ShowPicture();
}

void DrawingWindow::PlaceText(WrittenText& t) const {
    // The graph places its texts for 1 : 1 with the foot in the designed centre: they move with
    // the foot and their distance from it follows the scale, as the lines do.
    const DrawingState& d = app_.drawing;
    const ViewGeometry& g = app_.geometry;
    const double fromFootX = double(t.graphX - RoundHalfEven(g.PaintWidth / 2));
    const double fromFootY = double(t.graphY - RoundHalfEven(g.PaintHeight / 2));
    t.x = SaturatingAdd(d.Origin.x, RoundHalfEven(fromFootX / d.DrawScale));
    t.y = SaturatingAdd(d.Origin.y, RoundHalfEven(fromFootY / d.DrawScale));
}

void DrawingWindow::PaintText(const WrittenText& t) {
    QPainter p(&picture_);
    p.setFont(GraphTextFont(t.font.name, t.font.size));
    p.setPen(QColor::fromRgb(t.font.colour));
    p.drawText(t.x, t.y + p.fontMetrics().ascent(), t.text);
}

void DrawingWindow::PlaceWhole() {
    DrawingState& d = app_.drawing;
    const ViewGeometry& g = app_.geometry;
    const ViewPlace v = FitExtent(ExtentOf(d.RecordList, d.ClippedFlag, app_.layers.ClipWidth, app_.layers.ClipHeight),
                                  g.kx(), g.ky(), g.AreaWidth(), g.AreaHeight());
    d.DrawScale = v.scale;
    d.PanOffset = {v.panX, v.panY};
    d.PanDelta = {0, 0};
    fitKept_ = true;
    scaleLabel_->setText(QString::fromStdString(ScaleText(d.DrawScale)));
}

void DrawingWindow::RedrawView() {
    std::vector<WrittenText> texts = std::move(WrittenTexts);
    Redraw();
    if (texts.empty()) return;
    for (WrittenText& t : texts) {
        PlaceText(t);
        PaintText(t);
    }
    WrittenTexts = std::move(texts);
    ShowPicture();
}

void DrawingWindow::FitCommand() {
    if (!app_.drawing.DrawingLoaded) return;
    PlaceWhole();
    RedrawView();
}

void DrawingWindow::ZoomAt(int steps, double x, double y) {
    DrawingState& d = app_.drawing;
    if (!d.DrawingLoaded || steps == 0) return;
    double n = d.DrawScale;
    for (int i = 0; i < std::abs(steps); ++i) n = steps > 0 ? ScaleStepIn(n) : ScaleStepOut(n);
    if (n == d.DrawScale) return;
    fitKept_ = false;
    const ViewGeometry& g = app_.geometry;
    d.PanOffset = {PanKeepingPoint(d.PanOffset.x, g.CentreX(), x, d.DrawScale, n),
                   PanKeepingPoint(d.PanOffset.y, g.CentreY(), y, d.DrawScale, n)};
    d.DrawScale = n;
    scaleLabel_->setText(QString::fromStdString(ScaleText(d.DrawScale)));
    RedrawView();
}

void DrawingWindow::ZoomAtCentre(int steps) {
    ZoomAt(steps, double(app_.geometry.CentreX()), double(app_.geometry.CentreY()));
}

void DrawingWindow::PanView(int stepsRight, int stepsDown) {
    DrawingState& d = app_.drawing;
    if (!d.DrawingLoaded) return;
    fitKept_ = false;
    // The view moves right: the drawing moves left under it.
    const ViewGeometry& g = app_.geometry;
    d.PanOffset = {SaturatingAdd(d.PanOffset.x, -std::int64_t(stepsRight) * RoundHalfEven(g.AreaWidth() / 10.0)),
                   SaturatingAdd(d.PanOffset.y, -std::int64_t(stepsDown) * RoundHalfEven(g.AreaHeight() / 10.0))};
    RedrawView();
}

void DrawingWindow::LoadCommand() {
    const QString name = app_.platform.OpenFileName(
        this, "Open", QString(),
        Filter("Sundial file", "rlt") + Filter("Clipped file", "clt"));
    if (!name.isEmpty()) OpenFile(name);
}

bool DrawingWindow::OpenFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    EnterFolderOf(absolute);
    app_.drawing.CurrentFileName = QDir::toNativeSeparators(absolute).toStdString();
    return LoadLineFile();
}

void DrawingWindow::ExitCommand() { close(); }

void DrawingWindow::AboutCommand() {
    if (!app_.windows.about) return;
    app_.windows.about->setWindowTitle("About Umbrix");
    app_.platform.RunModal(app_.windows.about);
}

void DrawingWindow::CopyToClipboard() { app_.platform.SetClipboardImage(picture_); }

void DrawingWindow::SettingsCommand() {
    emit app_.events.settingsRequested();
    Redraw();
}

void DrawingWindow::NewSundialCommand() {
    app_.dataInput.dates.Clear();
    app_.dataInput.declinations.Clear();
    emit app_.events.newSundialRequested();
    if (app_.windows.dataInput) app_.platform.RunModal(app_.windows.dataInput);
}

void DrawingWindow::ExportDxf() {
    const QString target = app_.platform.SaveFileName(this, "Save DXF file", DxfSaveName,
                                                      "dxf", Filter("DXF file", "dxf"), true);
    if (target.isEmpty()) return;
    DxfSaveName = target;
    app_.platform.SetBusy(true);
    try {
        DxfExport(app_.drawing.CurrentFileName, target.toStdString(), ExportLabels(app_));
    } catch (const std::exception& e) {
        app_.platform.SetBusy(false);
        ShowError(e);
        return;
    }
    app_.platform.SetBusy(false);
}

void DrawingWindow::PreferencesCommand() {
    if (app_.windows.preferences) app_.platform.RunModal(app_.windows.preferences);
}

void DrawingWindow::ShowEquationOfTimeGraph() {
    if (app_.windows.equationOfTime) app_.platform.RunModal(app_.windows.equationOfTime);
}

void DrawingWindow::ShowSunlightGraph() {
    if (app_.windows.timeLimits) app_.platform.RunModal(app_.windows.timeLimits);
}

void DrawingWindow::ScaleCommand() {
    DrawingState& d = app_.drawing;
    // The dialog offers the scale in force; a refused answer is asked again with that same
    // default, so cancelling always leaves the scale as it was.
    for (;;) {
        const QString answer =
            app_.platform.InputText(this, "Scale 1 :", "", QString::fromStdString(FormatReal(d.DrawScale)));
        double v = 0;
        try {
            v = ParseReal(answer.toStdString());
        } catch (const ConversionError& e) {
            ShowError(e);
            return;
        }
        if (0.001 > v) {
            app_.platform.ShowWarning(this, "Scale to small");
            continue;
        }
        d.DrawScale = v;
        break;
    }
    fitKept_ = false;
    gnomonLabel_->setText(QString::fromStdString(GnomonText(d.GnomonLength)));
    scaleLabel_->setText(QString::fromStdString(ScaleText(d.DrawScale)));
    d.PanDelta = {0, 0};
    d.PanOffset = {0, 0};
    Redraw();
}

void DrawingWindow::ShiftCommand() {
    auto* w = qobject_cast<FootpointWindow*>(app_.windows.footpoint);
    if (!w) return;
    w->XField->setText(QString::fromStdString(FormatReal(app_.view.ShiftX)));
    w->YField->setText(QString::fromStdString(FormatReal(app_.view.ShiftY)));
    app_.platform.RunModal(w);
    try {
        app_.view.ShiftX = ParseReal(w->XField->text().toStdString());
        app_.view.ShiftY = ParseReal(w->YField->text().toStdString());
    } catch (const ConversionError& e) {
        ShowError(e);
        return;
    }
    const ViewGeometry& g = app_.geometry;
    app_.drawing.PanDelta = {SaturatingAdd(0, Trunc(app_.view.ShiftX * g.PaintWidth / g.PaperWidth)),
                             SaturatingAdd(0, -Trunc(app_.view.ShiftY * g.PaintHeight / g.PaperHeight))};
    app_.drawing.PanOffset = {0, 0};
    fitKept_ = false;
    Redraw();
}

void DrawingWindow::BeginPan(int x, int y) {
    panFromX_ = x;
    panFromY_ = y;
}

void DrawingWindow::EndPan(int x, int y) {
    if (app_.drawing.ClippedFlag) return;
    if (x != panFromX_ || y != panFromY_) fitKept_ = false;
    app_.drawing.PanDelta = {SaturatingAdd(0, std::int64_t(x) - panFromX_),
                             SaturatingAdd(0, std::int64_t(y) - panFromY_)};
    if (app_.drawing.DrawingLoaded) Redraw();
}

DrawingView DrawingWindow::ExportView() const {
    DrawingView v;
    v.DrawScale = app_.drawing.DrawScale;
    v.PanOffset = {app_.drawing.PanOffset.x, app_.drawing.PanOffset.y};
    // A clipped file is paper already, at its own scale and place: zooming it on the screen
    // only looks closer, its plot stays the paper's.
    if (app_.drawing.ClippedFlag) {
        v.DrawScale = 1;
        v.PanOffset = {};
    }
    v.PaintWidth = app_.geometry.PaintWidth;
    v.PaintHeight = app_.geometry.PaintHeight;
    v.ClipWidth = app_.layers.ClipWidth;
    v.ClipHeight = app_.layers.ClipHeight;
    v.LayerVisibility = app_.layers.LayerVisibility;
    return v;
}

void DrawingWindow::ClipCommand() {
    // The dialog can only ask about the name typed; the files really written are the base with
    // ".clt", ".clq" and ".cll". They are asked about here, once.
    const QString chosen = app_.platform.SaveFileName(this, "Save clipped file", ClipSaveName,
                                                      "clt", Filter("Clipped File", "clt"), false);
    if (chosen.isEmpty()) return;
    // Whatever extension was typed, the clipped file and its companion take the name up to the
    // first "." ("dial.old.clt" gives dial.clt and dial.clq).
    const ClippedFileNames names = ClippedFileNamesFor(chosen.toStdString());
    const std::vector<Label> labels = ExportLabels(app_);
    const std::initializer_list<std::string> written = {
        names.clt, app_.drawing.CompanionFound ? names.clq : "", labels.empty() ? "" : names.cll};
    // A folder (or device, or link) of one of these names cannot be replaced whatever the
    // answer: told at once instead of after the question.
    try {
        for (const std::string& p : written)
            if (!p.empty()) CheckReplaceable(p);
    } catch (const std::exception& e) {
        ShowError(e);
        return;
    }
    // The companion and the label file of an earlier clip are replaced, or removed where this
    // clip has none: either way the dial maker is asked. A file of his own named like a label
    // file stays, and is not asked about.
    const QStringList existing =
        Existing({names.clt, names.clq, labels.empty() && !IsLabelFile(names.cll) ? "" : names.cll});
    if (!existing.isEmpty() &&
        !app_.platform.AskYesNo(this, "Save clipped file",
                                existing.join(" and ") +
                                    (existing.size() == 1 ? " already exists. Replace it?"
                                                          : " already exist. Replace them?")))
        return;
    ClipSaveName = QString::fromStdString(names.base + ".clt");

    CompanionWriter companion;
    if (app_.drawing.CompanionFound) {
        // The companion carries the clipped file's base name; the data-input window keeps its own.
        companion = [this](const std::string& clq, const std::string& base) {
            DataInput data = app_.dataInput;
            data.SetText(kFileNameField, base);
            WriteDataFile(data, clq);
        };
    }
    app_.platform.SetBusy(true);
    try {
        ClipExport(app_.drawing.CurrentFileName, names, ExportView(), companion, labels);
    } catch (const std::exception& e) {
        app_.platform.SetBusy(false);
        ShowError(e);
        return;
    }
    app_.platform.SetBusy(false);
}

void DrawingWindow::PlotCommand() {
    const QString target = app_.platform.SaveFileName(this, "Save plot file", PlotSaveName,
                                                      "plt", Filter("Plot File", "plt"), true);
    if (target.isEmpty()) return;
    PlotSaveName = target;
    app_.platform.SetBusy(true);
    try {
        PlotExport(app_.drawing.CurrentFileName, target.toStdString(), ExportView(), ExportLabels(app_));
    } catch (const std::exception& e) {
        app_.platform.SetBusy(false);
        ShowError(e);
        return;
    }
    app_.platform.SetBusy(false);
}

void DrawingWindow::MultCommand() {
    auto* w = qobject_cast<MultiplyWindow*>(app_.windows.multiply);
    if (!w) return;
    w->Start(app_.drawing.RecordList, ExportLabels(app_));
    app_.platform.RunModal(w);
}

}  // namespace umbrix

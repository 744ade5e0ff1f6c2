/*
 * Builds the main window by hand, with a command column, a drawing area and a status bar, and runs
 * each command against the shared AppState. Loading reads the record list into app_.drawing,
 * resets scale, pan and layers, and then calls Redraw, which renders the records into picture_;
 * the drawing area only shows that image through a pointer. Commands that change the view alter
 * app_.drawing and call Redraw again. The DXF, clip and plot commands instead pass CurrentFileName
 * to their writers, so that name has to stay the name of the drawing on screen. Buttons are looked
 * up by object name, which ties the names given in the constructor to the lists that enable and
 * disable them.
 */
#include "app/ui/draw_form.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <cmath>

#include "app/render/start_picture.h"
#include "app/ui/multiply_form.h"
#include "app/ui/view_windows.h"
#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "files/clip_writer.h"
#include "files/dxf_writer.h"
#include "files/plot_writer.h"
#include "input/data_file.h"
#include "settings/messages.h"

namespace umbrix {

// Only a dot after the last slash counts as the start of an extension: "/a.b/dial" comes back
// unchanged. Three letters are compared, in either case, so "dial.RLT" and "dial.rltx" both give
// "dial.rlq". With another extension the bare base is returned: "dial.txt" gives "dial".
std::string CompanionName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) return path;
    const std::string base = path.substr(0, dot);
    std::string ext = path.substr(dot + 1, 3);
    // toupper is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII; hence the cast.
    for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (ext == "RLT") return base + ".rlq";
    if (ext == "CLT") return base + ".clq";
    return base;
}

DrawArea::DrawArea(QWidget* parent) : QWidget(parent) {
    setObjectName("PaintBox1");
    // Qt does not erase the background of an opaque widget, so paintEvent has to cover the whole
    // rectangle itself on every call.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Drawn unscaled from the top left corner; where the picture is smaller than the widget, or
    // none is set, the white fill shows.
    if (picture_) p.drawImage(0, 0, *picture_);
}

void DrawArea::mousePressEvent(QMouseEvent* e) {
    // Positions are relative to this widget, with fractions cut off, so they match pixels of the
    // picture. The mouse button is not checked, and without a handler the press is dropped.
    if (onMouseDown) onMouseDown(int(e->position().x()), int(e->position().y()));
}

void DrawArea::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouseUp) onMouseUp(int(e->position().x()), int(e->position().y()));
}

namespace {
// kAreaLeft is also the width of the command column: AddButton derives the button width from it,
// so changing it moves the drawing and resizes the buttons.
constexpr int kAreaLeft = 59, kAreaTop = 40;
constexpr int kButtonHeight = 30;

// Filter("DXF file *.DXF", "DXF") gives one entry, "DXF file *.DXF (*.DXF *.dxf)". It is returned
// as a list so that a dialog with several file kinds can join the results with +.
QStringList Filter(const char* description, const char* extension) {
    // Files on this system may carry the extension in either case.
    return {QString("%1 (*.%2 *.%3)").arg(description, extension, QString(extension).toLower())};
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
            // Maps columns 2 to 22 onto one full turn: x = 12 gives t = pi.
            const double t = (x - 2) / 20.0 * 2 * M_PI;
            // Row 12 is the grey axis. The two waves add up to at most 4 + 3 = 7 pixels, so the
            // curve stays between rows 5 and 19 of the 24; they are subtracted because rows count
            // downwards.
            const double y = 12 - 4 * std::sin(t + 0.3) - 3 * std::sin(2 * t + 1.2);
            if (x == 2) path.moveTo(x, y); else path.lineTo(x, y);
        }
        p.setPen(QPen(Qt::red, 1.5));
        p.drawPath(path);
    }
    return QIcon(pm);
}

}  // namespace

// The button becomes a child of the central widget, so setCentralWidget has to come before the
// first call. The object name is the key by which the button is found later.
QPushButton* TDrawform::AddButton(const char* name, const char* caption, const char* hint, int row,
                                  void (TDrawform::*handler)()) {
    auto* b = new QPushButton(QString::fromUtf8(caption), centralWidget());
    // The command column is as narrow as the design's; a compact font keeps captions whole.
    QFont f = b->font();
    f.setPixelSize(9);
    b->setFont(f);
    b->setStyleSheet("padding: 0px;");
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(hint));
    // Row 3, for example, starts at y = 40 + 3 * 30 = 130 and is 55 wide and 28 high, which leaves
    // a gap of 2 pixels to the next row.
    b->setGeometry(2, kAreaTop + row * kButtonHeight, kAreaLeft - 4, kButtonHeight - 2);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
}

// The order matters: the central widget comes first, as the buttons are placed on it, and
// ApplyGeometry comes last, as it uses the area, the status bar, the start picture and the title.
// The window keeps a reference to app, which must outlive it.
TDrawform::TDrawform(AppState& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    setObjectName("Drawform");
    setWindowTitle("Umbrix");
    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 255));  // aqua
    central->setPalette(pal);
    setCentralWidget(central);

    // The top bar: open button, graph buttons, version.
    auto* open = new QToolButton(central);
    open->setObjectName("OpenSpeedButton1");
    // Button1 carries the Alt+L mnemonic; two elements with one mnemonic would only swap focus.
    open->setText("Load File");
    open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    open->setToolTip("Load a file *.rlt or *.clt");
    open->setGeometry(2, 4, 100, 30);
    connect(open, &QToolButton::clicked, this, &TDrawform::Button1Click);
    auto* sb1 = new QToolButton(central);
    sb1->setObjectName("SpeedButton1");
    sb1->setIcon(GraphIcon(false));
    sb1->setIconSize(QSize(24, 24));
    sb1->setGeometry(108, 4, 30, 30);
    connect(sb1, &QToolButton::clicked, this, &TDrawform::SpeedButton1Click);
    auto* sb2 = new QToolButton(central);
    sb2->setObjectName("SpeedButton2");
    sb2->setIcon(GraphIcon(true));
    sb2->setIconSize(QSize(24, 24));
    sb2->setGeometry(142, 4, 30, 30);
    connect(sb2, &QToolButton::clicked, this, &TDrawform::SpeedButton2Click);
    auto* label6 = new QLabel("Umbrix v2.0", central);
    label6->setObjectName("Label6");
    label6->setGeometry(190, 8, 200, 24);

    AddButton("Button1", "&Load File", "Load a file *.rlt or *.clt", 0, &TDrawform::Button1Click);
    AddButton("Button2", "E&xit", "Exit program", 1, &TDrawform::Button2Click);
    AddButton("Button5", "&Scale 1 :", "Scale the drawing", 2, &TDrawform::Button5Click);
    AddButton("Button12", "S&hift", "Move footpoint gnomon to x, y", 3, &TDrawform::Button12Click);
    AddButton("Button7", "Se&ttings", "Choose colors and layers", 4, &TDrawform::Button7Click);
    AddButton("Button4", "&Clipboard", "Copy drawing to clipboard", 5, &TDrawform::Button4Click);
    AddButton("Button10", "&New Sundial", "Start calculation of a new Sundial", 6,
              &TDrawform::Button10Click);
    AddButton("Button3", "&About", "About this program", 7, &TDrawform::Button3Click);
    AddButton("Button8", "Cl&ip", "Save entire file as clipped file *.clt", 8, &TDrawform::Button8Click);
    AddButton("Button9", "&Plot", "Save drawing as plot file *.plt", 9, &TDrawform::Button9Click);
    AddButton("Button11", "&Mult", "Output data for real sundial", 10, &TDrawform::Button11Click);
    AddButton("Button6", "&DXF", "Copy entire file to *.dxf", 11, &TDrawform::Button6Click);
    AddButton("Button14", "P&ref", "Set preferences", 12, &TDrawform::Button14Click);
    // These commands need a loaded file and stay off until SetCommandsForFile. The findChild
    // result is used unchecked, so each name here must be one given to AddButton above.
    for (const char* n : {"Button5", "Button12", "Button7", "Button4", "Button8", "Button9",
                          "Button11", "Button6"})
        findChild<QPushButton*>(n)->setEnabled(false);

    area_ = new DrawArea(central);
    area_->onMouseDown = [this](int x, int y) { DrawAreaMouseDown(x, y); };
    area_->onMouseUp = [this](int x, int y) { DrawAreaMouseUp(x, y); };

    // The start picture and its big title, hidden by the first load.
    image2_ = new QLabel(central);
    image2_->setObjectName("Image2");
    image2_->setPixmap(QPixmap::fromImage(PaintStartPicture(400, 300)));
    image2_->setGeometry(204, 150, 400, 300);
    label5_ = new QLabel("      Umbrix      ", central);
    label5_->setObjectName("Label5");
    QFont big = label5_->font();
    big.setPixelSize(36);
    big.setBold(true);
    label5_->setFont(big);
    label5_->setStyleSheet("color: red; background-color: yellow;");
    // The size follows from the font and the style sheet, so both are set before this.
    label5_->adjustSize();
    label5_->move(316, 96);

    // The status bar.
    auto* bar = statusbalk_ = new QWidget(central);
    bar->setObjectName("statusbalk");
    bar->setAutoFillBackground(true);
    label1_ = new QLabel(bar);
    label1_->setObjectName("Label1");
    label1_->setGeometry(4, 2, 420, 20);
    label2_ = new QLabel(bar);
    label2_->setObjectName("Label2");
    label2_->setGeometry(430, 2, 260, 20);
    label3_ = new QLabel(bar);
    label3_->setObjectName("Label3");
    label3_->setGeometry(700, 2, 160, 20);
    // Lies over the places of Label1, Label2 and Label3 (4 to 864 across) and was created after
    // them, so it is on top; the first load hides it to uncover them.
    label4_ = new QLabel(
        "Oldest existing and dated sundial with pole style in The Netherlands. (Utrecht 1463, "
        "Jacobikerk)",
        bar);
    label4_->setObjectName("Label4");
    label4_->setGeometry(4, 2, 860, 20);

    // A hidden directory list keeps the folder the program started in: file dialogs may move the
    // working folder, but settings files are always written here.
    directoryListBox1_ = new QLabel(QDir::currentPath(), central);
    directoryListBox1_->setObjectName("DirectoryListBox1");
    directoryListBox1_->hide();
    app_.StartDir = directoryListBox1_->text().toStdString();
    ApplyGeometry();
}

// Fits the widgets and the picture to the geometry in force. It makes a new picture but does not
// draw the records into it, so a loaded drawing needs a Redraw afterwards.
void TDrawform::ApplyGeometry() {
    const int w = app_.geometry.AreaWidth(), h = app_.geometry.AreaHeight();
    area_->setGeometry(kAreaLeft, kAreaTop, w, h);
    picture_ = NewDrawingPicture(app_.geometry);
    area_->SetPicture(&picture_);
    // At least 900 wide, so the labels, which reach to 864, fit beside a narrow drawing too: an
    // area of 700 would only give 59 + 700 = 759.
    statusbalk_->setGeometry(0, kAreaTop + h + 6, std::max(kAreaLeft + w, 900), 24);
    image2_->move(204, 150);
    label5_->move(316, label5_->y());
    // The minimum is capped so that a large drawing does not force a window bigger than 1200 by
    // 900. With an area 1300 wide the window asks for 1367 but may be shrunk to 1200.
    setMinimumSize(std::min(kAreaLeft + w + 8, 1200), std::min(kAreaTop + h + 36, 900));
    resize(kAreaLeft + w + 8, kAreaTop + h + 36);
}

// Activation also happens on return from another window, such as a file dialog, so the start
// folder is put back each time. The event still goes on to QMainWindow.
bool TDrawform::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QMainWindow::event(e);
}

void TDrawform::FormActivate() { app_.StartDir = directoryListBox1_->text().toStdString(); }

void TDrawform::ShowError(const std::exception& e) {
    app_.platform.ShowMessage(this, QString::fromStdString(e.what()));
}

// Expects the new name in CurrentFileName already. Returns false only when the record file cannot
// be read; a missing or damaged companion is reported and the drawing is still shown.
bool TDrawform::LoadLineFile() {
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
        // The caller has already overwritten the name. It goes back to the file still on screen,
        // because the exports read their source by this name.
        d.CurrentFileName = shownFileName_;
        ShowError(e);
        return false;
    }
    app_.platform.SetBusy(false);

    area_->resize(app_.geometry.AreaWidth(), app_.geometry.AreaHeight());
    // The save names belong to the previous drawing; cleared, they are not offered for this one.
    SaveDialog1FileName.clear();
    SaveDialog2FileName.clear();
    SaveDialog3FileName.clear();
    image2_->hide();
    label5_->hide();
    label4_->hide();
    d.DrawingLoaded = true;

    const std::string companion = CompanionName(d.CurrentFileName);
    // Comes before the texts from Msgs() are used, so the message below is in the language just
    // applied.
    app_.hooks.ApplyCurrentLanguage();
    if (!QFileInfo(QString::fromStdString(companion)).isFile()) {
        app_.platform.ShowMessage(this, QString::fromStdString(app_.Msgs().msgNoRelation));
        // ClipCommand looks at this flag: without a companion here it passes no companion writer
        // on.
        d.CompanionFound = false;
    } else {
        d.CompanionFound = true;
        try {
            for (const std::string& m : ReadDataFile(app_.dataInput, companion))
                app_.platform.ShowMessage(this, QString::fromStdString(m));
            // The data just read also becomes the last used data. A failure to write it ends in
            // the same catch, so it clears CompanionFound as well.
            WriteDataFile(app_.dataInput, std::string(kLastUsedDataFile));
        } catch (const std::exception& e) {
            // The drawing does not depend on its data; a damaged companion is reported only.
            d.CompanionFound = false;
            ShowError(e);
        }
    }
    label1_->setText(QString::fromStdString(d.CurrentFileName));
    d.DrawScale = 1;
    d.GnomonLength = 0;
    d.PanDelta = {0, 0};
    d.PanOffset = {0, 0};
    app_.layers.ClipWindowVisible = false;
    app_.hooks.ClearClipWindowCheck();

    // Layer presence is kept twice, in app_.layers and behind the hooks; each reset and each mark
    // below is done on both so they agree.
    app_.layers.ResetLayerPresence();
    app_.hooks.ResetLayerPresence();
    // A record with code 9 carries a layer code in x. IndexOfCode turns it into an index, 0 for
    // layer 'A' and 2 for 'C'; a negative index is skipped, as is a layer whose state is not
    // Neutral.
    for (const DrawRecord& r : records) {
        if (r.code != 9) continue;
        const int i = LayerStyle::IndexOfCode(Trunc(r.x));
        if (i < 0 || app_.layers.LabelStates[std::size_t(i)] != LabelState::Neutral) continue;
        app_.layers.MarkLayerPresent(char('A' + i));
        app_.hooks.MarkLayerPresent(char('A' + i));
    }
    // Moved only after the scan above, since records must not be relied on afterwards.
    d.RecordList = std::move(records);
    // From here on this is the name a later failed load falls back to.
    shownFileName_ = d.CurrentFileName;

    const DrawRecord& first = d.RecordList.front();
    // A leading record of code 0 describes the file: x is the gnomon length and y = 1 marks a
    // clipped file. With x = 50 and y = 1 the length is 50 and the file is clipped. This is
    // settled before Redraw and SetCommandsForFile, which depend on it.
    if (first.code == 0) {
        d.ClippedFlag = first.y == 1.0;
        d.GnomonLength = first.x;
    } else {
        d.ClippedFlag = false;
    }
    label3_->setText(QString::fromStdString(ScaleText(d.DrawScale)));
    Redraw();
    SetCommandsForFile();
    if (trailing != 0)
        app_.platform.ShowMessage(this, QString("%1: the file ends in the middle of a record; the "
                                                "last %2 bytes were not read")
                                            .arg(QString::fromStdString(d.CurrentFileName))
                                            .arg(trailing));
    return true;
}

// The first loop turns on what any file allows; the lines after it then decide by kind, and switch
// Scale and Shift off again for a clipped file. Scale, Shift and Clip go with an unclipped file,
// Plot and Mult with a clipped one.
void TDrawform::SetCommandsForFile() {
    for (const char* n : {"Button4", "Button5", "Button6", "Button7", "Button12"})
        findChild<QPushButton*>(n)->setEnabled(true);
    const bool clipped = app_.drawing.ClippedFlag;
    app_.hooks.ShowClipElements(clipped);
    findChild<QPushButton*>("Button5")->setEnabled(!clipped);
    findChild<QPushButton*>("Button8")->setEnabled(!clipped);
    findChild<QPushButton*>("Button12")->setEnabled(!clipped);
    findChild<QPushButton*>("Button9")->setEnabled(clipped);
    findChild<QPushButton*>("Button11")->setEnabled(clipped);
}

// Renders all records into a new picture. Texts written by DrawGraphText are lost with the old
// picture, so their list is emptied too.
void TDrawform::Redraw() {
    app_.platform.SetBusy(true);
    picture_ = NewDrawingPicture(app_.geometry);
    WrittenTexts.clear();
    RenderResult r = RenderRecords(app_.drawing, app_.geometry, app_.RenderStyleNow(),
                                   app_.Msgs().msgThread, picture_);
    // Here the first two records hold the thread heights in x. The text is made again after the
    // language is applied, because the one from RenderRecords used the earlier message.
    if (r.zeroCount == 2) {
        // The thread heights are named in the language in force.
        app_.hooks.ApplyCurrentLanguage();
        const auto& list = app_.drawing.RecordList;
        r.label2 = ThreadText(app_.Msgs().msgThread, list[0].x, list[1].x);
    }
    // An empty text leaves the label as it was.
    if (!r.label2.empty()) label2_->setText(QString::fromStdString(r.label2));
    app_.platform.SetBusy(false);
    area_->SetPicture(&picture_);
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

// Paints straight into picture_ with the current Font and graph scales, on top of the drawing.
// WrittenTexts records what was written and where, in pixels, until the next Redraw.
void TDrawform::DrawGraphText(const QString& text, double x, double y) {
    QPainter p(&picture_);
    p.setFont(GraphTextFont(Font.name, Font.size));
    p.setPen(QColor::fromRgb(Font.colour));
    const int px = SaturatingAdd(0, RoundHalfEven(x * GraphTextScaleX));
    const int py = SaturatingAdd(0, RoundHalfEven(y * GraphTextScaleY));
    // drawText takes the baseline; adding the ascent makes py the top of the text.
    p.drawText(px, py + p.fontMetrics().ascent(), text);
    WrittenTexts.push_back({text, px, py, Font});
    // The area cannot know that the image behind its pointer has changed, so it is asked to
    // repaint.
    area_->update();
}

void TDrawform::Button1Click() {
    const QString name = app_.platform.OpenFileName(
        this, "Open", QString(),
        Filter("Sundial file *.RLT", "RLT") + Filter("Clipped file *.CLT", "CLT"));
    // An empty name means that no file was chosen; what is shown stays untouched.
    if (name.isEmpty()) return;
    app_.drawing.CurrentFileName = name.toStdString();
    LoadLineFile();
}

void TDrawform::Button2Click() { close(); }

void TDrawform::Button3Click() {
    if (!app_.windows.Aboutbox) return;
    app_.windows.Aboutbox->setWindowTitle("About Umbrix");
    app_.platform.RunModal(app_.windows.Aboutbox);
}

// The picture is copied as it stands, including any graph texts painted into it.
void TDrawform::Button4Click() { app_.platform.SetClipboardImage(picture_); }

void TDrawform::Button5Click() { ScaleCommand(); }
void TDrawform::Button12Click() { ShiftCommand(); }
void TDrawform::Button8Click() { ClipCommand(); }
void TDrawform::Button9Click() { PlotCommand(); }
void TDrawform::Button11Click() { MultCommand(); }

void TDrawform::Button7Click() {
    app_.hooks.SettingsCommand();
    // The render style is fetched anew at each draw, so this is what brings changed colours and
    // layers onto the screen.
    Redraw();
}

void TDrawform::Button10Click() {
    // Emptied before the hook runs and the window opens, so dates and declinations of the previous
    // dial do not carry over. An error from the hook is shown, and the data window still opens.
    app_.dataInput.dates.Clear();
    app_.dataInput.declinations.Clear();
    try {
        app_.hooks.OpenNewSundial();
    } catch (const std::exception& e) {
        ShowError(e);
    }
    if (app_.windows.Dataform) app_.platform.RunModal(app_.windows.Dataform);
}

void TDrawform::Button6Click() {
    const QString target = app_.platform.SaveFileName(this, "Save DXF file", SaveDialog3FileName,
                                                      "DXF", Filter("DXF file *.DXF", "DXF"), true);
    if (target.isEmpty()) return;
    // Remembered before the export runs, so after a failure the dialog offers the same name again.
    SaveDialog3FileName = target;
    app_.platform.SetBusy(true);
    try {
        // Works from the file on disk and gets no view, so the scale and shift on screen are not
        // passed to it.
        DxfExport(app_.drawing.CurrentFileName, target.toStdString());
    } catch (const std::exception& e) {
        // The busy state ends before the message waits for an answer.
        app_.platform.SetBusy(false);
        ShowError(e);
        return;
    }
    app_.platform.SetBusy(false);
}

void TDrawform::Button14Click() {
    if (app_.windows.PrefForm) app_.platform.RunModal(app_.windows.PrefForm);
}

void TDrawform::SpeedButton1Click() {
    if (app_.windows.graph1) app_.platform.RunModal(app_.windows.graph1);
}

void TDrawform::SpeedButton2Click() {
    if (app_.windows.graph2) app_.platform.RunModal(app_.windows.graph2);
}

void TDrawform::ScaleCommand() {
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
            // Text that is not a number ends the command with the scale unchanged; only a number
            // that is too small is asked for again.
            ShowError(e);
            return;
        }
        // 0.001 itself is accepted; zero and negative numbers are refused here.
        if (0.001 > v) {
            app_.platform.ShowMessage(this, "Scale to small");
            continue;
        }
        d.DrawScale = v;
        break;
    }
    label2_->setText(QString::fromStdString(GnomonText(d.GnomonLength)));
    label3_->setText(QString::fromStdString(ScaleText(d.DrawScale)));
    // A new scale starts from the unshifted position, so earlier drags and shifts are dropped.
    d.PanDelta = {0, 0};
    d.PanOffset = {0, 0};
    Redraw();
}

// The fields show the last shift and are read back however the window was closed, as the result of
// RunModal is not looked at.
void TDrawform::ShiftCommand() {
    auto* w = qobject_cast<TSchuifform*>(app_.windows.Schuifform);
    if (!w) return;
    w->MaskEdit1->setText(QString::fromStdString(FormatReal(app_.view.ShiftX)));
    w->MaskEdit2->setText(QString::fromStdString(FormatReal(app_.view.ShiftY)));
    app_.platform.RunModal(w);
    try {
        app_.view.ShiftX = ParseReal(w->MaskEdit1->text().toStdString());
        app_.view.ShiftY = ParseReal(w->MaskEdit2->text().toStdString());
    } catch (const ConversionError& e) {
        ShowError(e);
        return;
    }
    const ViewGeometry& g = app_.geometry;
    // Turns paper units into pixels: a shift of 10 on paper 200 wide, painted 600 wide, is 10 *
    // 600 / 200 = 30 pixels to the right. The vertical shift is negated because pixel rows count
    // downwards while a positive y means up.
    app_.drawing.PanDelta = {SaturatingAdd(0, Trunc(app_.view.ShiftX * g.PaintWidth / g.PaperWidth)),
                             SaturatingAdd(0, -Trunc(app_.view.ShiftY * g.PaintHeight / g.PaperHeight))};
    // A drag leaves PanOffset alone; a typed shift clears it, so it does not build on earlier
    // moves.
    app_.drawing.PanOffset = {0, 0};
    Redraw();
}

void TDrawform::DrawAreaMouseDown(int x, int y) {
    mouseX0_ = x;
    mouseY0_ = y;
}

// The drawing moves once, on release: pressed at (100, 80) and released at (130, 60) gives a delta
// of (30, -20). A clipped file is not moved. The subtraction is done in 64 bits so it cannot
// overflow.
void TDrawform::DrawAreaMouseUp(int x, int y) {
    if (app_.drawing.ClippedFlag) return;
    app_.drawing.PanDelta = {SaturatingAdd(0, std::int64_t(x) - mouseX0_),
                             SaturatingAdd(0, std::int64_t(y) - mouseY0_)};
    if (app_.drawing.DrawingLoaded) Redraw();
}

// Copies the scale, offset, sizes and layer visibility for the clip and plot writers. PanDelta is
// not part of it; only PanOffset is.
DrawingView TDrawform::ExportView() const {
    DrawingView v;
    v.DrawScale = app_.drawing.DrawScale;
    v.PanOffset = {app_.drawing.PanOffset.x, app_.drawing.PanOffset.y};
    v.PaintWidth = app_.geometry.PaintWidth;
    v.PaintHeight = app_.geometry.PaintHeight;
    v.ClipWidth = app_.layers.ClipWidth;
    v.ClipHeight = app_.layers.ClipHeight;
    v.LayerVisibility = app_.layers.LayerVisibility;
    return v;
}

void TDrawform::ClipCommand() {
    const QString chosen = app_.platform.SaveFileName(
        this, "Save clipped file", SaveDialog1FileName, "CLT", Filter("Clipped File *.CLT", "CLT"), true);
    if (chosen.isEmpty()) return;
    // Whatever extension was typed, the clipped file and its companion take the name up to the
    // first "." ("dial.old.clt" gives dial.clt and dial.clq).
    const ClippedFileNames names = ClippedFileNamesFor(chosen.toStdString());
    // Keeps the name really written rather than the one typed, so the next dialog offers that.
    SaveDialog1FileName = QString::fromStdString(names.base + ".clt");

    // Stays an empty function when the drawing has no usable companion.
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
        ClipExport(app_.drawing.CurrentFileName, names, ExportView(), companion);
    } catch (const std::exception& e) {
        app_.platform.SetBusy(false);
        ShowError(e);
        return;
    }
    app_.platform.SetBusy(false);
}

void TDrawform::PlotCommand() {
    const QString target = app_.platform.SaveFileName(this, "Save plot file", SaveDialog2FileName,
                                                      "PLT", Filter("Plot File *.PLT", "PLT"), true);
    if (target.isEmpty()) return;
    SaveDialog2FileName = target;
    app_.platform.SetBusy(true);
    try {
        // The file is read again by name; the view supplies scale, offset, clip size and visible
        // layers.
        PlotExport(app_.drawing.CurrentFileName, target.toStdString(), ExportView());
    } catch (const std::exception& e) {
        app_.platform.SetBusy(false);
        ShowError(e);
        return;
    }
    app_.platform.SetBusy(false);
}

void TDrawform::MultCommand() {
    // Gives null when the window is absent or of another type, and the command then does nothing.
    auto* w = qobject_cast<TMultiply*>(app_.windows.Multiply);
    if (!w) return;
    // The records have to be handed over before the window opens, as RunModal comes back only once
    // it is closed.
    w->Start(app_.drawing.RecordList);
    app_.platform.RunModal(w);
}

}  // namespace umbrix

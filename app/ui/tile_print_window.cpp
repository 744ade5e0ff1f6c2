/*
 * Lets the user choose printer, paper, scale, overlap and labels, previews how the drawing splits
 * into sheets, and prints the result or saves it as PDF. Changes to the fields lead to Replan,
 * which reads them into job_, records the drawing when needed and plans the sheets. The outcome is
 * shared state: either plan_ is set and the preview painted, or Problem has cleared plan_ and kept
 * a message in problem_. Printing and saving both call Replan first and go on only if it succeeds,
 * because WritePdf uses recorded_ and plan_ as they stand. Printing writes a temporary PDF and
 * hands that to the platform.
 */
#include "app/ui/tile_print_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "settings/tile_texts.h"

namespace umbrix {

namespace {

// The least edge left blank on a sheet, where a printer says it can print to the paper's edge:
// most cannot quite.
constexpr double kLeastMarginMm = 5;
// The picture of the overview page, along its longer side.
constexpr int kPictureSize = 360;

// The overview page painted into the window's picture.
class PictureCanvas : public TilePageCanvas {
public:
    // Keeps a reference, so the image must outlive the canvas; BeginPage replaces its contents.
    explicit PictureCanvas(QImage& image) : image_(image) {}
    void BeginPage(double w, double h) override {
        // k_ is pixels per page millimetre, chosen so that the longer side fills the picture. A
        // page of 210 by 297 gives 360 / 297 = 1.212, so 210 becomes 254.5 and is rounded up to
        // 255 pixels.
        k_ = kPictureSize / std::max(w, h);
        h_ = h;
        // The new image has to be in place before the painter begins on it, as the painter draws
        // into the image it was opened on.
        image_ = QImage(int(std::ceil(w * k_)), int(std::ceil(h * k_)), QImage::Format_RGB32);
        image_.fill(Qt::white);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, true);
    }
    void EndPage() override { painter_.end(); }
    void BeginClip(const TileGrid::Rect& r) override {
        // Saved here and restored in EndClip, so the two calls must come in pairs; the restore
        // also brings back the pen and font from before the clip.
        painter_.save();
        painter_.setClipRect(QRectF(At({r.x0, r.y1}), At({r.x1, r.y0})));
    }
    void EndClip() override { painter_.restore(); }
    void Stroke(const std::vector<PlanePoint>& pts, Rgb c, double width) override {
        // A thin line keeps at least half a pixel so that it stays visible: 0.1 mm at 1.212 pixels
        // per millimetre would be just 0.12 pixels wide.
        painter_.setPen(QPen(QColor(c.r, c.g, c.b), std::max(0.5, width * k_)));
        // The path starts at the first point, so the list must hold at least one.
        QPainterPath path(At(pts.front()));
        for (std::size_t i = 1; i < pts.size(); ++i) path.lineTo(At(pts[i]));
        painter_.drawPath(path);
    }
    void Text(PlanePoint at, double size, Align align, bool bold, std::string_view utf8, Rgb c) override {
        QFont font(QStringLiteral("Courier"));
        font.setStyleHint(QFont::Monospace);
        font.setBold(bold);
        // Text is kept at 6 pixels or more. At 1.212 pixels per millimetre a size of 10 gives
        // 15.8, so 16 pixels, while a size of 3 gives 5 and is raised to 6.
        font.setPixelSize(std::max(6, int(std::lround(size * k_ * 1.3))));
        painter_.setFont(font);
        painter_.setPen(QColor(c.r, c.g, c.b));
        // The length is passed along because a string_view need not end in a zero byte.
        const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        // The point is the left end of the baseline for drawText, so centred text moves left by
        // half its width and right-aligned text by its whole width.
        QPointF p = At(at);
        const double w = QFontMetricsF(font).horizontalAdvance(text);
        if (align == Align::centre) p.rx() -= w / 2;
        if (align == Align::right) p.rx() -= w;
        painter_.drawText(p, text);
    }
    // Label boxes are left out of this small picture.
    void Label(const LabelBox&, std::string_view, Rgb) override {}

private:
    // Page y runs up from the bottom edge and image y down from the top, so y is mirrored: on a
    // page 297 high, y = 297 lands on pixel row 0 and y = 0 on the bottom edge.
    QPointF At(PlanePoint p) const { return {p.x * k_, (h_ - p.y) * k_}; }
    QImage& image_;
    QPainter painter_;
    // Both are set by BeginPage; until then At has no real page to map.
    double k_ = 1, h_ = 0;
};

QString Arg(QString text, const QString& a) { return text.arg(a); }

}  // namespace

QString TilePrintWindow::Text(int id) const {
    return QString::fromUtf8(TileTextIn(static_cast<TileText>(id), language_).data());
}

// The order matters: the fields get their first values before their signals are connected, and
// job_ gets its source and view before the first Replan, which reads the drawing through them. The
// printer list is fetched once here, and printers_ keeps the same order as the combo box, so an
// index in one is an index in the other.
TilePrintWindow::TilePrintWindow(Platform& platform, Drawing drawing, int languageIndex, QWidget* parent)
    : QDialog(parent), platform_(platform), drawing_(std::move(drawing)), language_(languageIndex) {
    setObjectName("TilePrintWindow");
    setWindowTitle(Text(int(TileText::Title)));
    printers_ = platform_.Printers();

    auto* grid = new QGridLayout;
    const auto row = [&](int r, TileText caption, QWidget* field) {
        auto* label = new QLabel(Text(int(caption)), this);
        label->setBuddy(field);
        // The accessible name is the caption without its shortcut mark and colon, so "&Paper:"
        // would be read as "Paper".
        field->setAccessibleName(Text(int(caption)).remove('&').remove(':').trimmed());
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1);
    };
    ComboTilePrinter = new QComboBox(this);
    ComboTilePrinter->setObjectName("ComboTilePrinter");
    for (const PrinterChoice& p : printers_) ComboTilePrinter->addItem(p.name);
    // This notice takes index 0 while printers_ stays empty, so an index from the box must be
    // checked against printers_.size() before it is used.
    if (printers_.isEmpty()) ComboTilePrinter->addItem(Text(int(TileText::NoPrinter)));
    for (int i = 0; i < printers_.size(); ++i)
        if (printers_[i].isDefault) ComboTilePrinter->setCurrentIndex(i);
    row(0, TileText::Printer, ComboTilePrinter);
    ComboTilePaper = new QComboBox(this);
    ComboTilePaper->setObjectName("ComboTilePaper");
    row(1, TileText::Paper, ComboTilePaper);
    CheckTileLandscape = new QCheckBox(Text(int(TileText::Landscape)), this);
    CheckTileLandscape->setObjectName("CheckTileLandscape");
    grid->addWidget(CheckTileLandscape, 2, 1);
    EditTileScale = new QLineEdit(QStringLiteral("1"), this);
    EditTileScale->setObjectName("EditTileScale");
    // A clipped file is already in paper millimetres.
    EditTileScale->setEnabled(!drawing_.clipped);
    row(3, TileText::Scale, EditTileScale);
    EditTileOverlap = new QLineEdit(QStringLiteral("10"), this);
    EditTileOverlap->setObjectName("EditTileOverlap");
    row(4, TileText::Overlap, EditTileOverlap);
    CheckTileLabels = new QCheckBox(Text(int(TileText::Labels)), this);
    CheckTileLabels->setObjectName("CheckTileLabels");
    // A drawing without labels leaves the box unticked and disabled; with labels it starts ticked.
    CheckTileLabels->setChecked(!drawing_.labels.empty());
    CheckTileLabels->setEnabled(!drawing_.labels.empty());
    grid->addWidget(CheckTileLabels, 5, 1);

    ImageTilePreview = new QLabel(this);
    ImageTilePreview->setObjectName("ImageTilePreview");
    ImageTilePreview->setAccessibleName(Text(int(TileText::Preview)));
    ImageTilePreview->setMinimumSize(kPictureSize, kPictureSize);
    ImageTilePreview->setAlignment(Qt::AlignCenter);
    LabelTilePages = new QLabel(this);
    LabelTilePages->setObjectName("LabelTilePages");
    LabelTilePages->setWordWrap(true);
    LabelTilePages->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

    const auto button = [&](const char* name, TileText caption) {
        auto* b = new QPushButton(Text(int(caption)), this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Return in the
        // scale or overlap field would then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    ButtonTilePrint = button("ButtonTilePrint", TileText::Print);
    ButtonTilePdf = button("ButtonTilePdf", TileText::SavePdf);
    ButtonTileClose = button("ButtonTileClose", TileText::Close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {ButtonTilePrint, ButtonTilePdf, ButtonTileClose}) buttons->addWidget(b);

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(ImageTilePreview, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(LabelTilePages);
    all->addLayout(buttons);

    FillPapers();
    // FillPapers silences the paper box, so the new plan has to be asked for here. It is needed
    // even if the paper stays the same, since the margin depends on the printer.
    connect(ComboTilePrinter, &QComboBox::currentIndexChanged, this, [this] {
        FillPapers();
        Replan();
    });
    connect(ComboTilePaper, &QComboBox::currentIndexChanged, this, [this] { Replan(); });
    connect(CheckTileLandscape, &QCheckBox::toggled, this, [this] { Replan(); });
    connect(CheckTileLabels, &QCheckBox::toggled, this, [this] { Replan(); });
    // Acts when editing ends, by Return or by leaving the field, so a half-typed number is not
    // reported as wrong.
    connect(EditTileScale, &QLineEdit::editingFinished, this, [this] { Replan(); });
    connect(EditTileOverlap, &QLineEdit::editingFinished, this, [this] { Replan(); });
    connect(ButtonTilePrint, &QPushButton::clicked, this, &TilePrintWindow::PrintPages);
    connect(ButtonTilePdf, &QPushButton::clicked, this, &TilePrintWindow::SavePdf);
    connect(ButtonTileClose, &QPushButton::clicked, this, &QDialog::reject);

    job_.source = drawing_.source;
    job_.view = drawing_.view;
    // The file name without its folder; it also names the print job.
    job_.doc.dialName = QFileInfo(QString::fromStdString(drawing_.source)).fileName().toStdString();
    Replan();
}

void TilePrintWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Return on the printer list presses no button: nothing is printed or written by accident.
    ComboTilePrinter->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the paper list for the chosen printer and keeps the chosen paper if the new list has
// one of the same name. It does not plan again; that is left to the caller.
void TilePrintWindow::FillPapers() {
    // Clearing and refilling changes the current index, and each change would otherwise start a
    // Replan on a half-built list.
    const QSignalBlocker quiet(ComboTilePaper);
    const QString was = ComboTilePaper->currentText();
    ComboTilePaper->clear();
    QList<QPageSize> sizes;
    const int p = ComboTilePrinter->currentIndex();
    if (p >= 0 && p < printers_.size()) sizes = printers_[p].pageSizes;
    // A PDF can take any paper: the common three are always offered.
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter, QPageSize::A3}) {
        // Compared by size id and not by name, so a paper the printer already lists is not offered
        // twice.
        const bool listed = std::any_of(sizes.begin(), sizes.end(), [&](const QPageSize& s) { return s.id() == id; });
        if (!listed) sizes << QPageSize(id);
    }
    for (const QPageSize& s : sizes) {
        const QSizeF mm = s.size(QPageSize::Millimeter);
        // A size without width or height cannot be planned on.
        if (mm.isEmpty()) continue;
        // The size in millimetres is the item's default data, which Replan reads; the key goes
        // under a second role, which PrintPages reads.
        ComboTilePaper->addItem(s.name(), mm);
        // The print server knows the paper by its key ("A4", "Letter").
        ComboTilePaper->setItemData(ComboTilePaper->count() - 1, s.key(), Qt::UserRole + 1);
    }
    // The earlier choice comes first, then A4 by its standard name. If neither name is found, for
    // instance because the printer gives A4 a name of its own, the first entry is taken.
    int pick = ComboTilePaper->findText(was);
    if (pick < 0) pick = ComboTilePaper->findText(QPageSize(QPageSize::A4).name());
    ComboTilePaper->setCurrentIndex(std::max(0, pick));
}

// Drops the plan together with the picture, so no earlier result can be printed or shown beside an
// error. The text is kept for the warning that PrintPages and SavePdf show. recorded_ is left
// alone, so correcting a bad overlap does not mean reading the drawing again.
void TilePrintWindow::Problem(const QString& text) {
    plan_.reset();
    problem_ = text;
    LabelTilePages->setText(text);
    picture_ = QImage();
    ImageTilePreview->setPixmap(QPixmap());
}

// Returns true with plan_ set and problem_ empty, or false after Problem has cleared plan_ and
// stored the reason. The number fields are checked before job_ is changed.
bool TilePrintWindow::Replan() {
    // A clipped file keeps the factor 1, and the text of the disabled field is not read.
    double scale = 1;
    if (!drawing_.clipped) {
        const QString text = EditTileScale->text().trimmed();
        if (!TryParseReal(text.toStdString(), scale) || !std::isfinite(scale)) {
            Problem(Arg(Text(int(TileText::NotANumber)), text));
            return false;
        }
        // Both limits are themselves allowed.
        if (!(scale >= kMinDrawScale && scale <= kMaxDrawScale)) {
            Problem(Text(int(TileText::ScaleRange))
                        .arg(QString::fromStdString(FormatReal(kMinDrawScale)),
                             QString::fromStdString(FormatReal(kMaxDrawScale))));
            return false;
        }
    }
    double overlap = 0;
    const QString overlapText = EditTileOverlap->text().trimmed();
    if (!TryParseReal(overlapText.toStdString(), overlap) || !std::isfinite(overlap)) {
        Problem(Arg(Text(int(TileText::NotANumber)), overlapText));
        return false;
    }
    const QSizeF mm = ComboTilePaper->currentData().toSizeF();
    const bool landscape = CheckTileLandscape->isChecked();
    // The sides are sorted by length, so it does not matter which way round the paper is listed:
    // 210 by 297 and 297 by 210 both give 297 wide and 210 high in landscape.
    job_.sheet.paperWidthMm = landscape ? std::max(mm.width(), mm.height()) : std::min(mm.width(), mm.height());
    job_.sheet.paperHeightMm = landscape ? std::min(mm.width(), mm.height()) : std::max(mm.width(), mm.height());
    job_.sheet.overlapMm = overlap;
    // One margin serves all four edges, so the widest unprintable edge decides. Edges of 4, 4, 4
    // and 12.7 mm give 12.7, edges of 3 mm all round give 5, and without a printer it is 5 as
    // well.
    double margin = kLeastMarginMm;
    const int p = ComboTilePrinter->currentIndex();
    if (p >= 0 && p < printers_.size()) {
        const QMarginsF& e = printers_[p].unprintableMm;
        margin = std::max({margin, e.left(), e.right(), e.top(), e.bottom()});
    }
    job_.sheet.marginMm = margin;
    // The scale goes both into the view the drawing is recorded with and into the page details.
    job_.view.DrawScale = scale;
    job_.doc.scale = scale;
    job_.doc.paperName = ComboTilePaper->currentText().toStdString() + (landscape ? " landscape" : " portrait");
    const bool labels = CheckTileLabels->isChecked();
    job_.labels = labels ? drawing_.labels : std::vector<Label>{};
    try {
        // The file is read again only when what is drawn changes, not for another paper.
        if (!recordedOnce_ || recordedScale_ != scale || recordedLabels_ != labels) {
            recorded_ = RecordDrawing(job_.source, job_.view, {&job_.labels, job_.labelHeightMm});
            // Noted only after the recording has succeeded. If it throws, recorded_ and the noted
            // scale and label choice still belong together, and the next call with the new
            // settings tries again.
            recordedOnce_ = true;
            recordedScale_ = scale;
            recordedLabels_ = labels;
        }
        plan_ = PlanTiles(recorded_, job_.sheet, scale);
    } catch (const TileError& e) {
        switch (e.problem) {
            case TileProblem::paperTooSmall: Problem(Text(int(TileText::PaperTooSmall))); break;
            case TileProblem::overlapTooLarge:
                Problem(Arg(Text(int(TileText::OverlapTooLarge)), QString::fromStdString(FormatReal(overlap))));
                break;
            case TileProblem::emptyDrawing: Problem(Text(int(TileText::EmptyDrawing))); break;
            default:
                // A suggested scale above zero is offered along with the page count; otherwise the
                // message gives the count alone.
                Problem(e.suggestedScale > 0
                            ? Text(int(TileText::TooManyPages))
                                  .arg(QString::number(e.pages), QString::fromStdString(FormatReal(e.suggestedScale)))
                            : Arg(Text(int(TileText::TooManyPagesNoScale)), QString::number(e.pages)));
        }
        return false;
    } catch (const std::exception& e) {
        // Other failures, such as those from recording the drawing, are shown in their own words,
        // and the window stays open.
        Problem(QString::fromStdString(e.what()));
        return false;
    }
    problem_.clear();
    LabelTilePages->setText(Text(int(TileText::Pages))
                                .arg(QString::number(plan_->PageCount()), QString::number(plan_->sheets.size())));
    Paint();
    return true;
}

// Needs a plan, so Replan calls it only once plan_ is set. The canvas fills picture_, which is
// then copied to the label.
void TilePrintWindow::Paint() {
    PictureCanvas canvas(picture_);
    DrawTileOverview(recorded_, *plan_, job_.doc, canvas);
    ImageTilePreview->setPixmap(QPixmap::fromImage(picture_));
}

// Needs plan_ set by a successful Replan. On failure it has already warned the user, so callers
// need not report it again.
bool TilePrintWindow::WritePdf(const QString& target) {
    platform_.SetBusy(true);
    try {
        TilesPdfExport(recorded_, *plan_, job_.doc, target.toStdString());
    } catch (const std::exception& e) {
        // The busy state ends before the warning opens, so the user does not face a message while
        // the program still shows itself as busy.
        platform_.SetBusy(false);
        platform_.ShowWarning(this, QString::fromStdString(e.what()));
        return false;
    }
    platform_.SetBusy(false);
    return true;
}

void TilePrintWindow::PrintPages() {
    // Plans afresh so that the pages match the fields at this moment. With scale and labels
    // unchanged, the drawing already recorded is used again.
    if (!Replan()) return platform_.ShowWarning(this, problem_);
    const int p = ComboTilePrinter->currentIndex();
    if (printers_.isEmpty() || p < 0 || p >= printers_.size())
        return platform_.ShowWarning(this, Text(int(TileText::NoPrinterInstalled)));
    const QString printer = printers_[p].name;
    // The folder and the PDF in it are deleted when this function returns, so the file lasts
    // through the print call and the message after it.
    QTemporaryDir dir;
    if (!dir.isValid()) return platform_.ShowWarning(this, QStringLiteral("no temporary folder for the print job"));
    const QString pdf = dir.filePath(QStringLiteral("tiles.pdf"));
    if (!WritePdf(pdf)) return;
    try {
        platform_.PrintPdfFile(printer, pdf, QString::fromStdString(job_.doc.dialName),
                               ComboTilePaper->currentData(Qt::UserRole + 1).toString());
    } catch (const IoError& e) {
        return platform_.ShowWarning(this, Text(int(TileText::PrintFailed))
                                               .arg(printer, QString::fromStdString(e.reason())));
    }
    platform_.ShowMessage(this, Text(int(TileText::Printed)).arg(QString::number(plan_->PageCount()), printer));
}

void TilePrintWindow::SavePdf() {
    if (!Replan()) return platform_.ShowWarning(this, problem_);
    QFileInfo source(QString::fromStdString(drawing_.source));
    // Suggests a name beside the source that drops only the last extension: "south.v2.txt" becomes
    // "south.v2-tiles.pdf".
    const QString suggested = source.dir().filePath(source.completeBaseName() + QStringLiteral("-tiles.pdf"));
    const QString target = platform_.SaveFileName(this, Text(int(TileText::Title)), suggested, QStringLiteral("pdf"),
                                                  {Text(int(TileText::PdfFilter))}, false);
    // An empty name means that no file was chosen, and nothing is written.
    if (target.isEmpty()) return;
    // The question is asked here, once, in the dial maker's language; the file is replaced
    // whole or not at all.
    if (QFileInfo::exists(target) &&
        !platform_.AskYesNo(this, Text(int(TileText::Title)),
                            Arg(Text(int(TileText::Replace)), QFileInfo(target).fileName())))
        return;
    // The result is not needed: a failure has been reported by WritePdf, and a success passes
    // without a message.
    WritePdf(target);
}

}  // namespace umbrix

#include "settings/ui/layer_windows.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "settings/captions.h"
#include "settings/messages.h"
#include "windowkit/field_exit.h"
#include "windowkit/platform.h"

namespace umbrix {

namespace {

void SetBackground(QWidget* label, const QColor& c) {
    QPalette p = label->palette();
    // A label fills with the window colour, a check box (a button) with the button colour.
    p.setColor(label->backgroundRole(), c);
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

// A layer label that toggles wherever its row is pressed, as the plain label did, and by Space.
class LayerLabel : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QLabel* MakeSwatchLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(48, 24);
    l->setFrameShape(QFrame::Box);
    return l;
}

void SetLocalCaption(QWidget* element, LocalText which, int language) {
    const auto text = LocalCaption(which, language);
    if (!text) return;  // French and Spanish keep what the element shows
    const QString t = QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    if (auto* label = qobject_cast<QLabel*>(element)) label->setText(t);
}

// The name of one of the six colours in a language (English outside 1..5).
QString ColourName(Colour c, int language) {
    if (!IsLanguage(language)) language = kEnglish;
    const std::string button = "SpeedButton" + std::to_string(static_cast<int>(c) + 1);
    const auto text = NameText("TKleur_stijl", button, kTitle, language);
    return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())) : QString();
}

// "show labels" in a language 1..5.
QString LabelsCaption(int language) {
    const auto text = CaptionText("TLay_Col", "CheckBoxLabels", kTitle, language);
    return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())) : QString();
}

}  // namespace

QColor ToQColor(Colour c) {
    const Rgb rgb = ColourRgb(c);
    return QColor(rgb.r, rgb.g, rgb.b);
}

QIcon ColourSwatch(Colour c) {
    QPixmap pix(16, 16);
    pix.fill(ToQColor(c));
    return QIcon(pix);
}

// ---- colour window ----

TKleur_stijl::TKleur_stijl(std::function<int()> language, QWidget* parent)
    : QDialog(parent), language_(std::move(language)) {
    setObjectName("Kleur_stijl");
    setWindowTitle("Color-Choice");
    auto* layout = new QVBoxLayout(this);
    Label5 = new QLabel(this);
    Label5->setObjectName("Label5");
    layout->addWidget(Label5);

    auto* row = new QHBoxLayout;
    for (int k = 0; k < kColourCount; ++k) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString("SpeedButton%1").arg(k + 1));
        b->setIcon(ColourSwatch(static_cast<Colour>(k)));
        // A picture-only button: its hint and name say the colour, for tool tips, for screen
        // readers and for whoever tells lime from red badly.
        b->setToolTip(ColourName(static_cast<Colour>(k), kEnglish));
        b->setAccessibleName(b->toolTip());
        b->setIconSize(QSize(24, 24));
        connect(b, &QToolButton::clicked, this, [this, k] { SpeedButtonClick(k + 1); });
        SpeedButtons[static_cast<size_t>(k)] = b;
        row->addWidget(b);
    }
    layout->addLayout(row);

    auto* swatches = new QGridLayout;
    Label1 = new QLabel("Old Color", this);
    Label1->setObjectName("Label1");
    Label3 = new QLabel("New Color", this);
    Label3->setObjectName("Label3");
    Label2 = MakeSwatchLabel(this, "Label2");
    Label4 = MakeSwatchLabel(this, "Label4");
    swatches->addWidget(Label1, 0, 0);
    swatches->addWidget(Label3, 0, 1);
    swatches->addWidget(Label2, 1, 0);
    swatches->addWidget(Label4, 1, 1);
    layout->addLayout(swatches);

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);  // Enter confirms
    layout->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    PaintSwatches();
}

void TKleur_stijl::FormActivate() {
    const int lang = language_ ? language_() : 0;
    SetLocalCaption(Label1, LocalText::OldColour, lang);
    SetLocalCaption(Label3, LocalText::NewColour, lang);
    for (int k = 0; k < kColourCount; ++k) {
        QToolButton* b = SpeedButtons[static_cast<size_t>(k)];
        b->setToolTip(ColourName(static_cast<Colour>(k), lang));
        b->setAccessibleName(b->toolTip());
    }
}

void TKleur_stijl::SpeedButtonClick(int k) {
    if (k < 1 || k > kColourCount) return;
    ColourChoice = static_cast<Colour>(k - 1);
    SetBackground(Label4, ToQColor(ColourChoice));
}

void TKleur_stijl::PaintSwatches() {
    SetBackground(Label2, ToQColor(ColourChoice));
    SetBackground(Label4, ToQColor(ColourChoice));
}

bool TKleur_stijl::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

// ---- layer window ----

TLay_Col::TLay_Col(LayerStyle& style, Platform& platform, std::function<int()> language, QWidget* parent,
                   TKleur_stijl* colourWindow)
    : QDialog(parent), style_(style), platform_(platform), language_(std::move(language)) {
    setObjectName("Lay_Col");
    setWindowTitle("Layer-Color-Choice");
    ColourWindow = colourWindow ? colourWindow : new TKleur_stijl(language_, this);
    familyCaption_ = [this](int i) {
        const std::string element = "CheckBox" + std::to_string(i);
        int lang = language_ ? language_() : 0;
        if (!IsLanguage(lang)) lang = kEnglish;  // the data-input window's designed captions
        const auto text = CaptionText("TDataform", element, kTitle, lang);
        return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())) : QString();
    };

    auto* outer = new QVBoxLayout(this);
    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    outer->addWidget(Panel2);
    auto* grid = new QGridLayout(Panel2);
    for (int i = 0; i < kLayerCount; ++i) {
        const int col = i < 14 ? 0 : 2;
        const int row = i < 14 ? i : i - 14;
        auto* label = new LayerLabel(Panel2);
        label->setObjectName(QString("Label%1").arg(i + 1));
        // 300 pixels as designed, wider where a caption needs it ("L_G  ..." in German).
        label->setMinimumWidth(300);
        // A click, Space or a screen reader's toggle: the layer follows the box, and the box is
        // then put back in line with the layer (an absent layer never becomes ticked).
        connect(label, &QCheckBox::toggled, this, [this, i](bool on) {
            if (on != (style_.LabelStates[static_cast<size_t>(i)] == LabelState::Lime)) LabelClick(i + 1);
        });
        Labels[static_cast<size_t>(i)] = label;
        auto* button = new QToolButton(Panel2);
        button->setObjectName(QString("SpeedButton%1").arg(i + 1));
        button->setIconSize(QSize(16, 16));
        connect(button, &QToolButton::clicked, this, [this, i] { ChooseLayerColour(i + 1); });
        SpeedButtons[static_cast<size_t>(i)] = button;
        grid->addWidget(label, row, col);
        grid->addWidget(button, row, col + 1);
    }
    // Before the clip-window elements, so the keyboard reaches it right after the colours.
    CheckBoxLabels = new QCheckBox(LabelsCaption(kEnglish), Panel2);
    CheckBoxLabels->setObjectName("CheckBoxLabels");
    CheckBoxLabels->setEnabled(false);  // until a drawing with labels is loaded
    grid->addWidget(CheckBoxLabels, 12, 2, 1, 2);
    Label29 = new QLabel("Clip-Window Visible", Panel2);
    Label29->setObjectName("Label29");
    CheckBox1 = new QCheckBox(Panel2);
    CheckBox1->setObjectName("CheckBox1");
    Label27 = new QLabel("Width", Panel2);
    Label27->setObjectName("Label27");
    MaskEdit1 = new QLineEdit(Panel2);
    MaskEdit1->setObjectName("MaskEdit1");
    Label28 = new QLabel("Height", Panel2);
    Label28->setObjectName("Label28");
    MaskEdit2 = new QLineEdit(Panel2);
    MaskEdit2->setObjectName("MaskEdit2");
    auto* clip = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Label29), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(Label27), static_cast<QWidget*>(MaskEdit1),
                       static_cast<QWidget*>(Label28), static_cast<QWidget*>(MaskEdit2)})
        clip->addWidget(w);
    grid->addLayout(clip, 13, 2, 1, 2);
    Panel2->hide();  // shown by the Settings command

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);  // Enter confirms
    outer->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    connect(MaskEdit1, &QLineEdit::textEdited, this, &TLay_Col::MaskEdit1Change);
    connect(MaskEdit2, &QLineEdit::textEdited, this, &TLay_Col::MaskEdit2Change);
    MaskEdit1->installEventFilter(this);
    MaskEdit2->installEventFilter(this);
    connect(CheckBox1, &QCheckBox::toggled, this, &TLay_Col::CheckBox1Click);
    // Only the dial maker's click: the loader sets the box without redrawing twice.
    connect(CheckBoxLabels, &QCheckBox::clicked, this, &TLay_Col::CheckBoxLabelsClick);

    RefreshFromStyle();
    FormActivate();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TLay_Col::SettingsCommand() {
    for (int i = 1; i <= kLayerCount; ++i) UpdateColourSwatch(i);
    MaskEdit1->setText(QString::fromStdString(FormatReal(style_.ClipWidth)));
    MaskEdit2->setText(QString::fromStdString(FormatReal(style_.ClipHeight)));
    Panel2->show();
    platform_.RunModal(this);
    if (redraw_) redraw_();
}

void TLay_Col::FormActivate() {
    for (int i = 1; i <= 23; ++i)
        Labels[static_cast<size_t>(i - 1)]->setText(QString("L_%1  ").arg(QChar('A' + i - 1)) + familyCaption_(i));
    for (int i = 24; i <= kLayerCount; ++i)
        Labels[static_cast<size_t>(i - 1)]->setText(QString("L_%1  ").arg(QChar('A' + i - 1)));
    for (int i = 1; i <= kLayerCount; ++i) UpdateColourSwatch(i);
    const int lang = language_ ? language_() : 0;
    SetLocalCaption(Label27, LocalText::Width, lang);
    SetLocalCaption(Label28, LocalText::Height, lang);
    SetLocalCaption(Label29, LocalText::ClipVisible, lang);
    if (IsLanguage(lang)) CheckBoxLabels->setText(LabelsCaption(lang));
}

void TLay_Col::LabelClick(int i) {
    // The drawing follows when the window closes.
    style_.ToggleLayer(i - 1);
    PaintLabel(i);
}

void TLay_Col::ChooseLayerColour(int i) {
    if (i < 1 || i > kLayerCount) return;
    const size_t k = static_cast<size_t>(i - 1);
    ColourWindow->ColourChoice = style_.LayerColour[k];
    UpdateColourSwatch(i);
    ColourWindow->PaintSwatches();
    ColourWindow->Label5->setText(Labels[k]->text());
    // No cancel: closing the window, however, applies the last colour chosen in it.
    platform_.RunModal(ColourWindow);
    style_.LayerColour[k] = ColourWindow->ColourChoice;
    UpdateColourSwatch(i);
}

void TLay_Col::UpdateColourSwatch(int i) {
    if (i < 1 || i > kLayerCount) return;
    const Colour c = style_.LayerColour[static_cast<size_t>(i - 1)];
    if (static_cast<int>(c) < 0 || static_cast<int>(c) >= kColourCount) return;
    QToolButton* button = SpeedButtons[static_cast<size_t>(i - 1)];
    button->setIcon(ColourSwatch(c));
    button->setProperty("swatch", ToQColor(c));
    // "L_A  local time, red": the layer and its colour, heard and hovered, not only seen.
    const QString name = Labels[static_cast<size_t>(i - 1)]->text().trimmed() + ", " +
                         ColourName(c, language_ ? language_() : 0);
    button->setAccessibleName(name);
    button->setToolTip(name);
}

void TLay_Col::FieldChange(QLineEdit* field, double& target) {
    // Every keystroke: a number becomes the clip size at once; anything else (also a field
    // emptied while typing) is refused with the conversion message and the size stays.
    const std::string text = field->text().toStdString();
    double v = 0;
    if (TryParseReal(text, v))
        target = v;
    else
        platform_.ShowWarning(this, QString::fromStdString(ConversionError(text).what()));
}

void TLay_Col::FieldExit(QLineEdit* field, double value) {
    // Leaving a field that does not hold a number: it shows the size in force again, so what
    // the dial maker sees is what the clip window uses. The keystroke already said why.
    double v = 0;
    if (!TryParseReal(field->text().toStdString(), v))
        field->setText(QString::fromStdString(FormatReal(value)));
}

void TLay_Col::MaskEdit1Change() { FieldChange(MaskEdit1, style_.ClipWidth); }
void TLay_Col::MaskEdit2Change() { FieldChange(MaskEdit2, style_.ClipHeight); }
void TLay_Col::MaskEdit1Exit() { FieldExit(MaskEdit1, style_.ClipWidth); }
void TLay_Col::MaskEdit2Exit() { FieldExit(MaskEdit2, style_.ClipHeight); }
void TLay_Col::CheckBox1Click() { style_.ClipWindowVisible = CheckBox1->isChecked(); }

void TLay_Col::CheckBoxLabelsClick() {
    style_.ShowLabels = CheckBoxLabels->isChecked();
    if (labelsToggled_) labelsToggled_();
}

void TLay_Col::SetLabelsPresent(bool present) {
    CheckBoxLabels->setEnabled(present);
    CheckBoxLabels->setChecked(style_.ShowLabels);
}

void TLay_Col::ResetLayerPresence() {
    style_.ResetLayerPresence();
    for (int i = 1; i <= kLayerCount; ++i) PaintLabel(i);
}

void TLay_Col::MarkLayerPresent(char letter) {
    style_.MarkLayerPresent(letter);
    const int i = LayerStyle::IndexOf(letter);
    if (i >= 0) PaintLabel(i + 1);
}

void TLay_Col::SetClippedFile(bool clipped) {
    for (QWidget* w : {static_cast<QWidget*>(Label27), static_cast<QWidget*>(Label28),
                       static_cast<QWidget*>(Label29), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(MaskEdit1), static_cast<QWidget*>(MaskEdit2)})
        w->setVisible(!clipped);
    for (QWidget* w : {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(MaskEdit1),
                       static_cast<QWidget*>(MaskEdit2)})
        w->setEnabled(!clipped);
}

void TLay_Col::RefreshFromStyle() {
    for (int i = 1; i <= kLayerCount; ++i) {
        PaintLabel(i);
        UpdateColourSwatch(i);
    }
    CheckBox1->setChecked(style_.ClipWindowVisible);
    CheckBoxLabels->setChecked(style_.ShowLabels);
    MaskEdit1->setText(QString::fromStdString(FormatReal(style_.ClipWidth)));
    MaskEdit2->setText(QString::fromStdString(FormatReal(style_.ClipHeight)));
}

QColor TLay_Col::LabelColour(int i) const {
    const QWidget* label = Labels[static_cast<size_t>(i - 1)];
    return label->palette().color(label->backgroundRole());
}

void TLay_Col::PaintLabel(int i) {
    QCheckBox* label = Labels[static_cast<size_t>(i - 1)];
    const LabelState state = style_.LabelStates[static_cast<size_t>(i - 1)];
    switch (state) {
        case LabelState::Neutral: SetBackground(label, palette().color(QPalette::Button)); break;
        case LabelState::Lime: SetBackground(label, ToQColor(Colour::lime)); break;
        case LabelState::Red: SetBackground(label, ToQColor(Colour::red)); break;
    }
    // The tick and the grey say what the colour says: shown, hidden, or not in the drawing.
    label->setChecked(state == LabelState::Lime);
    label->setEnabled(state != LabelState::Neutral);
}

bool TLay_Col::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut &&
        IsFieldExit(static_cast<QFocusEvent*>(e)->reason())) {
        if (watched == MaskEdit1) MaskEdit1Exit();
        if (watched == MaskEdit2) MaskEdit2Exit();
    }
    return QDialog::eventFilter(watched, e);
}

bool TLay_Col::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

}  // namespace umbrix

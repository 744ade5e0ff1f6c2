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
    // Works on a copy of the palette, and setColor without a colour group sets active, inactive
    // and disabled alike, so a label that PaintLabel disables still shows its colour.
    QPalette p = label->palette();
    // A label fills with the window colour, a check box (a button) with the button colour.
    p.setColor(label->backgroundRole(), c);
    label->setPalette(p);
    // Without this a child widget leaves its background to the parent, and the new palette colour
    // would not be seen.
    label->setAutoFillBackground(true);
}

// A layer label that toggles wherever its row is pressed, as the plain label did, and by Space.
class LayerLabel : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // The check box's own test accepts only the box and its text, which would leave the rest of
    // the wide coloured label dead to the mouse.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QLabel* MakeSwatchLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // The label has no text to give it a size, so the swatch gets a fixed one.
    l->setFixedSize(48, 24);
    l->setFrameShape(QFrame::Box);
    return l;
}

void SetLocalCaption(QWidget* element, LocalText which, int language) {
    const auto text = LocalCaption(which, language);
    if (!text) return;  // French and Spanish keep what the element shows
    // The length is passed along, so the conversion does not depend on a terminating zero.
    const QString t = QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    if (auto* label = qobject_cast<QLabel*>(element)) label->setText(t);
}

// The name of one of the six colours in a language (English outside 1..5).
QString ColourName(Colour c, int language) {
    if (!IsLanguage(language)) language = kEnglish;
    // Colours count from 0 and the designed buttons from 1: the colour with value 0 takes its name
    // from "SpeedButton1".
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

ColourChoiceWindow::ColourChoiceWindow(std::function<int()> language, QWidget* parent)
    : QDialog(parent), language_(std::move(language)) {
    // The names set in this constructor are the keys by which captions are found in the catalogue,
    // so renaming an element cuts it off from its texts.
    setObjectName("Kleur_stijl");
    setWindowTitle("Color-Choice");
    auto* layout = new QVBoxLayout(this);
    layerTitle = new QLabel(this);
    layerTitle->setObjectName("Label5");
    layout->addWidget(layerTitle);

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
        // Captures k by value, since the loop variable is gone when the click comes. ChooseColour
        // counts from 1, hence k + 1.
        connect(b, &QToolButton::clicked, this, [this, k] { ChooseColour(k + 1); });
        colourButtons[static_cast<size_t>(k)] = b;
        row->addWidget(b);
    }
    layout->addLayout(row);

    auto* swatches = new QGridLayout;
    oldCaption = new QLabel("Old Color", this);
    oldCaption->setObjectName("Label1");
    newCaption = new QLabel("New Color", this);
    newCaption->setObjectName("Label3");
    oldSwatch = MakeSwatchLabel(this, "Label2");
    newSwatch = MakeSwatchLabel(this, "Label4");
    swatches->addWidget(oldCaption, 0, 0);
    swatches->addWidget(newCaption, 0, 1);
    swatches->addWidget(oldSwatch, 1, 0);
    swatches->addWidget(newSwatch, 1, 1);
    layout->addLayout(swatches);

    okButton = new QPushButton("OK", this);
    okButton->setObjectName("BitBtn1");
    okButton->setDefault(true);  // Enter confirms
    layout->addWidget(okButton);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    PaintSwatches();
}

// Without a language getter the index is 0, and ColourName then falls back to English.
void ColourChoiceWindow::WordTexts() {
    const int lang = language_ ? language_() : 0;
    SetLocalCaption(oldCaption, LocalText::OldColour, lang);
    SetLocalCaption(newCaption, LocalText::NewColour, lang);
    for (int k = 0; k < kColourCount; ++k) {
        QToolButton* b = colourButtons[static_cast<size_t>(k)];
        b->setToolTip(ColourName(static_cast<Colour>(k), lang));
        b->setAccessibleName(b->toolTip());
    }
}

// Takes the button number, so 1 stands for the colour with value 0; a number outside the buttons
// changes nothing. Only the new swatch is repainted, and the old one keeps the colour the window
// was opened with for comparison.
void ColourChoiceWindow::ChooseColour(int k) {
    if (k < 1 || k > kColourCount) return;
    ColourChoice = static_cast<Colour>(k - 1);
    SetBackground(newSwatch, ToQColor(ColourChoice));
}

// To be called after ColourChoice is set and before the window is shown: both swatches then start
// from the same colour, and ChooseColour moves only the new one.
void ColourChoiceWindow::PaintSwatches() {
    SetBackground(oldSwatch, ToQColor(ColourChoice));
    SetBackground(newSwatch, ToQColor(ColourChoice));
}

bool ColourChoiceWindow::event(QEvent* e) {
    // Only adds to the normal handling; the event still goes on to QDialog, which needs it.
    if (e->type() == QEvent::WindowActivate) WordTexts();
    return QDialog::event(e);
}

// ---- layer window ----

LayerWindow::LayerWindow(LayerStyle& style, Platform& platform, std::function<int()> language, QWidget* parent,
                         ColourChoiceWindow* sharedColourWindow)
    : QDialog(parent), style_(style), platform_(platform), language_(std::move(language)) {
    // The style and the platform are held by reference, so both must outlive this window.
    setObjectName("Lay_Col");
    setWindowTitle("Layer-Color-Choice");
    // Uses the member language_, because the parameter has already been moved from. A colour
    // window made here is a child and is destroyed with this one; a shared one stays with its
    // owner.
    colourWindow = sharedColourWindow ? sharedColourWindow : new ColourChoiceWindow(language_, this);
    familyCaption_ = [this](int i) {
        // Layers borrow the captions of the data-input window's check boxes by number: layer 1,
        // L_A, takes the text of "CheckBox1" on "TDataform".
        const std::string element = "CheckBox" + std::to_string(i);
        int lang = language_ ? language_() : 0;
        if (!IsLanguage(lang)) lang = kEnglish;  // the data-input window's designed captions
        const auto text = CaptionText("TDataform", element, kTitle, lang);
        return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())) : QString();
    };

    auto* outer = new QVBoxLayout(this);
    layerPanel = new QFrame(this);
    layerPanel->setObjectName("Panel2");
    outer->addWidget(layerPanel);
    auto* grid = new QGridLayout(layerPanel);
    for (int i = 0; i < kLayerCount; ++i) {
        // Fourteen layers to a column, each label with its colour button beside it: i = 13 lands
        // in row 13 of column 0, i = 14 in row 0 of column 2. Rows 12 and 13 of the second pair
        // hold the labels box and the clip elements, so a 27th layer (i = 26, row 12) would
        // collide with them.
        const int col = i < 14 ? 0 : 2;
        const int row = i < 14 ? i : i - 14;
        auto* label = new LayerLabel(layerPanel);
        label->setObjectName(QString("Label%1").arg(i + 1));
        // 300 pixels as designed, wider where a caption needs it ("L_G  ..." in German).
        label->setMinimumWidth(300);
        // A click, Space or a screen reader's toggle: the layer follows the box, and the box is
        // then put back in line with the layer (an absent layer never becomes ticked).
        connect(label, &QCheckBox::toggled, this, [this, i](bool on) {
            // Ends the loop between box and style. PaintLabel's setChecked also emits toggled, but
            // by then the box agrees with the state and nothing more happens. A press on a Lime
            // layer sends on = false against a state that is Lime, so the two differ and
            // ToggleLayer runs.
            if (on != (style_.LabelStates[static_cast<size_t>(i)] == LabelState::Lime)) ToggleLayer(i + 1);
        });
        layerLabels[static_cast<size_t>(i)] = label;
        auto* button = new QToolButton(layerPanel);
        button->setObjectName(QString("SpeedButton%1").arg(i + 1));
        button->setIconSize(QSize(16, 16));
        connect(button, &QToolButton::clicked, this, [this, i] { ChooseLayerColour(i + 1); });
        colourButtons[static_cast<size_t>(i)] = button;
        grid->addWidget(label, row, col);
        grid->addWidget(button, row, col + 1);
    }
    // Before the clip-window elements, so the keyboard reaches it right after the colours.
    showLabelsCheck = new QCheckBox(LabelsCaption(kEnglish), layerPanel);
    showLabelsCheck->setObjectName("CheckBoxLabels");
    showLabelsCheck->setEnabled(false);  // until a drawing with labels is loaded
    grid->addWidget(showLabelsCheck, 12, 2, 1, 2);
    clipVisibleLabel = new QLabel("Clip-Window Visible", layerPanel);
    clipVisibleLabel->setObjectName("Label29");
    clipVisibleCheck = new QCheckBox(layerPanel);
    clipVisibleCheck->setObjectName("CheckBox1");
    widthLabel = new QLabel("Width", layerPanel);
    widthLabel->setObjectName("Label27");
    clipWidthEdit = new QLineEdit(layerPanel);
    clipWidthEdit->setObjectName("MaskEdit1");
    heightLabel = new QLabel("Height", layerPanel);
    heightLabel->setObjectName("Label28");
    clipHeightEdit = new QLineEdit(layerPanel);
    clipHeightEdit->setObjectName("MaskEdit2");
    auto* clip = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(clipVisibleLabel), static_cast<QWidget*>(clipVisibleCheck),
                       static_cast<QWidget*>(widthLabel), static_cast<QWidget*>(clipWidthEdit),
                       static_cast<QWidget*>(heightLabel), static_cast<QWidget*>(clipHeightEdit)})
        clip->addWidget(w);
    grid->addLayout(clip, 13, 2, 1, 2);
    layerPanel->hide();  // shown by the Settings command

    okButton = new QPushButton("OK", this);
    okButton->setObjectName("BitBtn1");
    okButton->setDefault(true);  // Enter confirms
    outer->addWidget(okButton);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    // textEdited is sent for typing only, not for setText, so filling the fields from the style
    // does not come back through TakeClipSize.
    connect(clipWidthEdit, &QLineEdit::textEdited, this, &LayerWindow::TakeClipWidth);
    connect(clipHeightEdit, &QLineEdit::textEdited, this, &LayerWindow::TakeClipHeight);
    // Leaving a field is noticed through the event filter, where the reason for the focus change
    // can be checked.
    clipWidthEdit->installEventFilter(this);
    clipHeightEdit->installEventFilter(this);
    // Also fires when RefreshFromStyle sets the box, but then it writes back the value just read
    // from the style.
    connect(clipVisibleCheck, &QCheckBox::toggled, this, &LayerWindow::TakeClipWindowVisible);
    // Only the dial maker's click: the loader sets the box without redrawing twice.
    connect(showLabelsCheck, &QCheckBox::clicked, this, &LayerWindow::ToggleLabels);

    // WordTexts must follow: the swatch names contain the label texts, which are still empty
    // during the first refresh, and WordTexts builds the names again once the labels are worded.
    RefreshFromStyle();
    WordTexts();
    // Ties the window to its size hint, so it grows and shrinks by itself when the panel is shown,
    // captions get longer or the clip elements are hidden.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Reloads swatches and clip fields from the style, which may have changed since the last showing.
// settingsClosed is sent however the window was closed, and by then the style holds the choices.
void LayerWindow::SettingsCommand() {
    for (int i = 1; i <= kLayerCount; ++i) UpdateColourSwatch(i);
    clipWidthEdit->setText(QString::fromStdString(FormatReal(style_.ClipWidth)));
    clipHeightEdit->setText(QString::fromStdString(FormatReal(style_.ClipHeight)));
    layerPanel->show();
    platform_.RunModal(this);
    emit settingsClosed();
}

void LayerWindow::WordTexts() {
    // The first 23 layers, L_A to L_W, have a family caption. The ones after them show only their
    // letter: i = 24 gives 'A' + 23, which is "L_X".
    for (int i = 1; i <= 23; ++i)
        layerLabels[static_cast<size_t>(i - 1)]->setText(QString("L_%1  ").arg(QChar('A' + i - 1)) +
                                                         familyCaption_(i));
    for (int i = 24; i <= kLayerCount; ++i)
        layerLabels[static_cast<size_t>(i - 1)]->setText(QString("L_%1  ").arg(QChar('A' + i - 1)));
    // Must follow the loops above, because the accessible names and tool tips are built from the
    // label texts.
    for (int i = 1; i <= kLayerCount; ++i) UpdateColourSwatch(i);
    const int lang = language_ ? language_() : 0;
    SetLocalCaption(widthLabel, LocalText::Width, lang);
    SetLocalCaption(heightLabel, LocalText::Height, lang);
    SetLocalCaption(clipVisibleLabel, LocalText::ClipVisible, lang);
    // An index outside 1 to 5 leaves the box as it is, in English from the constructor or in the
    // last valid language.
    if (IsLanguage(lang)) showLabelsCheck->setText(LabelsCaption(lang));
}

// The number must lie between 1 and kLayerCount, as PaintLabel indexes its arrays without a check.
// The style changes first, since PaintLabel reads the new state from it.
void LayerWindow::ToggleLayer(int i) {
    // The drawing follows when the window closes.
    style_.ToggleLayer(i - 1);
    PaintLabel(i);
}

void LayerWindow::ChooseLayerColour(int i) {
    if (i < 1 || i > kLayerCount) return;
    const size_t k = static_cast<size_t>(i - 1);
    // Hands the layer's present colour over before PaintSwatches, which paints both swatches from
    // it. If no colour is clicked, the same value comes back below and the layer keeps its colour.
    colourWindow->ColourChoice = style_.LayerColour[k];
    UpdateColourSwatch(i);
    colourWindow->PaintSwatches();
    // The colour window may serve several layers in turn, so it is told each time which one is
    // being coloured.
    colourWindow->layerTitle->setText(layerLabels[k]->text());
    // No cancel: closing the window, however, applies the last colour chosen in it.
    platform_.RunModal(colourWindow);
    style_.LayerColour[k] = colourWindow->ColourChoice;
    UpdateColourSwatch(i);
}

void LayerWindow::UpdateColourSwatch(int i) {
    if (i < 1 || i > kLayerCount) return;
    const Colour c = style_.LayerColour[static_cast<size_t>(i - 1)];
    // The colour index has no sign: only one past the six colours needs refusing.
    if (static_cast<int>(c) >= kColourCount) return;
    QToolButton* button = colourButtons[static_cast<size_t>(i - 1)];
    button->setIcon(ColourSwatch(c));
    button->setProperty("swatch", ToQColor(c));
    // "L_A  local time, red": the layer and its colour, heard and hovered, not only seen.
    const QString name = layerLabels[static_cast<size_t>(i - 1)]->text().trimmed() + ", " +
                         ColourName(c, language_ ? language_() : 0);
    button->setAccessibleName(name);
    button->setToolTip(name);
}

void LayerWindow::TakeClipSize(QLineEdit* field, double& target) {
    // Every keystroke: a number becomes the clip size at once; anything else (also a field
    // emptied while typing) is refused with the conversion message and the size stays.
    const std::string text = field->text().toStdString();
    // Parsed into a local first, so a refused text leaves the clip size in the style untouched.
    double v = 0;
    if (TryParseReal(text, v))
        target = v;
    else
        platform_.ShowWarning(this, QString::fromStdString(ConversionError(text).what()));
}

void LayerWindow::CompleteClipSize(QLineEdit* field, double value) {
    // Leaving a field that does not hold a number: it shows the size in force again, so what
    // the dial maker sees is what the clip window uses. The keystroke already said why.
    double v = 0;
    // A field that does hold a number keeps the text as typed; it is not reformatted.
    if (!TryParseReal(field->text().toStdString(), v))
        field->setText(QString::fromStdString(FormatReal(value)));
}

// The Take methods run while typing and write field to style; the Complete methods run on leaving
// a field and write style to field.
void LayerWindow::TakeClipWidth() { TakeClipSize(clipWidthEdit, style_.ClipWidth); }
void LayerWindow::TakeClipHeight() { TakeClipSize(clipHeightEdit, style_.ClipHeight); }
void LayerWindow::CompleteClipWidth() { CompleteClipSize(clipWidthEdit, style_.ClipWidth); }
void LayerWindow::CompleteClipHeight() { CompleteClipSize(clipHeightEdit, style_.ClipHeight); }
void LayerWindow::TakeClipWindowVisible() { style_.ClipWindowVisible = clipVisibleCheck->isChecked(); }

// The style is set before the signal, so a receiver that reads ShowLabels gets the new value.
void LayerWindow::ToggleLabels() {
    style_.ShowLabels = showLabelsCheck->isChecked();
    emit labelsToggled();
}

// Without labels the box is greyed but still shows the stored choice, which returns unchanged with
// the next drawing that has labels. setChecked does not send clicked, so labelsToggled stays
// silent.
void LayerWindow::SetLabelsPresent(bool present) {
    showLabelsCheck->setEnabled(present);
    showLabelsCheck->setChecked(style_.ShowLabels);
}

void LayerWindow::ResetLayerPresence() {
    style_.ResetLayerPresence();
    // All labels are repainted, since the reset may have changed the state of any of them.
    for (int i = 1; i <= kLayerCount; ++i) PaintLabel(i);
}

void LayerWindow::MarkLayerPresent(char letter) {
    style_.MarkLayerPresent(letter);
    // IndexOf counts from 0 and PaintLabel from 1, so index 0 repaints label 1. A negative index
    // means the letter has no label here, and nothing is painted.
    const int i = LayerStyle::IndexOf(letter);
    if (i >= 0) PaintLabel(i + 1);
}

// For a clipped file the clip elements are hidden, and the three that take input are disabled as
// well. Passing false brings them all back. While the panel itself is hidden, setVisible(true)
// only takes effect once the panel is shown.
void LayerWindow::SetClippedFile(bool clipped) {
    for (QWidget* w : {static_cast<QWidget*>(widthLabel), static_cast<QWidget*>(heightLabel),
                       static_cast<QWidget*>(clipVisibleLabel), static_cast<QWidget*>(clipVisibleCheck),
                       static_cast<QWidget*>(clipWidthEdit), static_cast<QWidget*>(clipHeightEdit)})
        w->setVisible(!clipped);
    for (QWidget* w : {static_cast<QWidget*>(clipVisibleCheck), static_cast<QWidget*>(clipWidthEdit),
                       static_cast<QWidget*>(clipHeightEdit)})
        w->setEnabled(!clipped);
}

// Brings all elements in line with the style after it was changed from outside. It sends neither
// labelsToggled nor settingsClosed.
void LayerWindow::RefreshFromStyle() {
    for (int i = 1; i <= kLayerCount; ++i) {
        PaintLabel(i);
        UpdateColourSwatch(i);
    }
    clipVisibleCheck->setChecked(style_.ClipWindowVisible);
    showLabelsCheck->setChecked(style_.ShowLabels);
    clipWidthEdit->setText(QString::fromStdString(FormatReal(style_.ClipWidth)));
    clipHeightEdit->setText(QString::fromStdString(FormatReal(style_.ClipHeight)));
}

// Reads the same palette role that SetBackground writes, so it returns the colour last painted.
// The number counts from 1 and is not checked.
QColor LayerWindow::LabelColour(int i) const {
    const QWidget* label = layerLabels[static_cast<size_t>(i - 1)];
    return label->palette().color(label->backgroundRole());
}

// Needs the state already stored in the style, because setChecked may call the toggled handler at
// once, and that compares the box with the stored state.
void LayerWindow::PaintLabel(int i) {
    QCheckBox* label = layerLabels[static_cast<size_t>(i - 1)];
    const LabelState state = style_.LabelStates[static_cast<size_t>(i - 1)];
    switch (state) {
        // Neutral takes the window's own button colour, so the label looks like a plain one again.
        case LabelState::Neutral: SetBackground(label, palette().color(QPalette::Button)); break;
        case LabelState::Lime: SetBackground(label, ToQColor(Colour::lime)); break;
        case LabelState::Red: SetBackground(label, ToQColor(Colour::red)); break;
    }
    // The tick and the grey say what the colour says: shown, hidden, or not in the drawing.
    label->setChecked(state == LabelState::Lime);
    // A disabled box takes neither mouse nor Space, so a layer in the Neutral state cannot be
    // toggled from the window.
    label->setEnabled(state != LabelState::Neutral);
}

bool LayerWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut &&
        IsFieldExit(static_cast<QFocusEvent*>(e)->reason())) {
        if (watched == clipWidthEdit) CompleteClipWidth();
        if (watched == clipHeightEdit) CompleteClipHeight();
    }
    // The event is only watched and not swallowed, so the field still does its own focus handling.
    return QDialog::eventFilter(watched, e);
}

bool LayerWindow::event(QEvent* e) {
    // Activation also comes back when the colour window closes, so the labels and swatch names are
    // then built afresh.
    if (e->type() == QEvent::WindowActivate) WordTexts();
    return QDialog::event(e);
}

}  // namespace umbrix

#pragma once
// The layer window (show or hide each layer of the drawing, pick its colour, set the clip
// window) and the colour window it opens.
#include <QColor>
#include <QDialog>
#include <QIcon>
#include <array>
#include <functional>

#include "settings/layer_style.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace umbrix {

class Platform;

// The screen colour of one of the six pen colours.
QColor ToQColor(Colour c);
// A small square picture of a colour, the swatch the colour buttons show.
QIcon ColourSwatch(Colour c);

class ColourChoiceWindow : public QDialog {
    Q_OBJECT
public:
    explicit ColourChoiceWindow(std::function<int()> language, QWidget* parent = nullptr);

    // The working colour: set by the caller before showing, by a colour button while shown.
    Colour ColourChoice = Colour::black;

    // Captions of the old and new colour labels in Dutch, English or German; French and Spanish
    // keep what the labels show.
    void WordTexts();
    // Colour button k (1..6): the working colour and the new-colour swatch.
    void ChooseColour(int k);
    // Paints both swatches with the working colour (before the window is shown).
    void PaintSwatches();

    QLabel* layerTitle;  // title: the layer being edited
    std::array<QToolButton*, kColourCount> colourButtons{};  // SpeedButton1..6
    QLabel* oldCaption;  // "Old Color"
    QLabel* oldSwatch;  // old swatch
    QLabel* newCaption;  // "New Color"
    QLabel* newSwatch;  // new swatch
    QPushButton* okButton;

protected:
    bool event(QEvent* e) override;

private:
    std::function<int()> language_;
};

class LayerWindow : public QDialog {
    Q_OBJECT
public:
    // `sharedColourWindow` is the program's colour window; without one the layer window keeps
    // its own.
    LayerWindow(LayerStyle& style, Platform& platform, std::function<int()> language,
                QWidget* parent = nullptr, ColourChoiceWindow* sharedColourWindow = nullptr);

    // The caption of family check box i (1..23) of the data-input window in the current
    // language. By default the catalogue's text (English before any language is applied); the
    // application may read the real check box instead.
    void SetFamilyCaptionGetter(std::function<QString(int)> getter) { familyCaption_ = std::move(getter); }

    // The drawing window's Settings command: swatches and clip fields from the style, the panel
    // shown, the window shown modally, and the drawing redrawn when it closes.
    void SettingsCommand();
    // Layer label captions "L_A  local time" .. "L_Z  ", and the clip captions by language.
    void WordTexts();
    // A click on layer label i (1..26).
    void ToggleLayer(int i);
    // Colour button i (1..26): choose the layer's colour in the colour window.
    void ChooseLayerColour(int i);
    // Colour button i shows the layer's colour and names it, with its layer, in the language.
    void UpdateColourSwatch(int i);
    // Field changes (every keystroke: the clip size, or the conversion message) and exits
    // (every loss of focus: a field left without a number shows the size in force again).
    void TakeClipWidth();
    void TakeClipHeight();
    void CompleteClipWidth();
    void CompleteClipHeight();
    void TakeClipWindowVisible();
    // "show labels": the numbers on the lines are drawn with their layers, or not.
    void ToggleLabels();

    // For the loader: before reading, every layer absent; for each layer record, the layer present.
    void ResetLayerPresence();
    void MarkLayerPresent(char letter);
    // For the loader: a clipped file hides the six clip-window elements and disables the check
    // box and the fields; a sundial file shows and enables them.
    void SetClippedFile(bool clipped);
    // For the loader: whether the shown file came with labels. "show labels" is offered only
    // then, and follows the style (set by the loader when labels were found).
    void SetLabelsPresent(bool present);
    // Brings every element in line with the style (label colours, swatches, check box, fields).
    void RefreshFromStyle();

    // The display colour of layer label i (1..26): its background.
    QColor LabelColour(int i) const;

    QFrame* layerPanel;
    // oldCaption..Label26: check boxes, so the keyboard and a screen reader reach them; ticked is
    // shown, unticked hidden, greyed out absent from the drawing (the colour says the same).
    std::array<QCheckBox*, kLayerCount> layerLabels{};

    std::array<QToolButton*, kLayerCount> colourButtons{};  // SpeedButton1..SpeedButton26
    QLabel* widthLabel;  // width
    QLabel* heightLabel;  // height
    QLabel* clipVisibleLabel;  // clip window visible
    QCheckBox* clipVisibleCheck;
    QCheckBox* showLabelsCheck;  // "show labels"
    QLineEdit* clipWidthEdit;
    QLineEdit* clipHeightEdit;
    QPushButton* okButton;
    ColourChoiceWindow* colourWindow;

signals:
    // The window closed after the Settings command: the drawing must be redrawn.
    void settingsClosed();
    // The dial maker toggled "show labels": the drawing shows the change at once.
    void labelsToggled();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void PaintLabel(int i);
    void TakeClipSize(QLineEdit* field, double& target);
    void CompleteClipSize(QLineEdit* field, double value);

    LayerStyle& style_;
    Platform& platform_;
    std::function<int()> language_;
    std::function<QString(int)> familyCaption_;
};

}  // namespace umbrix

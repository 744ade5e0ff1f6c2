/*
 * Builds the preferences dialog in its constructor and turns button clicks into signals, leaving
 * the work to whoever is connected. The check box state goes two ways: SetFitOnLoad shows a stored
 * value silently, while a toggle by the user goes out through fitOnLoadChanged. WordViewTexts can
 * reword that box at run time; the other captions are fixed English.
 */
#include "settings/ui/preferences_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "settings/view_texts.h"

namespace umbrix {

PreferencesWindow::PreferencesWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("PrefForm");
    setWindowTitle("Preferences");
    auto* grid = new QGridLayout(this);
    // Hands w back with its own type, so one helper names labels, buttons and check boxes and the
    // result still fits its field.
    auto make = [this](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    aspectLabel = make(new QLabel("Change the aspect ratio of the drawing on the screen", this), "Label3");
    aspectButton = make(new QPushButton("&Aspect", this), "Button2");
    resolutionLabel = make(new QLabel("Change the program setting for screen resolution", this), "Label1");
    resolutionNote = make(new QLabel("SVGA 800 x 600 pixels is 100%", this), "Label2");
    resolutionButton = make(new QPushButton(" &Resolution ", this), "Button1");
    closeButton = make(new QPushButton("&Close", this), "BitBtn1");
    fitOnLoadCheck = make(new QCheckBox(this), "CheckBoxFitOnLoad");
    // 0 lies outside the languages 1..5, so the box starts in English until WordViewTexts is
    // called again.
    WordViewTexts(0);
    grid->addWidget(aspectLabel, 0, 0);
    grid->addWidget(aspectButton, 0, 1);
    grid->addWidget(resolutionLabel, 1, 0);
    grid->addWidget(resolutionNote, 2, 0);
    grid->addWidget(resolutionButton, 1, 1);
    grid->addWidget(fitOnLoadCheck, 3, 0, 1, 2);
    grid->addWidget(closeButton, 4, 1);
    // The resolution setting is fixed at 100%: its command stays out of sight.
    resolutionLabel->hide();
    resolutionNote->hide();
    resolutionButton->hide();
    // Tab walks the window as it reads: the aspect, the check box under it, then Close.
    setTabOrder(aspectButton, fitOnLoadCheck);
    setTabOrder(fitOnLoadCheck, closeButton);
    connect(aspectButton, &QPushButton::clicked, this, &PreferencesWindow::OpenAspect);
    connect(resolutionButton, &QPushButton::clicked, this, &PreferencesWindow::OpenResolution);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(fitOnLoadCheck, &QCheckBox::toggled, this, &PreferencesWindow::fitOnLoadChanged);
}

void PreferencesWindow::SetFitOnLoad(bool on) {
    // setChecked emits toggled when the state changes, which would reach fitOnLoadChanged as if
    // the user had clicked. The earlier blocked state is put back, so a block set by a caller
    // survives.
    const bool wasBlocked = fitOnLoadCheck->blockSignals(true);
    fitOnLoadCheck->setChecked(on);
    fitOnLoadCheck->blockSignals(wasBlocked);
}

void PreferencesWindow::WordViewTexts(int languageIndex) {
    fitOnLoadCheck->setText(QString::fromUtf8(ViewTextIn(ViewText::FitOnLoad, languageIndex).data()));
    fitOnLoadCheck->setToolTip(QString::fromUtf8(ViewTextIn(ViewText::FitOnLoadHint, languageIndex).data()));
}

void PreferencesWindow::OpenAspect() { emit aspectRequested(); }

void PreferencesWindow::OpenResolution() { emit resolutionRequested(); }

}  // namespace umbrix

/*
 * Asks which days get marks, how large the marks are and whether they go into layer L_Z, and keeps
 * the answers in one Beads object. ShowBeadsWindow resets the choices, runs the window modally and
 * reads the pattern and the check box when it closes, while the factor is stored as soon as
 * AskFactor accepts it. The rules for a valid factor and for turning a pattern into a day step
 * belong to Beads; the window only shows their outcome.
 */
#include "settings/ui/beads_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "engine/errors.h"
#include "windowkit/platform.h"
#include "windowkit/radio_group.h"

namespace umbrix {

BeadsWindow::BeadsWindow(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
    setObjectName("Beads");
    setWindowTitle("Beads");
    auto* grid = new QGridLayout(this);
    titleLabel = new QLabel("points on half analemmas", this);
    titleLabel->setObjectName("Label1");
    patternGroup = MakeRadioGroup(this, "RadioGroup1", "dates",
                                 {"1 / month", "1, 16 / month", "1, 11, 21 / month",
                                  "1, 6, 11, 16, 21, 26 / month", "1, 15 / month", "1, 10, 20 month",
                                  "1, 5, 10, 15, 20, 25 / month"});
    factorButton = new QPushButton("factor", this);
    factorButton->setObjectName("Button1");
    factorLabel = new QLabel(QString::fromStdString(beads_.FactorLabel()), this);
    factorLabel->setObjectName("Label2");
    layerZCheck = new QCheckBox("draw points in layer L_Z", this);
    layerZCheck->setObjectName("CheckBox1");
    okButton = new QPushButton("OK", this);
    okButton->setObjectName("BitBtn1");
    grid->addWidget(titleLabel, 0, 0, 1, 2);
    grid->addWidget(patternGroup, 1, 0, 1, 2);
    grid->addWidget(factorButton, 2, 0);
    grid->addWidget(factorLabel, 2, 1);
    grid->addWidget(layerZCheck, 3, 0, 1, 2);
    grid->addWidget(okButton, 4, 1);
    connect(factorButton, &QPushButton::clicked, this, &BeadsWindow::AskFactor);
    connect(okButton, &QPushButton::clicked, this, &BeadsWindow::CloseWindow);
    // The close box and OK both take the pattern; the result code does not matter.
    connect(this, &QDialog::finished, this, &BeadsWindow::TakeChoices);
}

// The context is kept in a QPointer, which turns null when that object is destroyed, so a getter
// that reads from a closed window is not called.
void BeadsWindow::SetPointsCheckedGetter(QObject* context, std::function<bool()> getter) {
    pointsCheckedContext_ = context;
    pointsChecked_ = std::move(getter);
}

int BeadsWindow::SelectedPattern() const { return RadioItemIndex(patternGroup); }
void BeadsWindow::SelectPattern(int i) { SetRadioItemIndex(patternGroup, i); }

// The reset comes before the modal run, so choices from an earlier showing do not carry over. The
// reference returned is to the member, and the next call changes what it refers to.
const Beads& BeadsWindow::ShowBeadsWindow() {
    beads_.BeadsFactor = 1;
    beads_.BeadsInLayerZ = false;
    SelectPattern(0);
    layerZCheck->setChecked(false);
    factorLabel->setText(QString::fromStdString(beads_.FactorLabel()));
    platform_.RunModal(this);
    TakeChoices();
    return beads_;
}

void BeadsWindow::AskFactor() {
    // Once the context is gone this test no longer blocks, and the button works as if no getter
    // had been set.
    if (pointsChecked_ && pointsCheckedContext_ && !pointsChecked_()) return;
    const QString answer = platform_.InputText(this, "Factor", "Factor for beads",
                                               QString::fromStdString(beads_.FactorDefaultAnswer()));
    switch (beads_.ApplyFactorAnswer(answer.toStdString())) {
        case Beads::FactorAnswer::NotNumeric:
            platform_.ShowWarning(this, QString::fromStdString(ConversionError(answer.toStdString()).what()));
            break;
        case Beads::FactorAnswer::OutOfRange:
            platform_.ShowWarning(this, "Factor must be in range 0 to 10");
            break;
        case Beads::FactorAnswer::Accepted: break;
    }
    // Runs after a refused answer too, so the label shows what beads_ holds and not what was
    // typed.
    factorLabel->setText(QString::fromStdString(beads_.FactorLabel()));
}

void BeadsWindow::CloseWindow() { accept(); }

// Runs on the finished signal and again after RunModal; it only copies the elements into beads_,
// so the second run changes nothing.
void BeadsWindow::TakeChoices() {
    const int step = Beads::DayStepOfItem(SelectedPattern());
    // A step of 0 or less means the selection gives no step, and the earlier BeadsDayStep stays.
    if (step > 0) beads_.BeadsDayStep = step;
    beads_.BeadsInLayerZ = layerZCheck->isChecked();
}

}  // namespace umbrix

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

TBeads::TBeads(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
    setObjectName("Beads");
    setWindowTitle("Beads");
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel("points on half analemmas", this);
    Label1->setObjectName("Label1");
    RadioGroup1 = MakeRadioGroup(this, "RadioGroup1", "dates",
                                 {"1 / month", "1, 16 / month", "1, 11, 21 / month",
                                  "1, 6, 11, 16, 21, 26 / month", "1, 15 / month", "1, 10, 20 month",
                                  "1, 5, 10, 15, 20, 25 / month"});
    Button1 = new QPushButton("factor", this);
    Button1->setObjectName("Button1");
    Label2 = new QLabel(QString::fromStdString(beads_.FactorLabel()), this);
    Label2->setObjectName("Label2");
    CheckBox1 = new QCheckBox("draw points in layer L_Z", this);
    CheckBox1->setObjectName("CheckBox1");
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(RadioGroup1, 1, 0, 1, 2);
    grid->addWidget(Button1, 2, 0);
    grid->addWidget(Label2, 2, 1);
    grid->addWidget(CheckBox1, 3, 0, 1, 2);
    grid->addWidget(BitBtn1, 4, 1);
    connect(Button1, &QPushButton::clicked, this, &TBeads::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TBeads::BitBtn1Click);
    // The close box and OK both take the pattern; the result code does not matter.
    connect(this, &QDialog::finished, this, &TBeads::FormClose);
}

int TBeads::ItemIndex() const { return RadioItemIndex(RadioGroup1); }
void TBeads::SetItemIndex(int i) { SetRadioItemIndex(RadioGroup1, i); }

const Beads& TBeads::ShowBeadsWindow() {
    beads_.BeadsFactor = 1;
    beads_.BeadsInLayerZ = false;
    SetItemIndex(0);
    CheckBox1->setChecked(false);
    Label2->setText(QString::fromStdString(beads_.FactorLabel()));
    platform_.RunModal(this);
    FormClose();
    return beads_;
}

void TBeads::Button1Click() {
    if (pointsChecked_ && !pointsChecked_()) return;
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
    Label2->setText(QString::fromStdString(beads_.FactorLabel()));
}

void TBeads::BitBtn1Click() { accept(); }

void TBeads::FormClose() {
    const int step = Beads::DayStepOfItem(ItemIndex());
    if (step > 0) beads_.BeadsDayStep = step;
    beads_.BeadsInLayerZ = CheckBox1->isChecked();
}

}  // namespace umbrix

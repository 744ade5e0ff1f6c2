#include "settings/ui/preferences_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "settings/view_texts.h"

namespace umbrix {

TPrefForm::TPrefForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PrefForm");
    setWindowTitle("Preferences");
    auto* grid = new QGridLayout(this);
    auto make = [this](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    Label3 = make(new QLabel("Change the aspect ratio of the drawing on the screen", this), "Label3");
    Button2 = make(new QPushButton("&Aspect", this), "Button2");
    Label1 = make(new QLabel("Change the program setting for screen resolution", this), "Label1");
    Label2 = make(new QLabel("SVGA 800 x 600 pixels is 100%", this), "Label2");
    Button1 = make(new QPushButton(" &Resolution ", this), "Button1");
    BitBtn1 = make(new QPushButton("&Close", this), "BitBtn1");
    CheckBoxFit = make(new QCheckBox(this), "CheckBoxFitOnLoad");
    WordViewTexts(0);
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(Button2, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Button1, 1, 1);
    grid->addWidget(CheckBoxFit, 3, 0, 1, 2);
    grid->addWidget(BitBtn1, 4, 1);
    // The resolution setting is fixed at 100%: its command stays out of sight.
    Label1->hide();
    Label2->hide();
    Button1->hide();
    // Tab walks the window as it reads: the aspect, the check box under it, then Close.
    setTabOrder(Button2, CheckBoxFit);
    setTabOrder(CheckBoxFit, BitBtn1);
    connect(Button2, &QPushButton::clicked, this, &TPrefForm::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TPrefForm::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CheckBoxFit, &QCheckBox::toggled, this, [this](bool on) {
        if (fitOnLoadAction_) fitOnLoadAction_(on);
    });
}

void TPrefForm::SetFitOnLoad(bool on) {
    const bool wasBlocked = CheckBoxFit->blockSignals(true);
    CheckBoxFit->setChecked(on);
    CheckBoxFit->blockSignals(wasBlocked);
}

void TPrefForm::WordViewTexts(int languageIndex) {
    CheckBoxFit->setText(QString::fromUtf8(ViewTextIn(ViewText::FitOnLoad, languageIndex).data()));
    CheckBoxFit->setToolTip(QString::fromUtf8(ViewTextIn(ViewText::FitOnLoadHint, languageIndex).data()));
}

void TPrefForm::Button2Click() {
    if (aspectAction_) aspectAction_();
}

void TPrefForm::Button1Click() {
    if (resolutionAction_) resolutionAction_();
}

}  // namespace umbrix

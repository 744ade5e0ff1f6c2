/*
 * Asks a yes-or-no question about one file name and returns the answer as a bool. Ask fills in the
 * name and runs the dialog modally; the button handlers record the answer and close it, and Ask
 * then combines the recorded answer with the dialog's result.
 */
#include "input/ui/file_exist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "windowkit/platform.h"

namespace umbrix {

Tfileexist::Tfileexist(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fileexist");
    setWindowTitle("fileexist");
    auto* layout = new QVBoxLayout(this);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label1 = new QLabel("file exists : overwrite?", this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("&Yes", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton("&No", this);
    BitBtn2->setObjectName("BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfileexist::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfileexist::BitBtn2Click);
}

void Tfileexist::BitBtn1Click() {
    OverwriteAnswer = true;
    accept();
}

// Escape rejects the dialog too, which is the same "no".
void Tfileexist::BitBtn2Click() {
    OverwriteAnswer = false;
    reject();
}

bool Tfileexist::Ask(Platform& platform, const QString& sundialFileName) {
    Label2->setText(sundialFileName);
    // Clears a "no" left by an earlier question, since one dialog can be asked repeatedly. If the
    // modal run reports Accepted without a click, this value is the answer.
    OverwriteAnswer = true;
    // Escape never reaches BitBtn2Click, so the result code has to turn the preset true into
    // false.
    if (platform.RunModal(this) != QDialog::Accepted) OverwriteAnswer = false;
    return OverwriteAnswer;
}

}  // namespace umbrix

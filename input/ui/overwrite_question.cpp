/*
 * Puts an overwrite question for a given file name and hands the reply back to the caller. The two
 * button handlers store the reply in OverwriteAnswer and end the dialog, while Ask resets that
 * field beforehand and afterwards overrules it unless the dialog was accepted.
 */
#include "input/ui/overwrite_question.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "windowkit/platform.h"

namespace umbrix {

OverwriteQuestion::OverwriteQuestion(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fileexist");
    setWindowTitle("fileexist");
    auto* layout = new QVBoxLayout(this);
    fileNameLabel = new QLabel(this);
    fileNameLabel->setObjectName("Label2");
    questionLabel = new QLabel("file exists : overwrite?", this);
    questionLabel->setObjectName("Label1");
    layout->addWidget(fileNameLabel);
    layout->addWidget(questionLabel);
    auto* buttons = new QHBoxLayout;
    yesButton = new QPushButton("&Yes", this);
    yesButton->setObjectName("BitBtn1");
    // Return therefore answers yes while the focus is not on the other button.
    yesButton->setDefault(true);
    noButton = new QPushButton("&No", this);
    noButton->setObjectName("BitBtn2");
    buttons->addWidget(yesButton);
    buttons->addWidget(noButton);
    layout->addLayout(buttons);
    connect(yesButton, &QPushButton::clicked, this, &OverwriteQuestion::AnswerYes);
    connect(noButton, &QPushButton::clicked, this, &OverwriteQuestion::AnswerNo);
}

void OverwriteQuestion::AnswerYes() {
    OverwriteAnswer = true;
    accept();
}

// Escape rejects the dialog too, which is the same "no".
void OverwriteQuestion::AnswerNo() {
    OverwriteAnswer = false;
    reject();
}

bool OverwriteQuestion::Ask(Platform& platform, const QString& sundialFileName) {
    fileNameLabel->setText(sundialFileName);
    // The field outlives the dialog's closing, so a "no" from the previous call must be wiped
    // before the next run.
    OverwriteAnswer = true;
    // Covers closings that bypass AnswerNo: without this test the preset true would be returned
    // for Escape.
    if (platform.RunModal(this) != QDialog::Accepted) OverwriteAnswer = false;
    return OverwriteAnswer;
}

}  // namespace umbrix

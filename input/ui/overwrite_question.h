#pragma once
// The overwrite question that "calculate and draw" asks before it replaces a sundial file.
#include <QDialog>

class QLabel;
class QPushButton;

namespace umbrix {

class Platform;

class OverwriteQuestion : public QDialog {
    Q_OBJECT
public:
    explicit OverwriteQuestion(QWidget* parent = nullptr);

    // Shows the name of the sundial file that exists and asks modally whether to replace it.
    // Only "&Yes" answers yes: a window closed any other way (Escape, a test that does not
    // answer) keeps the existing file.
    bool Ask(Platform& platform, const QString& sundialFileName);

    void AnswerYes();  // "&Yes"
    void AnswerNo();  // "&No"

    bool OverwriteAnswer = true;

    QLabel* questionLabel;
    QLabel* fileNameLabel;
    QPushButton* yesButton;
    QPushButton* noButton;
};

}  // namespace umbrix

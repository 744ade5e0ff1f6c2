#pragma once
// The overwrite question that "calculate and draw" asks before it replaces a sundial file.
#include <QDialog>

class QLabel;
class QPushButton;

namespace umbrix {

class Platform;

class Tfileexist : public QDialog {
    Q_OBJECT
public:
    explicit Tfileexist(QWidget* parent = nullptr);

    // Shows the name of the sundial file that exists and asks modally whether to replace it.
    // Only "&Yes" answers yes: a window closed any other way (Escape, a test that does not
    // answer) keeps the existing file.
    bool Ask(Platform& platform, const QString& sundialFileName);

    void BitBtn1Click();  // "&Yes"
    void BitBtn2Click();  // "&No"

    bool OverwriteAnswer = true;

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

}  // namespace umbrix

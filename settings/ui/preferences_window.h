#pragma once
// The preferences window: the way to the aspect window, and whether every load fits the drawing
// to the window. The resolution command it also holds is kept hidden; the program always draws
// at resolution factor 1.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace umbrix {

class TPrefForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrefForm(QWidget* parent = nullptr);

    // What the Aspect button does: fill the aspect window with the current factors, clear its
    // change mark and show it modally. The application supplies it (the aspect window is its own).
    void SetAspectAction(std::function<void()> action) { aspectAction_ = std::move(action); }
    // What the hidden resolution button would do.
    void SetResolutionAction(std::function<void()> action) { resolutionAction_ = std::move(action); }

    // "fit on load": shown without telling; a change by the dial maker is told to the action,
    // which keeps it.
    void SetFitOnLoad(bool on);
    void SetFitOnLoadAction(std::function<void(bool)> action) { fitOnLoadAction_ = std::move(action); }
    // The check box's caption and hint in a language 1..5.
    void WordViewTexts(int languageIndex);

    void Button2Click();  // "&Aspect"
    void Button1Click();  // " &Resolution "

    QLabel* Label3;
    QPushButton* Button2;
    QPushButton* BitBtn1;
    QPushButton* Button1;
    QLabel* Label1;
    QLabel* Label2;
    QCheckBox* CheckBoxFit;  // "fit on load"

private:
    std::function<void()> aspectAction_;
    std::function<void()> resolutionAction_;
    std::function<void(bool)> fitOnLoadAction_;
};

}  // namespace umbrix

#pragma once
// The default-values window: the dial maker keeps the current data as their own defaults
// ("umbrix_3.ini" in the start folder) and brings them back into the data-input model later,
// without renaming the dial being designed.
#include <QDialog>
#include <string>

class QPushButton;

namespace umbrix {

struct AppState;

class Tdefaultform : public QDialog {
    Q_OBJECT
public:
    Tdefaultform(AppState& app, QWidget* parent = nullptr);

    // The window is shown: loading is offered only while saved defaults exist, and the focus is
    // on Cancel, so a stray Return changes nothing.
    void FormShow();
    // "Save default values": the current data under the file name "default"; the window closes
    // when the file is written and stays open with the message when it is not.
    void Button1Click();
    // "Load default values": both lists emptied and the saved defaults loaded, the file name
    // kept; a file that cannot be read gives its message and the built-in values.
    void Button2Click();
    // "Cancel".
    void BitBtn1Click();

    // The file of the defaults, in the start folder.
    std::string DefaultsPath() const;

    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppState& app_;
};

}  // namespace umbrix

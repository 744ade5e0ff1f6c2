#pragma once
// The print window: the values that define the current dial, listed as they stand in the
// data-input window, and the command that sends the list to the printer.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace umbrix {

struct AppState;

class Tprintform : public QDialog {
    Q_OBJECT
public:
    explicit Tprintform(AppState& app, QWidget* parent = nullptr);

    // Every activation lists the data-input fields afresh, in the current language, so the dial
    // maker sees exactly what will be printed.
    void FormActivate();
    // "constants to printer": the list to the default printer; a printer that is missing or fails
    // is reported and the list stays.
    void Button1Click();
    // OK: closes the window, which empties the list.
    void BitBtn1Click();

    QListWidget* ListBox1;
    QPushButton* Button1;
    QPushButton* BitBtn1;
    QPushButton* Button2;  // hidden, does nothing

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppState& app_;
};

}  // namespace umbrix

#pragma once
// The print window: the values that define the current dial, listed as they stand in the
// data-input window, and the command that sends the list to the printer.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace umbrix {

struct AppState;

class PrintWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrintWindow(AppState& app, QWidget* parent = nullptr);

    // Every activation lists the data-input fields afresh, in the current language, so the dial
    // maker sees exactly what will be printed.
    void ListConstants();
    // "constants to printer": the list to the default printer; a printer that is missing or fails
    // is reported and the list stays.
    void PrintConstants();
    // OK: closes the window, which empties the list.
    void CloseWindow();

    QListWidget* constantList;
    QPushButton* printButton;
    QPushButton* okButton;
    QPushButton* unusedButton;  // hidden, does nothing

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppState& app_;
};

}  // namespace umbrix

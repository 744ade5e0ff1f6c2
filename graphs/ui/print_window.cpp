/*
 * Shows lines made from the input data in a list and sends the listed lines to the printer. The
 * list is filled on every show event and cleared when the dialog finishes. Printing takes its text
 * from the list, so it works only between those two moments and prints exactly what is shown.
 */
#include "graphs/ui/print_window.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "graphs/print_lines.h"
#include "windowkit/app_state.h"

namespace umbrix {

PrintWindow::PrintWindow(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName("printform");
    setWindowTitle("printform");
    auto* grid = new QGridLayout(this);
    constantList = new QListWidget(this);
    constantList->setObjectName("ListBox1");
    constantList->setMinimumSize(420, 380);
    printButton = new QPushButton("constants to printer", this);
    printButton->setObjectName("Button1");
    okButton = new QPushButton("OK", this);
    okButton->setObjectName("BitBtn1");
    unusedButton = new QPushButton(this);
    unusedButton->setObjectName("Button2");
    // Never shown and bound to nothing: out of the keyboard's and a screen reader's way.
    unusedButton->hide();
    unusedButton->setEnabled(false);
    unusedButton->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(constantList, 0, 0, 1, 2);
    grid->addWidget(printButton, 1, 0);
    grid->addWidget(okButton, 1, 1);
    connect(printButton, &QPushButton::clicked, this, &PrintWindow::PrintConstants);
    connect(okButton, &QPushButton::clicked, this, &PrintWindow::CloseWindow);
    // However the window is closed, the list goes with it.
    connect(this, &QDialog::finished, constantList, &QListWidget::clear);
}

// Filling comes before the base handler, so the window appears with lines made from the present
// input data.
void PrintWindow::showEvent(QShowEvent* event) {
    ListConstants();
    QDialog::showEvent(event);
}

void PrintWindow::ListConstants() {
    constantList->clear();
    try {
        for (const std::string& line : PrintLines(app_.dataInput, app_.language.LanguageIndex))
            constantList->addItem(QString::fromStdString(line));
    } catch (const std::exception& e) {
        // Clears again so that a failure part-way leaves an empty list instead of a partial one
        // that could be printed.
        constantList->clear();
        app_.platform.ShowMessage(this, QString::fromStdString(e.what()));
    }
}

// A printing failure is reported and the window stays open with its list, so printing can be
// repeated.
void PrintWindow::PrintConstants() {
    QStringList lines;
    for (int i = 0; i < constantList->count(); ++i) lines << constantList->item(i)->text();
    try {
        app_.platform.PrintLines(lines);
    } catch (const std::exception& e) {
        app_.platform.ShowMessage(this, "The constants were not printed.\n" + QString::fromStdString(e.what()));
    }
}

// Accepting the dialog emits finished, which is what empties the list.
void PrintWindow::CloseWindow() { accept(); }

}  // namespace umbrix

#pragma once
// MultiplyWindow, "Multiply": the shown clipped file as numbered coordinates for building the
// real dial, every coordinate multiplied by a chosen factor; can be saved as a text file.
#include <QDialog>
#include <string>
#include <vector>

#include "render/drawing.h"
#include "windowkit/platform.h"

class QListWidget;
class QPushButton;

namespace umbrix {

class MultiplyWindow : public QDialog {
    Q_OBJECT
public:
    explicit MultiplyWindow(Platform& platform, QWidget* parent = nullptr);
    // The Mult command: factor 1, the list built (with the labels, when given), "Factor = 1" on
    // the button.
    void Start(const std::vector<DrawRecord>& records, const std::vector<Label>& labels = {});
    // Asks for a new factor (at least 0.01) and lists the coordinates again with it; the button
    // shows the factor in force.
    void AskFactor();
    // Saves the list as it stands into a text file the dial maker names.
    void SaveAsText();

    double MultiplyFactor = 1;
    QListWidget* CoordinateList;
    QPushButton* FactorButton;
    QPushButton* SaveTextButton;
    QPushButton* CloseButton;

private:
    // Lists the records at the current factor; false (with the message shown) when it cannot.
    bool Fill();
    Platform& platform_;
    std::vector<DrawRecord> records_;
    std::vector<Label> labels_;
};

}  // namespace umbrix

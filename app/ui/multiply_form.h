#pragma once
// TMultiply, "Multiply": the shown clipped file as numbered coordinates for building the real
// dial, every coordinate multiplied by a chosen factor; can be saved as a text file.
#include <QDialog>
#include <string>
#include <vector>

#include "render/drawing.h"
#include "windowkit/platform.h"

class QListWidget;
class QPushButton;

namespace umbrix {

class TMultiply : public QDialog {
    Q_OBJECT
public:
    explicit TMultiply(Platform& platform, QWidget* parent = nullptr);
    // The Mult command: factor 1, the list built (with the labels, when given), "Factor = 1" on
    // the button.
    void Start(const std::vector<DrawRecord>& records, const std::vector<Label>& labels = {});
    void Button1Click();  // factor
    void Button2Click();  // TXT

    double MultiplyFactor = 1;
    QListWidget* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* BitBtn1;

private:
    // Lists the records at the current factor; false (with the message shown) when it cannot.
    bool Fill();
    Platform& platform_;
    std::vector<DrawRecord> records_;
    std::vector<Label> labels_;
};

}  // namespace umbrix

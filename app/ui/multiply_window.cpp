/*
 * Lists drawing records as coordinate lines multiplied by a chosen factor, and writes that list to
 * a text file. Start comes first: it stores the copies of records and labels from which every
 * later Fill builds the list. AskFactor sends a new factor through Fill and takes it back when no
 * list can be built. SaveAsText reads its lines from the list widget, so the file holds what is on
 * display.
 */
#include "app/ui/multiply_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/coordinate_list.h"

namespace umbrix {

MultiplyWindow::MultiplyWindow(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
    setObjectName("Multiply");
    setWindowTitle("Multiply");
    auto* lay = new QVBoxLayout(this);
    CoordinateList = new QListWidget(this);
    // The object names differ from the member names: a lookup by name must ask for "ListBox1", not
    // "CoordinateList".
    CoordinateList->setObjectName("ListBox1");
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    CoordinateList->setFont(mono);
    CoordinateList->setMinimumSize(460, 420);
    lay->addWidget(CoordinateList);
    auto* row = new QHBoxLayout;
    FactorButton = new QPushButton("Factor = 1", this);
    FactorButton->setObjectName("Button1");
    SaveTextButton = new QPushButton("TXT", this);
    SaveTextButton->setObjectName("Button2");
    CloseButton = new QPushButton("Close", this);
    CloseButton->setObjectName("BitBtn1");
    for (auto* b : {FactorButton, SaveTextButton, CloseButton}) {
        // Push buttons in a dialog are auto-default, so without this the Enter key could click one
        // of them.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    lay->addLayout(row);
    connect(FactorButton, &QPushButton::clicked, this, &MultiplyWindow::AskFactor);
    connect(SaveTextButton, &QPushButton::clicked, this, &MultiplyWindow::SaveAsText);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

bool MultiplyWindow::Fill() {
    std::vector<std::string> lines;
    try {
        // Built in a local vector before the widget is touched, so a failure leaves the displayed
        // list as it was.
        lines = BuildCoordinateList(records_, MultiplyFactor, labels_);
    } catch (const FormatError& e) {
        // A coordinate the factor takes out of reach of a double: no list rather than nonsense.
        platform_.ShowMessage(this, QString::fromStdString(e.what()));
        return false;
    }
    CoordinateList->clear();
    for (const std::string& l : lines) CoordinateList->addItem(QString::fromStdString(l));
    return true;
}

void MultiplyWindow::Start(const std::vector<DrawRecord>& records, const std::vector<Label>& labels) {
    records_ = records;
    labels_ = labels;
    MultiplyFactor = 1;
    // Emptied here because a failing Fill leaves the widget alone, and the lines of the previous
    // records would stay.
    CoordinateList->clear();
    Fill();
    FactorButton->setText("Factor = 1");
}

void MultiplyWindow::AskFactor() {
    // A refused answer is asked again with the factor in force as default, so cancelling keeps it.
    double v = MultiplyFactor;
    for (;;) {
        const QString answer = platform_.InputText(this, "Multiply factor :", "",
                                                   QString::fromStdString(FormatReal(MultiplyFactor)));
        try {
            v = ParseReal(answer.toStdString());
        } catch (const ConversionError& e) {
            platform_.ShowWarning(this, QString::fromStdString(e.what()));
            // Text that is not a number ends the command with factor, list and button unchanged;
            // only a number below the minimum is asked again.
            return;
        }
        // The minimum itself passes: at a minimum of 0.01, an answer of 0.005 is asked again and
        // 0.01 is taken.
        if (kMinimumMultiplyFactor > v) {
            platform_.ShowWarning(this, "Factor to small");
            continue;
        }
        break;
    }
    const double before = MultiplyFactor;
    // Fill takes the factor from this member, so it must be set before the call.
    MultiplyFactor = v;
    if (!Fill()) {  // the list of the factor before stays
        MultiplyFactor = before;
        return;
    }
    FactorButton->setText(QString::fromStdString("Factor = " + FormatReal(MultiplyFactor)));
}

void MultiplyWindow::SaveAsText() {
    // The list is written under the name chosen, so the dialog's own question before replacing
    // a file is the right one; no list overwrites a file unasked.
    const QString name = platform_.SaveFileName(this, "Save coordinate list", QString(), "txt",
                                                {"Textfile *.txt (*.txt *.TXT)"}, true);
    if (name.isEmpty()) return;
    std::vector<std::string> lines;
    for (int i = 0; i < CoordinateList->count(); ++i) lines.push_back(CoordinateList->item(i)->text().toStdString());
    try {
        WriteCoordinateListFile(name.toStdString(), lines);
    } catch (const std::exception& e) {
        platform_.ShowWarning(this, QString::fromStdString(e.what()));
    }
}

}  // namespace umbrix

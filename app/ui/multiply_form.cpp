#include "app/ui/multiply_form.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/coordinate_list.h"

namespace umbrix {

TMultiply::TMultiply(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
    setObjectName("Multiply");
    setWindowTitle("Multiply");
    auto* lay = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    ListBox1->setFont(mono);
    ListBox1->setMinimumSize(460, 420);
    lay->addWidget(ListBox1);
    auto* row = new QHBoxLayout;
    Button1 = new QPushButton("Factor = 1", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("TXT", this);
    Button2->setObjectName("Button2");
    BitBtn1 = new QPushButton("Close", this);
    BitBtn1->setObjectName("BitBtn1");
    for (auto* b : {Button1, Button2, BitBtn1}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    lay->addLayout(row);
    connect(Button1, &QPushButton::clicked, this, &TMultiply::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMultiply::Button2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

bool TMultiply::Fill() {
    std::vector<std::string> lines;
    try {
        lines = BuildCoordinateList(records_, MultiplyFactor, labels_);
    } catch (const FormatError& e) {
        // A coordinate the factor takes out of reach of a double: no list rather than nonsense.
        platform_.ShowMessage(this, QString::fromStdString(e.what()));
        return false;
    }
    ListBox1->clear();
    for (const std::string& l : lines) ListBox1->addItem(QString::fromStdString(l));
    return true;
}

void TMultiply::Start(const std::vector<DrawRecord>& records, const std::vector<Label>& labels) {
    records_ = records;
    labels_ = labels;
    MultiplyFactor = 1;
    ListBox1->clear();
    Fill();
    Button1->setText("Factor = 1");
}

void TMultiply::Button1Click() {
    // A refused answer is asked again with the factor in force as default, so cancelling keeps it.
    double v = MultiplyFactor;
    for (;;) {
        const QString answer = platform_.InputText(this, "Multiply factor :", "",
                                                   QString::fromStdString(FormatReal(MultiplyFactor)));
        try {
            v = ParseReal(answer.toStdString());
        } catch (const ConversionError& e) {
            platform_.ShowWarning(this, QString::fromStdString(e.what()));
            return;
        }
        if (kMinimumMultiplyFactor > v) {
            platform_.ShowWarning(this, "Factor to small");
            continue;
        }
        break;
    }
    const double before = MultiplyFactor;
    MultiplyFactor = v;
    if (!Fill()) {  // the list of the factor before stays
        MultiplyFactor = before;
        return;
    }
    Button1->setText(QString::fromStdString("Factor = " + FormatReal(MultiplyFactor)));
}

void TMultiply::Button2Click() {
    // The list is written under the name chosen, so the dialog's own question before replacing
    // a file is the right one; no list overwrites a file unasked.
    const QString name = platform_.SaveFileName(this, "Save coordinate list", QString(), "txt",
                                                {"Textfile *.txt (*.txt *.TXT)"}, true);
    if (name.isEmpty()) return;
    std::vector<std::string> lines;
    for (int i = 0; i < ListBox1->count(); ++i) lines.push_back(ListBox1->item(i)->text().toStdString());
    try {
        WriteCoordinateListFile(name.toStdString(), lines);
    } catch (const std::exception& e) {
        platform_.ShowWarning(this, QString::fromStdString(e.what()));
    }
}

}  // namespace umbrix

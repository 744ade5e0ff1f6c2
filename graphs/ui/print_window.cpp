#include "graphs/ui/print_window.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "graphs/print_lines.h"
#include "windowkit/app_state.h"

namespace umbrix {

Tprintform::Tprintform(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName("printform");
    setWindowTitle("printform");
    auto* grid = new QGridLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setMinimumSize(420, 380);
    Button1 = new QPushButton("constants to printer", this);
    Button1->setObjectName("Button1");
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    // Never shown and bound to nothing: out of the keyboard's and a screen reader's way.
    Button2->hide();
    Button2->setEnabled(false);
    Button2->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(ListBox1, 0, 0, 1, 2);
    grid->addWidget(Button1, 1, 0);
    grid->addWidget(BitBtn1, 1, 1);
    connect(Button1, &QPushButton::clicked, this, &Tprintform::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tprintform::BitBtn1Click);
    // However the window is closed, the list goes with it.
    connect(this, &QDialog::finished, ListBox1, &QListWidget::clear);
}

void Tprintform::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void Tprintform::FormActivate() {
    ListBox1->clear();
    try {
        for (const std::string& line : PrintLines(app_.dataInput, app_.language.LanguageIndex))
            ListBox1->addItem(QString::fromStdString(line));
    } catch (const std::exception& e) {
        ListBox1->clear();
        app_.platform.ShowMessage(this, QString::fromStdString(e.what()));
    }
}

void Tprintform::Button1Click() {
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i) lines << ListBox1->item(i)->text();
    try {
        app_.platform.PrintLines(lines);
    } catch (const std::exception& e) {
        app_.platform.ShowMessage(this, "The constants were not printed.\n" + QString::fromStdString(e.what()));
    }
}

void Tprintform::BitBtn1Click() { accept(); }

}  // namespace umbrix

#include "app/ui/multiply_form.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <fmt/format.h>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"

namespace umbrix {

namespace {

std::string F(double v, int width) { return fmt::format("{:{}.2f}", v, width); }

const char* FamilyTitle(std::int64_t L, const std::string& crossTitle, std::string& out) {
    static const char* const titles[] = {
        "Local suntime",
        "Local suntime + EoT curve for a complete year",
        "Local suntime + EoT curve, period 21/12 - 21/6",
        "Local suntime + EoT curve, period 21/6 - 21/12",
        "Standard time",
        "Standard time + EoT curve for a complete year",
        "Standard time + EoT curve, period 21/12 - 21/6",
        "Standard time + EoT curve, period 21/6 - 21/12",
        "Sidereal time, period 21/12 - 21/6",
        "Sidereal time, period 21/6 - 21/12",
        "Date lines ( month, day)",
        "Declination lines",
        "Suns height",
        "Suns azimuth",
        "Babylonian time",
        "Italian time",
        "Antique time",
        "Islamic prayer lines",
        "Planetary time, period 21/12 - 21/6",
        "Planetary time, period 21/6 - 21/12",
        "Ascendants, period 21/12 - 21/6",
        "Ascendants, period 21/6 - 21/12",
        "Astrological houses",
    };
    if (L == 36) return (out = crossTitle).c_str();
    if (L >= 65 && L <= 87) return titles[L - 65];
    if (L >= 88 && L <= 90) return "Unknown";
    return "kop lijnsoort";
}

}  // namespace

std::vector<std::string> BuildCoordinateList(const std::vector<DrawRecord>& records, double factor) {
    std::string crossTitle = "Cross at the footpoint of the gnomon";
    std::vector<std::string> lines = {
        "Umbrix - coordinates for the real sundial",
        "",
        "All coordinates are related to the",
        "centerpoint of the rectangular sundial.",
        "",
        "The meaning of the numbers 1,2 in column 1 is:",
        "1 : startpoint of a line",
        "2 : succesive points of a line",
        "",
        "The 2 other columns give the x,y coordinates.",
        std::string(46, '_'),
        "",
    };
    std::string scratch;
    for (const DrawRecord& r : records) {
        const double X = r.x * factor, Y = r.y * factor;
        switch (r.code) {
            case 0:
                if (X > 0)
                    lines.push_back("Length of gnomon = " + F(X, 12));
                else if (X == 0)
                    lines.push_back("Length of gnomon is not known");
                else
                    lines.push_back("0" + F(X, 14) + F(Y, 14));
                lines.emplace_back();
                break;
            case 1:
            case 2:
                lines.push_back(std::to_string(r.code) + F(X, 14) + F(Y, 14));
                break;
            case 9:
                lines.emplace_back();
                lines.push_back(FamilyTitle(Trunc(r.x), crossTitle, scratch));
                crossTitle = "Type of lines unknown";
                break;
            default:
                break;
        }
    }
    return lines;
}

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

void TMultiply::Fill() {
    ListBox1->clear();
    for (const std::string& l : BuildCoordinateList(records_, MultiplyFactor))
        ListBox1->addItem(QString::fromStdString(l));
}

void TMultiply::Start(const std::vector<DrawRecord>& records) {
    records_ = records;
    MultiplyFactor = 1;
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
            platform_.ShowMessage(this, QString::fromStdString(e.what()));
            return;
        }
        if (0.01 > v) {
            platform_.ShowMessage(this, "Factor to small");
            continue;
        }
        break;
    }
    MultiplyFactor = v;
    Button1->setText(QString::fromStdString("Factor = " + FormatReal(MultiplyFactor)));
    Fill();
}

void TMultiply::Button2Click() {
    const QString name = platform_.SaveFileName(this, "Save coordinate list", QString(), "TXT",
                                                {"Textfile*.TXT (*.TXT *.txt)"}, false);
    if (name.isEmpty()) return;
    std::string text;
    for (int i = 0; i < ListBox1->count(); ++i) {
        text += ListBox1->item(i)->text().toStdString();
        text += "\r\n";
    }
    try {
        WriteFileAtomically(name.toStdString(), text);
    } catch (const std::exception& e) {
        platform_.ShowMessage(this, QString::fromStdString(e.what()));
    }
}

}  // namespace umbrix

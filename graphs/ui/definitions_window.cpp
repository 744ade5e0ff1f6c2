#include "graphs/ui/definitions_window.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "graphs/definitions.h"
#include "graphs/ui/definition_pictures.h"
#include "settings/captions.h"
#include "windowkit/app_state.h"

namespace umbrix {

namespace {

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel* NewPicture(QWidget* parent, const char* name, const QImage& image) {
    QLabel* label = NewLabel(parent, name, {});
    label->setPixmap(QPixmap::fromImage(image));
    label->setFixedSize(image.size());
    // Said by a screen reader; the language switch puts it into the chosen language.
    if (const auto text = NameText("Tdefinitions", name, kTitle, kEnglish))
        label->setAccessibleName(QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())));
    return label;
}

}  // namespace

Tdefinitions::Tdefinitions(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName("definitions");
    setWindowTitle("definitions");
    auto* grid = new QGridLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // The entries line up their symbols with blanks: a fixed pitch keeps the columns.
    ListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Wide enough for the longest line a language may have, without scrolling sideways.
    const int lineWidth = ListBox1->fontMetrics().horizontalAdvance(QString(kDefinitionLineMaxLength, u'M'));
    ListBox1->setMinimumSize(lineWidth + 2 * ListBox1->frameWidth() + 24, 520);
    Button1 = new QPushButton("save as defin.txt", this);
    Button1->setObjectName("Button1");
    BitBtn1 = new QPushButton("exit", this);
    BitBtn1->setObjectName("BitBtn1");
    grid->addWidget(ListBox1, 0, 0, 1, 2);
    grid->addWidget(BuildPictures(), 0, 2);
    grid->addWidget(Button1, 1, 0);
    grid->addWidget(BitBtn1, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &Tdefinitions::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tdefinitions::BitBtn1Click);
}

QWidget* Tdefinitions::BuildPictures() {
    auto* column = new QWidget(this);
    auto* box = new QVBoxLayout(column);
    Image1 = NewPicture(column, "Image1", StyleTrianglePicture());
    Label1 = NewLabel(column, "Label1", "1 footpoint of gnomon");
    Label2 = NewLabel(column, "Label2", "2 intersectionpoint of the style");
    Label3 = NewLabel(column, "Label3", "3 styleheight");
    Label4 = NewLabel(column, "Label4", "inclination and declination of the plane");
    Image2 = NewPicture(column, "Image2", PlaneOrientationPicture());
    for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3)})
        box->addWidget(w);
    box->addSpacing(12);
    box->addWidget(Label4);
    box->addWidget(Image2);
    box->addStretch();
    return column;
}

void Tdefinitions::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void Tdefinitions::FormActivate() {
    ListBox1->clear();
    for (std::string_view line : DefinitionLines(app_.language.LanguageIndex))
        ListBox1->addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

void Tdefinitions::Button1Click() {
    std::vector<std::string> lines;
    for (int i = 0; i < ListBox1->count(); ++i) lines.push_back(ListBox1->item(i)->text().toStdString());
    try {
        SaveDefinitions(lines, app_.StartDir);
    } catch (const std::exception& e) {
        app_.platform.ShowMessage(this, QString::fromStdString(e.what()));
    }
}

void Tdefinitions::BitBtn1Click() { accept(); }

}  // namespace umbrix

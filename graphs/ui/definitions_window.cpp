/*
 * Builds a dialog that lists definition lines beside two drawn pictures and writes the listed
 * lines to a file. The constructor creates the widgets once, while the list is filled again on
 * every show event from the language index held in the shared application state. Saving reads the
 * lines back from the list, so the file holds what is on the screen and the list must be filled
 * before it.
 */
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

// The fixed size equals the image size, so the layout can neither stretch nor squeeze the label:
// the triangle picture keeps its 197 x 142. The object name doubles as the key for the spoken
// text; without an entry the accessible name stays unset.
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

DefinitionsWindow::DefinitionsWindow(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName("definitions");
    setWindowTitle("definitions");
    auto* grid = new QGridLayout(this);
    definitionList = new QListWidget(this);
    definitionList->setObjectName("ListBox1");
    // The entries line up their symbols with blanks: a fixed pitch keeps the columns.
    definitionList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Wide enough for the longest line a language may have, without scrolling sideways.
    const int lineWidth = definitionList->fontMetrics().horizontalAdvance(QString(kDefinitionLineMaxLength, u'M'));
    // The frame is counted twice, for the left and the right edge, and 24 pixels are kept spare
    // beside the text.
    definitionList->setMinimumSize(lineWidth + 2 * definitionList->frameWidth() + 24, 520);
    saveButton = new QPushButton("save as defin.txt", this);
    saveButton->setObjectName("Button1");
    exitButton = new QPushButton("exit", this);
    exitButton->setObjectName("BitBtn1");
    grid->addWidget(definitionList, 0, 0, 1, 2);
    grid->addWidget(BuildPictures(), 0, 2);
    grid->addWidget(saveButton, 1, 0);
    grid->addWidget(exitButton, 1, 2);
    connect(saveButton, &QPushButton::clicked, this, &DefinitionsWindow::SaveList);
    connect(exitButton, &QPushButton::clicked, this, &DefinitionsWindow::CloseWindow);
}

// Sets the picture and label members as a side effect, so they are valid only after the
// constructor has called this.
QWidget* DefinitionsWindow::BuildPictures() {
    auto* column = new QWidget(this);
    auto* box = new QVBoxLayout(column);
    triangleImage = NewPicture(column, "Image1", StyleTrianglePicture());
    footLabel = NewLabel(column, "Label1", "1 footpoint of gnomon");
    meetLabel = NewLabel(column, "Label2", "2 intersectionpoint of the style");
    styleHeightLabel = NewLabel(column, "Label3", "3 styleheight");
    planeLabel = NewLabel(column, "Label4", "inclination and declination of the plane");
    planeImage = NewPicture(column, "Image2", PlaneOrientationPicture());
    for (QWidget* w : {static_cast<QWidget*>(triangleImage), static_cast<QWidget*>(footLabel),
                       static_cast<QWidget*>(meetLabel), static_cast<QWidget*>(styleHeightLabel)})
        box->addWidget(w);
    box->addSpacing(12);
    box->addWidget(planeLabel);
    box->addWidget(planeImage);
    // The stretch takes up surplus height below the pictures, which keeps them together at the
    // top.
    box->addStretch();
    return column;
}

// The list is filled before the base class handles the event, so a language chosen while the
// window was hidden is already in use when it appears.
void DefinitionsWindow::showEvent(QShowEvent* event) {
    FillList();
    QDialog::showEvent(event);
}

// Clearing first keeps repeated shows from appending the lines again.
void DefinitionsWindow::FillList() {
    definitionList->clear();
    for (std::string_view line : DefinitionLines(app_.language.LanguageIndex))
        definitionList->addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

void DefinitionsWindow::SaveList() {
    std::vector<std::string> lines;
    for (int i = 0; i < definitionList->count(); ++i)
        lines.push_back(definitionList->item(i)->text().toStdString());
    // A failed save ends in a message and leaves the window and its list open, so the user can try
    // again.
    try {
        SaveDefinitions(lines, app_.StartDir);
    } catch (const std::exception& e) {
        app_.platform.ShowMessage(this, QString::fromStdString(e.what()));
    }
}

void DefinitionsWindow::CloseWindow() { accept(); }

}  // namespace umbrix

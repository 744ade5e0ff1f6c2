#pragma once
// The definitions window: the symbols and sign conventions of the input fields and the derived
// constants in the current language, two explanatory pictures, and the list saved as
// "defin.txt" in the start folder.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace umbrix {

struct AppState;

class DefinitionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit DefinitionsWindow(AppState& app, QWidget* parent = nullptr);

    // Every activation fills the list in the current language.
    void FillList();
    // "save as defin.txt": the list into the start folder, replacing an earlier file; a folder
    // that cannot be written is reported and any earlier file stays as it was.
    void SaveList();
    // "exit"
    void CloseWindow();

    QListWidget* definitionList;
    QLabel* triangleImage;
    QLabel* footLabel;
    QLabel* meetLabel;
    QLabel* styleHeightLabel;
    QLabel* planeLabel;
    QLabel* planeImage;
    QPushButton* exitButton;
    QPushButton* saveButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildPictures();

    AppState& app_;
};

}  // namespace umbrix

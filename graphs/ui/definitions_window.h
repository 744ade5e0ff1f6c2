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

class Tdefinitions : public QDialog {
    Q_OBJECT
public:
    explicit Tdefinitions(AppState& app, QWidget* parent = nullptr);

    // Every activation fills the list in the current language.
    void FormActivate();
    // "save as defin.txt": the list into the start folder, replacing an earlier file; a folder
    // that cannot be written is reported and any earlier file stays as it was.
    void Button1Click();
    // "exit"
    void BitBtn1Click();

    QListWidget* ListBox1;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Image2;
    QPushButton* BitBtn1;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildPictures();

    AppState& app_;
};

}  // namespace umbrix

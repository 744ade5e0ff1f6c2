#pragma once
// The preferences window: the way to the aspect window, and whether every load fits the drawing
// to the window. The resolution command it also holds is kept hidden; the program always draws
// at resolution factor 1.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace umbrix {

class PreferencesWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesWindow(QWidget* parent = nullptr);

    // "fit on load": shown without telling; a change by the dial maker is told by
    // fitOnLoadChanged.
    void SetFitOnLoad(bool on);
    // The check box's caption and hint in a language 1..5.
    void WordViewTexts(int languageIndex);

    // The "&Aspect" button: asks for the aspect window (aspectRequested).
    void OpenAspect();
    // The hidden " &Resolution " button: asks for the resolution window (resolutionRequested).
    void OpenResolution();

    // The elements, each with its designed objectName after it.
    QLabel* aspectLabel;           // Label3
    QPushButton* aspectButton;     // Button2
    QPushButton* closeButton;      // BitBtn1
    QPushButton* resolutionButton; // Button1
    QLabel* resolutionLabel;       // Label1
    QLabel* resolutionNote;        // Label2
    QCheckBox* fitOnLoadCheck;     // CheckBoxFitOnLoad, "fit on load"

signals:
    // The application fills the aspect window with the current factors, clears its change mark
    // and shows it modally (the aspect window is its own).
    void aspectRequested();
    void resolutionRequested();
    // The dial maker changed "fit on load"; the application keeps it.
    void fitOnLoadChanged(bool on);
};

}  // namespace umbrix

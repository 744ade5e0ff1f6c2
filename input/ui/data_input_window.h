#pragma once
// The data-input window: the dial maker describes one sundial (place, plane, gnomon,
// the values of the chosen dial kind, a year) and picks the families of lines to draw, then
// "calculate and draw" writes the sundial file and hands it to the drawing window.
//
// The window holds no value of its own: every text, check mark and choice lives in
// AppState::dataInput. Typing goes to the model's change check, leaving a field to its exit
// check, and the widgets show what the model holds afterwards.
#include <QDialog>
#include <QString>
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "windowkit/app_state.h"

class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace umbrix {

class LanguageSwitch;
struct CalculateResult;

class DataInputWindow : public QDialog {
    Q_OBJECT
public:
    DataInputWindow(AppState& app, LanguageSwitch& language, QWidget* parent = nullptr);

    // Prepares the window for a new sundial: the language file, the last-used data (or the
    // built-in values), the captions, points every 3 days, both drawing check boxes cleared and
    // the constants of the flat dial derived.
    void OpenNewSundial();
    // Shows everything the model holds: field texts, check marks, the three radio groups, the
    // list glyphs, the rows of the dial kind, the constants panel and the families O to W.
    // Run after any window that may have changed the model.
    void RefreshFromModel();

    // The commands of the window; each element keeps its designed objectName (Button1..Button6,
    // BitBtn1..BitBtn3, Label61), which the tests and the accessibility tree use.

    // Leaves without calculating; the language in force is applied again.
    void Cancel();
    // The language window ("taal language sprache", the same three words in every language).
    void ChooseLanguage();
    // The default-values, print and definitions windows, run modally; the model is shown after.
    void OpenDefaultValues();
    void OpenPrintWindow();
    void OpenDefinitions();
    // Writes the sundial file and hands it to the drawing window.
    void CalculateAndDraw();
    // The file name without extension, chosen in a save dialog; its folder becomes the working one.
    void ChooseFileName();
    // The date-list (family K) and declination-list (family L) windows.
    void OpenDateList();
    void OpenDeclinationList();
    // Beside the dial declination: measures the wall's declination from the sun, and puts the
    // mean into Edit_decl through its own change and exit checks.
    void MeasureWallDeclination();
    // The kind of sundial chosen in RadioGroup3: its rows, and the constants of the flat dial.
    void TakeDialKind();
    // Label61: points every 3 days or every 1 day on the analemmas.
    void TogglePointSpacing();
    // The change handler of a numeric field, after its text changed while typed.
    void TakeTypedText(std::string_view element);
    // The exit handler of a numeric field (the year handler for Edit_jaar).
    void LeaveField(std::string_view element);
    // The six constants of the flat dial into Panel2, and the families O to W offered or not by
    // the latitude.
    void DeriveDialConstants();

    // Analemma point spacing: 3 (coarse) or 1 (fine) days per point.
    int DaysPerPoint() const { return fineSpacing_ ? 1 : 3; }

    // The elements, each with its designed objectName after it.
    QPushButton* cancelButton;         // BitBtn3
    QPushButton* definitionsButton;    // Button6
    QPushButton* calculateButton;      // Button4
    QPushButton* printButton;          // Button3
    QPushButton* defaultValuesButton;  // Button2
    QPushButton* languageButton;       // Button1
    QPushButton* fileNameButton;       // Button5
    QLabel* fileNameCaption;           // Label57
    QLineEdit* Edit_filenaam;
    QGroupBox* dialKindGroup;           // RadioGroup3
    QFrame* constantsPanel;             // Panel2
    QLabel* pointSpacingLabel;          // Label61
    QGroupBox* datePresetGroup;         // RadioGroup1
    QGroupBox* declinationPresetGroup;  // RadioGroup2
    QPushButton* dateListButton;        // BitBtn1
    QPushButton* declinationListButton; // BitBtn2
    QLineEdit* Edit(std::string_view element) const;
    QCheckBox* CheckBox(int n) const { return checkBoxes_[static_cast<std::size_t>(n - 1)]; }
    QCheckBox* writeLabelsCheck = nullptr;             // CheckBoxWriteLabels, "write labels"
    QPushButton* measureDeclinationButton = nullptr;  // ButtonMeasureDecl, beside Edit_decl
    QDialog* WallWindow() const { return wallWindow_; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* BuildCommandRow();
    QWidget* BuildGeneralColumn();
    QGridLayout* BuildGeneralFields(QWidget* column);
    QFrame* BuildConstantsPanel();
    QWidget* BuildFamilyGrid();
    void AddFamilyRow(QGridLayout* grid, int row, char letter);
    void AddListChoice(QGridLayout* grid, int row, QGroupBox*& group, const char* groupName,
                       QPushButton*& button, const char* buttonName, const char* labelName);
    QLineEdit* MakeEdit(std::string_view element, QWidget* parent);
    QLabel* MakeLabel(const char* name, QWidget* parent);
    QLabel* MakeTitle(const char* name, QWidget* parent);
    QCheckBox* MakeCheckBox(int n, QWidget* parent);
    QCheckBox* MakeWriteLabelsBox(QWidget* parent);

    void ShowText(std::string_view element);
    void ShowMessage(const std::string& text);
    void ShowKindRows();
    void ShowSubstyleCaption();
    void ShowSpacing();
    void ShowGlyphs();
    void NameListChoices();
    void SetRowVisible(std::string_view element, bool visible);
    // Runs a window of another part modally, then shows what it left in the model.
    void RunAndRefresh(QDialog* window);
    // The calculation with its questions; false when the flow stopped (message shown).
    bool CalculateAndSave(CalculateResult& result);
    bool AskBeforeOverwrite(const std::string& sundialPath);

    AppState& app_;
    LanguageSwitch& language_;
    bool fineSpacing_ = false;
    bool updating_ = false;  // the program, not the dial maker, is setting the widgets
    std::map<std::string, QLineEdit*, std::less<>> edits_;
    std::map<std::string, QLabel*, std::less<>> rowLabels_;  // the label beside each general field
    std::array<QCheckBox*, 28> checkBoxes_{};
    std::array<QLabel*, 6> constantLabels_{}, constantValues_{};
    QDialog* wallWindow_ = nullptr;  // the wall measurement, made on first use
    void NameMeasureButton(int languageIndex);
};

}  // namespace umbrix

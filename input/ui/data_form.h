#pragma once
// TDataform, the data-input window: the dial maker describes one sundial (place, plane, gnomon,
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

class TDataform : public QDialog {
    Q_OBJECT
public:
    TDataform(AppState& app, LanguageSwitch& language, QWidget* parent = nullptr);

    // Prepares the window for a new sundial: the language file, the last-used data (or the
    // built-in values), the captions, points every 3 days, both drawing check boxes cleared and
    // the constants of the flat dial derived.
    void OpenNewSundial();
    // Shows everything the model holds: field texts, check marks, the three radio groups, the
    // list glyphs, the rows of the dial kind, the constants panel and the families O to W.
    // Run after any window that may have changed the model.
    void RefreshFromModel();

    // Event handlers, named after the element; the comment says what the control is.
    void BitBtn3Click();  // cancel
    void Button1Click();  // taal language sprache
    void Button2Click();  // default values
    void Button3Click();  // print
    void Button4Click();  // calculate and draw
    void Button5Click();  // file name without extension
    void Button6Click();  // definitions
    void BitBtn1Click();  // date list
    void BitBtn2Click();  // declination list
    // Beside the dial declination: measures the wall's declination from the sun, and puts the
    // mean into Edit_decl through its own change and exit checks.
    void MeasureDeclinationClick();
    void RadioGroup3Click();  // kind of sundial
    void Label61Click();      // points every 3 days / every 1 day
    void FormActivate();
    // The change handler of a numeric field, after its text changed while typed.
    void FieldChange(std::string_view element);
    // The exit handler of a numeric field (the year handler for Edit_jaar).
    void FieldExit(std::string_view element);
    // The six constants of the flat dial into Panel2, and the families O to W offered or not by
    // the latitude.
    void DeriveDialConstants();

    // Analemma point spacing: 3 (coarse) or 1 (fine) days per point.
    int DaysPerPoint() const { return fineSpacing_ ? 1 : 3; }

    QPushButton *BitBtn3, *Button6, *Button4, *Button3, *Button2, *Button1;
    QPushButton* Button5;
    QLabel* Label57;
    QLineEdit* Edit_filenaam;
    QGroupBox* RadioGroup3;
    QFrame* Panel2;
    QLabel* Label61;
    QGroupBox *RadioGroup1, *RadioGroup2;
    QPushButton *BitBtn1, *BitBtn2;
    QLineEdit* Edit(std::string_view element) const;
    QCheckBox* CheckBox(int n) const { return checkBoxes_[static_cast<std::size_t>(n - 1)]; }
    QCheckBox* CheckBoxWriteLabels = nullptr;  // "write labels"
    QPushButton* ButtonMeasureDecl = nullptr;   // "measure…", beside Edit_decl
    QDialog* WallForm() const { return wallForm_; }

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
    QDialog* wallForm_ = nullptr;  // the wall measurement, made on first use
    void NameMeasureButton(int languageIndex);
};

}  // namespace umbrix

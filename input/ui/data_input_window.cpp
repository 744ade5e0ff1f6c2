/*
 * Builds the data-input window in code and ties its fields, check boxes and radio items to
 * app_.dataInput, the model it shows and edits. Typed text goes to the model through TakeTypedText
 * and LeaveField, which then show what the model holds. RefreshFromModel works the other way for
 * the whole window, with updating_ set so that widget signals do not write back. The calculation
 * runs through CalculateAndSave; only when that reports a written file does CalculateAndDraw hand
 * its path to the drawing side and close the window.
 */
#include "input/ui/data_input_window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cmath>

#include "engine/formules.h"
#include "files/atomic_file.h"
#include "files/label_file.h"
#include "input/calculate.h"
#include "input/data_file.h"
#include "input/dial_kind.h"
#include "input/ui/overwrite_question.h"
#include "input/ui/wall_window.h"
#include "settings/captions.h"
#include "settings/ui/language_switch.h"
#include "settings/ui/layer_windows.h"
#include "settings/wall_texts.h"
#include "windowkit/field_exit.h"
#include "windowkit/radio_group.h"

namespace umbrix {

namespace {

// The range a field accepts, shown as the tool tip of its label (and of the field, where the
// dial maker's mouse actually is). The formulas read the same in every language.
struct Hint {
    std::string_view element;
    const char* text;
};
// These texts are only shown and enforce nothing; the limits in force are the bounds handed to the
// field check, so a changed bound has to be changed here as well.
constexpr Hint kGeneralHints[] = {
    {"Edit_jaar", "1900 <= y <= 2200"},       {"Edit_st_mer", "-180 <= SM <= 180"},
    {"Edit_pl_mer", "-180 <= LM <= 180"},     {"Edit_phi", "-90 <= phi <= 90"},
    {"Edit_incl", "0 <= i <= 180"},           {"Edit_decl", "-180 <= d <= 180"},
    {"Edit_gnomon", "1 <= gnomon <= 100"},    {"Edit_xdraad", "1 <= h <= 100"},
    {"Edit_ydraad", "1 <= h <= 100"},         {"Edit_incl_mirror", "0 <= i <= 180"},
    {"Edit_decl_mirror", "-180 <= d <= 180"}, {"Edit_brekingsindex", "1 <= br <= 2"},
    {"Edit_rotatie", "-180 <= r <= 180"},
};

const char* GeneralHint(std::string_view element) {
    for (const Hint& h : kGeneralHints)
        if (h.element == element) return h.text;
    return "";
}

// Hours of the day, hours from sunrise or sunset, altitude and azimuth, house numbers.
const char* LetterHint(char letter) {
    // Letters with a range of their own are tested before the general case at the end, which
    // answers 0 to 24 for a letter with range fields. So 'S' gives 0 to 12, while 'R' falls
    // through to HasRangeFields.
    if (letter == 'M') return "0 <= h <= 90";
    if (letter == 'N') return "-180 <= a <= 180";
    if (letter == 'Q' || (letter >= 'S' && letter <= 'W')) return "0 <= u <= 12";
    if (HasRangeFields(letter)) return "0 <= u <= 24";
    return "";
}

// The English caption of an element of this window, from the catalogue.
QString Caption(const char* element, int item = kTitle) {
    const auto text = CaptionText("TDataform", element, item, kEnglish);
    return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())) : QString();
}

// The English tool tip of an element of this window that has one per language.
QString Hint(const char* element) {
    for (const CaptionRow& r : HintTable())
        if (std::string_view(r.window) == "TDataform" && std::string_view(r.element) == element)
            return QString::fromUtf8(r.text[kEnglish - 1]);
    return {};
}

// The glyph of a list button: a lime square when the list holds entries, a red one when empty.
QIcon ListGlyph(bool green) {
    QPixmap pix(18, 18);
    pix.fill(ToQColor(green ? LayerColourIndex::lime : LayerColourIndex::red));
    return QIcon(pix);
}

// Label61 reacts to a click like a button, and to the space bar for who works without a mouse.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        const bool space = e->type() == QEvent::KeyPress &&
                           static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space;
        if (e->type() == QEvent::MouseButtonRelease || space) f_();
        return space;
    }

private:
    std::function<void()> f_;
};

constexpr int kGridEditWidth = 64;
constexpr int kGeneralEditWidth = 90;

}  // namespace

// The columns are built first, because NameListChoices and the Show functions called at the end
// write into widgets that do not exist until then.
DataInputWindow::DataInputWindow(AppState& app, LanguageSwitch& language, QWidget* parent)
    : QDialog(parent), app_(app), language_(language) {
    setObjectName("Dataform");
    setWindowTitle("Data Input");
    setWindowState(Qt::WindowMaximized);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 4);
    outer->setSpacing(4);
    auto* columns = new QHBoxLayout;
    columns->addWidget(BuildGeneralColumn(), 0, Qt::AlignTop);
    columns->addSpacing(12);
    columns->addWidget(BuildFamilyGrid(), 0, Qt::AlignTop);
    columns->addStretch(1);
    // The commands sit above the columns but come last in the tab order: the dial maker
    // fills in the fields first.
    outer->addWidget(BuildCommandRow());
    outer->addLayout(columns);
    outer->addStretch(1);
    // Return in a field only ends the typing: no button of this window is pressed by it, least
    // of all "calculate and draw" with a value half entered.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    language_.SetDaysPerPointGetter(this, [this] { return DaysPerPoint(); });
    connect(&language_, &LanguageSwitch::languageApplied, this, [this](int languageIndex) {
        // The field checks name their fields and word their messages in the language shown.
        app_.dataInput.language = languageIndex;
        NameListChoices();
        NameMeasureButton(languageIndex);
    });
    NameListChoices();
    ShowSpacing();
    ShowSubstyleCaption();
    ShowGlyphs();
}

// ---- building ----

QLabel* DataInputWindow::MakeLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(Caption(name), parent);
    l->setObjectName(name);
    return l;
}

QLabel* DataInputWindow::MakeTitle(const char* name, QWidget* parent) {
    QLabel* l = MakeLabel(name, parent);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

// Creates a field with the model's text and files it under its element name in edits_, where Edit,
// ShowText and RefreshFromModel find it. The name is copied into key because the handlers outlive
// the view passed in.
QLineEdit* DataInputWindow::MakeEdit(std::string_view element, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    const QString name = QString::fromLatin1(element.data(), static_cast<qsizetype>(element.size()));
    e->setObjectName(name);
    e->setText(QString::fromStdString(app_.dataInput.Text(element)));
    const std::string key(element);
    edits_[key] = e;
    // Only numeric fields get the two handlers. textEdited reports typing but not setText, so
    // ShowText can put a corrected text back without starting the change check again.
    if (FindNumericField(element)) {
        connect(e, &QLineEdit::textEdited, this, [this, key] { TakeTypedText(key); });
        OnExit(e, [this, key] { LeaveField(key); });
    }
    return e;
}

// n runs from 1 to 28 and is stored at n - 1: 1 to 26 belong to the letters A to Z, while 27 and
// 28 stand in the general column.
QCheckBox* DataInputWindow::MakeCheckBox(int n, QWidget* parent) {
    const QByteArray name = "CheckBox" + QByteArray::number(n);
    auto* c = new QCheckBox(Caption(name.constData()), parent);
    c->setObjectName(QString::fromLatin1(name));
    checkBoxes_[static_cast<std::size_t>(n - 1)] = c;
    // toggled fires for setChecked too, so without the updating_ test RefreshFromModel would write
    // into the model while reading from it.
    connect(c, &QCheckBox::toggled, this, [this, n](bool on) {
        if (!updating_) app_.dataInput.SetChecked(n, on);
    });
    return c;
}

QCheckBox* DataInputWindow::MakeWriteLabelsBox(QWidget* parent) {
    writeLabelsCheck = new QCheckBox(Caption("CheckBoxWriteLabels"), parent);
    writeLabelsCheck->setObjectName("CheckBoxWriteLabels");
    writeLabelsCheck->setToolTip(Hint("CheckBoxWriteLabels"));
    connect(writeLabelsCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!updating_) app_.dataInput.writeLabels = on;
    });
    return writeLabelsCheck;
}

QWidget* DataInputWindow::BuildCommandRow() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // button is a reference to a member pointer, so creating the button in the loop below fills in
    // the window's own member. The order of the table is the order on screen.
    struct Command {
        QPushButton*& button;
        const char* name;
        QString caption;
        void (DataInputWindow::*handler)();
    } commands[] = {
        {cancelButton, "BitBtn3", Caption("BitBtn3"), &DataInputWindow::Cancel},
        {definitionsButton, "Button6", Caption("Button6"), &DataInputWindow::OpenDefinitions},
        {calculateButton, "Button4", Caption("Button4"), &DataInputWindow::CalculateAndDraw},
        {printButton, "Button3", Caption("Button3"), &DataInputWindow::OpenPrintWindow},
        {defaultValuesButton, "Button2", "default", &DataInputWindow::OpenDefaultValues},
        // The way back to a language one cannot read: the same three words in every language.
        {languageButton, "Button1", "taal language sprache", &DataInputWindow::ChooseLanguage},
    };
    for (Command& c : commands) {
        c.button = new QPushButton(c.caption, row);
        c.button->setObjectName(c.name);
        connect(c.button, &QPushButton::clicked, this, c.handler);
        h->addWidget(c.button);
    }
    h->addStretch(1);
    return row;
}

QWidget* DataInputWindow::BuildGeneralColumn() {
    auto* column = new QWidget(this);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    v->addWidget(MakeTitle("Label39", column));

    fileNameButton = new QPushButton(Caption("Label57"), column);
    fileNameButton->setObjectName("Button5");
    connect(fileNameButton, &QPushButton::clicked, this, &DataInputWindow::ChooseFileName);
    // fileNameCaption lies under its button and only lends it its caption in each language.
    fileNameCaption = MakeLabel("Label57", column);
    fileNameCaption->hide();
    Edit_filenaam = MakeEdit(kFileNameField, column);
    Edit_filenaam->setEnabled(false);
    fileNameCaption->setBuddy(Edit_filenaam);  // a screen reader names the field by it
    v->addWidget(fileNameButton);
    v->addWidget(Edit_filenaam);

    QStringList kinds;
    // The item order has to match dialKind, 0 to 5, because the index of the chosen item is stored
    // as the kind and passed to RowsOfKind.
    for (int i = 0; i < 6; ++i) kinds << Caption("RadioGroup3", i);
    dialKindGroup = MakeRadioGroup(column, "RadioGroup3", Caption("RadioGroup3"), kinds);
    dialKindGroup->layout()->setSpacing(1);
    for (int i = 0; i < 6; ++i)
        connect(RadioItem(dialKindGroup, i), &QRadioButton::toggled, this, [this](bool on) {
            // A change of kind fires twice, once for the item going off and once for the one going
            // on; testing on handles it once. Going from kind 0 to 3 runs TakeDialKind for item 3
            // alone.
            if (on && !updating_) TakeDialKind();
        });
    v->addWidget(dialKindGroup);

    v->addLayout(BuildGeneralFields(column));
    constantsPanel = BuildConstantsPanel();
    v->addWidget(constantsPanel);

    pointSpacingLabel = new QLabel(column);
    pointSpacingLabel->setObjectName("Label61");
    pointSpacingLabel->setCursor(Qt::PointingHandCursor);
    // A label takes no keyboard focus by default; without this policy the space bar would not
    // reach the filter installed below.
    pointSpacingLabel->setFocusPolicy(Qt::StrongFocus);
    pointSpacingLabel->setFrameShape(QFrame::StyledPanel);
    pointSpacingLabel->installEventFilter(new ClickFilter(pointSpacingLabel, [this] { TogglePointSpacing(); }));
    v->addWidget(pointSpacingLabel);
    v->addWidget(MakeCheckBox(27, column));
    v->addWidget(MakeCheckBox(28, column));
    v->addWidget(MakeWriteLabelsBox(column));
    return column;
}

// One row per general field, label and edit, from the field table.
QGridLayout* DataInputWindow::BuildGeneralFields(QWidget* column) {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    int row = 0;
    for (const FieldSpec& f : NumericFields()) {
        // An entry without a label gets no row here, and row is not advanced for it, so the grid
        // has no gaps.
        if (f.label.empty()) continue;
        auto* label = MakeLabel(std::string(f.label).c_str(), column);
        auto* edit = MakeEdit(f.element, column);
        edit->setFixedWidth(kGeneralEditWidth);
        label->setToolTip(GeneralHint(f.element));
        edit->setToolTip(GeneralHint(f.element));
        label->setBuddy(edit);
        rowLabels_[std::string(f.element)] = label;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (f.element == "Edit_decl") {
            measureDeclinationButton = new QPushButton(column);
            measureDeclinationButton->setObjectName("ButtonMeasureDecl");
            NameMeasureButton(kEnglish);
            connect(measureDeclinationButton, &QPushButton::clicked, this,
                    &DataInputWindow::MeasureWallDeclination);
            grid->addWidget(measureDeclinationButton, row, 2);
        }
        ++row;
    }
    grid->setColumnStretch(0, 1);
    return grid;
}

QFrame* DataInputWindow::BuildConstantsPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel2");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    grid->addWidget(MakeLabel("Label58", panel), 0, 0, 1, 2);
    // Row i pairs the caption numbered 40 + i with the value numbered 46 + i, so i = 2 pairs
    // Label42 with Label48. DeriveDialConstants fills them by index, and its arrays have to keep
    // this order. Grid row 0 holds the title, hence i + 1.
    for (int i = 0; i < 6; ++i) {
        const QByteArray caption = "Label" + QByteArray::number(40 + i);
        const QByteArray value = "Label" + QByteArray::number(46 + i);
        constantLabels_[static_cast<std::size_t>(i)] = MakeLabel(caption.constData(), panel);
        auto* v = new QLabel(panel);
        v->setObjectName(QString::fromLatin1(value));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        constantValues_[static_cast<std::size_t>(i)] = v;
        grid->addWidget(constantLabels_[static_cast<std::size_t>(i)], i + 1, 0);
        grid->addWidget(v, i + 1, 1);
    }
    panel->hide();  // shown for the flat dial once its constants are derived
    return panel;
}

// Builds the preset choice and list button for row K or L. group and button are references, so the
// members are set before the caller connects to them. The grid has to be installed on a widget
// already, because that widget becomes the parent.
void DataInputWindow::AddListChoice(QGridLayout* grid, int row, QGroupBox*& group, const char* groupName,
                                    QPushButton*& button, const char* buttonName, const char* labelName) {
    QWidget* parent = grid->parentWidget();
    QStringList items;
    for (int i = 0; i < 3; ++i) items << Caption(groupName, i);
    group = MakeRadioGroup(parent, groupName, QString(), items);
    // Three short choices side by side keep the row as low as the others.
    qobject_cast<QBoxLayout*>(group->layout())->setDirection(QBoxLayout::LeftToRight);
    group->layout()->setContentsMargins(2, 0, 2, 0);
    group->setFlat(true);
    grid->addWidget(group, row, 2, 1, 3);
    button = new QPushButton(parent);
    button->setObjectName(buttonName);
    button->setIconSize(QSize(18, 18));
    grid->addWidget(button, row, 5);
    grid->addWidget(MakeLabel(labelName, parent), row, 6);
}

void DataInputWindow::AddFamilyRow(QGridLayout* grid, int row, char letter) {
    // The number follows the alphabet: 'A' is 1, 'K' is 11, 'Z' is 26. DeriveDialConstants uses
    // the same formula to find the check box again.
    const int n = letter - 'A' + 1;
    QWidget* parent = grid->parentWidget();
    auto* label = new QLabel(QString(QChar(letter)), parent);
    label->setObjectName(QString("Label%1").arg(n));
    label->setToolTip(LetterHint(letter));
    QCheckBox* check = MakeCheckBox(n, parent);
    grid->addWidget(label, row, 0);
    grid->addWidget(check, row, 1);
    if (HasRangeFields(letter)) {
        int col = 2;
        // The fields land in columns 2, 3 and 4, under the headings BuildFamilyGrid places there,
        // so begin, end and step must keep this order.
        for (const std::string& name : {BeginField(letter), EndField(letter), StepField(letter)}) {
            QLineEdit* e = MakeEdit(name, parent);
            e->setFixedWidth(kGridEditWidth);
            e->setToolTip(LetterHint(letter));
            e->setAccessibleName(QString::fromStdString(name));
            grid->addWidget(e, row, col++);
        }
    } else if (letter == 'K') {
        AddListChoice(grid, row, datePresetGroup, "RadioGroup1", dateListButton, "BitBtn1", "Label59");
        connect(dateListButton, &QPushButton::clicked, this, &DataInputWindow::OpenDateList);
        dateListButton->setAccessibleName("date list");
    } else if (letter == 'L') {
        AddListChoice(grid, row, declinationPresetGroup, "RadioGroup2", declinationListButton, "BitBtn2",
                      "Label60");
        connect(declinationListButton, &QPushButton::clicked, this, &DataInputWindow::OpenDeclinationList);
        declinationListButton->setAccessibleName("declination list");
    } else if (letter > 'W') {
        // X, Y and Z are the layers of the graphs and the furniture, not families to choose.
        label->setEnabled(false);
        check->setEnabled(false);
    }
}

QWidget* DataInputWindow::BuildFamilyGrid() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(6);
    grid->addWidget(MakeTitle("Label35", area), 0, 0, 1, 2);
    grid->addWidget(MakeLabel("Label36", area), 0, 2);
    grid->addWidget(MakeLabel("Label37", area), 0, 3);
    grid->addWidget(MakeLabel("Label38", area), 0, 4);
    for (char letter = 'A'; letter <= 'Z'; ++letter) AddFamilyRow(grid, letter - 'A' + 1, letter);
    // The two groups exist only after the loop has built rows K and L, so connecting their items
    // has to wait until here.
    for (int i = 0; i < 3; ++i) {
        connect(RadioItem(datePresetGroup, i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !updating_) app_.dataInput.datePreset = i;
        });
        connect(RadioItem(declinationPresetGroup, i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !updating_) app_.dataInput.declPreset = i;
        });
    }
    return area;
}

// ---- showing the model ----

// The preset choices of K and L have no title of their own: a screen reader names them by
// their family.
void DataInputWindow::NameListChoices() {
    // 11 and 12 are the check boxes of K and L. Their captions depend on the language, so this
    // runs again on languageApplied.
    datePresetGroup->setAccessibleName(CheckBox(11)->text());
    declinationPresetGroup->setAccessibleName(CheckBox(12)->text());
}

// An element without a field gives nullptr, for instance the begin field of a family that has no
// range fields.
QLineEdit* DataInputWindow::Edit(std::string_view element) const {
    auto it = edits_.find(element);
    return it == edits_.end() ? nullptr : it->second;
}

void DataInputWindow::ShowText(std::string_view element) {
    QLineEdit* e = Edit(element);
    const QString text = QString::fromStdString(app_.dataInput.Text(element));
    // setText moves the cursor to the end, so an unchanged text is left alone; otherwise each key
    // typed in the middle of a number would throw the cursor out of place.
    if (e && e->text() != text) e->setText(text);
}

void DataInputWindow::ShowMessage(const std::string& text) {
    app_.platform.ShowMessage(this, QString::fromStdString(text));
}

void DataInputWindow::SetRowVisible(std::string_view element, bool visible) {
    if (QLineEdit* e = Edit(element)) e->setVisible(visible);
    if (auto it = rowLabels_.find(element); it != rowLabels_.end()) it->second->setVisible(visible);
}

// Shows the rows RowsOfKind names and hides the others; kind 4 shows both thread fields, rotation,
// refractive index and CheckBox27. The constants panel is only hidden here: showing it is left to
// the callers, after the constants are derived.
void DataInputWindow::ShowKindRows() {
    const KindRows r = RowsOfKind(app_.dataInput.dialKind);
    SetRowVisible("Edit_gnomon", r.gnomon);
    SetRowVisible("Edit_xdraad", r.threads);
    SetRowVisible("Edit_ydraad", r.threads);
    SetRowVisible("Edit_incl_mirror", r.mirror);
    SetRowVisible("Edit_decl_mirror", r.mirror);
    SetRowVisible("Edit_rotatie", r.rotation);
    SetRowVisible("Edit_brekingsindex", r.refraction);
    CheckBox(27)->setVisible(r.substyleOrThreads);
    if (!r.constantsPanel) constantsPanel->hide();
    ShowSubstyleCaption();
}

void DataInputWindow::ShowSubstyleCaption() {
    // Kinds 2, 3 and 5 give no caption, so the box keeps its last text; ShowKindRows hides it for
    // them anyway.
    if (const auto msg = SubstyleCaptionOfKind(app_.dataInput.dialKind))
        CheckBox(27)->setText(QString::fromStdString(app_.Msgs().Get(*msg)));
}

void DataInputWindow::ShowSpacing() {
    const Messages& m = app_.Msgs();
    pointSpacingLabel->setText(QString::fromStdString(fineSpacing_ ? m.msgPoints1Day : m.msgPoints3Days));
}

void DataInputWindow::ShowGlyphs() {
    dateListButton->setIcon(ListGlyph(app_.dataInput.dates.Green()));
    declinationListButton->setIcon(ListGlyph(app_.dataInput.declinations.Green()));
}

// Copies the model into the widgets first and then works out what follows from it. The panel's
// visibility is set last, once ShowKindRows has run and the constants have been derived from the
// model's current texts.
void DataInputWindow::RefreshFromModel() {
    const DataInput& in = app_.dataInput;
    // While updating_ is set, the toggled handlers ignore the changes made here; without it,
    // setting the kind could run TakeDialKind before the remaining widgets were set.
    updating_ = true;
    for (const auto& [name, edit] : edits_) ShowText(name);
    for (int n = 1; n <= 28; ++n) CheckBox(n)->setChecked(in.Checked(n));
    writeLabelsCheck->setChecked(in.writeLabels);
    SetRadioItemIndex(dialKindGroup, in.dialKind);
    SetRadioItemIndex(datePresetGroup, in.datePreset);
    SetRadioItemIndex(declinationPresetGroup, in.declPreset);
    updating_ = false;
    ShowGlyphs();
    ShowSpacing();
    ShowKindRows();
    // This runs for every kind, since the families O to W depend on the latitude and not on the
    // kind.
    DeriveDialConstants();
    constantsPanel->setVisible(in.dialKind == 0);
}

// When a field cannot be read, the message is shown and the panel's values and the families keep
// their last state.
void DataInputWindow::DeriveDialConstants() {
    PanelConstants p;
    try {
        p = umbrix::DeriveDialConstants(app_.dataInput);
    } catch (const std::exception& e) {
        ShowMessage(e.what());
        return;
    }
    const std::string* values[] = {&p.styleheight,        &p.stylelength, &p.xstyleperf,
                                   &p.ystyleperf, &p.hourangle_substyle, &p.substyle_angle};
    // The first row is always shown. A style height of 0 hides rows 1 to 3, and one of 90 or -90
    // hides rows 4 and 5, counted from 0.
    const bool shown[] = {true, p.showStyleLength, p.showStyleLength, p.showStyleLength,
                          p.showSubstyle, p.showSubstyle};
    for (std::size_t i = 0; i < 6; ++i) {
        constantValues_[i]->setText(QString::fromStdString(*values[i]));
        constantLabels_[i]->setVisible(shown[i]);
        constantValues_[i]->setVisible(shown[i]);
    }
    // Beyond the polar circles these families are not drawn; their marks and texts stay as
    // they are for a dial nearer the equator.
    for (char letter = 'O'; letter <= 'W'; ++letter) {
        CheckBox(letter - 'A' + 1)->setEnabled(p.polarFamiliesAvailable);
        for (const std::string& name : {BeginField(letter), EndField(letter), StepField(letter)})
            if (QLineEdit* e = Edit(name)) e->setEnabled(p.polarFamiliesAvailable);
    }
}

// ---- handlers ----

bool DataInputWindow::event(QEvent* e) {
    // CheckBox27 says substyle or threads after the dial kind, in the language now in force.
    if (e->type() == QEvent::WindowActivate) ShowSubstyleCaption();
    return QDialog::event(e);
}

void DataInputWindow::showEvent(QShowEvent* e) {
    // Opening a dial in the drawing window fills the model from its data file while this window
    // is hidden: whenever it appears it shows what the model holds.
    RefreshFromModel();
    QDialog::showEvent(e);
    // Maximised: a window manager does that from the state, without one the size does it.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
}

// Passes the typed text to the model and shows what the model kept. That may differ from what was
// typed, as when an entry is emptied or reset, so ShowText runs whether or not there was a
// message.
void DataInputWindow::TakeTypedText(std::string_view element) {
    QLineEdit* e = Edit(element);
    if (!e) return;
    const FieldSpec* f = FindNumericField(element);
    // The constants no longer match the plane being typed.
    if (f && f->recompute) constantsPanel->hide();
    const FieldEvent ev = app_.dataInput.SetText(element, e->text().toStdString());
    if (ev.message) ShowMessage(*ev.message);
    ShowText(element);
}

// Has the model complete a half-typed entry. For a field that feeds the constants it then derives
// them anew and brings back the panel TakeTypedText hid, for the flat dial alone.
void DataInputWindow::LeaveField(std::string_view element) {
    const FieldEvent ev = app_.dataInput.Leave(element);
    if (ev.message) ShowMessage(*ev.message);
    ShowText(element);
    const FieldSpec* f = FindNumericField(element);
    if (f && f->recompute) {
        DeriveDialConstants();
        if (app_.dataInput.dialKind == 0) constantsPanel->show();
    }
}

// The kind is stored first because ShowKindRows reads it from the model. For the flat dial the
// constants are derived before the panel appears, so that it does not come up with values of an
// earlier plane.
void DataInputWindow::TakeDialKind() {
    app_.dataInput.dialKind = RadioItemIndex(dialKindGroup);
    ShowKindRows();
    if (app_.dataInput.dialKind == 0) {
        DeriveDialConstants();
        constantsPanel->show();
    }
}

// fineSpacing_ is kept in the window and not in the model, so RefreshFromModel leaves it as it is,
// OpenNewSundial sets it back to 3 days and CalculateAndSave passes it on.
void DataInputWindow::TogglePointSpacing() {
    fineSpacing_ = !fineSpacing_;
    ShowSpacing();
}

void DataInputWindow::OpenNewSundial() {
    try {
        language_.LoadLanguage(app_.platform, app_.StartDir);
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
    DataInput& in = app_.dataInput;
    in.language = IsLanguage(language_.LanguageIndex()) ? language_.LanguageIndex() : kEnglish;
    // A damaged last-used file gives the built-in values and says why.
    for (const std::string& m : umbrix::OpenNewSundial(in, app_.SettingsFile(kLastUsedDataFile))) ShowMessage(m);
    language_.ApplyCurrentLanguage();
    fineSpacing_ = false;
    RefreshFromModel();
}

// Entries went into the model as they were typed, and nothing here takes them back: leaving the
// window this way keeps them.
void DataInputWindow::Cancel() {
    language_.ApplyCurrentLanguage();
    reject();
}

void DataInputWindow::ChooseLanguage() {
    // The refresh relies on the receiver having finished when emit returns, as it has with a
    // direct connection. It also rewrites texts taken from the messages, such as the spacing
    // label.
    emit app_.events.languageCommandRequested(this);
    RefreshFromModel();
}

void DataInputWindow::RunAndRefresh(QDialog* window) {
    if (window) app_.platform.RunModal(window);
    RefreshFromModel();
}

void DataInputWindow::OpenDefaultValues() { RunAndRefresh(app_.windows.defaultValues); }
void DataInputWindow::OpenPrintWindow() { RunAndRefresh(app_.windows.print); }
void DataInputWindow::OpenDefinitions() { RunAndRefresh(app_.windows.definitions); }
void DataInputWindow::OpenDateList() { RunAndRefresh(app_.windows.dateList); }
void DataInputWindow::OpenDeclinationList() { RunAndRefresh(app_.windows.declinationList); }

void DataInputWindow::NameMeasureButton(int languageIndex) {
    const auto text = [languageIndex](WallText t) {
        const std::string_view s = WallTextIn(t, languageIndex);
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    measureDeclinationButton->setText(text(WallText::OpenButton));
    measureDeclinationButton->setToolTip(text(WallText::OpenButtonHint));
    measureDeclinationButton->setAccessibleName(text(WallText::OpenButtonHint));
}

void DataInputWindow::MeasureWallDeclination() {
    if (!wallWindow_) {
        wallWindow_ = new WallDeclinationWindow(app_, this);
        wallWindow_->setModal(true);
    }
    auto* wall = static_cast<WallDeclinationWindow*>(wallWindow_);
    wall->Prepare();
    // Cancelling, or accepting without a declination, leaves the field, the model and the
    // constants as they were.
    if (app_.platform.RunModal(wall) != QDialog::Accepted || wall->ChosenDeclination().empty()) return;
    // As if typed and left: the change check, then the exit check with the plane's constants.
    QLineEdit* decl = Edit("Edit_decl");
    // setText does not emit textEdited, so the two handlers are called by hand. The field has to
    // be filled first, because TakeTypedText reads the text from it.
    decl->setText(QString::fromStdString(wall->ChosenDeclination()));
    TakeTypedText("Edit_decl");
    LeaveField("Edit_decl");
}

// Sets both the dial's name and the current folder of the process, which CalculateAndSave later
// uses as its output folder. An empty path changes neither.
void DataInputWindow::ChooseFileName() {
    const QString current =
        QDir::current().filePath(QString::fromStdString(app_.dataInput.Text(kFileNameField)) + ".rlt");
    const QString path = app_.platform.SaveFileName(this, fileNameButton->text(), current, "rlt",
                                                    {"rlt files *.rlt (*.rlt)"}, true);
    if (path.isEmpty()) return;
    const QFileInfo chosen(path);
    // Only the extension goes: "a.b.rlt" is the dial "a.b", whose file the dialog showed.
    QString base = chosen.fileName();
    // The last dot splits the name: "dial.rlt" has it at 4 and becomes "dial". A dot at 0, as in
    // ".rlt", is left alone, since cutting there would leave no name.
    const qsizetype dot = base.lastIndexOf('.');
    if (dot > 0) base.truncate(dot);
    app_.dataInput.SetText(kFileNameField, base.toStdString());
    ShowText(kFileNameField);
    // The dial and its data file are written where the dial maker chose.
    QDir::setCurrent(chosen.absolutePath());
}

// True means the file may be written, at once when none exists. With no question window to ask,
// the answer is no, so an existing dial is not replaced unasked.
bool DataInputWindow::AskBeforeOverwrite(const std::string& sundialPath) {
    if (!QFileInfo::exists(QString::fromStdString(sundialPath))) return true;
    auto* question = qobject_cast<OverwriteQuestion*>(app_.windows.overwriteQuestion);
    if (!question) return false;
    const QString name = QString::fromStdString(app_.dataInput.Text(kFileNameField)) + ".rlt";
    return question->Ask(app_.platform, name);
}

bool DataInputWindow::CalculateAndSave(CalculateResult& result) {
    DataInput& in = app_.dataInput;
    // Tells the handler below whether SetBusy(true) has run, so that the busy state is ended only
    // if it was begun.
    bool busy = false;
    try {
        // Written first, so the entries are kept as last-used data even when the flow stops at a
        // later check or question.
        WriteDataFile(in, app_.SettingsFile(kLastUsedDataFile));
        DeriveDialConstants();
        // A field that is no number stops the flow before any question is asked.
        const DialConstants check = DeriveConstants(ReadDial(in));
        const std::string folder = QDir::currentPath().toStdString();
        const std::string sundial = JoinPath(folder, SundialBaseName(in) + ".rlt");
        // A folder (or device, or link) named like one of the dial's files cannot be replaced
        // whatever the answer: told at once instead of after the question.
        CheckReplaceable(sundial);
        CheckReplaceable(JoinPath(folder, SundialBaseName(in) + ".rlq"));
        // The label file is tested only when it will be written; otherwise a folder of that name
        // is no obstacle.
        if (in.writeLabels) CheckReplaceable(LabelPathFor(sundial));
        if (!AskBeforeOverwrite(sundial)) {
            ShowMessage(app_.Msgs().msgChooseNewFilename);
            return false;
        }
        CalculateOptions options;
        options.outDir = folder;
        options.fineSpacing = fineSpacing_;
        options.writeLabels = in.writeLabels;
        options.mayOverwrite = [](const std::string&) { return true; };  // answered above
        // check.phi is in radians, and dividing by rad turns it back into degrees for the test.
        // The receiver fills options.beads through the pointer, so the choice has to be made
        // before Calculate reads the options.
        if (in.Checked(28) && PolarFamiliesAvailable(check.phi / rad))
            emit app_.events.beadsChoiceRequested(&options.beads);
        // Set after the last question, so the busy state does not cover a dialog.
        app_.platform.SetBusy(true);
        busy = true;
        result = Calculate(in, options);
    } catch (const std::exception& e) {
        if (busy) app_.platform.SetBusy(false);
        ShowMessage(e.what());
        return false;
    }
    app_.platform.SetBusy(false);
    return result.written;
}

// When the flow stops, the window stays open with its entries. The path is stored before the
// signal goes out, because showLineFileRequested carries no argument.
void DataInputWindow::CalculateAndDraw() {
    CalculateResult result;
    if (!CalculateAndSave(result)) return;
    app_.drawing.CurrentFileName = result.sundialPath;
    accept();
    emit app_.events.showLineFileRequested();
}

}  // namespace umbrix

#include "settings/ui/language_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "settings/ui/language_switch.h"
#include "windowkit/platform.h"
#include "windowkit/radio_group.h"

namespace umbrix {

Ttaalform::Ttaalform(QWidget* parent) : QDialog(parent) {
    setObjectName("taalform");
    setWindowTitle("Language");
    auto* layout = new QVBoxLayout(this);
    RadioGroup1 = MakeRadioGroup(this, "RadioGroup1", "Taal Language Sprache Langue",
                                 {"&Nederlands", "&English", "&Deutsch", QString::fromUtf8("&Français"),
                                  QString::fromUtf8("&Castellano (Español)")});
    layout->addWidget(RadioGroup1);
    BitBtn1 = new QPushButton("E&xit", this);
    BitBtn1->setObjectName("BitBtn1");
    layout->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(sizeHint());
}

int Ttaalform::ItemIndex() const { return RadioItemIndex(RadioGroup1); }
void Ttaalform::SetItemIndex(int i) { SetRadioItemIndex(RadioGroup1, i); }

void SetSubstyleCheckCaption(QWidget* dataform, const LanguageSwitch& language) {
    if (!dataform) return;
    auto* kind = dataform->findChild<QGroupBox*>("RadioGroup3");
    auto* check = dataform->findChild<QCheckBox*>("CheckBox27");
    if (!kind || !check) return;
    const int item = RadioItemIndex(kind);
    const Messages& m = language.State().Current;
    if (item == 0) check->setText(QString::fromStdString(m.msgDrawSubstyle));
    if (item == 1 || item == 4) check->setText(QString::fromStdString(m.msgDrawThreads));
}

void RunLanguageCommand(Ttaalform& window, Platform& platform, LanguageSwitch& language,
                        const std::string& startDir, QWidget* dataform) {
    window.SetItemIndex(language.LanguageIndex() - 1);
    platform.RunModal(&window);
    language.State().LanguageIndex = window.ItemIndex() + 1;
    language.ApplyCurrentLanguage();
    SetSubstyleCheckCaption(dataform, language);
    try {
        SaveLanguage(language.LanguageIndex(), startDir);
    } catch (const std::exception& e) {
        platform.ShowWarning(&window, QString::fromStdString(e.what()));
    }
}

}  // namespace umbrix

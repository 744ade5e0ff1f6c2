#include "input/ui/default_values_window.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "input/data_file.h"
#include "windowkit/app_state.h"

namespace umbrix {

namespace {
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
}  // namespace

Tdefaultform::Tdefaultform(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName("defaultform");
    setWindowTitle("default");
    Button1 = MakeButton(this, "Button1", "&Save default values");
    Button2 = MakeButton(this, "Button2", "&Load default values");
    BitBtn1 = MakeButton(this, "BitBtn1", "&Cancel");
    // A stray Return must not overwrite the saved defaults: it cancels, as Escape does.
    BitBtn1->setDefault(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Button1);
    column->addWidget(Button2);
    column->addSpacing(8);
    column->addWidget(BitBtn1);
    column->setSizeConstraint(QLayout::SetFixedSize);
    connect(Button1, &QPushButton::clicked, this, &Tdefaultform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tdefaultform::Button2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tdefaultform::BitBtn1Click);
}

std::string Tdefaultform::DefaultsPath() const { return app_.SettingsFile(kDefaultValuesFile); }

void Tdefaultform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    // A window shown again gives the focus back to the button pressed last, and Return would
    // press it again: overwrite the saved defaults, or throw away what was typed. Every opening
    // starts on Cancel instead.
    BitBtn1->setFocus(Qt::OtherFocusReason);
}

void Tdefaultform::FormShow() {
    std::error_code ec;
    Button2->setEnabled(std::filesystem::is_regular_file(DefaultsPath(), ec));
}

void Tdefaultform::Button1Click() {
    try {
        SaveDefaultValues(app_.dataInput, DefaultsPath());
    } catch (const std::exception& e) {
        app_.platform.ShowMessage(this, QString::fromStdString(e.what()));
        return;
    }
    accept();
}

void Tdefaultform::Button2Click() {
    app_.platform.SetBusy(true);
    const std::vector<std::string> messages = LoadDefaultValues(app_.dataInput, DefaultsPath());
    app_.platform.SetBusy(false);
    for (const std::string& m : messages) app_.platform.ShowMessage(this, QString::fromStdString(m));
    accept();
}

void Tdefaultform::BitBtn1Click() { reject(); }

}  // namespace umbrix

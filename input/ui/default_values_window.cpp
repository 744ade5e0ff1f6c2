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

DefaultValuesWindow::DefaultValuesWindow(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName("defaultform");
    setWindowTitle("default");
    saveButton = MakeButton(this, "Button1", "&Save default values");
    loadButton = MakeButton(this, "Button2", "&Load default values");
    cancelButton = MakeButton(this, "BitBtn1", "&Cancel");
    // A stray Return must not overwrite the saved defaults: it cancels, as Escape does.
    cancelButton->setDefault(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(saveButton);
    column->addWidget(loadButton);
    column->addSpacing(8);
    column->addWidget(cancelButton);
    column->setSizeConstraint(QLayout::SetFixedSize);
    connect(saveButton, &QPushButton::clicked, this, &DefaultValuesWindow::SaveDefaults);
    connect(loadButton, &QPushButton::clicked, this, &DefaultValuesWindow::LoadDefaults);
    connect(cancelButton, &QPushButton::clicked, this, &DefaultValuesWindow::Cancel);
}

std::string DefaultValuesWindow::DefaultsPath() const { return app_.SettingsFile(kDefaultValuesFile); }

void DefaultValuesWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OfferSavedDefaults();
    // A window shown again gives the focus back to the button pressed last, and Return would
    // press it again: overwrite the saved defaults, or throw away what was typed. Every opening
    // starts on Cancel instead.
    cancelButton->setFocus(Qt::OtherFocusReason);
}

void DefaultValuesWindow::OfferSavedDefaults() {
    std::error_code ec;
    loadButton->setEnabled(std::filesystem::is_regular_file(DefaultsPath(), ec));
}

void DefaultValuesWindow::SaveDefaults() {
    try {
        SaveDefaultValues(app_.dataInput, DefaultsPath());
    } catch (const std::exception& e) {
        app_.platform.ShowMessage(this, QString::fromStdString(e.what()));
        return;
    }
    accept();
}

void DefaultValuesWindow::LoadDefaults() {
    app_.platform.SetBusy(true);
    const std::vector<std::string> messages = LoadDefaultValues(app_.dataInput, DefaultsPath());
    app_.platform.SetBusy(false);
    for (const std::string& m : messages) app_.platform.ShowMessage(this, QString::fromStdString(m));
    accept();
}

void DefaultValuesWindow::Cancel() { reject(); }

}  // namespace umbrix

#pragma once
// The default-values window: the dial maker keeps the current data as their own defaults
// ("umbrix_3.ini" in the start folder) and brings them back into the data-input model later,
// without renaming the dial being designed.
#include <QDialog>
#include <string>

class QPushButton;

namespace umbrix {

struct AppState;

class DefaultValuesWindow : public QDialog {
    Q_OBJECT
public:
    DefaultValuesWindow(AppState& app, QWidget* parent = nullptr);

    // The window is shown: loading is offered only while saved defaults exist, and the focus is
    // on Cancel, so a stray Return changes nothing.
    void OfferSavedDefaults();
    // "Save default values": the current data under the file name "default"; the window closes
    // when the file is written and stays open with the message when it is not.
    void SaveDefaults();
    // "Load default values": both lists emptied and the saved defaults loaded, the file name
    // kept; a file that cannot be read gives its message and the built-in values.
    void LoadDefaults();
    // "Cancel".
    void Cancel();

    // The file of the defaults, in the start folder.
    std::string DefaultsPath() const;

    QPushButton* saveButton;
    QPushButton* loadButton;
    QPushButton* cancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppState& app_;
};

}  // namespace umbrix

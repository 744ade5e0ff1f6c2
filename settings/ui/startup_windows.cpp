/*
 * Sets the data-input fields by object name, since findChild looks them up at run time and gives
 * null for one that is absent; then refreshes the layer window.
 */
#include "settings/ui/startup_windows.h"

#include <QLineEdit>

#include "settings/ui/layer_windows.h"

namespace umbrix {

void StartupSettingsWindows(QWidget* dataInputWindow, LayerWindow* layers) {
    if (dataInputWindow) {
        for (const char* name : {"Edit_phi", "Edit_incl", "Edit_decl"})
            if (auto* e = dataInputWindow->findChild<QLineEdit*>(name)) e->setText("0");
        if (auto* e = dataInputWindow->findChild<QLineEdit*>("Edit_gnomon")) e->setText("1");
    }
    if (layers) layers->RefreshFromStyle();
}

}  // namespace umbrix

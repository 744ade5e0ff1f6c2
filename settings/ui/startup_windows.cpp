#include "settings/ui/startup_windows.h"

#include <QLineEdit>

#include "settings/ui/layer_windows.h"

namespace umbrix {

void StartupSettingsWindows(QWidget* dataform, LayerWindow* layers) {
    if (dataform) {
        for (const char* name : {"Edit_phi", "Edit_incl", "Edit_decl"})
            if (auto* e = dataform->findChild<QLineEdit*>(name)) e->setText("0");
        if (auto* e = dataform->findChild<QLineEdit*>("Edit_gnomon")) e->setText("1");
    }
    if (layers) layers->RefreshFromStyle();
}

}  // namespace umbrix

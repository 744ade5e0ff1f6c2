#include "app/ui/shells.h"

namespace umbrix {

namespace {
void Init(QDialog* d, const char* objectName, const char* title) {
    d->setObjectName(objectName);
    d->setWindowTitle(title);
}
}  // namespace

Tgraph1::Tgraph1(QWidget* p) : QDialog(p) { Init(this, "graph1", "Equation of time and declination"); }
Tgraph2::Tgraph2(QWidget* p) : QDialog(p) { Init(this, "graph2", "Time limits"); }

}  // namespace umbrix

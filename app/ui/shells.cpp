#include "app/ui/shells.h"

namespace umbrix {

namespace {
void Init(QDialog* d, const char* objectName, const char* title) {
    d->setObjectName(objectName);
    d->setWindowTitle(title);
}
}  // namespace

TDataform::TDataform(QWidget* p) : QDialog(p) { Init(this, "Dataform", "Data input"); }
Tdefaultform::Tdefaultform(QWidget* p) : QDialog(p) { Init(this, "defaultform", "Default values"); }
Tchoose1::Tchoose1(QWidget* p) : QDialog(p) { Init(this, "choose1", "Dates"); }
Tfileexist::Tfileexist(QWidget* p) : QDialog(p) { Init(this, "fileexist", "File exists"); }
Tchoose2::Tchoose2(QWidget* p) : QDialog(p) { Init(this, "choose2", "Declinations"); }
Tdefinitions::Tdefinitions(QWidget* p) : QDialog(p) { Init(this, "definitions", "Definitions"); }
Tprintform::Tprintform(QWidget* p) : QDialog(p) { Init(this, "printform", "Print constants"); }

}  // namespace umbrix

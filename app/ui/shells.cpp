/*
 * Two dialogs with no content yet: each constructor sets just the object name and title, through
 * one shared helper.
 */
#include "app/ui/shells.h"

namespace umbrix {

namespace {
void Init(QDialog* d, const char* objectName, const char* title) {
    d->setObjectName(objectName);
    d->setWindowTitle(title);
}
}  // namespace

TDataform::TDataform(QWidget* p) : QDialog(p) { Init(this, "Dataform", "Data input"); }
Tfileexist::Tfileexist(QWidget* p) : QDialog(p) { Init(this, "fileexist", "File exists"); }

}  // namespace umbrix

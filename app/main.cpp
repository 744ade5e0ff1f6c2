// Umbrix: the twenty windows are created in their fixed order, the drawing window first as the
// main window; the start-up settings run once all exist, before the first event is handled.
#include <QApplication>

#include "app/ui/program.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationDisplayName("Umbrix");
    umbrix::QtPlatform platform;
    umbrix::Program program(platform);
    program.Create();
    program.StartupSettings();
    program.Show();
    return QApplication::exec();
}

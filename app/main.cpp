// Umbrix: the twenty windows are created in their fixed order, the drawing window first as the
// main window; the start-up settings run once all exist, before the first event is handled.
// `umbrix FILE` (as the desktop's "Open with" calls it) shows that line file at once.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <exception>

#include "app/ui/program.h"
#include "app/ui/program_icon.h"
#include "files/atomic_file.h"

int main(int argc, char** argv) {
    // Closed by SIGINT, SIGTERM or SIGHUP while writing, the program leaves no temporary file.
    umbrix::InstallInterruptCleanup();
    QApplication qapp(argc, argv);
    QApplication::setApplicationDisplayName("Umbrix");
    QApplication::setDesktopFileName("umbrix");
    QApplication::setWindowIcon(umbrix::ProgramIcon());
    umbrix::QtPlatform platform;
    umbrix::Program program(platform);
    program.Create();
    try {
        program.StartupSettings();
    } catch (const std::exception& e) {
        // Settings files that cannot be used are told by Show and the program goes on; only
        // something unforeseen ends the start, with its report.
        QMessageBox::critical(nullptr, "Umbrix", QString::fromStdString(e.what()));
        return 1;
    }
    program.Show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) program.LoadStartFile(args.at(1));
    return QApplication::exec();
}

// "calculate and draw" as the dial maker meets it: from the click on the data-input window's
// button to the new dial drawn in the drawing window, through the real windows offscreen. The
// dial has all 23 families, K at "1,16/ month", L at "7 lines", points every day and marks on
// the half analemmas; each run replaces the file of the run before (the overwrite question is
// answered yes, the beads window closed on its defaults).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/ui/program.h"
#include "input/ui/data_input_window.h"
#include "input/ui/overwrite_question.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "umbrix-bench-data_form";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

void WholeDial(DataInput& in) {
    in.dialKind = 0;
    for (char letter = 'A'; letter <= 'W'; ++letter) in.SetFamilyChecked(letter, true);
    in.datePreset = 1;
    in.declPreset = 1;
    in.SetChecked(27, true);
    in.SetChecked(28, true);
}

void BM_CalculateAndDraw(benchmark::State& state) {
    App();
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    FakePlatform platform;
    Program program(platform);
    program.Create();
    program.StartupSettings();
    program.Show();
    auto& form = *qobject_cast<DataInputWindow*>(program.App().windows.dataInput);
    emit program.App().events.newSundialRequested();
    WholeDial(program.App().dataInput);
    form.RefreshFromModel();
    form.TogglePointSpacing();  // points every 1 day
    auto yes = [](QDialog* d) {
        auto* q = qobject_cast<OverwriteQuestion*>(d);
        if (q) q->AnswerYes();
        return q ? q->result() : int(QDialog::Rejected);
    };
    form.CalculateAndDraw();  // the first file; every timed run replaces it
    std::size_t records = 0;
    for (auto _ : state) {
        platform.modal.push_back(yes);
        form.CalculateAndDraw();
        QApplication::processEvents();  // the drawing window repaints
        records = program.App().drawing.RecordList.size();
    }
    if (!platform.messages.isEmpty()) state.SkipWithError(platform.messages.join("|").toUtf8().constData());
    state.counters["records"] = static_cast<double>(records);
    QDir::setCurrent(oldDir);
}
BENCHMARK(BM_CalculateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace umbrix

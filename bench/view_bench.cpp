// The drawing window's view on a large drawing: a resize of the window, a fit and a wheel step,
// each drawing 100,000 records again in a 1920 x 1080 screen's window (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "app/ui/program.h"
#include "files/line_file.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

constexpr std::int64_t kRecords = 100'000;

// Hour-and-date-like polylines of 60 points over 26 layers, a dial of some 400 millimetres.
std::string MakeFile(const QTemporaryDir& dir) {
    const std::string path = dir.filePath("view_bench.rlt").toStdString();
    LineFileWriter w(path);
    w.WriteLineRecord(0, 15, 0);
    std::int64_t written = 1;
    for (int line = 0; written < kRecords; ++line) {
        if (line % 40 == 0) {
            w.WriteLineRecord(9, 65 + (line / 40) % 26, 0);
            ++written;
        }
        const double a = line * 0.0137;
        for (int k = 0; k < 60 && written < kRecords; ++k, ++written) {
            const double t = k / 59.0;
            w.WriteLineRecord(k == 0 ? 1 : 2, 200 * std::cos(a) * t + 5 * std::sin(7 * t),
                              160 * std::sin(a) * t - 40 * t * t);
        }
    }
    w.Close();
    return path;
}

// One program with the drawing loaded and its window shown at the size of a maximised window.
struct Shown {
    Shown() {
        static int argc = 1;
        static char name[] = "umbrix-bench-view";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QPA_OFFSCREEN_SCREEN_GEOMETRY", "1920x1080");  // ignored by older Qt
        if (!qApp) new QApplication(argc, argv);
        QDir::setCurrent(dir.path());
        program = std::make_unique<Program>(platform);
        program->Create();
        program->StartupSettings();
        form().show();
        form().resize(1900, 1000);
        QApplication::processEvents();
        form().OpenFile(QString::fromStdString(MakeFile(dir)));
    }
    DrawingWindow& form() { return *program->MainWindow(); }

    QTemporaryDir dir;
    FakePlatform platform;
    std::unique_ptr<Program> program;
};

Shown& Window() {
    static Shown shown;
    return shown;
}

void Report(benchmark::State& state) {
    const QImage& p = Window().form().Picture();
    state.counters["picture_w"] = p.width();
    state.counters["picture_h"] = p.height();
    state.counters["records"] = double(Window().program->App().drawing.RecordList.size());
}

void BM_ResizeRedraw(benchmark::State& state) {
    DrawingWindow& f = Window().form();
    bool large = false;
    for (auto _ : state) {
        large = !large;
        f.resize(large ? 1900 : 1700, large ? 1000 : 900);
        QApplication::processEvents();  // the layout gives the area its new room: one redraw
    }
    Report(state);
}
BENCHMARK(BM_ResizeRedraw)->Unit(benchmark::kMillisecond);

void BM_Fit(benchmark::State& state) {
    DrawingWindow& f = Window().form();
    for (auto _ : state) f.FitCommand();
    Report(state);
}
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond);

void BM_WheelStep(benchmark::State& state) {
    DrawingWindow& f = Window().form();
    f.FitCommand();
    int step = 1;
    for (auto _ : state) {
        f.ZoomAt(step, 700, 400);
        step = -step;
    }
    Report(state);
}
BENCHMARK(BM_WheelStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace umbrix

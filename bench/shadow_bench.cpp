// The dial's shadow. The day's track as the sun panel and `umbrix-cli shadow --day-steps 5`
// make it: 289 moments from 00:00 to 24:00, each with the sun from the year's tables and the
// point from the engine's projection, one run per dial kind, on a vertical wall declining 20
// degrees west. And the drawing window with the sun panel open over a drawing of 30,000
// records, through the real windows offscreen: a step of the day slider, and a whole redraw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSlider>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

#include "app/ui/program.h"
#include "app/ui/sun_panel.h"
#include "files/line_file.h"
#include "input/data_file.h"
#include "input/shadow.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

void DayTrack(benchmark::State& state) {
    DataInput in;
    in.SetDialDefaults();
    in.SetLineDefaults();
    in.dialKind = static_cast<int>(state.range(0)) - 1;  // kind 1..6 to its radio item
    in.SetText("Edit_phi", "48.85");
    in.SetText("Edit_incl", "90");
    in.SetText("Edit_decl", "20");
    ShadowCaster caster(in);
    std::size_t lit = 0;
    for (auto _ : state) {
        const std::vector<DialShadow> track = caster.Day({2026, 6, 21, 0, true}, 5);
        lit = 0;
        for (const DialShadow& s : track) lit += s.lit();
        benchmark::DoNotOptimize(track.data());
    }
    state.counters["lit"] = static_cast<double>(lit);
}
BENCHMARK(DayTrack)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

QApplication& App() {
    static int argc = 1;
    static char name[] = "umbrix-bench-shadow";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

// The drawing window showing a drawing of `records` records (26 layers of curved lines over the
// area, as a dial's hour and date lines lie) with the data of the declining Paris wall beside
// it, and its sun panel open at 15:00 summer time on the 21st of June.
class OpenPanel {
public:
    explicit OpenPanel(std::int64_t records) : program_(platform_) {
        App();
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        const std::string path = dir_.filePath("wall.rlt").toStdString();
        LineFileWriter w(path);
        w.WriteLineRecord(0, 15, 0);
        std::int64_t written = 1;
        for (int line = 0; written < records; ++line) {
            if (line % 40 == 0) {
                w.WriteLineRecord(9, 65 + (line / 40) % 26, 0);
                ++written;
            }
            const double a = line * 0.0137;
            for (int k = 0; k < 60 && written < records; ++k, ++written) {
                const double t = k / 59.0;
                w.WriteLineRecord(k == 0 ? 1 : 2, 100 * std::cos(a) * t + 5 * std::sin(7 * t),
                                  80 * std::sin(a) * t - 20 * t * t);
            }
        }
        w.Close();
        DataInput data;
        data.SetDialDefaults();
        data.SetLineDefaults();
        data.SetText(kFileNameField, "wall");
        data.SetText("Edit_phi", "48.85");
        data.SetText("Edit_pl_mer", "-2.35");
        data.SetText("Edit_incl", "90");
        data.SetText("Edit_decl", "20");
        WriteDataFile(data, dir_.filePath("wall.rlq").toStdString());
        program_.Create();
        program_.StartupSettings();
        program_.Show();
        program_.App().drawing.CurrentFileName = path;
        form().LoadLineFile();
        form().SunCommand();
        panel = form().SunPanelShown();
        if (panel) panel->SetMoment({2026, 6, 21, 15, true});
        QApplication::processEvents();
    }
    ~OpenPanel() { QDir::setCurrent(oldDir_); }
    DrawingWindow& form() { return *program_.MainWindow(); }
    std::size_t Records() { return program_.App().drawing.RecordList.size(); }
    SunPanel* panel = nullptr;

private:
    QTemporaryDir dir_;
    QString oldDir_;
    FakePlatform platform_;
    Program program_;
};

// One step of the day slider: the shadow cast at the new moment and the drawing shown again
// with it, to the repaint of the window.
void SliderStep(benchmark::State& state) {
    OpenPanel open(state.range(0));
    if (!open.panel) return state.SkipWithError("the sun panel did not open");
    QSlider* slider = open.panel->SliderSunDay;
    std::size_t lit = 0, steps = 0;
    for (auto _ : state) {
        slider->setValue(slider->value() == slider->maximum() ? slider->minimum() : slider->value() + 1);
        QApplication::processEvents();
        lit += open.panel->Shadow().lit();
        ++steps;
    }
    state.counters["records"] = double(open.Records());
    state.counters["lit_share"] = steps ? double(lit) / double(steps) : 0;
}
BENCHMARK(SliderStep)->Arg(30'000)->Unit(benchmark::kMillisecond);

// The whole drawing drawn again with the shadow over it, as a new scale or shift does while
// the panel is open.
void RedrawWithShadow(benchmark::State& state) {
    OpenPanel open(state.range(0));
    if (!open.panel || !open.panel->Shadow().lit()) return state.SkipWithError("no shadow to draw");
    for (auto _ : state) {
        open.form().Redraw();
        QApplication::processEvents();
    }
    state.counters["records"] = double(open.Records());
}
BENCHMARK(RedrawWithShadow)->Arg(30'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace umbrix

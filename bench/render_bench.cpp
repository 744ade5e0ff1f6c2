// Loading and drawing big sundial files: the record list read from disk, and the drawing pass.
// Counters: records per second, bytes held per record, and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "files/label_file.h"
#include "files/line_file.h"
#include "render/drawing.h"

namespace umbrix {
namespace {

// A dial-like file: a gnomon record, then 26 layers of polylines of 60 points each, curving
// over the area like hour and date lines.
std::string MakeFile(const QTemporaryDir& dir, std::int64_t n) {
    static std::map<std::int64_t, std::string> made;
    if (auto it = made.find(n); it != made.end()) return it->second;
    const std::string path = dir.filePath(QString("bench_%1.rlt").arg(n)).toStdString();
    LineFileWriter w(path);
    w.WriteLineRecord(0, 15, 0);
    std::int64_t written = 1;
    int line = 0;
    while (written < n) {
        if (line % 40 == 0 && written < n) {
            w.WriteLineRecord(9, 65 + (line / 40) % 26, 0);
            ++written;
        }
        const double a = line * 0.0137;
        for (int k = 0; k < 60 && written < n; ++k, ++written) {
            const double t = k / 59.0;
            w.WriteLineRecord(k == 0 ? 1 : 2, 100 * std::cos(a) * t + 5 * std::sin(7 * t),
                              80 * std::sin(a) * t - 20 * t * t);
        }
        ++line;
    }
    w.Close();
    return made[n] = path;
}

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

double PeakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void BM_LoadRecordList(benchmark::State& state) {
    const std::string path = MakeFile(Dir(), state.range(0));
    std::size_t held = 0;
    for (auto _ : state) {
        auto list = ReadRecordList(path);
        held = list.capacity() * sizeof(DrawRecord);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes_per_record"] = double(held) / double(state.range(0));
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_LoadRecordList)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_Redraw(benchmark::State& state) {
    DrawingState s;
    s.RecordList = ReadRecordList(MakeFile(Dir(), state.range(0)));
    const ViewGeometry g;
    RenderStyle style;
    style.LayerVisibility = std::string(26, '+');
    style.ClipWindowVisible = true;
    for (auto _ : state) {
        QImage picture = NewDrawingPicture(g);
        RenderRecords(s, g, style, "THREAD", picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Redraw)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Load and first drawing together, as the drawing window does on opening a file.
void BM_LoadAndFirstDraw(benchmark::State& state) {
    const std::string path = MakeFile(Dir(), state.range(0));
    for (auto _ : state) {
        DrawingState s;
        s.RecordList = ReadRecordList(path);
        QImage picture = NewDrawingPicture(ViewGeometry{});
        RenderRecords(s, ViewGeometry{}, RenderStyle{}, "THREAD", picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_LoadAndFirstDraw)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// One label at the end of every polyline of the file, as a labelled dial has (far more of them
// than a real dial's few hundred).
std::vector<Label> LabelsOfEveryLine(const std::vector<DrawRecord>& records) {
    std::vector<Label> labels;
    char layer = 'A';
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].code == 9) layer = char(records[i].x);
        const bool last = records[i].code == 2 && (i + 1 == records.size() || records[i + 1].code != 2);
        if (last) labels.push_back({layer, std::to_string(labels.size() % 24), records[i].x, records[i].y, 0});
    }
    return labels;
}

// Text needs a GUI application; the benchmarks run without a screen.
void NeedGuiApplication() {
    static int argc = 1;
    static char name[] = "umbrix-bench-render";
    static char* argv[] = {name, nullptr};
    if (!qGuiApp) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

// What the drawing window adds on opening a labelled file: the check that every label lies on a
// line of its layer.
void BM_CheckLabelsBelong(benchmark::State& state) {
    const auto records = ReadRecordList(MakeFile(Dir(), state.range(0)));
    const auto labels = LabelsOfEveryLine(records);
    for (auto _ : state) CheckLabelsBelong(labels, records, "bench.rll", "bench.rlt");
    state.counters["labels"] = double(labels.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckLabelsBelong)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The drawing pass with every line's number shown, to set beside BM_Redraw.
void BM_RedrawWithLabels(benchmark::State& state) {
    NeedGuiApplication();
    DrawingState s;
    s.RecordList = ReadRecordList(MakeFile(Dir(), state.range(0)));
    s.Labels = LabelsOfEveryLine(s.RecordList);
    const ViewGeometry g;
    RenderStyle style;
    style.LayerVisibility = std::string(26, '+');
    style.ClipWindowVisible = true;
    style.ShowLabels = true;
    for (auto _ : state) {
        QImage picture = NewDrawingPicture(g);
        RenderRecords(s, g, style, "THREAD", picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["labels"] = double(s.Labels.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedrawWithLabels)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace umbrix

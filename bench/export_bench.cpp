// Exports of large line files: clipped file, plot file, DXF, SVG and PDF of files of 100,000 and
// 1,000,000 records. Time per export, and the peak resident memory of one export run in a child
// process (peak_rss_kB), which should not grow with the file. Then the exports of a computed dial
// of two million records with the number of every line, as umbrix-cli runs them: the label file
// read and checked against the drawing, then the export with its labels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/dial.h"
#include "engine/engine.h"
#include "files/line_labels.h"
#include "files/clip_window.h"
#include "files/clip_writer.h"
#include "files/clipped_files.h"
#include "files/dxf_writer.h"
#include "files/label_place.h"
#include "files/line_file.h"
#include "files/pdf_writer.h"
#include "files/plot_writer.h"
#include "files/svg_writer.h"
#include "settings/messages.h"

namespace {

namespace fs = std::filesystem;
using namespace umbrix;

const fs::path& Dir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("umbrix-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

struct Cleanup {
    ~Cleanup() { fs::remove_all(Dir()); }
} cleanup;

// A sundial-like file: 26 layers of curves of 200 points each, spread over 600 x 500 dial
// millimetres so that the clip window cuts many of them.
const std::string& SundialFile(std::int64_t records) {
    static std::map<std::int64_t, std::string> files;
    auto& path = files[records];
    if (!path.empty()) return path;
    path = (Dir() / ("sun" + std::to_string(records) + ".rlt")).string();
    LineFileWriter w(path);
    w.WriteLineRecord(kGnomon, 25, 0);
    std::int64_t n = 1, line = 0;
    while (n < records) {
        if (line % 40 == 0 && n < records) {
            w.WriteLineRecord(kLayer, 65 + static_cast<double>((line / 40) % 26), 0);
            ++n;
        }
        for (int k = 0; k < 200 && n < records; ++k, ++n) {
            const double t = k / 199.0;
            const double x = -300 + 600 * t;
            const double y = -250 + static_cast<double>(line % 97) * 5 + 40 * std::sin(6 * t + line);
            w.WriteLineRecord(k ? kNext : kStart, x, y);
        }
        ++line;
    }
    w.Close();
    return path;
}

// A clipped file of the same shape, already in paper millimetres inside the 220 x 160 window, so
// the plot file gets every record.
const std::string& ClippedFile(std::int64_t records) {
    static std::map<std::int64_t, std::string> files;
    auto& path = files[records];
    if (!path.empty()) return path;
    path = (Dir() / ("cut" + std::to_string(records) + ".clt")).string();
    LineFileWriter w(path);
    w.WriteLineRecord(kGnomon, 25, 1.0);
    std::int64_t n = 1, line = 0;
    while (n < records) {
        if (line % 40 == 0) {
            w.WriteLineRecord(kLayer, 65 + static_cast<double>((line / 40) % 26), 0);
            ++n;
        }
        for (int k = 0; k < 200 && n < records; ++k, ++n) {
            const double t = k / 199.0;
            w.WriteLineRecord(k ? kNext : kStart, -100 + 200 * t,
                              -70 + static_cast<double>(line % 97) * 1.4 + 5 * std::sin(6 * t + line));
        }
        ++line;
    }
    w.Close();
    return path;
}

// Peak resident memory of one run of `work` in a child process, in kilobytes.
long ChildPeakRssKb(const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            work();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    struct rusage ru {};
    ::wait4(pid, &status, 0, &ru);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ru.ru_maxrss : -1;
}

void Run(benchmark::State& state, const std::string& source, const std::function<void()>& work) {
    for (auto _ : state) work();
    state.counters["records"] = static_cast<double>(state.range(0));
    state.counters["MB_in"] = static_cast<double>(fs::file_size(source)) / 1e6;
    state.counters["peak_rss_kB"] = static_cast<double>(ChildPeakRssKb(work));
}

void BM_Clip(benchmark::State& state) {
    const std::string src = SundialFile(state.range(0));
    const std::string out = (Dir() / "out.clt").string();
    Run(state, src, [&] { ClipExport(src, ClippedFileNamesFor(out), DrawingView{}); });
}

void BM_Plot(benchmark::State& state) {
    const std::string src = ClippedFile(state.range(0));
    const std::string out = (Dir() / "out.plt").string();
    Run(state, src, [&] { PlotExport(src, out, DrawingView{}); });
}

void BM_Dxf(benchmark::State& state) {
    const std::string src = SundialFile(state.range(0));
    const std::string out = (Dir() / "out.dxf").string();
    Run(state, src, [&] { DxfExport(src, out); });
}

void BM_Svg(benchmark::State& state) {
    const std::string src = SundialFile(state.range(0));
    const std::string out = (Dir() / "out.svg").string();
    Run(state, src, [&] { SvgExport(src, out, DrawingView{}); });
}

void BM_Pdf(benchmark::State& state) {
    const std::string src = SundialFile(state.range(0));
    const std::string out = (Dir() / "out.pdf").string();
    Run(state, src, [&] { PdfExport(src, out, DrawingView{}); });
}

// A vertical dial declining 10 degrees west at 52 degrees north, gnomon 50, points every day, with
// most families at fine steps: 2,107,876 records and 20,992 labels, as
//   umbrix-cli dial --phi 52 --incl 90 --decl 10 --gnomon 50 --fine --labels --family A:4:20:0.01
//     --family B:5:19:0.01 --family C:5:19:0.01 --family D:5:19:0.01 --family F:5:19:0.01
//     --family G:5:19:0.01 --family H:5:19:0.01 --family E:4:20:0.01 --family I:4:20:0.01
//     --family J:4:20:0.01 --family M:1:60:0.1 --family N:-80:80:0.05 --family O:1:15:0.01
//     --family P:1:15:0.01 --family Q:1:12:0.01 --family S:1:12:0.01 --family T:1:12:0.01
// writes it.
const std::string& LabelledDial() {
    static const std::string path = [] {
        const std::string out = (Dir() / "wall.rlt").string();
        DialParameters d;
        d.kind = '1';
        d.phi = 52;
        d.incl = 90;
        d.decl = 10;
        d.gnomon = 50;
        d.jaar = 2000;
        PointSpacing fine;
        SetFineSpacing(fine);
        Engine e(d, fine);
        LineFileWriter file(out);
        e.SetSink(&file);
        LabelMaker labels(LabelHeightFor(LabelGnomonLength(d)), kEnglish);
        e.SetLineObserver(&labels);
        e.WriteFurniture(false);
        const char* families[][4] = {
            {"A", "4", "20", "0.01"}, {"B", "5", "19", "0.01"}, {"C", "5", "19", "0.01"}, {"D", "5", "19", "0.01"},
            {"F", "5", "19", "0.01"}, {"G", "5", "19", "0.01"}, {"H", "5", "19", "0.01"}, {"E", "4", "20", "0.01"},
            {"I", "4", "20", "0.01"}, {"J", "4", "20", "0.01"}, {"M", "1", "60", "0.1"},  {"N", "-80", "80", "0.05"},
            {"O", "1", "15", "0.01"}, {"P", "1", "15", "0.01"}, {"Q", "1", "12", "0.01"}, {"S", "1", "12", "0.01"},
            {"T", "1", "12", "0.01"}};
        for (const auto& f : families) e.CalcLetter(f[0], f[1], f[2], f[3]);
        e.SetSink(nullptr);
        e.SetLineObserver(nullptr);
        file.Close();
        WriteLabelFile(LabelPathFor(out), labels.labels());
        return out;
    }();
    return path;
}

// What umbrix-cli does before an export with labels: read the label file and check that every
// label lies on a line of its layer.
std::vector<Label> CheckedLabels(const std::string& source) {
    std::vector<Label> labels = ReadLabelFile(LabelPathFor(source));
    CheckLabelsBelong(labels, ReadLineFile(source), LabelPathFor(source), source);
    return labels;
}

void LabelledRun(benchmark::State& state, const std::function<void(const std::vector<Label>&)>& exportWith) {
    const std::string& src = LabelledDial();
    std::size_t labels = 0;
    for (auto _ : state) {
        const std::vector<Label> checked = CheckedLabels(src);
        labels = checked.size();
        exportWith(checked);
    }
    state.counters["records"] = static_cast<double>(fs::file_size(src) / 24);
    state.counters["labels"] = static_cast<double>(labels);
}

void BM_LabelledDialClip(benchmark::State& state) {
    const std::string out = (Dir() / "wall.clt").string();
    LabelledRun(state, [&](const std::vector<Label>& l) {
        ClipExport(LabelledDial(), ClippedFileNamesFor(out), DrawingView{}, {}, l);
    });
}
void BM_LabelledDialDxf(benchmark::State& state) {
    const std::string out = (Dir() / "wall.dxf").string();
    LabelledRun(state, [&](const std::vector<Label>& l) { DxfExport(LabelledDial(), out, l); });
}
void BM_LabelledDialSvg(benchmark::State& state) {
    const std::string out = (Dir() / "wall.svg").string();
    LabelledRun(state, [&](const std::vector<Label>& l) { SvgExport(LabelledDial(), out, DrawingView{}, {}, l); });
}
void BM_LabelledDialPdf(benchmark::State& state) {
    const std::string out = (Dir() / "wall.pdf").string();
    LabelledRun(state, [&](const std::vector<Label>& l) { PdfExport(LabelledDial(), out, DrawingView{}, {}, l); });
}

#define LABELLED_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Iterations(2)
LABELLED_BENCH(BM_LabelledDialClip);
LABELLED_BENCH(BM_LabelledDialDxf);
LABELLED_BENCH(BM_LabelledDialSvg);
LABELLED_BENCH(BM_LabelledDialPdf);

// Placing 1,000 labels again after the clip, in paper millimetres: the lines of a crowded face
// (hour, date and altitude lines of three layers, radiating from the foot and bending away)
// cut by the window, each label moved to where its line shows and all placed together; with
// lines:1 kept clear of the other lines where they can, as the clip does, with lines:0 of the
// texts only.
void BM_PlaceLabelsAfterClip(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool withLines = state.range(1) != 0;
    std::vector<umbrix::Label> labels;
    std::vector<std::vector<umbrix::PlanePoint>> lines;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * umbrix::Pi * k / n, bend = 0.002 * (k % 7);
        std::vector<umbrix::PlanePoint> line;
        for (int i = 60; i >= 0; --i) {
            const double r = 5 + 6 * i, t = a + bend * i;
            line.push_back({r * std::cos(t), r * std::sin(t)});
        }
        labels.push_back({"AKM"[k % 3], std::to_string(k % 24) + ":30", line[0].x, line[0].y,
                          umbrix::DirectionDegrees(line[1], line[0])});
        lines.push_back(std::move(line));
    }
    umbrix::MemorySink sink;
    const umbrix::ClipWriter clip(sink, umbrix::ClipWindow::Centred(400, 300), 1, {0, 0});
    umbrix::LabelRoom room;
    room.height = 2;
    // What shows of each line: its runs of points inside the window, owned by its label.
    const umbrix::ClipWindow window = umbrix::ClipWindow::Centred(400, 300);
    std::vector<std::vector<umbrix::PlanePoint>> pieces;
    std::vector<std::size_t> owners;
    for (std::size_t k = 0; k < lines.size() && withLines; ++k) {
        bool inside = false;
        for (const umbrix::PlanePoint& p : lines[k]) {
            if (!window.Inside(p)) {
                inside = false;
                continue;
            }
            if (!inside) pieces.emplace_back(), owners.push_back(k);
            pieces.back().push_back(p);
            inside = true;
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) room.drawn.push_back({pieces[i], owners[i]});
    std::size_t placed = 0, leftOut = 0;
    for (auto _ : state) {
        const umbrix::PlacedLabels p = clip.ClipLabels(labels, lines, room);
        placed = p.labels.size();
        leftOut = p.leftOut;
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = static_cast<double>(placed);
    state.counters["leftOut"] = static_cast<double>(leftOut);
}
BENCHMARK(BM_PlaceLabelsAfterClip)->Args({1000, 0})->Args({1000, 1})->ArgNames({"", "lines"})->Unit(benchmark::kMillisecond);

#define EXPORT_BENCH(fn) \
    BENCHMARK(fn)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)

EXPORT_BENCH(BM_Clip);
EXPORT_BENCH(BM_Plot);
EXPORT_BENCH(BM_Dxf);
EXPORT_BENCH(BM_Svg);
EXPORT_BENCH(BM_Pdf);

}  // namespace

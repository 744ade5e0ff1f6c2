// Exports of large line files: clipped file, plot file, DXF, SVG and PDF of files of 100,000 and
// 1,000,000 records. Time per export, and the peak resident memory of one export run in a child
// process (peak_rss_kB), which should not grow with the file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/clip_writer.h"
#include "files/dxf_writer.h"
#include "files/line_file.h"
#include "files/pdf_writer.h"
#include "files/plot_writer.h"
#include "files/svg_writer.h"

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

#define EXPORT_BENCH(fn) \
    BENCHMARK(fn)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)

EXPORT_BENCH(BM_Clip);
EXPORT_BENCH(BM_Plot);
EXPORT_BENCH(BM_Dxf);
EXPORT_BENCH(BM_Svg);
EXPORT_BENCH(BM_Pdf);

}  // namespace

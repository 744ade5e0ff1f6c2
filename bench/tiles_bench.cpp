// A wall dial of 2 m x 1.5 m printed at 1 : 1 on A4 sheets: the file read once, the sheets
// planned and every page written to one PDF, as umbrix-cli tiles and the print window do it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "files/line_file.h"
#include "files/tile_pdf.h"

namespace {

namespace fs = std::filesystem;
using namespace umbrix;

// A clipped file in paper millimetres: hour lines fanning from the foot at the top, seven date
// curves of 500 points across the width, and the frame of the wall.
std::string WallFile(const fs::path& dir) {
    std::vector<LineRecord> r = {{0, 0, 1}, {9, 65, 0}};
    for (int h = -7; h <= 7; ++h) {
        const double a = h * 10.0 * 3.14159265358979 / 180;
        r.push_back({kStart, 0, 700});
        // To the edge of the wall.
        const double t = h == 0 ? 1500 : std::min(1000 / std::fabs(std::sin(a)), 1500 / std::cos(a));
        r.push_back({kNext, t * std::sin(a), 700 - t * std::cos(a)});
    }
    r.push_back({9, 76, 0});
    for (int d = 0; d < 7; ++d)
        for (int k = 0; k <= 500; ++k) {
            const double x = -1000 + 4.0 * k;
            r.push_back({k == 0 ? kStart : kNext, x, -100 - 90.0 * d + 0.0002 * x * x * (d - 3)});
        }
    r.push_back({9, 90, 0});
    r.push_back({kStart, -1000, -800});
    for (const auto& [x, y] : {std::pair{1000.0, -800.0}, {1000.0, 700.0}, {-1000.0, 700.0}, {-1000.0, -800.0}})
        r.push_back({kNext, x, y});
    const std::string path = (dir / "wall.clt").string();
    WriteLineFile(path, r);
    return path;
}

void BM_TilesA4(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("umbrix-tiles-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    TileJob job;
    job.source = WallFile(dir);
    job.doc = {"wall.clt", 1, "A4 portrait"};
    const std::string target = (dir / "tiles.pdf").string();
    int pages = 0;
    for (auto _ : state) {
        TileDrawing drawing;
        const TilePlan plan = PlanTileJob(job, drawing);
        TilesPdfExport(drawing, plan, job.doc, target);
        pages = plan.PageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kB"] = double(fs::file_size(target)) / 1024;
    fs::remove_all(dir);
}
BENCHMARK(BM_TilesA4)->Unit(benchmark::kMillisecond);

}  // namespace

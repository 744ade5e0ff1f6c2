// Costs of the projection per dial kind against a bare SphToVec, and of whole dials with the
// hour-line families A to J.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace umbrix {
namespace {

void PrepareKind(Engine& e, char kind) {
    DialParameters& d = e.dial;
    d.kind = kind;
    d.phi = 52;
    d.incl = 70;
    d.decl = 25;
    d.gnomon = 10;
    d.xdraad = 10;
    d.ydraad = 14;
    d.incl_mirror = 10;
    d.decl_mirror = 5;
    d.rotatie = 20;
    DialConstants(d);
    PrepareModel(d);
    PrepareSunYear(e.sun, 2026);
}

void BM_SphToVec(benchmark::State& state) {
    double a = 0.1, b = 0.2;
    for (auto _ : state) {
        Vec3 v = SphToVec(a, b);
        benchmark::DoNotOptimize(v);
        a += 1e-7;
        b += 2e-7;
    }
}
BENCHMARK(BM_SphToVec);

void BM_ShadowPoint(benchmark::State& state) {
    Engine e;
    PrepareKind(e, static_cast<char>('0' + state.range(0)));
    e.LineLetter = 'B';
    double decl = 0.1, ha = -0.5;
    for (auto _ : state) {
        e.ShadowPoint(decl, ha);
        benchmark::DoNotOptimize(e.ShadowX);
        decl += 1e-7;
        ha += 2e-7;
    }
}
BENCHMARK(BM_ShadowPoint)->DenseRange(1, 6)->ArgName("kind");

void BM_DialAtoJ(benchmark::State& state) {
    std::uint64_t records = 0;
    for (auto _ : state) {
        Engine e;
        PrepareKind(e, static_cast<char>('0' + state.range(0)));
        SetFineSpacing(e.spacing);
        CountingSink sink;
        e.SetSink(&sink);
        for (const char* L : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"})
            e.CalcLetter(L, "0", "24", "0.25");
        records = sink.count;
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_DialAtoJ)->DenseRange(1, 6)->ArgName("kind")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace umbrix

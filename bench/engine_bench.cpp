// Costs of the projection per dial kind against a bare SphToVec, and of whole dials with the
// hour-line families A to J.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace umbrix {
namespace {

// A dial of the kind with fine point spacing and the sun of 2026.
Engine MakeDial(char kind) {
    DialParameters d;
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
    d.jaar = 2026;
    PointSpacing fine;
    SetFineSpacing(fine);
    return Engine(d, fine);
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
    Engine e = MakeDial(static_cast<char>('0' + state.range(0)));
    double decl = 0.1, ha = -0.5;
    for (auto _ : state) {
        const PlanePoint p = e.ShadowOf('B', decl, ha);
        benchmark::DoNotOptimize(p);
        decl += 1e-7;
        ha += 2e-7;
    }
}
BENCHMARK(BM_ShadowPoint)->DenseRange(1, 6)->ArgName("kind");

void BM_DialAtoJ(benchmark::State& state) {
    std::uint64_t records = 0;
    for (auto _ : state) {
        Engine e = MakeDial(static_cast<char>('0' + state.range(0)));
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

namespace umbrix {
namespace {

// A whole dial with all 23 families, K on the 1st and 16th of each month, L at seven
// declinations, marks on C, D, G, H, fine spacing.
void BM_AllFamilies(benchmark::State& state) {
    std::uint64_t records = 0, calls = 0;
    for (auto _ : state) {
        Engine e = MakeDial(static_cast<char>('0' + state.range(0)));
        CountingSink sink;
        e.SetSink(&sink);
        e.WriteFurniture(true);
        for (const char* L : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"})
            e.CalcLetter(L, "4", "20", "1");
        for (int m = 1; m <= 12; ++m)
            for (int d : {1, 16}) e.RunDateLine(m, d);
        for (double decl : {-23.44, 0.0, 23.44, -20.0, -11.5, 11.5, 20.0}) e.RunDeclinationLine(decl);
        e.CalcLetter("M", "10", "60", "10");
        e.CalcLetter("N", "-120", "120", "15");
        e.CalcLetter("O", "1", "23", "1");
        e.CalcLetter("P", "1", "23", "1");
        e.CalcLetter("Q", "0", "12", "1");
        e.CalcLetter("R", "0", "0", "1");
        e.CalcLetter("S", "0", "12", "1");
        e.CalcLetter("T", "0", "12", "1");
        e.CalcLetter("U", "0", "11", "1");
        e.CalcLetter("V", "0", "11", "1");
        e.CalcLetter("W", "6", "12", "1");
        Engine::MarkedFamily fam[4] = {{true, "4", "20", "1"}, {true, "4", "20", "1"},
                                       {true, "4", "20", "1"}, {true, "4", "20", "1"}};
        e.DrawHalfAnalemmaMarks({1, 5, false}, fam);
        records = sink.count;
        calls = e.shadow_point_calls();
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["ShadowPoint_calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_AllFamilies)->DenseRange(1, 6)->ArgName("kind")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace umbrix

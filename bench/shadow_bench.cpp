// The day's track of the shadow as the sun panel and `umbrix-cli shadow --day-steps 5` make it:
// 289 moments from 00:00 to 24:00, each with the sun from the year's tables and the point from
// the engine's projection. One run per dial kind, on a vertical wall declining 20 degrees west.
#include <benchmark/benchmark.h>

#include "input/shadow.h"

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

}  // namespace
}  // namespace umbrix

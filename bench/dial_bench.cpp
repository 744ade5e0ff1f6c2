// Time per whole dial as "calculate and draw" computes it from the data-input state: all 23
// families checked, K at "1,16/ month", L at "7 lines", marks on the half analemmas C, D, G and
// H, points every 1 day; one run per dial kind. The records go to a counting sink, so the figure
// is the computation without the disk. Counters: records and ShadowPoint calls per dial.
// BM_WholeDialLabelled is the same dial with its labels made, placed and formatted as the label
// file's text: the difference is what "write labels" costs.
#include <benchmark/benchmark.h>

#include <optional>

#include "files/line_labels.h"
#include "files/label_file.h"
#include "input/calculate.h"

namespace umbrix {
namespace {

DataInput WholeDial(int kindIndex) {
    DataInput in;
    in.SetDialDefaults();
    in.SetLineDefaults();
    in.dialKind = kindIndex;
    for (char letter = 'A'; letter <= 'W'; ++letter) in.SetFamilyChecked(letter, true);
    in.datePreset = 1;
    in.declPreset = 1;
    in.SetChecked(27, true);
    in.SetChecked(28, true);
    return in;
}

void WholeDial(benchmark::State& state, bool labelled) {
    const DataInput in = WholeDial(static_cast<int>(state.range(0)) - 1);  // kind 1..6 to its radio item
    BeadsChoice beads;
    beads.BeadsDayStep = 15;
    std::uint64_t records = 0, shadowCalls = 0, labels = 0;
    for (auto _ : state) {
        PointSpacing fine;
        SetFineSpacing(fine);
        Engine engine(ReadDial(in), fine);
        CountingSink sink;
        engine.SetSink(&sink);
        std::optional<LabelMaker> maker;
        if (labelled) {
            maker.emplace(LabelHeightFor(LabelGnomonLength(engine.given())), in.language);
            engine.SetLineObserver(&*maker);
        }
        WriteDial(engine, in, beads);
        if (maker) {
            const std::string text = FormatLabelFile(maker->labels());
            benchmark::DoNotOptimize(text.data());
            labels = maker->labels().size();
        }
        records = sink.count;
        shadowCalls = engine.shadow_point_calls();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["ShadowPoint"] = static_cast<double>(shadowCalls);
    if (labelled) state.counters["labels"] = static_cast<double>(labels);
}

void BM_WholeDial(benchmark::State& state) { WholeDial(state, false); }
void BM_WholeDialLabelled(benchmark::State& state) { WholeDial(state, true); }
// Kinds 1..6: flat, bifilar, mirror, and the three submerged kinds.
BENCHMARK(BM_WholeDial)->DenseRange(1, 6)->ArgName("kind")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeDialLabelled)->DenseRange(1, 6)->ArgName("kind")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace umbrix

namespace umbrix {
namespace {
// The placement alone, of the labels of the whole dial of kind 1..6, done again each time.
void BM_PlaceDialLabels(benchmark::State& state) {
    const DataInput in = WholeDial(static_cast<int>(state.range(0)) - 1);
    BeadsChoice beads;
    beads.BeadsDayStep = 15;
    PointSpacing fine;
    SetFineSpacing(fine);
    Engine engine(ReadDial(in), fine);
    CountingSink sink;
    engine.SetSink(&sink);
    LabelMaker maker(LabelHeightFor(LabelGnomonLength(engine.given())), in.language);
    engine.SetLineObserver(&maker);
    WriteDial(engine, in, beads);
    for (auto _ : state) {
        maker.KeepClearOf({});
        benchmark::DoNotOptimize(maker.labels().data());
    }
}
BENCHMARK(BM_PlaceDialLabels)->DenseRange(1, 6)->ArgName("kind")->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace umbrix

// Time per whole dial as "calculate and draw" computes it from the data-input state: all 23
// families checked, K at "1,16/ month", L at "7 lines", marks on the half analemmas C, D, G and
// H, points every 1 day; one run per dial kind. The records go to a counting sink, so the figure
// is the computation without the disk. Counters: records and ShadowPoint calls per dial.
// BM_WholeDialLabelled is the same dial with its labels made, placed and formatted as the label
// file's text: the difference is what "write labels" costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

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

struct DialCounts {
    std::uint64_t records = 0, shadowCalls = 0, labels = 0;
    double placingSeconds = 0;  // of the labelled dial: placing its labels together
};

// One whole dial into a counting sink; with `labelled`, its labels made, placed and formatted.
DialCounts OneDial(const DataInput& in, bool labelled) {
    BeadsChoice beads;
    beads.BeadsDayStep = 15;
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
    DialCounts counts{sink.count, engine.shadow_point_calls(), 0, 0};
    if (maker) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(maker->labels().data());
        counts.placingSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const std::string text = FormatLabelFile(maker->labels());
        benchmark::DoNotOptimize(text.data());
        counts.labels = maker->labels().size();
    }
    return counts;
}

void WholeDial(benchmark::State& state, bool labelled) {
    const DataInput in = WholeDial(static_cast<int>(state.range(0)) - 1);  // kind 1..6 to its radio item
    DialCounts counts;
    for (auto _ : state) {
        counts = OneDial(in, labelled);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["records"] = static_cast<double>(counts.records);
    state.counters["ShadowPoint"] = static_cast<double>(counts.shadowCalls);
    if (labelled) state.counters["labels"] = static_cast<double>(counts.labels);
}

void BM_WholeDial(benchmark::State& state) { WholeDial(state, false); }
void BM_WholeDialLabelled(benchmark::State& state) { WholeDial(state, true); }
// Kinds 1..6: flat, bifilar, mirror, and the three submerged kinds.
BENCHMARK(BM_WholeDial)->DenseRange(1, 6)->ArgName("kind")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeDialLabelled)->DenseRange(1, 6)->ArgName("kind")->Unit(benchmark::kMillisecond);

// What the labels add to the whole dial, as a share: each iteration computes the dial once without
// and once with its labels, one right after the other (which goes first alternates), and the
// counter "labels_%" is the median over the iterations of how much longer the labelled one took.
// Two runs side by side see the same machine, so the share holds where a machine's speed drifts
// from one second to the next and the two benchmarks above, timed apart, disagree. The counter
// "placing_%" is the part of it spent placing the labels together, after the lines are drawn;
// the rest is following and thinning the lines as they are drawn, and writing the label file.
void BM_LabellingShare(benchmark::State& state) {
    const DataInput in = WholeDial(static_cast<int>(state.range(0)) - 1);
    using Clock = std::chrono::steady_clock;
    double placing = 0;
    auto timed = [&](bool labelled) {
        const auto t0 = Clock::now();
        const DialCounts counts = OneDial(in, labelled);
        benchmark::DoNotOptimize(counts);
        if (labelled) placing = counts.placingSeconds;
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    std::vector<double> shares, placingShares;
    for (auto _ : state) {
        const bool labelledFirst = shares.size() % 2 == 1;
        const double first = timed(labelledFirst), second = timed(!labelledFirst);
        const double plain = labelledFirst ? second : first, labelled = labelledFirst ? first : second;
        shares.push_back(labelled / plain - 1);
        placingShares.push_back(placing / plain);
    }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return 100 * v[v.size() / 2];
    };
    if (!shares.empty()) {
        state.counters["labels_%"] = median(shares);
        state.counters["placing_%"] = median(placingShares);
    }
}
BENCHMARK(BM_LabellingShare)->DenseRange(1, 6)->ArgName("kind")->MinTime(2)->Unit(benchmark::kMillisecond);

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

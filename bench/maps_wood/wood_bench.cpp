// ns per EvalColor and EvalNormalPerturb of the wood map, and per EvalColor through a distortion
// map: a new map, and a heavy setting (filtered with 8 × 8 sub-samples, Simplex wood, grain, the
// curve, distortion and every parameter map).
#include <benchmark/benchmark.h>

#include "fixtures/constant_map.h"
#include "fixtures/fake_shade_context.h"
#include "fixtures/module_instance.h"
#include "maps/distortion_map.h"
#include "maps/wood_map.h"

#include <array>
#include <random>

namespace {

using namespace ostrel;
using test::ConstantMap;
using test::FakeShadeContext;

// Points evaluated in one benchmark iteration; Run multiplies by it to turn iterations into calls,
// so the array and the counter must share it.
constexpr int kPoints = 1024;

// Built once, on the first call, from a fixed seed, so every benchmark in the process evaluates
// the same points.
const std::array<Point3, kPoints>& Points() {
    static const auto points = [] {
        std::array<Point3, kPoints> result{};
        std::mt19937 generator(20240611u);
        std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
        for (Point3& p : result) p = Point3(coordinate(generator), coordinate(generator), coordinate(generator));
        return result;
    }();
    return points;
}

// Changes parameters and sub-maps only; Run calls it before Update, so that the update sees the
// heavy setting.
void MakeHeavy(OstrelWood& wood) {
    namespace p = wood_main;
    wood.pblock->SetValue(p::woodType, 0, static_cast<int>(WoodType::Simplex));
    wood.pblock->SetValue(p::samples, 0, 8);
    wood.pblock->SetValue(p::useDistortion, 0, TRUE);
    wood.pbCurve->SetValue(wood_curve::enableCurve, 0, TRUE);
    auto* bump = new ConstantMap;
    bump->perturb = Point3(0.5f, -0.25f, 0.1f);
    wood.SetSubTexmap(wood_sub_distortion, bump);
    // The parameter maps are numbered from 1, hence the inclusive upper bound.
    for (int n = 1; n <= wood_maps::kCount; ++n) wood.SetSubTexmap(WoodParamMapSlot(n), new ConstantMap(AColor(0.9f, 0.9f, 0.9f, 1.0f)));
}

// ns per call of `eval` over all points, as the counter per_call.
template <class Eval>
void Run(benchmark::State& state, bool heavy, bool filtered, Eval eval) {
    // Declared first and so destroyed last, after the maps created below have been released.
    test::ScopedModuleInstance module;
    auto* wood = new OstrelWood;
    if (heavy) MakeHeavy(*wood);
    auto* distortion = new OstrelDistortion;
    // The wood hangs below the distortion in every benchmark, even those that evaluate the wood
    // directly. It gets no Update or delete call of its own here; both go through the distortion.
    distortion->SetSubTexmap(distortion_sub_target, wood);
    Interval valid = FOREVER;
    distortion->Update(0, valid);
    FakeShadeContext sc;
    sc.filterMaps = filtered;
    sc.dpdx = Point3(0.2f, 0.0f, 0.0f);
    sc.dpdy = Point3(0.0f, 0.2f, 0.0f);
    for (auto _ : state) {
        for (const Point3& p : Points()) {
            sc.p = p;
            // The context is reused with a new p, so anything cached for the previous point has to
            // go, or the maps could answer from it instead of evaluating.
            sc.ClearCache();
            benchmark::DoNotOptimize(eval(*wood, *distortion, sc));
        }
    }
    // kIsRate divides the calls by the elapsed time and kInvert flips the result into time per
    // call: 10 iterations are 10240 calls, and over 1.024 ms they give 100 ns.
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    distortion->MaybeAutoDelete();
}

// The three adapters share one signature, so Run can always pass both maps; each one ignores the
// map it doesn't evaluate.
AColor Color(OstrelWood& w, OstrelDistortion&, ShadeContext& sc) { return w.EvalColor(sc); }
Point3 Bump(OstrelWood& w, OstrelDistortion&, ShadeContext& sc) { return w.EvalNormalPerturb(sc); }
AColor Distorted(OstrelWood&, OstrelDistortion& d, ShadeContext& sc) { return d.EvalColor(sc); }

void BM_WoodColorDefault(benchmark::State& s) { Run(s, false, false, Color); }
void BM_WoodColorDefaultFiltered(benchmark::State& s) { Run(s, false, true, Color); }
void BM_WoodColorHeavyFiltered(benchmark::State& s) { Run(s, true, true, Color); }
void BM_WoodBumpDefault(benchmark::State& s) { Run(s, false, false, Bump); }
void BM_WoodBumpHeavyFiltered(benchmark::State& s) { Run(s, true, true, Bump); }
void BM_DistortionOfWoodDefault(benchmark::State& s) { Run(s, false, false, Distorted); }

}  // namespace

BENCHMARK(BM_WoodColorDefault);
BENCHMARK(BM_WoodColorDefaultFiltered);
BENCHMARK(BM_WoodColorHeavyFiltered);
BENCHMARK(BM_WoodBumpDefault);
BENCHMARK(BM_WoodBumpHeavyFiltered);
BENCHMARK(BM_DistortionOfWoodDefault);

BENCHMARK_MAIN();

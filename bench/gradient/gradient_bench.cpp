// Per-sample costs of the gradient map: EvalColor on a new map, on a heavy setting (many keys,
// smoothed, a spiral, mirrored range, curve, and a nested gradient as distortion map), by key
// count, for the random source, and the bump.
#include "fixtures/fake_shade_context.h"
#include "fixtures/module_instance.h"
#include "gradient/gradient_map.h"

#include <benchmark/benchmark.h>

namespace {

using ostrel::OstrelGradient;
using ostrel::test::FakeShadeContext;
namespace p = ostrel::gradient_main;

constexpr int kPoints = 256;

// A map held for one benchmark, updated, with keys evenly spread over the ramp.
struct Map {
    explicit Map(int keys) : map(new OstrelGradient) {
        for (int k = 2; k < keys; ++k) map->AddKey(static_cast<float>(k - 1) / static_cast<float>(keys - 1));
    }
    ~Map() { map->MaybeAutoDelete(); }
    void Update() {
        Interval valid = FOREVER;
        map->Update(0, valid);
    }
    ostrel::test::ScopedModuleInstance module;
    OstrelGradient* map;
};

// Shades kPoints samples along a diagonal of the UVW square, round and round.
template <class Eval>
void Shade(benchmark::State& state, Eval eval) {
    FakeShadeContext sc;
    sc.hasBumpBasis = true;
    sc.bumpBasis[0] = Point3(1.0f, 0.0f, 0.0f);
    sc.bumpBasis[1] = Point3(0.0f, 1.0f, 0.0f);
    int i = 0;
    for (auto _ : state) {
        sc.ClearCache();
        const float u = static_cast<float>(i) / kPoints;
        sc.uvw[1] = Point3(u, 1.0f - u, 0.5f);
        sc.mtlNum = i;
        benchmark::DoNotOptimize(eval(sc));
        i = (i + 1) % kPoints;
    }
}

void EvalColorDefault(benchmark::State& state) {
    Map m(2);
    m.Update();
    Shade(state, [&](FakeShadeContext& sc) { return m.map->EvalColor(sc); });
}
BENCHMARK(EvalColorDefault);

void EvalColorByKeys(benchmark::State& state) {
    Map m(static_cast<int>(state.range(0)));
    m.Update();
    Shade(state, [&](FakeShadeContext& sc) { return m.map->EvalColor(sc); });
}
BENCHMARK(EvalColorByKeys)->Arg(16)->Arg(256);

void EvalColorHeavy(benchmark::State& state) {
    Map m(64);
    auto* nested = new OstrelGradient;
    nested->pblock->SetValue(p::gradientUVW, 0, ostrel::GradientUVW::Radial);
    m.map->SetSubTexmap(ostrel::gradient_sub_distortion, nested);
    m.map->pblock->SetValue(p::disOn, 0, TRUE);
    m.map->pblock->SetValue(p::gradientUVW, 0, ostrel::GradientUVW::Spiral);
    m.map->pblock->SetValue(p::interpolation, 0, ostrel::GradientInterpolation::Smooth);
    m.map->pblock->SetValue(p::rangeLoop, 0, ostrel::RangeLoop::Mirror);
    m.map->pblock->SetValue(p::rangeMax, 0, 0.3f);
    m.map->pbCurve->SetValue(ostrel::gradient_curve::enableCurve, 0, TRUE);
    m.Update();
    Shade(state, [&](FakeShadeContext& sc) { return m.map->EvalColor(sc); });
}
BENCHMARK(EvalColorHeavy);

void EvalColorRandom(benchmark::State& state) {
    Map m(2);
    m.map->pblock->SetValue(p::type, 0, ostrel::GradientType::Random);
    m.map->RenderBegin(0, 0);
    m.Update();
    Shade(state, [&](FakeShadeContext& sc) { return m.map->EvalColor(sc); });
}
BENCHMARK(EvalColorRandom);

void EvalNormalPerturbDefault(benchmark::State& state) {
    Map m(2);
    m.Update();
    Shade(state, [&](FakeShadeContext& sc) { return m.map->EvalNormalPerturb(sc); });
}
BENCHMARK(EvalNormalPerturbDefault);

}  // namespace

BENCHMARK_MAIN();

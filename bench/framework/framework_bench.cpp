// Per-sample costs of the framework: the pattern point with and without random variation, and
// building the shade-context wrapper.
#include "fixtures/fake_shade_context.h"
#include "framework/ostrel_sc.h"
#include "framework/ostrel_xyz.h"

#include <benchmark/benchmark.h>

namespace {

using ostrel::OstrelSC;
using ostrel::OstrelXYZ;
using ostrel::test::FakeShadeContext;

FakeShadeContext Context() {
    FakeShadeContext sc;
    sc.p = Point3(1.0f, 2.0f, 3.0f);
    sc.dpdx = Point3(0.01f, 0.0f, 0.0f);
    sc.dpdy = Point3(0.0f, 0.01f, 0.0f);
    sc.out.nElements = 2;
    return sc;
}

OstrelXYZ Helper(bool variance) {
    OstrelXYZ xyz;
    xyz.mappingType = ostrel::MappingType::ObjectXYZ;
    xyz.angle = Point3(0.3f, 0.2f, 0.1f);
    // Both variants share the mapping and angle, so the difference between their timings comes
    // from these fields alone.
    if (variance) {
        xyz.offsetVariance = Point3(1.0f, 1.0f, 1.0f);
        xyz.angleVariance = Point3(0.5f, 0.5f, 0.5f);
        xyz.sizeVariance = Point3(0.2f, 0.2f, 0.2f);
        xyz.randByObj = FALSE;
    }
    // Called once every field is set; put new settings above it.
    xyz.BuildTransform();
    return xyz;
}

// The context and helper are built before the loop, so their setup is not timed.
void PointAndDerivatives(benchmark::State& state) {
    FakeShadeContext sc = Context();
    const OstrelXYZ xyz = Helper(state.range(0) != 0);
    Point3 p, dpdx, dpdy;
    for (auto _ : state) {
        benchmark::DoNotOptimize(xyz.GetPointAndDerivatives(sc, p, dpdx, dpdy));
        benchmark::DoNotOptimize(p);
    }
}
// Runs twice: argument 0 leaves the variation out, 1 puts it in.
BENCHMARK(PointAndDerivatives)->ArgName("variance")->Arg(0)->Arg(1);

void WrapperConstruction(benchmark::State& state) {
    FakeShadeContext sc = Context();
    for (auto _ : state) {
        // Built inside the loop, so each iteration pays for the wrapper's construction and
        // destruction.
        OstrelSC wrapper(sc);
        benchmark::DoNotOptimize(&wrapper);
        // With the wrapper's address exposed above, this makes the compiler treat its memory as
        // read, so the constructor's writes are not optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WrapperConstruction);

}  // namespace

BENCHMARK_MAIN();

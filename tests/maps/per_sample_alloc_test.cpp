// The evaluations run per shading sample on every render thread: they must not allocate. This
// program counts every allocation.
#include "maps/distortion_map.h"
#include "maps/wood_map.h"
#include "noise_fixture.h"

#include "fixtures/allocation_counter.h"

namespace ostrel::test {
namespace {

TEST_F(NoiseMapTest, EvaluationsAllocateNothingPerSample) {
    // Every per-sample path at once: colour maps, distortion with strength, size and parameter
    // maps, the curve, Worley noise in a fractal sum.
    Plug(noise_sub_color1, AColor(0.2f, 0.3f, 0.4f, 1.0f));
    Plug(noise_sub_color2, AColor(0.9f, 0.8f, 0.7f, 1.0f));
    Plug(noise_sub_distortion, Grey(0.0f))->perturb = Point3(0.5f, -0.5f, 0.25f);
    Plug(noise_sub_strength, Grey(0.5f));
    for (int n = 1; n <= noise_maps::kCount; ++n) Plug(ParamMapSlot(n), Grey(0.9f));
    map->pblock->SetValue(noise_main::useDistortion, 0, TRUE);
    map->pblock->SetValue(noise_main::noise_function, 0, static_cast<int>(NoiseFunction::Worley));
    map->pblock->SetValue(noise_main::fractalType, 0, static_cast<int>(FractalType::FBm));
    map->pbCurve->SetValue(noise_curve::enableCurve, 0, TRUE);
    Update();
    ASSERT_TRUE(map->useParamMaps);
    ASSERT_GT(allocations.load(), 0);  // the counter sees this program's allocations
    sc.dpdx = Point3(1.0f, 0.0f, 0.0f);
    sc.dpdy = Point3(0.0f, 1.0f, 0.0f);
    map->EvalColor(sc);  // the context's cache may grow once
    map->EvalNormalPerturb(sc);

    const long before = allocations;
    for (int i = 0; i < 64; ++i) {
        sc.ClearCache();
        sc.filterMaps = i % 2;
        sc.p = Point3(1.7f * static_cast<float>(i), -3.1f, 0.5f * static_cast<float>(i));
        map->EvalColor(sc);
        map->EvalMono(sc);
        map->EvalNormalPerturb(sc);
    }
    EXPECT_EQ(allocations - before, 0);
}

// Every per-sample path of the wood map, filtered and not, through a distortion map: colour maps,
// distortion with strength, all parameter maps, grain and the curve.
using WoodMapTest = MapTest<OstrelWood>;

TEST_F(WoodMapTest, WoodAndDistortionAllocateNothingPerSample) {
    for (int i = 0; i < 3; ++i) Plug(wood_sub_color1 + i, AColor(0.2f * i, 0.3f, 0.4f, 1.0f));
    Plug(wood_sub_distortion, Grey(0.0f))->perturb = Point3(0.5f, -0.5f, 0.25f);
    Plug(wood_sub_strength, Grey(0.5f));
    for (int n = 1; n <= wood_maps::kCount; ++n) Plug(WoodParamMapSlot(n), Grey(0.9f));
    map->pblock->SetValue(wood_main::useDistortion, 0, TRUE);
    map->pbCurve->SetValue(wood_curve::enableCurve, 0, TRUE);
    auto* distortion = new OstrelDistortion;
    distortion->SetSubTexmap(distortion_sub_target, map);
    distortion->SetSubTexmap(distortion_sub_distortion, new ConstantMap);
    distortion->pblock->SetValue(distortion_main::useDistortion, 0, TRUE);
    Interval valid = FOREVER;
    distortion->Update(0, valid);
    ASSERT_TRUE(map->useParamMaps);
    sc.dpdx = Point3(1.0f, 0.0f, 0.0f);
    sc.dpdy = Point3(0.0f, 1.0f, 0.0f);
    distortion->EvalColor(sc);
    distortion->EvalNormalPerturb(sc);

    const long before = allocations;
    for (int i = 0; i < 64; ++i) {
        sc.ClearCache();
        sc.filterMaps = i % 2;
        sc.p = Point3(1.7f * static_cast<float>(i), -3.1f, 0.5f * static_cast<float>(i));
        distortion->EvalColor(sc);
        distortion->EvalMono(sc);
        distortion->EvalNormalPerturb(sc);
    }
    EXPECT_EQ(allocations - before, 0);
    // The distortion map holds the wood map last, and takes it along when it goes.
    distortion->MaybeAutoDelete();
    map = new OstrelWood;
}

}  // namespace
}  // namespace ostrel::test

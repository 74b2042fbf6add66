// The evaluations run per shading sample on every render thread: they must not allocate. This
// program counts every allocation.
#include "gradient_fixture.h"

#include "fixtures/allocation_counter.h"

namespace ostrel::test {
namespace {

TEST_F(GradientMapTest, EvaluationsAllocateNothingPerSample) {
    // Many keys with sub-maps, distortion, the curve, and every source in turn.
    for (int k = 0; k < 30; ++k) map->AddKey(static_cast<float>(k) / 31.0f);
    for (int k = 0; k < 32; k += 3) Plug(gradient_sub_first_key + k, Grey(0.1f * static_cast<float>(k % 10)));
    Plug(gradient_sub_distortion, Grey(0.3f));
    Plug(gradient_sub_map, Grey(0.6f));
    map->pblock->SetValue(gradient_main::disOn, 0, TRUE);
    map->pblock->SetValue(gradient_main::interpolation, 0, GradientInterpolation::Smooth);
    map->pbCurve->SetValue(gradient_curve::enableCurve, 0, TRUE);
    sc.hasBumpBasis = true;
    sc.bumpBasis[0] = Point3(1.0f, 0.0f, 0.0f);
    sc.bumpBasis[1] = Point3(0.0f, 1.0f, 0.0f);
    map->RenderBegin(0, 0);
    ASSERT_GT(allocations.load(), 0);  // the counter sees this program's allocations
    Update();
    map->EvalColor(sc);  // the context's cache may grow once
    map->EvalNormalPerturb(sc);

    const long before = allocations;
    for (int type = GradientType::UVW; type <= GradientType::ParticleSize; ++type) {
        map->type = type;
        for (int i = 0; i < 16; ++i) {
            sc.ClearCache();
            sc.uvw[1] = Point3(0.07f * static_cast<float>(i), 0.3f, 0.5f);
            map->gradientUVW = i % 10;
            map->EvalColor(sc);
            map->EvalMono(sc);
            map->EvalNormalPerturb(sc);
        }
    }
    EXPECT_EQ(allocations - before, 0);
}

}  // namespace
}  // namespace ostrel::test

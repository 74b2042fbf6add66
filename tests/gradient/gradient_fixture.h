// A new gradient map held for one test, a shading context whose UVW channel 1 holds the point
// under test, and the sub-maps a test plugs in.
#pragma once

#include "fixtures/map_test.h"
#include "gradient/gradient_map.h"

namespace ostrel::test {

class GradientMapTest : public NewMapTest<OstrelGradient> {
protected:
    // The colour at UVW (u, v, w) on the default channel, after an update.
    AColor ColorAt(float u, float v = 0.5f, float w = 0.0f) {
        Update();
        sc.ClearCache();
        sc.uvw[1] = Point3(u, v, w);
        return map->EvalColor(sc);
    }
    static void ExpectColor(const AColor& c, const AColor& want, float tol = 1e-6f) {
        EXPECT_NEAR(c.r, want.r, tol);
        EXPECT_NEAR(c.g, want.g, tol);
        EXPECT_NEAR(c.b, want.b, tol);
        EXPECT_NEAR(c.a, want.a, tol);
    }
};

}  // namespace ostrel::test

// A new gradient map held for one test, a shading context whose UVW channel 1 holds the point
// under test, and the sub-maps a test plugs in.
#pragma once

#include "fixtures/constant_map.h"
#include "fixtures/fake_shade_context.h"
#include "fixtures/module_instance.h"
#include "gradient/gradient_map.h"

#include <gtest/gtest.h>

namespace ostrel::test {

class GradientMapTest : public ::testing::Test {
protected:
    void SetUp() override { map = new OstrelGradient; }
    void TearDown() override { map->MaybeAutoDelete(); }

    void Update(TimeValue t = 0) {
        Interval valid = FOREVER;
        map->Update(t, valid);
    }
    // A constant map of colour c in sub-map slot i.
    ConstantMap* Plug(int slot, const AColor& c) {
        auto* sub = new ConstantMap(c);
        map->SetSubTexmap(slot, sub);
        return sub;
    }
    // The colour at UVW (u, v, w) on the default channel, after an update.
    AColor ColorAt(float u, float v = 0.5f, float w = 0.0f) {
        Update();
        sc.ClearCache();
        sc.uvw[1] = Point3(u, v, w);
        return map->EvalColor(sc);
    }
    static AColor Grey(float g) { return AColor(g, g, g, 1.0f); }
    static void ExpectColor(const AColor& c, const AColor& want, float tol = 1e-6f) {
        EXPECT_NEAR(c.r, want.r, tol);
        EXPECT_NEAR(c.g, want.g, tol);
        EXPECT_NEAR(c.b, want.b, tol);
        EXPECT_NEAR(c.a, want.a, tol);
    }

    ScopedModuleInstance module;
    OstrelGradient* map = nullptr;
    FakeShadeContext sc;
};

}  // namespace ostrel::test

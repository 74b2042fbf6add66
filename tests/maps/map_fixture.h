// A new map of one class held for one test, a shading context at an ordinary object-space point
// and the sub-maps a test plugs in.
#pragma once

#include "fixtures/constant_map.h"
#include "fixtures/fake_shade_context.h"
#include "fixtures/module_instance.h"
#include "framework/module.h"

#include <gtest/gtest.h>

namespace ostrel::test {

template <class Map>
class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        map = new Map;
        sc.p = Point3(3.7f, -12.2f, 41.9f);
        sc.filterMaps = FALSE;
    }
    void TearDown() override { map->MaybeAutoDelete(); }

    void Update(TimeValue t = 0) {
        Interval valid = FOREVER;
        map->Update(t, valid);
    }
    // A constant map of colour c (mono: its mean) in sub-map slot i.
    ConstantMap* Plug(int slot, const AColor& c) {
        auto* sub = new ConstantMap(c);
        map->SetSubTexmap(slot, sub);
        return sub;
    }
    static AColor Grey(float g) { return AColor(g, g, g, 1.0f); }

    ScopedModuleInstance module;
    Map* map = nullptr;
    FakeShadeContext sc;
};

}  // namespace ostrel::test

// A new map of one class held for one test, a shading context at an ordinary object-space point
// and the sub-maps a test plugs in.
#pragma once

#include "fixtures/constant_map.h"
#include "fixtures/fake_shade_context.h"
#include "fixtures/module_instance.h"
#include "framework/map_base.h"
#include "framework/module.h"

#include <gtest/gtest.h>

#include <iterator>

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

    // Every slot's button parameter holds that slot: the same reference, the same sub-map
    // number; the parameter maps' slots are named as their buttons are (from slot
    // firstParamMap on). A slot past the last holds nothing.
    void ExpectSlotsHeldByTheirButtons(int firstParamMap) {
        constexpr int n = static_cast<int>(std::size(Map::kSubMaps));
        ASSERT_EQ(map->NumSubTexmaps(), n);
        for (int i = 0; i < n; ++i) {
            const SubMapSlot& slot = Map::kSubMaps[i];
            IParamBlock2* pb = map->Block(slot.block);
            const ParamDef* def = pb->GetDesc()->GetParamDef(slot.param);
            ASSERT_NE(def, nullptr) << i;
            EXPECT_EQ(def->type, TYPE_TEXMAP) << i;
            EXPECT_EQ(def->flags & P_OWNERS_REF, P_OWNERS_REF) << i;
            EXPECT_EQ(def->refNo, i + Map::kFirstSubMapRef) << i;
            EXPECT_EQ(def->subMap, i) << i;
            auto* sub = Plug(i, Grey(0.0f));
            Texmap* viaBlock = nullptr;
            Interval valid = FOREVER;
            pb->GetValue(slot.param, 0, viaBlock, valid);
            EXPECT_EQ(viaBlock, sub) << i;
            EXPECT_EQ(map->GetReference(i + Map::kFirstSubMapRef), sub) << i;
            EXPECT_EQ(map->SubAnim(i + Map::kFirstSubMapRef), sub) << i;
            if (i >= firstParamMap) {
                EXPECT_EQ(def->displayName, slot.nameId) << i;
            }
        }
        ConstantMap stray;
        map->SetSubTexmap(n, &stray);
        EXPECT_EQ(map->GetSubTexmap(n), nullptr);
        EXPECT_FALSE(stray.HasDependents());
    }

    ScopedModuleInstance module;
    Map* map = nullptr;
    FakeShadeContext sc;
};

}  // namespace ostrel::test

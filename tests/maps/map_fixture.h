// A new map of one class held for one test, a shading context at an ordinary object-space point
// and the sub-maps a test plugs in.
#pragma once

#include "fixtures/map_test.h"
#include "framework/map_base.h"
#include "framework/module.h"
#include "probe_map.h"

#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace ostrel::test {

template <class Map>
class MapTest : public NewMapTest<Map> {
protected:
    using NewMapTest<Map>::map;
    using NewMapTest<Map>::sc;
    using NewMapTest<Map>::Plug;
    using NewMapTest<Map>::Grey;
    using NewMapTest<Map>::Update;

    void SetUp() override {
        NewMapTest<Map>::SetUp();
        sc.p = Point3(3.7f, -12.2f, 41.9f);
        sc.filterMaps = FALSE;
    }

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

    // Maps of this class `levels` deep below `slots` of `parent`: at each level one map that
    // every slot shares, or a map of its own for each slot. The deepest maps' slots hold probes.
    static void Nest(Map& parent, std::initializer_list<int> slots, int levels, bool shared,
                     std::vector<ProbeMap*>& probes) {
        Texmap* sub = nullptr;
        for (const int slot : slots) {
            if (!sub || !shared) sub = NewSubMap(slots, levels, shared, probes);
            parent.SetSubTexmap(slot, sub);
        }
    }
    static Texmap* NewSubMap(std::initializer_list<int> slots, int levels, bool shared, std::vector<ProbeMap*>& probes) {
        if (levels == 0) return probes.emplace_back(new ProbeMap);
        auto* sub = new Map;
        Nest(*sub, slots, levels - 1, shared, probes);
        return sub;
    }

    // A bump through maps that share one sub-map at every level equals the bump through separate
    // copies, and evaluates the deepest map once a sample: its probe sees `probeQueries`.
    void ExpectSharedMapsBumpedOncePerSample(std::initializer_list<int> slots, int probeQueries) {
        constexpr int kLevels = 4;
        std::vector<ProbeMap*> probes;
        Nest(*map, slots, kLevels, false, probes);
        Update();
        const Point3 separate = map->EvalNormalPerturb(sc);

        probes.clear();
        Nest(*map, slots, kLevels, true, probes);
        Update();
        sc.ClearCache();
        EXPECT_EQ(map->EvalNormalPerturb(sc), separate) << "sharing changes no value";
        ASSERT_EQ(probes.size(), 1u);
        EXPECT_EQ(probes[0]->evaluations, probeQueries);
        EXPECT_EQ(map->EvalNormalPerturb(sc), separate);
        EXPECT_EQ(probes[0]->evaluations, probeQueries) << "the same sample again is the cached one";
        sc.ClearCache();
        map->EvalNormalPerturb(sc);
        EXPECT_EQ(probes[0]->evaluations, 2 * probeQueries) << "the next sample is evaluated";
    }

    // A map of the Mapping, main, curve and maps blocks: the Mapping and main blocks first,
    // the sub-maps, then from reference `output` the output, the curve block, the curve control
    // and the maps block, each track named after what it holds; the slots named as listed.
    void ExpectReferencesBlocksAndNames(int output, std::initializer_list<std::pair<int, const wchar_t*>> slotNames,
                                        const wchar_t* className) {
        EXPECT_EQ(map->GetReference(0), map->pbXYZ);
        EXPECT_EQ(map->GetReference(1), map->pblock);
        EXPECT_EQ(map->GetReference(output), map->texout);
        EXPECT_EQ(map->GetReference(output + 1), map->pbCurve);
        EXPECT_EQ(map->GetReference(output + 2), map->curveCtl);
        EXPECT_EQ(map->GetReference(output + 3), map->pbMaps);
        EXPECT_EQ(map->GetReference(output + 4), nullptr);
        EXPECT_EQ(map->NumSubs(), output + 4);
        ASSERT_EQ(map->NumParamBlocks(), 4);
        const IParamBlock2* order[] = {map->pblock, map->pbCurve, map->pbMaps, map->pbXYZ};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(map->GetParamBlock(i), order[i]);
        EXPECT_EQ(map->GetParamBlock(4), nullptr);
        for (BlockID id = 0; id < 4; ++id) EXPECT_EQ(map->GetParamBlockByID(id)->ID(), id);
        EXPECT_EQ(map->GetParamBlockByID(4), nullptr);

        Animatable* a = map;
        const std::pair<int, const wchar_t*> names[] = {{0, L"Coordinates"},         {1, L"Parameters"},
                                                        {output, L"Output"},         {output + 1, L"Curve param"},
                                                        {output + 2, L"Curve control"}, {output + 3, L"Map parameters"}};
        for (const auto& [ref, name] : names) EXPECT_EQ(a->SubAnimName(ref), MSTR(name)) << ref;
        ISubMap* s = map;
        for (const auto& [slot, name] : slotNames) EXPECT_EQ(s->GetSubTexmapSlotName(slot), MSTR(name)) << slot;
        MSTR mapClassName;
        a->GetClassName(mapClassName);
        EXPECT_EQ(mapClassName, MSTR(className));
        EXPECT_EQ(map->GetInterface(I_RESMAKER_INTERFACE), static_cast<ResourceMakerCallback*>(map));
    }
};

}  // namespace ostrel::test

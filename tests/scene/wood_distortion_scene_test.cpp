// The wood and distortion maps through a scene file: every value set before saving comes back.
#include <gtest/gtest.h>

#include "app/scene/scene_file.h"
#include "fixtures/module_instance.h"
#include "framework/xyz_desc.h"
#include "maps/distortion_map.h"
#include "maps/wood_map.h"

namespace {

using namespace ostrel;

// Every number, switch and colour of every block of a and b, at time 0, agree.
void ExpectSameValues(ReferenceTarget* a, ReferenceTarget* b) {
    auto* ma = static_cast<Texmap*>(a);
    auto* mb = static_cast<Texmap*>(b);
    // Equal class ids are what allow the descriptor of a to be used for reading b as well. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(ma->ClassID(), mb->ClassID());
    ASSERT_EQ(ma->NumParamBlocks(), mb->NumParamBlocks());
    for (int i = 0; i < ma->NumParamBlocks(); ++i) {
        IParamBlock2* pa = ma->GetParamBlock(i);
        IParamBlock2* pb = mb->GetParamBlock(i);
        const ParamBlockDesc2* d = pa->GetDesc();
        for (int k = 0; k < d->Count(); ++k) {
            const ParamDef& def = *d->GetParamDefByIndex(k);
            Interval valid = FOREVER;
            if (def.type == TYPE_FLOAT) {
                // The two start values differ, so a read that leaves both untouched shows up as a
                // mismatch. The comparison is exact, which means the file has to keep every bit of
                // a float such as 0.4f.
                float x = 0.0f, y = 1.0f;
                pa->GetValue(def.id, 0, x, valid);
                pb->GetValue(def.id, 0, y, valid);
                EXPECT_EQ(x, y) << i << " " << def.id;
            } else if (def.type == TYPE_INT || def.type == TYPE_BOOL) {
                int x = 0, y = 1;
                pa->GetValue(def.id, 0, x, valid);
                pb->GetValue(def.id, 0, y, valid);
                EXPECT_EQ(x, y) << i << " " << def.id;
            } else if (def.type == TYPE_RGBA) {
                Color x, y;
                pa->GetValue(def.id, 0, x, valid);
                pb->GetValue(def.id, 0, y, valid);
                EXPECT_EQ(x, y) << i << " " << def.id;
            }
        }
    }
}

TEST(WoodDistortionScene, SaveAndLoadKeepEveryValueAndSubMap) {
    // Declared first, so it is destroyed last, after the directory and the loaded scene.
    test::ScopedModuleInstance module;
    scene::ClassDirectory classes;
    classes.Add(GetOstrelWoodDesc());
    classes.Add(GetOstrelDistortionDesc());
    scene::AddModuleListTexts(classes);

    // A value proves something only if it differs from what a newly created map already holds;
    // otherwise a value missing from the file would go unnoticed.
    auto* distortion = new OstrelDistortion;
    distortion->pblock->SetValue(distortion_main::distortionStr, 0, 3.5f);
    distortion->pblock->SetValue(distortion_main::useDistortion, 0, TRUE);
    distortion->pbXYZ->SetValue(xyz_map, 0, MappingType::WorldXYZ);
    auto* wood = new OstrelWood;
    namespace p = wood_main;
    wood->pblock->SetValue(p::woodType, 0, static_cast<int>(WoodType::Simplex));
    wood->pblock->SetValue(p::skew, 0, 0.4f);
    wood->pblock->SetValue(p::samples, 0, 7);
    wood->pblock->SetValue(p::randomSeed, 0, 99.5f);
    wood->pblock->SetValue(p::grainLock, 0, TRUE);
    wood->pblock->SetValue(p::color3, 0, Color(0.1f, 0.2f, 0.3f));
    wood->pbMaps->SetValue(wood_maps::Switch(7), 0, FALSE);
    wood->pbCurve->SetValue(wood_curve::enableCurve, 0, TRUE);
    wood->pbXYZ->SetValue(xyz_offset_z, 0, -2.25f);
    // Only distortion is passed to SaveScene, so wood gets into the file through this slot.
    distortion->SetSubTexmap(distortion_sub_target, wood);

    std::string error;
    const std::optional<std::string> text = scene::SaveScene(*distortion, classes, error);
    ASSERT_TRUE(text) << error;
    const scene::LoadedScene loaded = scene::LoadScene(*text, classes, "round trip");
    ASSERT_TRUE(loaded.scene) << loaded.error;
    // Loading can succeed and still report problems, so the warnings are checked separately.
    EXPECT_TRUE(loaded.warnings.empty());
    // The cast gives null for a map of another class as well as for a missing one, so the next
    // line covers both.
    auto* back = dynamic_cast<OstrelDistortion*>(loaded.scene->Root());
    ASSERT_NE(back, nullptr);
    ExpectSameValues(distortion, back);
    auto* woodBack = dynamic_cast<OstrelWood*>(back->GetSubTexmap(distortion_sub_target));
    ASSERT_NE(woodBack, nullptr);
    ExpectSameValues(wood, woodBack);
    // ExpectSameValues only shows that two maps agree, which would also hold if a SetValue had no
    // effect on the original. Reading samples back as 7 ties the comparison to a known number.
    int samples = 0;
    Interval valid = FOREVER;
    woodBack->pblock->GetValue(p::samples, 0, samples, valid);
    EXPECT_EQ(samples, 7);
    // A slot left empty before saving must come back empty. The texture output and curve control
    // are not among the types ExpectSameValues compares, so here they are only checked for being
    // present.
    EXPECT_EQ(woodBack->GetSubTexmap(wood_sub_color1), nullptr);
    EXPECT_NE(woodBack->texout, nullptr);
    EXPECT_NE(woodBack->curveCtl, nullptr);
    // Deletes the root if nothing refers to it; wood is held by its sub-map slot and needs no call
    // of its own.
    distortion->MaybeAutoDelete();
}

}  // namespace

/*
 * Sends a gradient map through the scene file's text form and back, then compares the loaded copy
 * with the original. The fixture's one class directory serves both saving and loading. Individual
 * values are checked first, and saving the copy again must give the same text, which covers saved
 * values that no single check names.
 */
#include "app/scene/scene_file.h"
#include "framework/xyz_desc.h"
#include "gradient_fixture.h"

#include <string>

namespace ostrel::test {
namespace {

namespace p = gradient_main;

class GradientSceneTest : public GradientMapTest {
protected:
    GradientSceneTest() {
        classes.Add(GetOstrelGradientDesc());
        scene::AddModuleListTexts(classes);
    }
    std::string Save(ReferenceTarget& root) {
        // A failed save is recorded with its error but does not stop the test; the caller then
        // gets an empty text.
        std::string error;
        const std::optional<std::string> text = scene::SaveScene(root, classes, error);
        EXPECT_TRUE(text) << error;
        return text.value_or("");
    }
    scene::ClassDirectory classes;
};

TEST_F(GradientSceneTest, SaveAndLoadKeepTheKeysAndEveryValue) {
    map->AddKey(0.3f);
    map->AddKey(0.8f);
    // The last argument is a key number, not a place in the ramp: 0 and 1 are the ends, so the key
    // added at 0.8 is number 3.
    map->pblock->SetValue(p::colors, 0, AColor(0.9f, 0.2f, 0.1f, 0.5f), 3);
    map->pblock->SetValue(p::positions, 0, 0.4f, 0);  // an end's table value, kept as it is
    auto* keyed = new OstrelGradient;
    // A seed of its own lets the nested map be recognised after loading.
    keyed->pblock->SetValue(p::seed, 0, 5);
    map->SetSubTexmap(gradient_sub_first_key + 2, keyed);
    map->SetSubTexmap(gradient_sub_distortion, new OstrelGradient);
    map->pblock->SetValue(p::type, 0, GradientType::Random);
    map->pblock->SetValue(p::interpolation, 0, GradientInterpolation::SolidLeft);
    map->pblock->SetValue(p::seed, 0, 77);
    map->pblock->SetValue(p::rangeMin, 0, -2.5f);
    map->pblock->SetValue(p::disOn, 0, TRUE);
    map->pbCurve->SetValue(gradient_curve::enableCurve, 0, TRUE);
    map->pbXYZ->SetValue(xyz_map, 0, MappingType::WorldXYZ);
    map->SelectKeyNumber(2);
    // Brings the ramp in line with the edited tables, since the copy's ramp is compared with it
    // below.
    Update();

    const std::string text = Save(*map);
    EXPECT_EQ(text.find("keyNum"), std::string::npos);  // the key mirrors are not saved
    scene::LoadedScene loaded = scene::LoadScene(text, classes, "gradient.json");
    ASSERT_TRUE(loaded.scene) << loaded.error;
    auto* copy = dynamic_cast<OstrelGradient*>(loaded.scene->Root());
    ASSERT_NE(copy, nullptr);
    Interval valid = FOREVER;
    copy->Update(0, valid);
    EXPECT_EQ(copy->KeyCount(), 4);
    EXPECT_EQ(copy->ramp->positions, map->ramp->positions);
    EXPECT_EQ(copy->ramp->numbers, map->ramp->numbers);
    // Ramp entries are ordered by position: numbers 0, 2, 3, 1 at 0, 0.3, 0.8, 1. Entry 2 is
    // therefore key number 3, coloured above.
    EXPECT_EQ(copy->ramp->colors[2], AColor(0.9f, 0.2f, 0.1f, 0.5f));
    Interval iv = FOREVER;
    float end = 0.0f;
    // Read from the table, because the ramp holds its ends at 0 and 1 and would not show 0.4.
    copy->pblock->GetValue(p::positions, 0, end, iv, 0);
    EXPECT_EQ(end, 0.4f);
    auto* keyedCopy = dynamic_cast<OstrelGradient*>(copy->GetSubTexmap(gradient_sub_first_key + 2));
    ASSERT_NE(keyedCopy, nullptr);
    // A different object proves that the sub-map was built from the text, not shared with the
    // original.
    EXPECT_NE(keyedCopy, keyed);
    keyedCopy->Update(0, valid);
    EXPECT_EQ(keyedCopy->seed, 5);
    EXPECT_NE(copy->GetSubTexmap(gradient_sub_distortion), nullptr);
    EXPECT_EQ(copy->type, GradientType::Random);
    EXPECT_EQ(copy->ramp->interpolation, GradientInterpolation::SolidLeft);
    EXPECT_EQ(copy->seed, 77);
    EXPECT_EQ(copy->rangeMin, -2.5f);
    EXPECT_TRUE(copy->disOn);
    EXPECT_TRUE(copy->enableCurve);
    EXPECT_EQ(copy->xyz.mappingType, MappingType::WorldXYZ);
    // Everything: the copy saves to the same text.
    EXPECT_EQ(Save(*copy), text);
}

TEST_F(GradientSceneTest, ANewMapLoadsBack) {
    const std::string text = Save(*map);
    scene::LoadedScene loaded = scene::LoadScene(text, classes, "new.json");
    ASSERT_TRUE(loaded.scene) << loaded.error;
    EXPECT_TRUE(loaded.warnings.empty());
    auto* copy = dynamic_cast<OstrelGradient*>(loaded.scene->Root());
    ASSERT_NE(copy, nullptr);
    // Just the two ends, so loading neither drops nor adds default keys.
    EXPECT_EQ(copy->KeyCount(), 2);
    EXPECT_EQ(Save(*copy), text);
}

}  // namespace
}  // namespace ostrel::test

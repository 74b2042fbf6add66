// The built module, loaded as the host loads it, opens its rollouts from its own resources: the
// entry function's set-up (common controls, the ramp control's class) and its dialogs and texts.
#include "map_rollout_test.h"

#include "framework/class_list.h"

namespace ostrel::test {
namespace {

using RolloutsOfTheLoadedModule = EditorTest;

TEST_F(RolloutsOfTheLoadedModule, EveryClassOpensItsRollouts) {
    HMODULE module = LoadLibraryW(OSTREL_MODULE_PATH);
    ASSERT_NE(module, nullptr);
    const auto classDesc = reinterpret_cast<ClassDesc* (*)(int)>(reinterpret_cast<void*>(GetProcAddress(module, "LibClassDesc")));
    ASSERT_NE(classDesc, nullptr);
    const std::vector<std::wstring> titles[kNumClasses] = {
        {L"Mapping", L"Parameters", L"Curve parameters", L"Map parameters", L"Output"},  // noise
        {L"Mapping", L"Parameters", L"Curve parameters", L"Map parameters", L"Output"},  // wood
        {L"Mapping", L"Parameters", L"Map parameters", L"Output"},                        // tile
        {L"Mapping", L"Parameters"},                                                      // distortion
        {L"Mapping", L"Parameters", L"Curve parameters", L"Output"},                      // gradient
    };
    for (int i = 0; i < kNumClasses; ++i) {
        ClassDesc* cd = classDesc(i);
        ASSERT_NE(cd, nullptr);
        SCOPED_TRACE(testing::Message() << std::wstring(cd->InternalName()).c_str());
        auto* map = static_cast<Texmap*>(cd->Create(FALSE));
        ASSERT_NE(map, nullptr);
        Open(map);
        std::vector<std::wstring> shown;
        for (int k = 0; k < panel->NumRollouts(); ++k) shown.push_back(panel->GetRollout(k).title.str());
        EXPECT_EQ(shown, titles[i]);
        // The "Mapping" rollout, built from the module's dialog, with its lists filled from the
        // module's string table.
        HWND mapping = panel->GetRollout(0).dialog;
        EXPECT_EQ(Items(GetDlgItem(mapping, 1259)).size(), 5u);
        EXPECT_EQ(Text(GetDlgItem(mapping, 1097)), L"L");
        if (i == 0) {
            EXPECT_EQ(Text(GetDlgItem(panel->GetRollout(1).dialog, 1152)), L"Perlin 3D");
        }
        if (i == 1) {
            EXPECT_EQ(Items(GetDlgItem(panel->GetRollout(1).dialog, 1276)).size(), 4u);
            EXPECT_EQ(Text(GetDlgItem(panel->GetRollout(1).dialog, 1276)), L"Radial wood");
        }
        if (i == 4) {
            // The ramp control's class is the module's own, found through the module's instance,
            // and the rollout has bound the control to the map's ramp.
            HWND ramp = GetDlgItem(panel->GetRollout(1).dialog, 1079);
            wchar_t cls[32] = {};
            GetClassNameW(ramp, cls, 32);
            EXPECT_STREQ(cls, L"CustGradient");
            EXPECT_NE(GetWindowLongPtrW(ramp, GWLP_USERDATA), 0);
        }
        Close();
        map->DeleteThis();
    }
    FreeLibrary(module);
}

}  // namespace
}  // namespace ostrel::test

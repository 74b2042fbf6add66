// Render threads evaluate a map while the user interface edits its parameters, as a host runs
// them: Update between frames on one thread, the evaluations of a frame on many, SetValue from
// the user-interface thread at any moment. The evaluations read only what Update wrote, so each
// gives the frame's value however the edits fall; under the thread sanitizer (tools/test.sh
// tsan) nothing they share may be written unguarded either. The map's texture output is the
// exception: it filters with its settings as they are, so its edits show within the frame.
#include <algorithm>
#include <array>
#include <atomic>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/scene/scene_file.h"
#include "fixtures/fake_shade_context.h"
#include "fixtures/module_instance.h"
#include "framework/class_list.h"
#include "host/paramblock.h"
#include "host/texmap.h"
#include "host/texture_output.h"

namespace ostrel::test {
namespace {

constexpr int kRenderThreads = 8;
constexpr int kPoints = 64;
constexpr int kEditPasses = 20;

struct Sample {
    AColor color;
    Point3 bump;
};

void PlaceAt(FakeShadeContext& sc, int i) {
    const float x = static_cast<float>(i % 8) * 1.37f - 4.0f, y = static_cast<float>(i / 8) * 0.91f - 3.0f;
    sc.p = sc.pObj = Point3(x, y, 0.5f * x - y);
    for (const int ch : {1, 2}) {
        sc.uvw[ch] = Point3(x * 0.1f + 0.5f, y * 0.1f + 0.5f, 0.0f);
        sc.duvw[ch] = Point3(0.01f, 0.01f, 0.0f);
    }
    sc.dpdx = Point3(0.01f, 0.0f, 0.0f);
    sc.dpdy = Point3(0.0f, 0.01f, 0.0f);
    sc.screenUV = Point2(x * 0.1f, y * 0.1f);
    sc.ClearCache();
}

Sample Evaluate(Texmap& map, FakeShadeContext& sc, int i) {
    PlaceAt(sc, i);
    Sample s{map.EvalColor(sc), {}};
    sc.ClearCache();
    s.bump = map.EvalNormalPerturb(sc);
    return s;
}

bool Same(const Sample& a, const Sample& b) { return a.color == b.color && a.bump == b.bump; }

// Every number, switch, colour and text of every block, each pass to another value within its
// range; the sub-map slots are left as they are, as a host stops rendering before it replaces one.
void EditEveryParameter(Texmap& map, int pass) {
    for (int b = 0; b < map.NumParamBlocks(); ++b) {
        IParamBlock2* pb = map.GetParamBlock(b);
        if (!pb) continue;
        const ParamBlockDesc2& desc = *pb->GetDesc();
        for (int i = 0; i < desc.Count(); ++i) {
            const ParamDef& def = *desc.GetParamDefByIndex(i);
            const float f = static_cast<float>((pass * 7 + i) % 11) * 0.1f;
            const int entries = IsTabType(def.type) ? pb->Count(def.id) : 1;
            for (int k = 0; k < entries; ++k) {
                switch (BaseType(def.type)) {
                case TYPE_FLOAT: pb->SetValue(def.id, 0, f, k); break;
                case TYPE_INT:
                case TYPE_BOOL: pb->SetValue(def.id, 0, (pass + i) % 3, k); break;
                case TYPE_RGBA: pb->SetValue(def.id, 0, Color(f, 1.0f - f, 0.5f), k); break;
                case TYPE_FRGBA: pb->SetValue(def.id, 0, AColor(f, 1.0f - f, 0.5f, 1.0f), k); break;
                case TYPE_STRING: pb->SetValue(def.id, 0, pass % 2 ? L"0,1,1/.5,1,2" : L"0,2,1", k); break;
                default: break;
                }
            }
        }
    }
}

// Another map of the module in every sub-map slot of the main block, so that nested evaluation
// runs concurrently too.
void NestInEverySlot(Texmap& map, Texmap& sub) {
    IParamBlock2* pb = map.GetParamBlock(0);
    const ParamBlockDesc2& desc = *pb->GetDesc();
    for (int i = 0; i < desc.Count(); ++i) {
        const ParamDef& def = *desc.GetParamDefByIndex(i);
        if (def.type == TYPE_TEXMAP) pb->SetValue(def.id, 0, &sub);
    }
}

// A map of one class with a map of the next class in every slot, held as a scene holds them.
struct Nested {
    Texmap* map;
    Texmap* sub;
    scene::ObjectHolder holder;

    explicit Nested(int cls)
        : map(static_cast<Texmap*>(ClassDescAt(cls)->Create(FALSE))),
          sub(static_cast<Texmap*>(ClassDescAt((cls + 1) % kNumClasses)->Create(FALSE))),
          holder(map) {
        NestInEverySlot(*map, *sub);
        Update();
    }
    void Update() {
        Interval valid = FOREVER;
        map->Update(0, valid);
    }
    void Edit(int pass) {
        EditEveryParameter(*map, pass);
        EditEveryParameter(*sub, pass);
    }
    std::vector<Sample> Frame() {
        FakeShadeContext sc;
        std::vector<Sample> samples(kPoints);
        for (int i = 0; i < kPoints; ++i) samples[i] = Evaluate(*map, sc, i);
        return samples;
    }
};

// The map's own texture output, or null for a map without one.
TextureOutput* OutputOf(Texmap& map) {
    for (int i = 0; i < map.NumRefs(); ++i) {
        ReferenceTarget* target = map.GetReference(i);
        if (target && target->SuperClassID() == TEXOUTPUT_CLASS_ID) return static_cast<TextureOutput*>(target);
    }
    return nullptr;
}

// Every setting of a texture output away from its identity value, within its range.
constexpr std::array<float, TEXOUT_NUM_SETTINGS> kEditedSettings = {0.5f, 2.0f, -0.25f, 1.0f, 1.0f, 1.0f, -3.0f};
constexpr int kSettingMixes = 1 << TEXOUT_NUM_SETTINGS;

// Each setting whose bit is in `mix` edited, the others at their identity values.
void SetMix(TextureOutput& out, int mix) {
    for (int s = 0; s < TEXOUT_NUM_SETTINGS; ++s)
        out.SetSetting(static_cast<TexOutSetting>(s),
                       mix & (1 << s) ? kEditedSettings[s] : TextureOutput::kSettings[s].defaultValue);
}

// Render threads go over the map's points while `edit(pass)` runs kEditPasses times on another
// thread, each pass once every render thread has gone over them once more, so that the edits
// fall among the evaluations; gives how many samples `accepted(i, sample)` refused.
template <class Edit, class Accepted>
int RefusedDuringEdits(Texmap& map, Edit edit, Accepted accepted) {
    std::atomic<int> rounds{0}, refused{0};
    std::atomic<bool> edited{false};
    std::vector<std::thread> render;
    for (int t = 0; t < kRenderThreads; ++t) {
        render.emplace_back([&] {
            FakeShadeContext sc;
            while (!edited) {
                for (int i = 0; i < kPoints; ++i)
                    if (!accepted(i, Evaluate(map, sc, i))) ++refused;
                ++rounds;
            }
        });
    }
    std::thread ui([&] {
        for (int pass = 0; pass < kEditPasses; ++pass) {
            edit(pass);
            while (rounds < (pass + 1) * kRenderThreads) std::this_thread::yield();
        }
        edited = true;
    });
    ui.join();
    for (std::thread& t : render) t.join();
    return refused;
}

class ConcurrentEvaluation : public ::testing::TestWithParam<int> {
protected:
    ScopedModuleInstance module;
};

TEST_P(ConcurrentEvaluation, EditsDuringAFrameChangeNoValueUntilTheNextUpdate) {
    Nested live(GetParam());
    const std::vector<Sample> frame = live.Frame();
    EXPECT_EQ(RefusedDuringEdits(*live.map, [&](int pass) { live.Edit(pass); },
                                 [&](int i, const Sample& s) { return Same(s, frame[i]); }),
              0);

    // The next frame has every edit, as the same edits made on one thread give.
    Nested reference(GetParam());
    for (int pass = 0; pass < kEditPasses; ++pass) reference.Edit(pass);
    reference.Update();
    live.Update();
    const std::vector<Sample> next = live.Frame(), expected = reference.Frame();
    for (int i = 0; i < kPoints; ++i) EXPECT_TRUE(Same(next[i], expected[i])) << i;
}

// The passes edit every setting of the map's texture output, the switches too, to its other
// value, by turns, the last pass to the edited values. A sample sees each setting whole, before
// an edit or after it, and so is the frame's value (through the identity output) filtered by one
// of the mixes of the settings' two values; its colour and its bump are two evaluations, each
// with its own mix.
TEST_P(ConcurrentEvaluation, TextureOutputEditsShowEachSettingWholeInASample) {
    Nested live(GetParam());
    TextureOutput* out = OutputOf(*live.map);
    if (!out) GTEST_SKIP() << "the map has no texture output";
    const std::vector<Sample> frame = live.Frame();

    TextureOutput* probe = GetNewDefaultTextureOutput();
    std::vector<std::array<Sample, kSettingMixes>> filtered(kPoints);
    for (int mix = 0; mix < kSettingMixes; ++mix) {
        SetMix(*probe, mix);
        for (int i = 0; i < kPoints; ++i) filtered[i][mix] = {probe->Filter(frame[i].color), probe->Filter(frame[i].bump)};
    }
    probe->DeleteThis();

    const int everySetting = kSettingMixes - 1;
    EXPECT_EQ(RefusedDuringEdits(*live.map, [&](int pass) { SetMix(*out, (kEditPasses - 1 - pass) % 2 ? 0 : everySetting); },
                                 [&](int i, const Sample& s) {
                                     const auto& f = filtered[i];
                                     return std::any_of(f.begin(), f.end(), [&](const Sample& m) { return m.color == s.color; }) &&
                                            std::any_of(f.begin(), f.end(), [&](const Sample& m) { return m.bump == s.bump; });
                                 }),
              0);

    // The last pass left every setting edited.
    const std::vector<Sample> next = live.Frame();
    for (int i = 0; i < kPoints; ++i) EXPECT_TRUE(Same(next[i], filtered[i][everySetting])) << i;
}

INSTANTIATE_TEST_SUITE_P(EveryClass, ConcurrentEvaluation, ::testing::Range(0, kNumClasses),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(ClassDescAt(info.param)->InternalName(),
                                                ClassDescAt(info.param)->InternalName() +
                                                    std::wcslen(ClassDescAt(info.param)->InternalName()));
                         });

}  // namespace
}  // namespace ostrel::test

// Maps of every class set up from the fuzzer's bytes (every parameter of every block, texture
// output settings, curve points, sub-maps nested below one another), updated at any time and
// evaluated at any point: finite, huge, denormal, infinite or not a number. Finite settings must
// give colours and mono values that are numbers, wherever the point is.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/scene/scene_file.h"
#include "fixtures/fake_shade_context.h"
#include "fixtures/module_instance.h"
#include "framework/class_list.h"
#include "fuzz_maps.h"

namespace {

using ostrel::fuzz::FuzzInput;

constexpr int kMaxMaps = 6;
constexpr int kMaxPoints = 8;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void FillContext(ostrel::test::FakeShadeContext& sc, FuzzInput& in, INode* node, TimeValue t) {
    sc.p = in.AnyPoint();
    sc.pObj = in.AnyPoint();
    sc.dpdx = in.AnyPoint();
    sc.dpdy = in.AnyPoint();
    for (const int ch : {0, 1, 2, 3, 99}) {
        sc.uvw[ch] = in.AnyPoint();
        sc.duvw[ch] = in.AnyPoint();
    }
    for (Point3& d : sc.dpduvw) d = in.AnyPoint();
    sc.hasBumpBasis = in.ConsumeBool();
    sc.bumpBasis[0] = in.AnyPoint();
    sc.bumpBasis[1] = in.AnyPoint();
    sc.normal = in.AnyPoint();
    sc.view = in.AnyPoint();
    sc.screenUV = Point2(in.Any(), in.Any());
    sc.screenDUV = Point2(in.Any(), in.Any());
    sc.objectOffset = in.FinitePoint();
    sc.vectorScale = in.Finite();
    sc.node = in.ConsumeBool() ? node : nullptr;
    sc.face = in.Int();
    sc.mtlNum = in.Int();
    sc.filterMaps = in.ConsumeBool();
    sc.time = t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ostrel::test::ScopedModuleInstance module;
    FuzzInput in(data, size);
    Interface& core = *GetCOREInterface();
    INode* node = core.CreateObjectNode(nullptr);
    Matrix3 tm;
    for (int r = 0; r < 4; ++r) tm.SetRow(r, in.FinitePoint());
    node->SetNodeTM(tm);
    {
        // The root first; each map takes sub-maps only from those after it, so none leads back.
        ostrel::scene::ObjectHolder holder;
        std::vector<Texmap*> maps(in.ConsumeIntegralInRange(1, kMaxMaps));
        for (Texmap*& map : maps) {
            map = static_cast<Texmap*>(ostrel::ClassDescAt(in.ConsumeIntegralInRange(0, ostrel::kNumClasses - 1))->Create(FALSE));
            holder.Add(map);
        }
        for (std::size_t i = 0; i < maps.size(); ++i)
            ostrel::fuzz::FillMap(*maps[i], in, std::vector<Texmap*>(maps.begin() + i + 1, maps.end()), node);

        const TimeValue t = in.Int();
        const ULONG renderFlags = in.ConsumeBool() ? 0 : 1;
        for (Texmap* map : maps) map->RenderBegin(t, renderFlags);
        Interval valid = FOREVER;
        maps[0]->Update(t, valid);
        for (int i = 0; i < kMaxPoints && in.remaining_bytes() > 0; ++i) {
            ostrel::test::FakeShadeContext sc;
            FillContext(sc, in, node, t);
            const AColor c = maps[0]->EvalColor(sc);
            Check(!std::isnan(c.r) && !std::isnan(c.g) && !std::isnan(c.b) && !std::isnan(c.a), "a colour that is not a number");
            Check(!std::isnan(maps[0]->EvalMono(sc)), "a mono value that is not a number");
            sc.ClearCache();
            maps[0]->EvalNormalPerturb(sc);
        }
        for (Texmap* map : maps) map->RenderEnd(t);
    }
    core.DeleteNode(node);
    return 0;
}

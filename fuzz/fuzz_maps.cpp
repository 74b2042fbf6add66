/*
 * Turns a fuzzer's bytes into map settings by walking each parameter block's descriptor, so a new
 * parameter of a known type is covered without changes here. FillMap goes through a map's blocks,
 * FillBlock through the parameters and table entries of one block, and each entry then gets either
 * two keys or a single value. All draws come from one shared input, so their order decides what a
 * given byte string means, and reordering them changes what saved inputs reproduce.
 */
#include "fuzz_maps.h"

#include <algorithm>

#include "host/curve.h"
#include "host/texture_output.h"
#include "maps/wood_map.h"

namespace ostrel::fuzz {

namespace {

constexpr int kMaxTableSize = 8;
constexpr int kMaxCurvePoints = 5;
// Enough for the wood map's filtering to be reached, few enough for a sample to stay quick.
constexpr int kMaxWoodSamples = 4;

void FillOutput(TextureOutput& out, FuzzInput& in) {
    for (int s = 0; s < TEXOUT_NUM_SETTINGS; ++s) out.SetSetting(static_cast<TexOutSetting>(s), in.Finite());
}

// Points in increasing x, as the curve control's editor keeps them.
void FillCurve(ICurveCtl& ctl, FuzzInput& in) {
    ICurve* curve = ctl.GetControlCurve(0);
    if (!curve) return;
    // At least two points, so that the curve has a segment.
    std::vector<CurvePoint> points(in.ConsumeIntegralInRange(2, kMaxCurvePoints));
    for (CurvePoint& p : points) {
        p.p = Point2(in.Finite(), in.Finite());
        p.in = Point2(in.Finite(), in.Finite());
        p.out = Point2(in.Finite(), in.Finite());
    }
    // Sorts whole points, so each keeps its own tangents. Finite never yields NaN, which would
    // break the ordering that std::sort relies on.
    std::sort(points.begin(), points.end(), [](const CurvePoint& a, const CurvePoint& b) { return a.p.x < b.p.x; });
    // The count comes first, so that every index set below exists.
    curve->SetNumPts(static_cast<int>(points.size()));
    for (int i = 0; i < static_cast<int>(points.size()); ++i) curve->SetPoint(0, i, &points[i], FALSE, FALSE);
}

// Calls set with a value of the parameter's number type (int for switches) drawn from the input;
// false, drawing nothing, for a parameter that holds no number.
template <class Set> bool WithNumber(const ParamDef& def, FuzzInput& in, Set set) {
    // Set is called with a different type in each case, so callers pass a generic lambda.
    switch (BaseType(def.type)) {
    case TYPE_FLOAT: set(in.Finite()); return true;
    case TYPE_INT:
    case TYPE_BOOL: set(in.Int()); return true;
    case TYPE_RGBA: set(in.FiniteColor()); return true;
    case TYPE_FRGBA: set(AColor(in.FiniteColor(), in.Finite())); return true;
    default: return false;
    }
}

void FillEntry(IParamBlock2& pb, const ParamDef& def, int index, FuzzInput& in, const std::vector<Texmap*>& subMaps,
               INode* node) {
    // Numbers are done here; what falls through holds text, a map, a node or a referenced object.
    if (WithNumber(def, in, [&](const auto& v) { pb.SetValue(def.id, 0, v, index); })) return;
    switch (BaseType(def.type)) {
    case TYPE_STRING: pb.SetValue(def.id, 0, in.Text(64).c_str(), index); break;
    case TYPE_TEXMAP: {
        // -1 stands for no map. With three sub-maps the range is -1 to 2; with none it is -1 to
        // -1, so the slot is always cleared.
        const int pick = in.ConsumeIntegralInRange(-1, static_cast<int>(subMaps.size()) - 1);
        pb.SetValue(def.id, 0, pick < 0 ? nullptr : subMaps[pick], index);
        break;
    }
    case TYPE_INODE: pb.SetValue(def.id, 0, in.ConsumeBool() ? node : nullptr, index); break;
    case TYPE_REFTARG: {
        // The object the block already holds is changed in place, not replaced. A null or an
        // object of another class fails both casts and is left alone.
        ReferenceTarget* held = nullptr;
        Interval valid = FOREVER;
        pb.GetValue(def.id, 0, held, valid, index);
        if (auto* out = dynamic_cast<TextureOutput*>(held)) FillOutput(*out, in);
        if (auto* ctl = dynamic_cast<ICurveCtl*>(held)) FillCurve(*ctl, in);
        break;
    }
    default: break;
    }
}

// Two keys at any times.
void FillKeys(IParamBlock2& pb, const ParamDef& def, int index, FuzzInput& in) {
    for (int k = 0; k < 2; ++k) {
        // The time is drawn even for a parameter without a number, which then gets no key. Both
        // keys may fall on the same time.
        const TimeValue t = in.Int();
        WithNumber(def, in, [&](const auto& v) { pb.SetKey(def.id, t, v, index); });
    }
}

}  // namespace

void FillBlock(IParamBlock2& pb, FuzzInput& in, const std::vector<Texmap*>& subMaps, INode* node) {
    const ParamBlockDesc2& desc = *pb.GetDesc();
    for (int i = 0; i < desc.Count(); ++i) {
        const ParamDef& def = *desc.GetParamDefByIndex(i);
        const int entries = IsTabType(def.type) ? in.ConsumeIntegralInRange(0, kMaxTableSize) : 1;
        // The table is resized before its entries are written; a size of 0 leaves it empty and
        // skips the loop.
        if (IsTabType(def.type)) pb.SetCount(def.id, entries);
        for (int index = 0; index < entries; ++index) {
            // About one animatable entry in eight is keyed instead of getting a constant value.
            if ((def.flags & P_ANIMATABLE) && in.ConsumeIntegralInRange(0, 7) == 0) FillKeys(pb, def, index, in);
            else FillEntry(pb, def, index, in, subMaps, node);
        }
    }
}

void FillMap(Texmap& map, FuzzInput& in, const std::vector<Texmap*>& subMaps, INode* node) {
    for (int b = 0; b < map.NumParamBlocks(); ++b)
        if (IParamBlock2* pb = map.GetParamBlock(b)) FillBlock(*pb, in, subMaps, node);
    // Runs after all blocks are filled, since filling would overwrite the limit.
    if (auto* wood = dynamic_cast<OstrelWood*>(&map)) {
        // Each key, or the value where there is none: between keys the value lies within theirs.
        IParamBlock2& pb = *wood->pblock;
        const ParamID id = wood_main::samples;
        int samples = 0;
        // Setting a key at its own time replaces its value: a key of 1000 samples becomes 4, and
        // smaller ones stay.
        for (int k = 0; k < pb.NumKeys(id); ++k)
            if (pb.GetKeyValue(id, k, samples) && samples > kMaxWoodSamples) pb.SetKey(id, pb.GetKeyTime(id, k), kMaxWoodSamples);
        Interval valid = FOREVER;
        // Only for a parameter without keys, where the value at time 0 holds at every time.
        if (!pb.NumKeys(id) && pb.GetValue(id, 0, samples, valid) && samples > kMaxWoodSamples)
            pb.SetValue(id, 0, kMaxWoodSamples);
    }
}

}  // namespace ostrel::fuzz

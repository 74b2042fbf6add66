// The skeleton every map of the module is built on.
//
// A map derives from OstrelMap<Map, N> (N: its number of sub-map slots), or from OstrelOutputMap
// when it filters a colour through a texture output, and describes itself in static tables:
//
//   static ClassDesc2* Descriptor();             its class descriptor
//   static constexpr Class_ID kClassID;
//   static constexpr int kClassNameId;           string id of its class name
//   static constexpr const MCHAR* kInternalName;
//   static constexpr MapRef kRefs[];             every reference slot that is not a sub-map
//   static constexpr int kFirstSubMapRef;        sub-map slot i is reference kFirstSubMapRef + i
//   static constexpr SubMapSlot kSubMaps[N];     slot names and the buttons that show the slots
//   static constexpr MapBlock kBlocks[];         GetParamBlock's order
//   static constexpr MapBlock kRefreshedBlocks[];  blocks whose changes refresh their rollout
//   static constexpr int kCloneOrder[];          references cloned, in this order
//   static constexpr bool kPassLocalized;        sub-map track names: caller's flag, or localized
//
// and supplies its own behaviour: its constructor (its fields, then Construct()), Reset (with
// the shared steps ResetTextureOutput, MakeCurveControl and ClearSubMaps), ReadParams(t) (the
// cached fields, after the texture output, the sub-maps and the coordinate helper are updated),
// InstallRolloutProcs() (the procedures of its own rollouts; the "Mapping" rollout's is the
// skeleton's) and EnableControls() (the enabling of its open main rollout), both for
// CreateParamDlg, and, for an output map, kNeutral and ComputeColor(sc, colour) (false: a
// failed point, answered with the neutral colour and not cached).
#pragma once

#include "framework/curve_helpers.h"
#include "framework/module.h"
#include "framework/ostrel_xyz.h"
#include "framework/xyz_rollout.h"
#include "host/core.h"
#include "host/curve.h"
#include "host/paramblock.h"
#include "host/shade_context.h"
#include "host/texmap.h"
#include "host/texture_output.h"
#include "host/viewport.h"

#include <array>
#include <new>
#include <type_traits>

namespace ostrel {

// The blocks a map may hold; which it has is in its tables.
enum class MapBlock { Main, Curve, Maps, XYZ };

// A reference slot other than a sub-map, with its track-view name.
struct MapRef {
    enum Kind { Block, Output, CurveControl } kind;
    MapBlock block;  // for Block
    int nameId;
};
constexpr MapRef BlockRef(MapBlock block, int nameId) { return {MapRef::Block, block, nameId}; }
constexpr MapRef OutputRef(int nameId) { return {MapRef::Output, MapBlock::Main, nameId}; }
constexpr MapRef CurveRef(int nameId) { return {MapRef::CurveControl, MapBlock::Main, nameId}; }

// A sub-map slot: its name, and the block parameter whose button shows it.
struct SubMapSlot {
    int nameId;
    MapBlock block;
    ParamID param;
};

template <class Map, int N>
class OstrelMap : public Texmap, public ISubMap {
public:
    IParamBlock2* pblock = nullptr;
    IParamBlock2* pbCurve = nullptr;
    IParamBlock2* pbMaps = nullptr;
    IParamBlock2* pbXYZ = nullptr;
    OstrelXYZ xyz;
    std::array<Texmap*, N> subMaps{};
    std::array<BOOL, N> mapOn{};
    TextureOutput* texout = nullptr;
    ICurveCtl* curveCtl = nullptr;
    Interval validity = NEVER;
    TexHandle* texHandle = nullptr;
    Interval texHandleValid = NEVER;

    ~OstrelMap() override { DiscardTexHandle(); }

    IParamBlock2*& Block(MapBlock b) {
        switch (b) {
        case MapBlock::Main: return pblock;
        case MapBlock::Curve: return pbCurve;
        case MapBlock::Maps: return pbMaps;
        default: return pbXYZ;
        }
    }

    // ---- identity
    Class_ID ClassID() override { return Map::kClassID; }
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
    void GetClassName(MSTR& s OSTREL_LOCALIZED_FLAG) const override { s = GetString(Map::kClassNameId); }
    void* GetInterface(ULONG id) override {
        if constexpr (std::is_base_of_v<ResourceMakerCallback, Map>) {
            if (id == I_RESMAKER_INTERFACE)
                return static_cast<ResourceMakerCallback*>(static_cast<Map*>(this));
        }
        return Texmap::GetInterface(id);
    }
    using Texmap::GetInterface;

    // ---- references and sub-anims
    int NumRefs() override { return static_cast<int>(std::size(Map::kRefs)) + N; }
    RefTargetHandle GetReference(int i) override {
        if (const int s = SubMapOfRef(i); s >= 0) return subMaps[s];
        const MapRef* r = RefAt(i);
        if (!r) return nullptr;
        switch (r->kind) {
        case MapRef::Block: return Block(r->block);
        case MapRef::Output: return texout;
        default: return curveCtl;
        }
    }
    void SetReference(int i, RefTargetHandle target) override {
        if (const int s = SubMapOfRef(i); s >= 0) {
            subMaps[s] = static_cast<Texmap*>(target);
            return;
        }
        const MapRef* r = RefAt(i);
        if (!r) return;
        switch (r->kind) {
        case MapRef::Block: Block(r->block) = static_cast<IParamBlock2*>(target); break;
        case MapRef::Output: texout = static_cast<TextureOutput*>(target); break;
        default: curveCtl = static_cast<ICurveCtl*>(target); break;
        }
    }
    int NumSubs() override { return NumRefs(); }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    MSTR SubAnimName(int i OSTREL_LOCALIZED_FLAG) override {
        if (const int s = SubMapOfRef(i); s >= 0) {
#if OSTREL_HOST_LOCALIZED_NAMES
            return GetSubTexmapTVName(s, Map::kPassLocalized ? localized : true);
#else
            return GetSubTexmapTVName(s);
#endif
        }
        const MapRef* r = RefAt(i);
        return r ? MSTR(GetString(r->nameId)) : MSTR();
    }

    int NumParamBlocks() override { return static_cast<int>(std::size(Map::kBlocks)); }
    IParamBlock2* GetParamBlock(int i) override {
        return i >= 0 && i < NumParamBlocks() ? Block(Map::kBlocks[i]) : nullptr;
    }
    IParamBlock2* GetParamBlockByID(BlockID id) override {
        for (const MapBlock b : Map::kBlocks)
            if (IParamBlock2* pb = Block(b); pb && pb->ID() == id) return pb;
        return nullptr;
    }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle target, PartID&,
                               RefMessage message, BOOL) override {
        if (message != REFMSG_CHANGE) return REF_SUCCEED;
        validity = NEVER;
        for (const MapBlock b : Map::kRefreshedBlocks) {
            IParamBlock2* pb = Block(b);
            if (!pb || target != pb) continue;
            const ParamID p = pb->LastNotifyParamID();
            Map::Descriptor()->InvalidateUI(pb->GetDesc(), p, -1);
            if (p != -1) DiscardTexHandle();
            break;
        }
        return REF_SUCCEED;
    }

    // ---- sub-maps
    int NumSubTexmaps() override { return N; }
    Texmap* GetSubTexmap(int i) override { return i >= 0 && i < N ? subMaps[i] : nullptr; }
    void SetSubTexmap(int i, Texmap* m) override {
        if (i < 0 || i >= N) return;
        ReplaceReference(Map::kFirstSubMapRef + i, m);
        const SubMapSlot& slot = Map::kSubMaps[i];
        if (IParamBlock2* pb = Block(slot.block))
            Map::Descriptor()->InvalidateUI(pb->GetDesc(), slot.param, -1);
        validity = NEVER;
    }
    MSTR GetSubTexmapSlotName(int i OSTREL_LOCALIZED_FLAG) override {
        return i >= 0 && i < N ? MSTR(GetString(Map::kSubMaps[i].nameId)) : MSTR();
    }
    BOOL SetDlgThing(ParamDlg* dlg) override {
        if (!texout || !dlg || dlg != texoutDlg) return FALSE;
        dlg->SetThing(texout);
        return TRUE;
    }

    // ---- update
    void Update(TimeValue t, Interval& valid) override {
        if (!pblock) return;
        if (!validity.InInterval(t)) {
            validity = FOREVER;
            if (texout) texout->Update(t, validity);
            for (Texmap* m : subMaps)
                if (m) m->Update(t, validity);
            xyz.Update(pbXYZ, t, validity);
            static_cast<Map*>(this)->ReadParams(t);
        }
        valid &= validity;
    }
    Interval Validity(TimeValue t) override {
        Interval scratch = NEVER;
        Update(t, scratch);
        return validity;
    }

    // ---- mapping requirements
    ULONG LocalRequirements(int) override { return UsesChannel() ? MTLREQ_UV : 0; }
    void MappingsRequired(int, BitArray& mapreq, BitArray&) override {
        if (UsesChannel() && xyz.channel >= 0 && xyz.channel < mapreq.GetSize())
            mapreq.Set(xyz.channel);
    }

    // ---- viewport
    BOOL SupportTexDisplay() override { return TRUE; }
    DWORD_PTR GetActiveTexHandle(TimeValue t, TexHandleMaker& maker) override {
        if (texHandle && texHandleValid.InInterval(t)) return texHandle->GetHandle();
        DiscardTexHandle();
        texHandle = maker.MakeHandle(GetVPDisplayDIB(t, maker, texHandleValid, FALSE, 0, 0));
        return texHandle ? texHandle->GetHandle() : 0;
    }
    void ActivateTexDisplay(BOOL onOff) override {
        if (!onOff) DiscardTexHandle();
    }

    // ---- editing
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override {
        IAutoMParamDlg* master = Map::Descriptor()->CreateParamDlgs(hwMtlEdit, imp, this);
        if (texout) {
            texoutDlg = texout->CreateParamDlg(hwMtlEdit, imp);
            if (master && texoutDlg) master->AddDlg(texoutDlg);
        }
        static_cast<Map*>(this)->InstallRolloutProcs();
        if (pbXYZ) pbXYZ->GetDesc()->SetUserDlgProc(new (std::nothrow) OstrelXYZDlgProc(this));
        static_cast<Map*>(this)->EnableControls();
        return master;
    }

    RefTargetHandle Clone(RemapDir& remap) override {
        Map* copy = new (std::nothrow) Map;
        if (!copy) return nullptr;
        static_cast<MtlBase&>(*copy) = static_cast<const MtlBase&>(*this);
        for (const int ref : Map::kCloneOrder) copy->ReplaceReference(ref, remap.CloneRef(GetReference(ref)));
        copy->validity = NEVER;
        for (int i = 0; i < N; ++i) {
            copy->ReplaceReference(Map::kFirstSubMapRef + i, nullptr);
            if (subMaps[i]) copy->ReplaceReference(Map::kFirstSubMapRef + i, remap.CloneRef(subMaps[i]));
            copy->mapOn[i] = mapOn[i];
        }
        BaseClone(this, copy, remap);
        return copy;
    }

protected:
    // The texture-output rollout of the latest CreateParamDlg, shared by the class's instances.
    static inline ParamDlg* texoutDlg = nullptr;

    // Builds the blocks from the class's descriptions and resets the map; called by the map's
    // constructor once its own fields are set.
    void Construct() {
        Map::Descriptor()->MakeAutoParamBlocks(this);
        Reset();
    }
    // The map's own rollout procedures and their enabling; none by default.
    void InstallRolloutProcs() {}
    void EnableControls() {}

    // The shared steps of Reset.
    void ResetTextureOutput() {
        if (texout) texout->Reset();
        else ReplaceReference(RefOfKind(MapRef::Output), GetNewDefaultTextureOutput());
    }
    void MakeCurveControl() {
        ReplaceReference(RefOfKind(MapRef::CurveControl),
                         CreateInstance(CURVE_CONTROL_SCLASS_ID, CURVE_CONTROL_CLASS_ID));
        if (!curveCtl) return;
        curveCtl->RegisterResourceMaker(this);
        InitCurveControl(curveCtl);
    }
    void ClearSubMaps() {
        for (int i = 0; i < N; ++i) DeleteReference(Map::kFirstSubMapRef + i);
    }

    void DiscardTexHandle() {
        if (!texHandle) return;
        texHandle->DeleteThis();
        texHandle = nullptr;
    }

private:
    bool UsesChannel() const {
        return xyz.mappingType == MappingType::Channel2D ||
               xyz.mappingType == MappingType::ChannelRealWorld;
    }
    static int SubMapOfRef(int i) {
        const int s = i - Map::kFirstSubMapRef;
        return s >= 0 && s < N ? s : -1;
    }
    // The slot of a non-sub-map reference: kRefs lists them in reference order, skipping the
    // sub-map range.
    static constexpr int RefOfKind(MapRef::Kind kind) {
        for (int k = 0; k < static_cast<int>(std::size(Map::kRefs)); ++k)
            if (Map::kRefs[k].kind == kind) return k < Map::kFirstSubMapRef ? k : k + N;
        return -1;
    }
    static const MapRef* RefAt(int i) {
        if (i < 0 || i >= static_cast<int>(std::size(Map::kRefs)) + N) return nullptr;
        const int k = i < Map::kFirstSubMapRef ? i : i - N;
        return &Map::kRefs[k];
    }
};

// A map whose colour passes through a texture output, with the shared evaluation skeleton.
template <class Map, int N>
class OstrelOutputMap : public OstrelMap<Map, N> {
public:
    AColor EvalColor(ShadeContext& sc) override {
        if (!sc.doMaps) return Map::kNeutral;
        AColor c;
        if (sc.GetCache(this, c)) return c;
        if (this->gbufID) sc.SetGBufferID(this->gbufID);
        if (!static_cast<Map*>(this)->ComputeColor(sc, c)) return Map::kNeutral;
        c = this->texout->Filter(c);
        sc.PutCache(this, c);
        return c;
    }
    float EvalMono(ShadeContext& sc) override {
        const AColor c = EvalColor(sc);
        return (c.g + c.r + c.b) * 0.33333334f;
    }
};

// The class descriptor every map's descriptor is.
template <class Map>
class OstrelClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    ReferenceTarget* Create(BOOL) override { return new (std::nothrow) Map; }
    const MCHAR* ClassName() override { return GetString(Map::kClassNameId); }
#if OSTREL_HOST_LOCALIZED_NAMES
    const MCHAR* NonLocalizedClassName() override { return GetString(Map::kClassNameId); }
#endif
    const MCHAR* InternalName() override { return Map::kInternalName; }
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
    Class_ID ClassID() override { return Map::kClassID; }
    const MCHAR* Category() override { return TEXMAP_CAT_3D; }
    HINSTANCE HInstance() override { return ModuleInstance(); }
};

}  // namespace ostrel

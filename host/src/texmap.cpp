/*
 * Provides the default behaviour of materials, maps and their sub-map slots: empty slots, no
 * display handle, nothing to do around a render. Requirements and MappingsRequired go down through
 * the sub-maps by recursion, so a map at the top answers for everything plugged in below it. That
 * recursion relies on the maps forming no loop.
 */
#include "host/texmap.h"

#include "host/shade_context.h"

BOOL ResourceMakerCallback::SetCustomImageList(HIMAGELIST&, ICurveCtl*) { return FALSE; }
BOOL ResourceMakerCallback::GetToolTip(int, MSTR&, ICurveCtl*) { return FALSE; }
void ResourceMakerCallback::ResetCallback(int, ICurveCtl*) {}
void ResourceMakerCallback::NewCurveCreatedCallback(int, ICurveCtl*) {}

Texmap* ISubMap::GetSubTexmap(int) { return nullptr; }
void ISubMap::SetSubTexmap(int, Texmap*) {}
int ISubMap::SubTexmapOn(int) { return 1; }
BOOL ISubMap::SetDlgThing(ParamDlg*) { return FALSE; }

namespace {
// The track-view name: the slot, and what fills it.
MSTR TrackViewName(MSTR slot, Texmap* map) {
    // An empty slot shows its own name only. A slot "Colour" holding a map named "Wood" gives
    // "Colour: Wood"; a map without a name is shown by its class name instead.
    if (!map) return slot;
    MSTR mapName = map->GetName();
    if (mapName.isNull()) map->GetClassName(mapName);
    return slot + MSTR(L": ") + mapName;
}
}  // namespace

#if OSTREL_HOST_LOCALIZED_NAMES
MSTR ISubMap::GetSubTexmapSlotName(int, bool) { return MSTR(); }
MSTR ISubMap::GetSubTexmapTVName(int i, bool localized) {
    return TrackViewName(GetSubTexmapSlotName(i, localized), GetSubTexmap(i));
}
#else
MSTR ISubMap::GetSubTexmapSlotName(int) { return MSTR(); }
MSTR ISubMap::GetSubTexmapTVName(int i) {
    return TrackViewName(GetSubTexmapSlotName(i), GetSubTexmap(i));
}
#endif

// Copies just these three fields. Sub-maps and other references are not carried over, so a Clone
// has to deal with them itself.
MtlBase& MtlBase::operator=(const MtlBase& m) {
    name = m.name;
    mtlFlags = m.mtlFlags;
    gbufID = m.gbufID;
    return *this;
}

void* MtlBase::GetInterface(ULONG id) {
    // The cast is made before the pointer turns into void*, so a caller can turn it back into an
    // ISubMap*.
    if (id == I_SUBMAP) return dynamic_cast<ISubMap*>(this);
    return ReferenceTarget::GetInterface(id);
}

ULONG MtlBase::LocalRequirements(int) { return 0; }

ULONG MtlBase::Requirements(int subMtlNum) {
    // Flags are only ever added: the map's own bits first, then those of each filled slot, asked
    // with the same subMtlNum.
    ULONG req = LocalRequirements(subMtlNum);
    if (ISubMap* sub = SubMaps())
        for (int i = 0; i < sub->NumSubTexmaps(); ++i)
            if (Texmap* map = sub->GetSubTexmap(i)) req |= map->Requirements(subMtlNum);
    return req;
}

void MtlBase::MappingsRequired(int subMtlNum, BitArray& mapreq, BitArray& bumpreq) {
    if (ISubMap* sub = SubMaps())
        for (int i = 0; i < sub->NumSubTexmaps(); ++i)
            if (Texmap* map = sub->GetSubTexmap(i)) map->MappingsRequired(subMtlNum, mapreq, bumpreq);
}

DWORD_PTR MtlBase::GetActiveTexHandle(TimeValue, TexHandleMaker&) { return 0; }
void MtlBase::ActivateTexDisplay(BOOL) {}
int MtlBase::RenderBegin(TimeValue, ULONG) { return 0; }
int MtlBase::RenderEnd(TimeValue) { return 0; }

float Texmap::EvalMono(ShadeContext& sc) {
    const AColor c = EvalColor(sc);
    // Plain average without alpha: (0.9, 0.3, 0.0) gives 0.4.
    return (c.r + c.g + c.b) / 3.0f;
}

/*
 * Answers a sub-map's questions about the sample either from the substitutes its builder has set
 * or by asking the wrapped context. Construction takes the snapshot and sets no substitute, so a
 * fresh wrapper gives the wrapped context's points until the builder fills in the mapping type,
 * channels or tile id. The wrapped context is held by plain pointer and not owned, so it must
 * outlive the wrapper. As it may itself be a wrapper, substitutes can be nested: a query the outer
 * one does not answer passes to the inner one.
 */
#include "framework/ostrel_sc.h"

#include "framework/tiling.h"

#include <algorithm>

namespace ostrel {

// Maps read these members directly, as EvalColor does with sc.doMaps, so no virtual call can
// forward them and they have to be copied. A later change to the wrapped context's members does
// not show here.
OstrelSC::OstrelSC(ShadeContext& sc) : wrapped(&sc) {
    mode = sc.mode;
    doMaps = sc.doMaps;
    filterMaps = sc.filterMaps;
    shadow = sc.shadow;
    backFace = sc.backFace;
    mtlNum = sc.mtlNum;
    ambientLight = sc.ambientLight;
    nLights = sc.nLights;
    rayLevel = sc.rayLevel;
    xshadeID = sc.xshadeID;
    atmosSkipLight = sc.atmosSkipLight;
    globContext = sc.globContext;

    out.flags = sc.out.flags;
    out.c = sc.out.c;
    out.t = sc.out.t;
    out.ior = sc.out.ior;
    out.gbufId = sc.out.gbufId;
    // Only the elements in use are copied, and never more than the array holds, whatever count
    // the wrapped context carries; the copy's count says what it holds.
    out.nElements = std::min(sc.out.nElements, ShadeOutput::kMaxElements);
    // A negative count passes through the min above unchanged. With -1, out.nElements stays -1 and
    // the max makes the copy length 0.
    std::copy_n(sc.out.elementVals, std::max(out.nElements, 0), out.elementVals);
}

// Not forwarded: code that compares class ids sees the wrapper's own id, not that of the context
// inside.
Class_ID OstrelSC::ClassID() { return Class_ID(0x7c0a38f1, 0x2f1a67f2); }

// The substitute answers in one space only. With WorldXYZ set, P gives the point while PObj still
// gives the wrapped context's object point; neither is converted into the other.
Point3 OstrelSC::P() { return mappingType == MappingType::WorldXYZ ? point : wrapped->P(); }

Point3 OstrelSC::PObj() {
    return mappingType == MappingType::ObjectXYZ ? point : wrapped->PObj();
}

void OstrelSC::ScreenUV(Point2& uv, Point2& duv) {
    // The wrapped call comes first because it fills both outputs; made afterwards, it would
    // overwrite the substitute uv. duv stays the wrapped context's own. A point of (0.25, 0.5, 7)
    // gives uv (0.25, 0.5), its z being dropped.
    wrapped->ScreenUV(uv, duv);
    if (mappingType == MappingType::Screen) uv = Point2(point.x, point.y);
}

// The first match wins: tile id, the channel under a channel mapping type, the channel by number,
// the second channel, then the wrapped context. As unsigned, a mapping type of -1 becomes the
// largest value and fails the range test.
Point3 OstrelSC::UVW(int ch) {
    // Comes before the channel tests, so channel 99 gives the tile id even if a substitute channel
    // is also 99. A tile id of 3 is answered as (3, 3, 3).
    if (useTileId && ch == TILE_ID_CHANNEL) return Point3(tileId, tileId, tileId);
    // Unsigned, so that "no mapping type" (-1) is not a channel type.
    if (static_cast<unsigned>(mappingType) <= MappingType::ChannelRealWorld && ch == channel)
        return point;
    // Applies under any mapping type, so a builder can replace a channel by number alone. The test
    // above 0 leaves out the unset -1 and also channel 0, which is replaced only through a channel
    // mapping type.
    if (channel > 0 && ch == channel) return point;
    // Reached only when the first channel did not match: if both numbers are equal, point is
    // returned and point2 is never used.
    if (channel2 > 0 && ch == channel2) return point2;
    return wrapped->UVW(ch);
}

// From here on every method is a plain forward. A virtual missing from this list would get the
// base class's version, which knows nothing of the wrapped context.
BOOL OstrelSC::InMtlEditor() { return wrapped->InMtlEditor(); }
int OstrelSC::Antialias() { return wrapped->Antialias(); }
int OstrelSC::ProjType() { return wrapped->ProjType(); }
LightDesc* OstrelSC::Light(int n) { return wrapped->Light(n); }
TimeValue OstrelSC::CurTime() { return wrapped->CurTime(); }
int OstrelSC::NodeID() { return wrapped->NodeID(); }
INode* OstrelSC::Node() { return wrapped->Node(); }
Object* OstrelSC::GetEvalObject() { return wrapped->GetEvalObject(); }
Point3 OstrelSC::BarycentricCoords() { return wrapped->BarycentricCoords(); }
int OstrelSC::FaceNumber() { return wrapped->FaceNumber(); }
Point3 OstrelSC::Normal() { return wrapped->Normal(); }
// Normal reads through the same pointer, so the new normal shows here at once and also outlasts
// the wrapper. A caller that needs the old one back must save it first.
void OstrelSC::SetNormal(Point3 p) { wrapped->SetNormal(p); }
Point3 OstrelSC::OrigNormal() { return wrapped->OrigNormal(); }
Point3 OstrelSC::GNormal() { return wrapped->GNormal(); }
float OstrelSC::Curve() { return wrapped->Curve(); }
Point3 OstrelSC::V() { return wrapped->V(); }
void OstrelSC::SetView(Point3 p) { wrapped->SetView(p); }
Point3 OstrelSC::OrigView() { return wrapped->OrigView(); }
Point3 OstrelSC::ReflectVector() { return wrapped->ReflectVector(); }
Point3 OstrelSC::RefractVector(float ior) { return wrapped->RefractVector(ior); }
void OstrelSC::SetIOR(float ior) { wrapped->SetIOR(ior); }
float OstrelSC::GetIOR() { return wrapped->GetIOR(); }
Point3 OstrelSC::CamPos() { return wrapped->CamPos(); }
void OstrelSC::DP(Point3& dpdx, Point3& dpdy) { wrapped->DP(dpdx, dpdy); }
Point3 OstrelSC::DP() { return wrapped->DP(); }
Point3 OstrelSC::DPObj() { return wrapped->DPObj(); }
Box3 OstrelSC::ObjectBox() { return wrapped->ObjectBox(); }
Point3 OstrelSC::PObjRelBox() { return wrapped->PObjRelBox(); }
Point3 OstrelSC::DPObjRelBox() { return wrapped->DPObjRelBox(); }
IPoint2 OstrelSC::ScreenCoord() { return wrapped->ScreenCoord(); }
Point2 OstrelSC::SurfacePtScreen() { return wrapped->SurfacePtScreen(); }
// Forwarded even for a channel whose UVW is replaced: the derivative is that of the wrapped
// context's coordinates, not of the substitute point.
Point3 OstrelSC::DUVW(int ch) { return wrapped->DUVW(ch); }
void OstrelSC::DPdUVW(Point3 dP[3], int ch) { wrapped->DPdUVW(dP, ch); }
int OstrelSC::BumpBasisVectors(Point3 dP[2], int axis, int ch) {
    return wrapped->BumpBasisVectors(dP, axis, ch);
}
BOOL OstrelSC::IsSuperSampleOn() { return wrapped->IsSuperSampleOn(); }
BOOL OstrelSC::IsTextureSuperSampleOn() { return wrapped->IsTextureSuperSampleOn(); }
int OstrelSC::GetNSuperSample() { return wrapped->GetNSuperSample(); }
float OstrelSC::GetSampleSizeScale() { return wrapped->GetSampleSizeScale(); }
Point3 OstrelSC::UVWNormal(int ch) { return wrapped->UVWNormal(ch); }
float OstrelSC::RayDiam() { return wrapped->RayDiam(); }
float OstrelSC::RayConeAngle() { return wrapped->RayConeAngle(); }
AColor OstrelSC::EvalEnvironMap(Texmap* map, Point3 view) {
    return wrapped->EvalEnvironMap(map, view);
}
void OstrelSC::GetBGColor(Color& bgcol, Color& transp, BOOL fogBG) {
    wrapped->GetBGColor(bgcol, transp, fogBG);
}
float OstrelSC::CamNearRange() { return wrapped->CamNearRange(); }
float OstrelSC::CamFarRange() { return wrapped->CamFarRange(); }
Point3 OstrelSC::PointTo(const Point3& p, RefFrame ito) { return wrapped->PointTo(p, ito); }
Point3 OstrelSC::PointFrom(const Point3& p, RefFrame ifrom) { return wrapped->PointFrom(p, ifrom); }
Point3 OstrelSC::VectorTo(const Point3& p, RefFrame ito) { return wrapped->VectorTo(p, ito); }
Point3 OstrelSC::VectorFrom(const Point3& p, RefFrame ifrom) {
    return wrapped->VectorFrom(p, ifrom);
}
Point3 OstrelSC::VectorToNoScale(const Point3& p, RefFrame ito) {
    return wrapped->VectorToNoScale(p, ito);
}
Point3 OstrelSC::VectorFromNoScale(const Point3& p, RefFrame ifrom) {
    return wrapped->VectorFromNoScale(p, ifrom);
}
#if OSTREL_HOST_RELEASE >= 26000
// Under the same release test as the declarations; change both together, since override does not
// compile against a base class without these functions.
Point3 OstrelSC::PointToNoScale(const Point3& p, RefFrame ito) {
    return wrapped->PointToNoScale(p, ito);
}
Point3 OstrelSC::PointFromNoScale(const Point3& p, RefFrame ifrom) {
    return wrapped->PointFromNoScale(p, ifrom);
}
#endif
// EvalColor calls this for a map with a nonzero gbufID. The copy in out.gbufId keeps the value it
// had at construction.
void OstrelSC::SetGBufferID(int gbid) { wrapped->SetGBufferID(gbid); }
FILE* OstrelSC::DebugFile() { return wrapped->DebugFile(); }
AColor OstrelSC::EvalGlobalEnvironMap(Point3 dir) { return wrapped->EvalGlobalEnvironMap(dir); }
BOOL OstrelSC::GetCache(Texmap* map, Point3& p) { return wrapped->GetCache(map, p); }
BOOL OstrelSC::GetCache(Texmap* map, float& f) { return wrapped->GetCache(map, f); }
BOOL OstrelSC::GetCache(Texmap* map, AColor& c) { return wrapped->GetCache(map, c); }
void OstrelSC::PutCache(Texmap* map, const Point3& p) { wrapped->PutCache(map, p); }
void OstrelSC::PutCache(Texmap* map, const float f) { wrapped->PutCache(map, f); }
void OstrelSC::PutCache(Texmap* map, const AColor& c) { wrapped->PutCache(map, c); }
void OstrelSC::TossCache(Texmap* map) { wrapped->TossCache(map); }
INT_PTR OstrelSC::Execute(int cmd, ULONG_PTR arg1, ULONG_PTR arg2, ULONG_PTR arg3) {
    return wrapped->Execute(cmd, arg1, arg2, arg3);
}
int OstrelSC::NRenderElements() { return wrapped->NRenderElements(); }
IRenderElement* OstrelSC::GetRenderElement(int n) { return wrapped->GetRenderElement(n); }
Color OstrelSC::DiffuseIllum() { return wrapped->DiffuseIllum(); }

}  // namespace ostrel

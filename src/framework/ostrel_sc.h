// A shading context that a map builds on its stack around the context it was called with, so that
// a sub-map sees a substitute point or UVW while everything else about the sample stays as it is.
//
// It copies the wrapped context's public members and output record once, answers P, PObj,
// ScreenUV and UVW from the fields its builder sets, and hands every other operation to the
// wrapped context unchanged. Nothing is ever written back: what a sub-map changes in the copies
// stays here, while setters and caches reached through the forwarded operations act on the
// wrapped context.
#pragma once

#include "host/shade_context.h"

namespace ostrel {

// The UVW channel on which a wrapper asked for it answers the tile id.
inline constexpr int TILE_ID_CHANNEL = 99;

class OstrelSC : public ShadeContext {
public:
    ShadeContext* wrapped;
    int mappingType = -1;  // the MappingType whose point query answers `point`; -1 none
    Point3 point{0.0f, 0.0f, 0.0f};
    Point3 point2{0.0f, 0.0f, 0.0f};
    int channel = -1;   // UVW channel answered with `point`
    int channel2 = -1;  // UVW channel answered with `point2`
    bool useTileId = false;
    float tileId = 0.0f;

    explicit OstrelSC(ShadeContext& sc);

    Class_ID ClassID() override;
    Point3 P() override;
    Point3 PObj() override;
    void ScreenUV(Point2& uv, Point2& duv) override;
    Point3 UVW(int ch = 0) override;

    BOOL InMtlEditor() override;
    int Antialias() override;
    int ProjType() override;
    LightDesc* Light(int n) override;
    TimeValue CurTime() override;
    int NodeID() override;
    INode* Node() override;
    Object* GetEvalObject() override;
    Point3 BarycentricCoords() override;
    int FaceNumber() override;
    Point3 Normal() override;
    void SetNormal(Point3 p) override;
    Point3 OrigNormal() override;
    Point3 GNormal() override;
    float Curve() override;
    Point3 V() override;
    void SetView(Point3 p) override;
    Point3 OrigView() override;
    Point3 ReflectVector() override;
    Point3 RefractVector(float ior) override;
    void SetIOR(float ior) override;
    float GetIOR() override;
    Point3 CamPos() override;
    void DP(Point3& dpdx, Point3& dpdy) override;
    Point3 DP() override;
    Point3 DPObj() override;
    Box3 ObjectBox() override;
    Point3 PObjRelBox() override;
    Point3 DPObjRelBox() override;
    IPoint2 ScreenCoord() override;
    Point2 SurfacePtScreen() override;
    Point3 DUVW(int ch = 0) override;
    void DPdUVW(Point3 dP[3], int ch = 0) override;
    int BumpBasisVectors(Point3 dP[2], int axis, int ch = 0) override;
    BOOL IsSuperSampleOn() override;
    BOOL IsTextureSuperSampleOn() override;
    int GetNSuperSample() override;
    float GetSampleSizeScale() override;
    Point3 UVWNormal(int ch = 0) override;
    float RayDiam() override;
    float RayConeAngle() override;
    AColor EvalEnvironMap(Texmap* map, Point3 view) override;
    void GetBGColor(Color& bgcol, Color& transp, BOOL fogBG = TRUE) override;
    float CamNearRange() override;
    float CamFarRange() override;
    Point3 PointTo(const Point3& p, RefFrame ito) override;
    Point3 PointFrom(const Point3& p, RefFrame ifrom) override;
    Point3 VectorTo(const Point3& p, RefFrame ito) override;
    Point3 VectorFrom(const Point3& p, RefFrame ifrom) override;
    Point3 VectorToNoScale(const Point3& p, RefFrame ito) override;
    Point3 VectorFromNoScale(const Point3& p, RefFrame ifrom) override;
#if OSTREL_HOST_RELEASE >= 26000
    Point3 PointToNoScale(const Point3& p, RefFrame ito) override;
    Point3 PointFromNoScale(const Point3& p, RefFrame ifrom) override;
#endif
    void SetGBufferID(int gbid) override;
    FILE* DebugFile() override;
    AColor EvalGlobalEnvironMap(Point3 dir) override;
    BOOL GetCache(Texmap* map, Point3& p) override;
    BOOL GetCache(Texmap* map, float& f) override;
    BOOL GetCache(Texmap* map, AColor& c) override;
    void PutCache(Texmap* map, const Point3& p) override;
    void PutCache(Texmap* map, const float f) override;
    void PutCache(Texmap* map, const AColor& c) override;
    void TossCache(Texmap* map) override;
    INT_PTR Execute(int cmd, ULONG_PTR arg1 = 0, ULONG_PTR arg2 = 0, ULONG_PTR arg3 = 0) override;
    int NRenderElements() override;
    IRenderElement* GetRenderElement(int n) override;
    Color DiffuseIllum() override;
};

}  // namespace ostrel

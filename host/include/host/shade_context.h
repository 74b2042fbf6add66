// The renderer's view of one shading sample, as texture maps see it.
//
// A renderer derives from ShadeContext and answers the pure virtual queries; the others carry the
// host's defaults. The virtual table's order is part of the host's binary interface: plug-ins
// built for a release override by slot, so never reorder, insert or remove an operation.
//
// Host choices where a renderer is free to answer otherwise:
// - A new context turns maps on and asks for filtered maps; it is not a shadow sample, has no
//   lights, material 0 and ray level 0.
// - Without a renderer's answer: no antialiasing, perspective projection, node id -1, no node, no
//   evaluated object, face 0, zero barycentric coordinates and curvature, index of refraction 1,
//   the original normal and view equal to the current ones, zero screen derivatives (no
//   footprint), no bump basis vectors, no supersampling, sample size scale 1, UVW normal +z, ray
//   diameter the length of DP(), ray cone angle 0, black environment and zero camera ranges.
// - The "no scale" vector transforms keep the length of the vector they transform.
// - DiffuseIllum sums the diffuse contribution of the context's lights (ambient light excluded).
// - The per-map caches hold a fixed number of maps per sample and kind; a put beyond that is
//   dropped, so the map simply evaluates again. The renderer calls ClearCache() whenever it moves
//   to the next sample.
#pragma once

#include "host/color.h"
#include "host/geometry.h"
#include "host/ids.h"
#include "host/platform.h"
#include "host/reference.h"
#include "host/time.h"

#include <cstdio>

class INode;
class Object;
class Texmap;
class ShadeContext;
class RenderGlobalContext;
class IRenderElement;

// Space of a point or vector handed to the context's transforms.
enum RefFrame { REF_CAMERA = 0, REF_WORLD = 1, REF_OBJECT = 2 };

// Planes of a UVW channel whose bump basis vectors BumpBasisVectors reports.
enum { AXIS_UV = 0, AXIS_VW = 1, AXIS_WU = 2 };

// Values of ShadeContext::mode.
enum { SCMODE_NORMAL = 0, SCMODE_SHADOW = 1 };

// A light as the shading context hands it to maps and materials.
class LightDesc {
public:
    virtual ~LightDesc() = default;
    // Light arriving at the sample: colour, direction towards the light, cosine with the normal
    // and the diffuse coefficient. FALSE when the light does not reach the sample.
    virtual BOOL Illuminate(ShadeContext& sc, Point3& normal, Color& color, Point3& dir,
                            float& dotNL, float& diffuseCoef) = 0;
};

// What a shading sample produces. Render elements beyond the capacity do not exist.
class ShadeOutput : public InterfaceServer {
public:
    static constexpr int kMaxElements = 10;

    ULONG flags = 0;
    Color c{0.0f, 0.0f, 0.0f};  // shaded colour
    Color t{0.0f, 0.0f, 0.0f};  // transparency
    float ior = 1.0f;
    int gbufId = 0;
    int nElements = 0;
    AColor elementVals[kMaxElements]{};

    // Starts a sample with n render elements (clamped to the capacity; negative means none).
    void Reset(int n = 0);
};

class ShadeContext : public InterfaceServer {
public:
    int mode = SCMODE_NORMAL;
    BOOL doMaps = TRUE;
    BOOL filterMaps = TRUE;
    BOOL shadow = FALSE;
    BOOL backFace = FALSE;
    int mtlNum = 0;
    Color ambientLight{0.0f, 0.0f, 0.0f};
    int nLights = 0;
    int rayLevel = 0;
    int xshadeID = 0;
    LightDesc* atmosSkipLight = nullptr;
    RenderGlobalContext* globContext = nullptr;
    ShadeOutput out;

    ShadeContext() = default;
    ~ShadeContext() override = default;

    // The destructor and GetInterface(Interface_ID) come first, from InterfaceServer.
    virtual Class_ID ClassID() { return Class_ID(0, 0); }
    virtual BOOL InMtlEditor() = 0;
    virtual int Antialias() { return FALSE; }
    virtual int ProjType() { return 0; }
    virtual LightDesc* Light(int n);
    virtual TimeValue CurTime() = 0;
    virtual int NodeID() { return -1; }
    virtual INode* Node() { return nullptr; }
    virtual Object* GetEvalObject() { return nullptr; }
    virtual Point3 BarycentricCoords() { return Point3(0.0f, 0.0f, 0.0f); }
    virtual int FaceNumber() { return 0; }
    virtual Point3 Normal() = 0;
    virtual void SetNormal(Point3 p) = 0;
    virtual Point3 OrigNormal() { return Normal(); }
    virtual Point3 GNormal() = 0;
    virtual float Curve() { return 0.0f; }
    virtual Point3 V() = 0;
    virtual void SetView(Point3 p) = 0;
    virtual Point3 OrigView() { return V(); }
    virtual Point3 ReflectVector() = 0;
    virtual Point3 RefractVector(float ior) = 0;
    virtual void SetIOR(float) {}
    virtual float GetIOR() { return 1.0f; }
    virtual Point3 CamPos() = 0;
    virtual Point3 P() = 0;
    // Screen-space derivatives of P along x and y.
    virtual void DP(Point3& dpdx, Point3& dpdy);
    virtual Point3 DP() = 0;
    virtual Point3 PObj() = 0;
    virtual Point3 DPObj() = 0;
    virtual Box3 ObjectBox() = 0;
    virtual Point3 PObjRelBox() = 0;
    virtual Point3 DPObjRelBox() = 0;
    virtual void ScreenUV(Point2& uv, Point2& duv) = 0;
    virtual IPoint2 ScreenCoord() = 0;
    virtual Point2 SurfacePtScreen() { return Point2(0.0f, 0.0f); }
    virtual Point3 UVW(int channel = 0) = 0;
    virtual Point3 DUVW(int channel = 0) = 0;
    virtual void DPdUVW(Point3 dP[3], int channel = 0) = 0;
    // Two surface vectors along the axes of a UVW plane; FALSE when the renderer has none.
    virtual int BumpBasisVectors(Point3 dP[2], int axis, int channel = 0);
    virtual BOOL IsSuperSampleOn() { return FALSE; }
    virtual BOOL IsTextureSuperSampleOn() { return FALSE; }
    virtual int GetNSuperSample() { return 0; }
    virtual float GetSampleSizeScale() { return 1.0f; }
    virtual Point3 UVWNormal(int channel = 0);
    virtual float RayDiam() { return Length(DP()); }
    virtual float RayConeAngle() { return 0.0f; }
    virtual AColor EvalEnvironMap(Texmap* map, Point3 view);
    virtual void GetBGColor(Color& bgcol, Color& transp, BOOL fogBG = TRUE) = 0;
    virtual float CamNearRange() { return 0.0f; }
    virtual float CamFarRange() { return 0.0f; }
    virtual Point3 PointTo(const Point3& p, RefFrame ito) = 0;
    virtual Point3 PointFrom(const Point3& p, RefFrame ifrom) = 0;
    virtual Point3 VectorTo(const Point3& p, RefFrame ito) = 0;
    virtual Point3 VectorFrom(const Point3& p, RefFrame ifrom) = 0;
    virtual Point3 VectorToNoScale(const Point3& p, RefFrame ito);
    virtual Point3 VectorFromNoScale(const Point3& p, RefFrame ifrom);
#if OSTREL_HOST_RELEASE >= 26000
    // Points moved between spaces by the rotation and translation alone.
    virtual Point3 PointToNoScale(const Point3& p, RefFrame ito) = 0;
    virtual Point3 PointFromNoScale(const Point3& p, RefFrame ifrom) = 0;
#endif
    virtual void SetGBufferID(int gbid) { out.gbufId = gbid; }
    virtual FILE* DebugFile() { return nullptr; }
    virtual AColor EvalGlobalEnvironMap(Point3 dir);
    // The per-map caches of this sample: TRUE and the value when `map` put one.
    virtual BOOL GetCache(Texmap* map, Point3& p);
    virtual BOOL GetCache(Texmap* map, float& f);
    virtual BOOL GetCache(Texmap* map, AColor& c);
    virtual void PutCache(Texmap* map, const Point3& p);
    virtual void PutCache(Texmap* map, const float f);
    virtual void PutCache(Texmap* map, const AColor& c);
    // Forgets every value `map` put for this sample.
    virtual void TossCache(Texmap* map);
    virtual INT_PTR Execute(int cmd, ULONG_PTR arg1 = 0, ULONG_PTR arg2 = 0, ULONG_PTR arg3 = 0);
    virtual int NRenderElements() { return 0; }
    virtual IRenderElement* GetRenderElement(int) { return nullptr; }
    virtual Color DiffuseIllum();

    // Empties the per-map caches; the renderer calls it when it starts the next sample.
    void ClearCache() { pointCache.Clear(); floatCache.Clear(); colorCache.Clear(); }

private:
    // A few maps per sample, searched linearly, which beats hashing at this size. Values are
    // kept as plain floats and left unset until used, so building a context per sample (as
    // wrappers do) costs nothing here.
    template <int N>
    struct MapCache {
        static constexpr int kCapacity = 32;
        struct Entry {
            const Texmap* map;
            float value[N];
        };
        Entry entries[kCapacity];
        int count = 0;

        const float* Find(const Texmap* map) const;
        void Put(const Texmap* map, const float (&value)[N]);
        void Toss(const Texmap* map);
        void Clear() { count = 0; }
    };

    MapCache<3> pointCache;
    MapCache<1> floatCache;
    MapCache<4> colorCache;
};

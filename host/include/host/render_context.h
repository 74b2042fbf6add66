// The host renderer's shading context: a camera in front of one object, a plane or the material
// editor's swatch sphere, shaded one sample at a time.
//
// Host choices where a renderer is free to answer otherwise:
// - Camera space is the renderer's internal space: the camera sits at its origin and looks down
//   -z, with x to the right and y up. The camera stands in front of the object on the world's -y
//   side, upright to world z, and frames the object: the plane fills the image, the sphere 90% of
//   its shorter side.
// - The plane lies in its object's xy plane, 100 units high and as wide as the image's aspect
//   asks, facing +z; UVW channel 1 is (u, v, 0) across it from its lower left corner. The sphere
//   has a radius of 50 units about its object's origin, its poles on the object's z axis; channel
//   1 is spherical: u runs once around the z axis from the back (seam) through the front at 0.5,
//   v from the lower pole (0) to the upper one (1), w is 0. Channel 2 is channel 1 turned by 30
//   degrees about (0.5, 0.5). Other channels are absent: zero coordinates, no basis.
// - Both surfaces count as two faces, split along the uv diagonal from (1, 0) to (0, 1), with
//   barycentric coordinates over those triangles.
// - Derivatives come from the sample's footprint (the pixel divided by the supersampling): the
//   rays through the neighbouring samples meet the tangent plane. DP() and DUVW() give the extent
//   of the footprint along each axis (the sums of the absolute derivatives along x and y).
// - Screen coordinates run from the image's lower left corner (0, 0) to its upper right (1, 1).
// - One white directional light shines from above left, in front of the object; the ambient
//   light is 0.1 grey. The background is black and fully transparent.
// - The sphere is in the material editor (InMtlEditor), the plane is not.
#pragma once

#include "host/shade_context.h"

class INode;

enum class RenderGeometry { Plane, Sphere };

// What a render looks at and how it samples.
struct RenderSetup {
    RenderGeometry geometry = RenderGeometry::Plane;
    int width = 256, height = 256;
    int supersample = 1;  // n: n x n samples per pixel
    TimeValue time = 0;
    BOOL filterMaps = FALSE;
    int mtlNum = 0;
    // The rendered object's node, whose object transform places the object (see
    // RenderView::DefaultPlacement); without one the object sits where the default puts it.
    INode* node = nullptr;
};

// The camera, the object and their transforms, fixed for one render and shared by its threads.
class RenderView {
public:
    explicit RenderView(const RenderSetup& setup);

    // The object transform that places an object of `geometry` in front of the camera; a node
    // carrying it shows the object as the renderer frames it.
    static Matrix3 DefaultPlacement(RenderGeometry geometry);

    const RenderSetup& Setup() const { return setup; }
    // Half the plane's width and height, or the sphere's radius on every axis.
    const Point3& HalfSize() const { return halfSize; }
    // Direction of the camera ray through the image position (x, y), in pixels from the upper
    // left corner; camera space, not normalised.
    Point3 RayDirection(float x, float y) const;

    // Distance between neighbouring samples, in pixels, and the angle a sample subtends.
    float SampleStep() const { return 1.0f / static_cast<float>(setup.supersample); }
    float SampleConeAngle() const;
    // An object-space surface normal in camera space, normalised.
    Point3 NormalToCamera(const Point3& n) const;

    Matrix3 camToWorld, worldToCam, objToWorld, worldToObj, objToCam, camToObj;
    // The same with the object transform's scale removed (rotation and translation only).
    Matrix3 camToObjNoScale, objToCamNoScale;
    float nearRange = 0.0f, farRange = 0.0f;
    Point3 planeNormal;  // the plane's face (object +z) in camera space

private:
    RenderSetup setup;
    Point3 halfSize;
    float tanHalfHeight = 0.0f;  // tangent of half the vertical field of view
    float aspect = 1.0f;
};

// One shading sample at a time of a render; each thread of the renderer has its own.
class RenderContext : public ShadeContext {
public:
    explicit RenderContext(const RenderView& view);

    // Moves to the sample at image position (x, y), in pixels from the upper left corner, and
    // empties the per-map caches and the output. FALSE when the camera ray misses the object; the
    // context then still answers, with the last sample's surface. Only the point, the normals and
    // the view are worked out here; the rest of the sample waits for the first query that needs it.
    bool MoveTo(float x, float y);

    BOOL InMtlEditor() override;
    int Antialias() override;
    int ProjType() override { return 0; }
    LightDesc* Light(int n) override;
    TimeValue CurTime() override;
    int NodeID() override;
    INode* Node() override;
    Object* GetEvalObject() override;
    Point3 BarycentricCoords() override;
    int FaceNumber() override;
    Point3 Normal() override { return normal; }
    void SetNormal(Point3 p) override { normal = p; }
    Point3 OrigNormal() override { return geomNormal; }
    Point3 GNormal() override { return geomNormal; }
    float Curve() override;
    Point3 V() override { return view; }
    void SetView(Point3 p) override { view = p; }
    Point3 OrigView() override { return origView; }
    Point3 ReflectVector() override;
    Point3 RefractVector(float ior) override;
    void SetIOR(float ior) override { iorValue = ior; }
    float GetIOR() override { return iorValue; }
    Point3 CamPos() override { return Point3(0.0f, 0.0f, 0.0f); }
    Point3 P() override { return point; }
    void DP(Point3& dpdx, Point3& dpdy) override;
    Point3 DP() override;
    Point3 PObj() override { return objPoint; }
    Point3 DPObj() override;
    Box3 ObjectBox() override;
    Point3 PObjRelBox() override;
    Point3 DPObjRelBox() override;
    void ScreenUV(Point2& uv, Point2& duv) override;
    IPoint2 ScreenCoord() override;
    Point2 SurfacePtScreen() override { return screenPoint; }
    Point3 UVW(int channel = 0) override;
    Point3 DUVW(int channel = 0) override;
    void DPdUVW(Point3 dP[3], int channel = 0) override;
    int BumpBasisVectors(Point3 dP[2], int axis, int channel = 0) override;
    BOOL IsSuperSampleOn() override;
    int GetNSuperSample() override;
    Point3 UVWNormal(int channel = 0) override;
    float RayConeAngle() override;
    void GetBGColor(Color& bgcol, Color& transp, BOOL fogBG = TRUE) override;
    float CamNearRange() override { return frame.nearRange; }
    float CamFarRange() override { return frame.farRange; }
    Point3 PointTo(const Point3& p, RefFrame ito) override;
    Point3 PointFrom(const Point3& p, RefFrame ifrom) override;
    Point3 VectorTo(const Point3& p, RefFrame ito) override;
    Point3 VectorFrom(const Point3& p, RefFrame ifrom) override;
#if OSTREL_HOST_RELEASE >= 26000
    Point3 PointToNoScale(const Point3& p, RefFrame ito) override;
    Point3 PointFromNoScale(const Point3& p, RefFrame ifrom) override;
#endif

private:
    class DirectionalLight : public LightDesc {
    public:
        BOOL Illuminate(ShadeContext& sc, Point3& normal, Color& color, Point3& dir,
                        float& dotNL, float& diffuseCoef) override;
    };

    // Where the ray through image position (x, y) meets the object: camera-space point and
    // normal and the object-space point; FALSE for a miss.
    bool Intersect(float x, float y, Point3& cam, Point3& camNormal, Point3& obj) const;
    // The point of the tangent plane at the current sample that the ray through (x, y) meets.
    Point3 OnTangentPlane(float x, float y) const;
    // Channel 1's uv of an object-space point and the object-space surface vectors along u, v.
    void SurfaceFrame(const Point3& obj, Point2& uv, Point3& alongU, Point3& alongV) const;
    // The camera-space surface vectors along the u and v of an existing channel.
    void ChannelAxes(int channel, Point3& alongU, Point3& alongV);
    // What a sample has beyond its point and normal, worked out on the first query that needs
    // it, since most maps ask for little of it: channel 1's uv and face with the surface vectors;
    // the footprint; the footprint in uv.
    void NeedSurface();
    void NeedFootprint();
    void NeedFootprintUV();
    static bool HasChannel(int channel) { return channel == 1 || channel == 2; }

    const RenderView& frame;
    DirectionalLight light;

    Point3 point, objPoint, normal, geomNormal, view, origView;
    Point3 dpdx, dpdy;
    Point3 dPdu, dPdv;  // camera-space surface vectors along channel 1's u and v
    Point2 uv;          // channel 1
    Point2 duvdx, duvdy;
    Point2 screenPoint;
    int face = 0;
    float iorValue = 1.0f;
    bool haveSurface = false, haveFootprint = false, haveFootprintUV = false;
};

/*
 * Shades one object, a plane or a sphere, seen by a fixed camera under one light. RenderView works
 * out the camera distance and the transforms once; RenderContext then answers shading queries for
 * one image position at a time. MoveTo casts a ray and, on a hit, stores the point, view and
 * normal in camera space. Surface axes, footprint and uv footprint are worked out when first
 * needed and kept until the next hit, so methods that read them call the matching Need method
 * first.
 */
#include "host/render_context.h"

#include <algorithm>
#include <cmath>

#include "host/core.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Half the plane's height and the sphere's radius, in object units.
constexpr float kObjectRadius = 50.0f;
// A vertical field of view of about 28 degrees, a long lens as the material editor uses.
constexpr float kTanHalfHeight = 0.25f;
// The share of the image's shorter side the sphere covers.
constexpr float kSphereFill = 0.9f;
// Channel 2 is channel 1 turned by 30 degrees.
constexpr float kTurnCos = 0.8660254f;
constexpr float kTurnSin = 0.5f;

// The turn from channel 1 to channel 2, for coordinates about the centre, their derivatives and
// the surface vectors along them alike.
template <typename T>
void Turn(T& u, T& v) {
    // Both results need the old u, hence the temporary. For example, (0.5, 0) turns to (0.433,
    // 0.25).
    const T turnedU = u * kTurnCos - v * kTurnSin;
    v = u * kTurnSin + v * kTurnCos;
    u = turnedU;
}

Point3 Abs(const Point3& p) { return Point3(std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)); }

// The rotation closest to the transform's axes (taken in order, x first), with its translation:
// the scale and any skew taken out, a mirroring kept.
Matrix3 WithoutScale(const Matrix3& m) {
    const Point3 x = Normalize(m.GetRow(0));
    // y loses its share along x before it is normalised, and z is rebuilt from both. Rows (2,0,0),
    // (0,3,0), (0,0,-4) give x (1,0,0), y (0,1,0) and a cross product of (0,0,1); as that points
    // against the old z, it is flipped to (0,0,-1).
    const Point3 y = Normalize(m.GetRow(1) - x * DotProd(m.GetRow(1), x));
    const Point3 z = CrossProd(x, y);
    return Matrix3(x, y, DotProd(z, m.GetRow(2)) < 0.0f ? -z : z, m.GetTrans());
}

// Per axis, p divided by half, or 0 along an axis the box has no extent on.
Point3 Relative(const Point3& p, const Point3& half) {
    Point3 r;
    // The plane has no depth, so its z would otherwise be divided by zero. With half (50,50,0),
    // the point (25,-50,0) becomes (0.5,-1,0).
    for (int i = 0; i < 3; ++i) r[i] = half[i] == 0.0f ? 0.0f : p[i] / half[i];
    return r;
}

// The light comes from above left, in front of the object: along (-1, 1, 1), normalised.
constexpr float kOneBySqrt3 = 0.57735026f;
constexpr Point3 kToLight(-kOneBySqrt3, kOneBySqrt3, kOneBySqrt3);

}  // namespace

// ---- RenderView --------------------------------------------------------------------------------

Matrix3 RenderView::DefaultPlacement(RenderGeometry geometry) {
    // The plane's face (+z) turns towards the camera and its y axis up; the sphere stands upright.
    if (geometry == RenderGeometry::Plane)
        return Matrix3(Point3(1, 0, 0), Point3(0, 0, 1), Point3(0, -1, 0), Point3(0, 0, 0));
    return Matrix3();
}

RenderView::RenderView(const RenderSetup& s) : setup(s) {
    setup.width = std::max(setup.width, 1);
    setup.height = std::max(setup.height, 1);
    setup.supersample = std::max(setup.supersample, 1);
    aspect = static_cast<float>(setup.width) / static_cast<float>(setup.height);
    tanHalfHeight = kTanHalfHeight;

    float distance;
    if (setup.geometry == RenderGeometry::Plane) {
        // In its default placement the plane exactly fills the view: at distance 50 / 0.25 = 200
        // its half height reaches the image edge, and an image of 200 by 100 gives it a half width
        // of 100.
        halfSize = Point3(kObjectRadius * aspect, kObjectRadius, 0.0f);
        distance = kObjectRadius / tanHalfHeight;
    } else {
        halfSize = Point3(kObjectRadius, kObjectRadius, kObjectRadius);
        // A sphere's outline is where rays touch it, a little nearer than its centre, so the
        // distance is the radius over the sine of the outline's angle. A square image gives a
        // tangent of 0.225 and a distance of 50 * 1.025 / 0.225, about 227.8. In an image narrower
        // than it is high, the width sets the size.
        const float tanSilhouette = kSphereFill * tanHalfHeight * std::min(aspect, 1.0f);
        distance = kObjectRadius * std::sqrt(1.0f + tanSilhouette * tanSilhouette) / tanSilhouette;
    }

    // Camera x is world x, camera y world z, and the camera looks along world +y from -distance.
    worldToCam = Matrix3(Point3(1, 0, 0), Point3(0, 0, -1), Point3(0, 1, 0),
                         Point3(0.0f, 0.0f, -distance));
    camToWorld = Inverse(worldToCam);
    objToWorld = setup.node ? setup.node->GetObjectTM(setup.time) : DefaultPlacement(setup.geometry);
    worldToObj = Inverse(objToWorld);
    // Points are row vectors, so the transform on the left applies first.
    objToCam = objToWorld * worldToCam;
    camToObj = Inverse(objToCam);
    objToCamNoScale = WithoutScale(objToWorld) * worldToCam;
    camToObjNoScale = Inverse(objToCamNoScale);

    // The range of depths the object's bounding sphere covers.
    const float centre = Length(objToCam.GetTrans());
    const Point3 corner = halfSize;
    const float radius = Length(VectorTransform(objToCam, corner));
    nearRange = std::max(centre - radius, 0.0f);
    farRange = centre + radius;
    planeNormal = NormalToCamera(Point3(0.0f, 0.0f, 1.0f));
}

Point3 RenderView::NormalToCamera(const Point3& n) const {
    // By the inverse transpose, so that normals stay normal under a non-uniform scale.
    return Normalize(Point3(DotProd(camToObj.GetRow(0), n), DotProd(camToObj.GetRow(1), n),
                            DotProd(camToObj.GetRow(2), n)));
}

Point3 RenderView::RayDirection(float x, float y) const {
    // x and y are in pixels with y running down, so y is flipped. In a 100 by 100 image, (50,50)
    // gives (0,0,-1) and the top right corner (100,0) gives (0.25,0.25,-1). The result is not
    // normalised.
    const float sx = (2.0f * x / static_cast<float>(setup.width) - 1.0f) * aspect * tanHalfHeight;
    const float sy = (1.0f - 2.0f * y / static_cast<float>(setup.height)) * tanHalfHeight;
    return Point3(sx, sy, -1.0f);
}

float RenderView::SampleConeAngle() const {
    return 2.0f * tanHalfHeight * SampleStep() / static_cast<float>(setup.height);
}

// ---- RenderContext -----------------------------------------------------------------------------

RenderContext::RenderContext(const RenderView& v) : frame(v) {
    const RenderSetup& setup = frame.Setup();
    filterMaps = setup.filterMaps;
    mtlNum = setup.mtlNum;
    // Must match Light, which answers only for index 0.
    nLights = 1;
    ambientLight = Color(0.1f, 0.1f, 0.1f);
    // Until the first sample: the middle of the image, seen head on.
    MoveTo(static_cast<float>(setup.width) * 0.5f, static_cast<float>(setup.height) * 0.5f);
}

// Works in object space, where the plane lies at z = 0 and the sphere is centred on the origin.
// False means a miss, and the output arguments are then not to be used.
bool RenderContext::Intersect(float x, float y, Point3& cam, Point3& camNormal,
                              Point3& obj) const {
    const Point3 origin = frame.camToObj.GetTrans();
    const Point3 dir = VectorTransform(frame.camToObj, frame.RayDirection(x, y));
    const Point3& half = frame.HalfSize();
    float s;
    if (frame.Setup().geometry == RenderGeometry::Plane) {
        if (dir.z == 0.0f) return false;
        s = -origin.z / dir.z;
        obj = origin + dir * s;
        // The negated test makes a NaN distance count as a miss too. Points exactly on the edge
        // are hits.
        if (!(s > 0.0f) || std::fabs(obj.x) > half.x || std::fabs(obj.y) > half.y) return false;
        obj.z = 0.0f;
        camNormal = frame.planeNormal;
    } else {
        const float a = DotProd(dir, dir);
        const float b = DotProd(origin, dir);
        const float c = DotProd(origin, origin) - half.x * half.x;
        const float disc = b * b - a * c;
        if (!(disc >= 0.0f)) return false;
        const float root = std::sqrt(disc);
        s = (-b - root) / a;
        // With the near crossing behind the camera, the camera may be inside the sphere, and the
        // far crossing is what it sees.
        if (!(s > 0.0f)) s = (-b + root) / a;
        if (!(s > 0.0f)) return false;
        obj = origin + dir * s;
        camNormal = frame.NormalToCamera(obj / half.x);
    }
    cam = obj * frame.objToCam;
    return true;
}

void RenderContext::SurfaceFrame(const Point3& obj, Point2& texel, Point3& alongU,
                                 Point3& alongV) const {
    const Point3& half = frame.HalfSize();
    if (frame.Setup().geometry == RenderGeometry::Plane) {
        texel = Point2((obj.x / half.x + 1.0f) * 0.5f, (obj.y / half.y + 1.0f) * 0.5f);
        alongU = Point3(2.0f * half.x, 0.0f, 0.0f);
        alongV = Point3(0.0f, 2.0f * half.y, 0.0f);
        return;
    }
    const float radius = half.x;
    // u is 0.5 on the -y side, which faces the camera by default, with its seam at +y; v runs from
    // 0 at -z to 1 at +z. The point (50,0,0) has phi and theta both pi/2 and so uv (0.75,0.5).
    const float phi = std::atan2(obj.x, -obj.y);
    const float theta = std::acos(std::clamp(-obj.z / radius, -1.0f, 1.0f));
    texel = Point2(0.5f + phi / (2.0f * kPi), theta / kPi);
    const float sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const float sinTheta = std::sin(theta), cosTheta = std::cos(theta);
    // These are the derivatives of the position by u and v. The u one shrinks to nothing towards
    // the poles, a case toUV and UVWNormal have to handle.
    alongU = Point3(cosPhi, sinPhi, 0.0f) * (2.0f * kPi * radius * sinTheta);
    alongV = Point3(cosTheta * sinPhi, -cosTheta * cosPhi, sinTheta) * (kPi * radius);
}

Point3 RenderContext::OnTangentPlane(float x, float y) const {
    const Point3 dir = frame.RayDirection(x, y);
    const float facing = DotProd(dir, geomNormal);
    // A ray along the tangent plane never meets it: no footprint rather than an infinite one.
    if (std::fabs(facing) < 1e-6f * Length(dir)) return point;
    // The camera sits at the origin, so scaling the ray by this ratio puts its end on the plane
    // through point.
    return dir * (DotProd(point, geomNormal) / facing);
}

bool RenderContext::MoveTo(float x, float y) {
    // Runs before the hit test, so a miss also empties the cache and the output; the other fields
    // then still describe the last hit.
    ClearCache();
    out.Reset();
    Point3 cam, camNormal, obj;
    if (!Intersect(x, y, cam, camNormal, obj)) return false;

    screenPoint = Point2(x, y);
    point = cam;
    objPoint = obj;
    view = origView = Normalize(cam);
    // A normal pointing along the view belongs to a side seen from behind. It is flipped, so
    // geomNormal faces the viewer.
    backFace = DotProd(camNormal, view) > 0.0f;
    geomNormal = normal = backFace ? -camNormal : camNormal;
    iorValue = 1.0f;
    // Clearing the flags makes the Need methods work again for the new point; without it they
    // would serve the old one's values.
    haveSurface = haveFootprint = haveFootprintUV = false;
    return true;
}

void RenderContext::NeedSurface() {
    if (haveSurface) return;
    haveSurface = true;
    Point3 objU, objV;
    SurfaceFrame(objPoint, uv, objU, objV);
    dPdu = VectorTransform(frame.objToCam, objU);
    dPdv = VectorTransform(frame.objToCam, objV);
    face = uv.x + uv.y <= 1.0f ? 0 : 1;
}

void RenderContext::NeedFootprint() {
    if (haveFootprint) return;
    haveFootprint = true;
    // Screen y runs up, as ScreenUV's v does.
    const float step = frame.SampleStep();
    dpdx = OnTangentPlane(screenPoint.x + step, screenPoint.y) - point;
    dpdy = OnTangentPlane(screenPoint.x, screenPoint.y - step) - point;
}

void RenderContext::NeedFootprintUV() {
    if (haveFootprintUV) return;
    haveFootprintUV = true;
    NeedSurface();
    NeedFootprint();
    // The footprint in uv: the surface vectors' combination that gives each derivative.
    const float uu = DotProd(dPdu, dPdu), uvDot = DotProd(dPdu, dPdv), vv = DotProd(dPdv, dPdv);
    const float det = uu * vv - uvDot * uvDot;
    auto toUV = [&](const Point3& d) {
        // det is 0 when the axes are parallel or one vanishes, and the footprint is then zero. For
        // axes (100,0,0) and (0,100,0), a step of (1,0,0) gives 10000 * 100 / 1e8 = 0.01 in u.
        if (!(std::fabs(det) > 0.0f)) return Point2(0.0f, 0.0f);
        const float du = DotProd(dPdu, d), dv = DotProd(dPdv, d);
        return Point2((vv * du - uvDot * dv) / det, (uu * dv - uvDot * du) / det);
    };
    duvdx = toUV(dpdx);
    duvdy = toUV(dpdy);
}

IPoint2 RenderContext::ScreenCoord() {
    return IPoint2(static_cast<int>(std::floor(screenPoint.x)), static_cast<int>(std::floor(screenPoint.y)));
}

BOOL RenderContext::InMtlEditor() { return frame.Setup().geometry == RenderGeometry::Sphere; }

int RenderContext::Antialias() { return IsSuperSampleOn(); }

LightDesc* RenderContext::Light(int n) { return n == 0 ? &light : nullptr; }

TimeValue RenderContext::CurTime() { return frame.Setup().time; }

int RenderContext::NodeID() {
    INode* node = frame.Setup().node;
    return node ? static_cast<int>(node->GetHandle()) : -1;
}

INode* RenderContext::Node() { return frame.Setup().node; }

Object* RenderContext::GetEvalObject() {
    INode* node = frame.Setup().node;
    return node ? node->EvalWorldState(frame.Setup().time).obj : nullptr;
}

int RenderContext::FaceNumber() {
    NeedSurface();
    return face;
}

Point3 RenderContext::BarycentricCoords() {
    NeedSurface();
    // The uv square is split into two triangles where u + v = 1, and the weights add up to 1 in
    // both: uv (0.2,0.3) gives (0.5,0.2,0.3) on face 0, and (0.8,0.7) gives the same on face 1.
    if (face == 0) return Point3(1.0f - uv.x - uv.y, uv.x, uv.y);
    return Point3(uv.x + uv.y - 1.0f, 1.0f - uv.x, 1.0f - uv.y);
}

float RenderContext::Curve() {
    return frame.Setup().geometry == RenderGeometry::Sphere ? 1.0f / frame.HalfSize().x : 0.0f;
}

Point3 RenderContext::ReflectVector() { return view - normal * (2.0f * DotProd(normal, view)); }

Point3 RenderContext::RefractVector(float ior) {
    // Entering the surface from the side the normal faces.
    const float eta = ior == 0.0f ? 1.0f : 1.0f / ior;
    const float cosIn = -DotProd(normal, view);
    // k is the squared cosine of the refracted angle. With ior 0.5, eta is 2, and a cosIn of 0.5
    // gives 1 - 4 * 0.75 = -2, so no ray gets through.
    const float k = 1.0f - eta * eta * (1.0f - cosIn * cosIn);
    if (k < 0.0f) return ReflectVector();  // total internal reflection
    return Normalize(view * eta + normal * (eta * cosIn - std::sqrt(k)));
}

void RenderContext::DP(Point3& x, Point3& y) {
    NeedFootprint();
    x = dpdx;
    y = dpdy;
}

Point3 RenderContext::DP() {
    NeedFootprint();
    // Adding absolute values gives a width per axis that cannot cancel when the two steps have
    // opposite signs.
    return Abs(dpdx) + Abs(dpdy);
}

Point3 RenderContext::DPObj() {
    NeedFootprint();
    return Abs(VectorTransform(frame.camToObj, dpdx)) + Abs(VectorTransform(frame.camToObj, dpdy));
}

Box3 RenderContext::ObjectBox() { return Box3(-frame.HalfSize(), frame.HalfSize()); }

Point3 RenderContext::PObjRelBox() { return Relative(objPoint, frame.HalfSize()); }

Point3 RenderContext::DPObjRelBox() { return Relative(DPObj(), frame.HalfSize()); }

void RenderContext::ScreenUV(Point2& screen, Point2& dscreen) {
    const float w = static_cast<float>(frame.Setup().width);
    const float h = static_cast<float>(frame.Setup().height);
    screen = Point2(screenPoint.x / w, 1.0f - screenPoint.y / h);
    dscreen = Point2(frame.SampleStep() / w, frame.SampleStep() / h);
}

Point3 RenderContext::UVW(int channel) {
    if (!HasChannel(channel)) return Point3(0.0f, 0.0f, 0.0f);
    NeedSurface();
    // Turn works about the origin, so uv is centred first and moved back after. On channel 2, uv
    // (1,1) becomes (0.683,1.183), outside the unit square.
    float u = uv.x - 0.5f, v = uv.y - 0.5f;
    if (channel == 2) Turn(u, v);
    return Point3(u + 0.5f, v + 0.5f, 0.0f);
}

Point3 RenderContext::DUVW(int channel) {
    if (!HasChannel(channel)) return Point3(0.0f, 0.0f, 0.0f);
    NeedFootprintUV();
    Point2 x = duvdx, y = duvdy;
    if (channel == 2) {
        // Must come before the absolute values, since the turn mixes u and v with their signs.
        // Differences need no centring.
        Turn(x.x, x.y);
        Turn(y.x, y.y);
    }
    return Point3(std::fabs(x.x) + std::fabs(y.x), std::fabs(x.y) + std::fabs(y.y), 0.0f);
}

void RenderContext::ChannelAxes(int channel, Point3& alongU, Point3& alongV) {
    NeedSurface();
    alongU = dPdu;
    alongV = dPdv;
    if (channel == 2) Turn(alongU, alongV);
}

void RenderContext::DPdUVW(Point3 dP[3], int channel) {
    if (!HasChannel(channel)) {
        dP[0] = dP[1] = dP[2] = Point3(0.0f, 0.0f, 0.0f);
        return;
    }
    ChannelAxes(channel, dP[0], dP[1]);
    // w does not vary over the surface; off it, it counts as a height along the normal.
    dP[2] = geomNormal;
}

int RenderContext::BumpBasisVectors(Point3 dP[2], int axis, int channel) {
    if (!HasChannel(channel)) return FALSE;
    Point3 u, v;
    ChannelAxes(channel, u, v);
    u = Normalize(u);
    v = Normalize(v);
    switch (axis) {
        case AXIS_UV: dP[0] = u; dP[1] = v; return TRUE;
        case AXIS_VW: dP[0] = v; dP[1] = geomNormal; return TRUE;
        case AXIS_WU: dP[0] = geomNormal; dP[1] = u; return TRUE;
        default: return FALSE;
    }
}

BOOL RenderContext::IsSuperSampleOn() { return frame.Setup().supersample > 1; }

int RenderContext::GetNSuperSample() {
    const int n = frame.Setup().supersample;
    // The setting counts samples along one side, so 3 gives 9 samples; 0 means supersampling is
    // off.
    return n > 1 ? n * n : 0;
}

Point3 RenderContext::UVWNormal(int channel) {
    if (!HasChannel(channel)) return ShadeContext::UVWNormal(channel);
    // The turn keeps the orientation, so both channels share the normal of their uv plane.
    NeedSurface();
    // Unlike geomNormal, this one is not flipped to face the viewer.
    const Point3 n = Normalize(CrossProd(dPdu, dPdv));
    // Where the axes span no plane, as at a pole, geomNormal stands in.
    return n == Point3(0.0f, 0.0f, 0.0f) ? geomNormal : n;
}

float RenderContext::RayConeAngle() { return frame.SampleConeAngle(); }

void RenderContext::GetBGColor(Color& bgcol, Color& transp, BOOL) {
    bgcol = Color(0.0f, 0.0f, 0.0f);
    transp = Color(1.0f, 1.0f, 1.0f);
}

Point3 RenderContext::PointTo(const Point3& p, RefFrame ito) {
    switch (ito) {
        case REF_WORLD: return p * frame.camToWorld;
        case REF_OBJECT: return p * frame.camToObj;
        // Shading values are kept in camera space, so that frame needs no change. Points take the
        // translation, while the vector versions below leave it out.
        default: return p;
    }
}

Point3 RenderContext::PointFrom(const Point3& p, RefFrame ifrom) {
    switch (ifrom) {
        case REF_WORLD: return p * frame.worldToCam;
        case REF_OBJECT: return p * frame.objToCam;
        default: return p;
    }
}

Point3 RenderContext::VectorTo(const Point3& p, RefFrame ito) {
    switch (ito) {
        case REF_WORLD: return VectorTransform(frame.camToWorld, p);
        case REF_OBJECT: return VectorTransform(frame.camToObj, p);
        default: return p;
    }
}

Point3 RenderContext::VectorFrom(const Point3& p, RefFrame ifrom) {
    switch (ifrom) {
        case REF_WORLD: return VectorTransform(frame.worldToCam, p);
        case REF_OBJECT: return VectorTransform(frame.objToCam, p);
        default: return p;
    }
}

#if OSTREL_HOST_RELEASE >= 26000
// The camera is rigid, so only the object's transform loses anything here.
Point3 RenderContext::PointToNoScale(const Point3& p, RefFrame ito) {
    return ito == REF_OBJECT ? p * frame.camToObjNoScale : PointTo(p, ito);
}

Point3 RenderContext::PointFromNoScale(const Point3& p, RefFrame ifrom) {
    return ifrom == REF_OBJECT ? p * frame.objToCamNoScale : PointFrom(p, ifrom);
}
#endif

BOOL RenderContext::DirectionalLight::Illuminate(ShadeContext&, Point3& n, Color& color,
                                                 Point3& dir, float& dotNL, float& diffuseCoef) {
    color = Color(1.0f, 1.0f, 1.0f);
    dir = kToLight;
    // dotNL keeps its sign, while diffuseCoef stops at 0. A normal of (0,0,1) gives 0.577 for
    // both; (0,0,-1) gives -0.577, 0 and a false result. The light has no position, so the point
    // being shaded plays no part.
    dotNL = DotProd(n, kToLight);
    diffuseCoef = std::max(dotNL, 0.0f);
    return dotNL > 0.0f;
}

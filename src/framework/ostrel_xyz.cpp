/*
 * Copies the coordinate parameters from the block into fields, folds them into cached matrices,
 * and answers shading calls from that cache. Update must follow a change in the block, because the
 * getters read only the fields. They all go through Locate, which takes the cached matrix when no
 * variance is set and otherwise draws a random one seeded from the shading context. The chosen
 * matrix carries the point through TransformedPoint and then Tile, and a basis is worked out only
 * for an accepted point.
 */
#include "framework/ostrel_xyz.h"

#include "framework/random_seed.h"
#include "framework/xyz_desc.h"
#include "host/core.h"
#include "host/crt_random.h"
#include "host/paramblock.h"
#include "host/shade_context.h"

#include <cmath>

namespace ostrel {

namespace {

constexpr float kDegToRad = 0.017453292f;
// Serves twice: a variance up to this value counts as none, and RandomTransform never divides by a
// size below it.
constexpr float kVarianceFloor = 0.0001f;
constexpr float kSizeFloor = 0.001f;

// True when c exceeds the variance threshold or is not a number.
bool Varies(float c) { return !(c <= kVarianceFloor); }
bool Varies(const Point3& v) { return Varies(v.x) || Varies(v.y) || Varies(v.z); }

// The three reads narrow one interval, so it ends as the span over which all components hold.
Point3 ReadPoint(IParamBlock2* pb, const ParamID ids[3], TimeValue t, Interval& valid) {
    Point3 v;
    for (int i = 0; i < 3; ++i) pb->GetValue(ids[i], t, v[i], valid);
    return v;
}

BOOL ReadSwitch(IParamBlock2* pb, ParamID id, TimeValue t, Interval& valid) {
    int v = 0;
    pb->GetValue(id, t, v, valid);
    return v;
}

}  // namespace

void OstrelXYZ::Reset(IParamBlock2* pb, Interval& valid, int mappingType, int tileX, int tileY,
                      int tileZ) {
    if (!pb) return;
    const TimeValue t = GetCOREInterface()->GetTime();
    for (const ParamID id : {xyz_offset_x, xyz_offset_y, xyz_offset_z}) pb->SetValue(id, t, 0.0f);
    for (const ParamID id : {xyz_size_x, xyz_size_y, xyz_size_z}) pb->SetValue(id, t, 1.0f);
    for (const ParamID id : {xyz_angle_x, xyz_angle_y, xyz_angle_z}) pb->SetValue(id, t, 0.0f);
    // With zero variances the next Update clears hasVariance, so the random switches set below
    // have no effect until a variance is raised.
    for (const ParamID id : {xyz_offset_x2, xyz_offset_y2, xyz_offset_z2, xyz_size_x2, xyz_size_y2,
                             xyz_size_z2, xyz_angle_x2, xyz_angle_y2, xyz_angle_z2})
        pb->SetValue(id, t, 0.0f);
    pb->SetValue(xyz_tile_x, t, tileX);
    pb->SetValue(xyz_tile_y, t, tileY);
    pb->SetValue(xyz_tile_z, t, tileZ);
    pb->SetValue(xyz_seed, t, 12345);
    pb->SetValue(xyz_randByObj, t, 1);
    pb->SetValue(xyz_randByMat, t, 0);
    pb->SetValue(xyz_randByPar, t, 0);
    pb->SetValue(xyz_map, t, mappingType);
    pb->SetValue(xyz_chan, t, 1);
    pb->SetValue(xyz_lock, t, 1);
    pb->SetValue(xyz_filtering, t, 1.0f);
    // An empty interval contains no time, so a caller that tests it finds its fields out of date.
    valid.SetEmpty();
}

void OstrelXYZ::Update(IParamBlock2* pb, TimeValue t, Interval& valid) {
    if (!pb) return;
    static constexpr ParamID kOffset[3] = {xyz_offset_x, xyz_offset_y, xyz_offset_z};
    static constexpr ParamID kSize[3] = {xyz_size_x, xyz_size_y, xyz_size_z};
    static constexpr ParamID kAngle[3] = {xyz_angle_x, xyz_angle_y, xyz_angle_z};
    static constexpr ParamID kTiling[3] = {xyz_tile_x, xyz_tile_y, xyz_tile_z};
    static constexpr ParamID kOffsetVar[3] = {xyz_offset_x2, xyz_offset_y2, xyz_offset_z2};
    static constexpr ParamID kSizeVar[3] = {xyz_size_x2, xyz_size_y2, xyz_size_z2};
    static constexpr ParamID kAngleVar[3] = {xyz_angle_x2, xyz_angle_y2, xyz_angle_z2};

    pb->GetValue(xyz_map, t, mappingType, valid);
    pb->GetValue(xyz_chan, t, channel, valid);
    offset = ReadPoint(pb, kOffset, t, valid);
    size = ReadPoint(pb, kSize, t, valid);
    angle = ReadPoint(pb, kAngle, t, valid);
    for (int i = 0; i < 3; ++i) pb->GetValue(kTiling[i], t, tiling[i], valid);
    offsetVariance = ReadPoint(pb, kOffsetVar, t, valid);
    sizeVariance = ReadPoint(pb, kSizeVar, t, valid);
    angleVariance = ReadPoint(pb, kAngleVar, t, valid);
    pb->GetValue(xyz_seed, t, seed, valid);
    randByMat = ReadSwitch(pb, xyz_randByMat, t, valid);
    randByObj = ReadSwitch(pb, xyz_randByObj, t, valid);
    randByPar = ReadSwitch(pb, xyz_randByPar, t, valid);
    lock = ReadSwitch(pb, xyz_lock, t, valid);
    pb->GetValue(xyz_filtering, t, filtering, valid);

    // A zero size would divide by zero in the transform; the block gets the substitute too, so
    // the rollout shows what is used.
    for (int i = 0; i < 3; ++i) {
        // Only zero and not-a-number are replaced; a negative size passes and mirrors the pattern.
        if (size[i] == 0.0f || std::isnan(size[i])) {
            pb->SetValue(kSize[i], t, kSizeFloor);
            size[i] = kSizeFloor;
        }
    }
    // The block keeps degrees and the fields radians: 90 becomes about 1.5708. The fields were
    // just read afresh, so repeated Updates do not convert twice.
    angle *= kDegToRad;
    angleVariance *= kDegToRad;

    EnableControls(pb, t);
    // Has to come last, since it divides by the corrected sizes and takes the angles in radians.
    BuildTransform();
}

// Points are row vectors multiplied as p * tm, so the calls apply in the order written. The FALSE
// given to Scale leaves the translation unscaled: with no rotation, offset 2 and size 4, x = 10
// gives 10 / 4 + 2 = 4.5.
void OstrelXYZ::BuildTransform() {
    tm.IdentityMatrix();
    tm.Translate(offset);
    tm.RotateX(angle.x);
    tm.RotateY(angle.y);
    tm.RotateZ(angle.z);
    // Inverted before the scale goes in, so that bump vectors sent through invTm are rotated but
    // not stretched by the size.
    invTm = tm;
    invTm.Invert();
    tm.Scale(Point3(1.0f / size.x, 1.0f / size.y, 1.0f / size.z), FALSE);
    // The result depends on mappingType and useUvwBumpBasis, so a change to either needs another
    // BuildTransform.
    ComputeBasis(tm, basis);
    hasVariance = Varies(offsetVariance) || Varies(sizeVariance) || Varies(angleVariance);
}

Matrix3& OstrelXYZ::RandomTransform(ShadeContext& sc, Matrix3& out, Matrix3* inverse) const {
    // Multiplied as unsigned because signed overflow is undefined. With all three switches off the
    // context part is 1, so a seed of 12345 gives 12345; by material alone, mtlNum 2 gives 3 *
    // 12345 = 37035.
    const auto a = static_cast<int>(static_cast<unsigned>(ContextSeed(sc, randByMat, randByObj, randByPar)) *
                                    static_cast<unsigned>(seed));
    // Each value below depends on its place in the sequence, so adding, removing or reordering a
    // draw changes how existing scenes render.
    crt::srand(static_cast<unsigned>(SeedHash(a)));
    out.IdentityMatrix();

    Point3 o;
    // Separate statements fix the draw order z, y, x; as constructor arguments the order would be
    // up to the compiler. Offset 5 with variance 2 lands between 3 and 7.
    o.z = SignedRandom() * offsetVariance.z + offset.z;
    o.y = SignedRandom() * offsetVariance.y + offset.y;
    o.x = SignedRandom() * offsetVariance.x + offset.x;
    out.Translate(o);
    out.RotateX(SignedRandom() * angleVariance.x + angle.x);
    out.RotateY(SignedRandom() * angleVariance.y + angle.y);
    out.RotateZ(SignedRandom() * angleVariance.z + angle.z);
    if (inverse) {
        *inverse = out;
        inverse->Invert();
    }

    Point3 s;
    // Locked axes share one draw, added rather than multiplied: size (1, 2, 4) with k = 0.5
    // becomes (1.5, 2.5, 4.5).
    if (lock) {
        const float k = SignedRandom() * sizeVariance.x;
        s = size + Point3(k, k, k);
    } else {
        s.z = SignedRandom() * sizeVariance.z + size.z;
        s.y = SignedRandom() * sizeVariance.y + size.y;
        s.x = SignedRandom() * sizeVariance.x + size.x;
    }
    // Size 1 with variance 3 can reach -2, which is raised to the floor here. The negated test
    // catches not-a-number too.
    for (int i = 0; i < 3; ++i)
        if (!(s[i] >= kVarianceFloor)) s[i] = kVarianceFloor;
    out.Scale(Point3(1.0f / s.x, 1.0f / s.y, 1.0f / s.z), FALSE);
    return out;
}

// False means an unknown mapping type, with p left as the caller had it. Only Screen writes duv.
bool OstrelXYZ::TransformedPoint(ShadeContext& sc, const Matrix3& m, Point3& p,
                                 Point2& duv) const {
    switch (mappingType) {
    case MappingType::Channel2D: {
        // Centred on (0.5, 0.5) so that rotation and size act around the middle of the map.
        const Point3 q = sc.UVW(channel);
        // With size 0.5 and no offset or rotation, u = 0.75 becomes 0.25 / 0.5 + 0.5 = 1.0.
        p = Point3(q.x - 0.5f, q.y - 0.5f, q.z) * m;
        p.x += 0.5f;
        p.y += 0.5f;
        return true;
    }
    case MappingType::ChannelRealWorld:
        p = sc.UVW(channel) * m;
        return true;
    case MappingType::ObjectXYZ:
        p = sc.PointTo(sc.P(), REF_OBJECT) * m;
        return true;
    case MappingType::WorldXYZ:
        p = sc.PointTo(sc.P(), REF_WORLD) * m;
        return true;
    case MappingType::Screen: {
        Point2 uv(0.0f, 0.0f);
        duv = Point2(0.0f, 0.0f);
        sc.ScreenUV(uv, duv);
        p = Point3(uv.x, uv.y, 0.0f) * m;
        return true;
    }
    default:
        return false;
    }
}

// Works on the transformed point, so repeats follow the size and offset. After FALSE, p may be
// partly tiled, because earlier axes are already changed.
BOOL OstrelXYZ::Tile(Point3& p) const {
    if (mappingType != MappingType::Channel2D) return TRUE;
    for (int i = 0; i < 3; ++i)
        if (!ApplyTiling(tiling[i], p[i])) return FALSE;
    return TRUE;
}

BOOL OstrelXYZ::ComputePoint(ShadeContext& sc, Point3& p, const Matrix3& m) const {
    Point2 duv;
    if (!TransformedPoint(sc, m, p, duv)) return TRUE;
    return Tile(p);
}

BOOL OstrelXYZ::ComputePointAndDerivatives(ShadeContext& sc, Point3& p, Point3& dpdx, Point3& dpdy,
                                           const Matrix3& m) const {
    Point2 duv;
    if (!TransformedPoint(sc, m, p, duv)) return TRUE;
    switch (mappingType) {
    case MappingType::Channel2D:
    case MappingType::ChannelRealWorld: {
        // DUVW gives a single vector for both screen directions, so its x goes to dpdx, its y to
        // dpdy, and z is dropped: (0.01, 0.02, 0.03) yields (0.01, 0, 0) and (0, 0.02, 0).
        const Point3 v = VectorTransform(m, sc.DUVW(channel));
        dpdx = Point3(v.x, 0.0f, 0.0f);
        dpdy = Point3(0.0f, v.y, 0.0f);
        break;
    }
    case MappingType::ObjectXYZ:
    case MappingType::WorldXYZ: {
        const RefFrame space = mappingType == MappingType::ObjectXYZ ? REF_OBJECT : REF_WORLD;
        // DP answers in camera space, so both vectors are taken to the space the point was read in
        // before the pattern transform.
        sc.DP(dpdx, dpdy);
        dpdx = VectorTransform(m, sc.VectorTo(dpdx, space));
        dpdy = VectorTransform(m, sc.VectorTo(dpdy, space));
        break;
    }
    default:  // Screen
        dpdx = VectorTransform(m, Point3(duv.x, 0.0f, 0.0f));
        dpdy = VectorTransform(m, Point3(0.0f, duv.y, 0.0f));
        break;
    }
    // Tiling moves only the point; the derivatives keep their values, so they do not jump at a
    // tile seam.
    if (!Tile(p)) return FALSE;
    dpdx *= filtering;
    dpdy *= filtering;
    return TRUE;
}

// Row i of m is the image of source axis i in pattern space; the inverse gives the opposite
// direction. Normalizing removes the length that the size puts in.
void OstrelXYZ::ComputeBasis(const Matrix3& m, Point3 out[3]) const {
    if (mappingType == MappingType::Screen && useUvwBumpBasis) {
        Matrix3 inverse = m;
        inverse.Invert();
        for (int i = 0; i < 3; ++i) out[i] = Normalize(inverse.GetRow(i));
    } else {
        for (int i = 0; i < 3; ++i) out[i] = Normalize(m.GetRow(i));
    }
}

// Locate requests the inverse and LocateWith reads it under this same test; if the two differed,
// an unfilled matrix would be used.
bool OstrelXYZ::UsesSurfaceBasis() const {
    return useUvwBumpBasis && (mappingType == MappingType::Channel2D ||
                               mappingType == MappingType::ChannelRealWorld);
}

// Inline, so that each getter keeps only its own case: most samples take the cached transform,
// and the colour getters want nothing beyond the point.
inline BOOL OstrelXYZ::Locate(ShadeContext& sc, Point3& p, Point3* dpdx, Point3* dpdy,
                              Point3* out) const {
    if (!hasVariance) {
        // Only dpdx is tested, so dpdx and dpdy must be given together or both be null.
        if (!out) return dpdx ? ComputePointAndDerivatives(sc, p, *dpdx, *dpdy, tm) : ComputePoint(sc, p, tm);
        return LocateWith(sc, p, dpdx, dpdy, out, tm, invTm, false);
    }
    Matrix3 m, inverse;
    RandomTransform(sc, m, out && UsesSurfaceBasis() ? &inverse : nullptr);
    return LocateWith(sc, p, dpdx, dpdy, out, m, inverse, true);
}

BOOL OstrelXYZ::LocateWith(ShadeContext& sc, Point3& p, Point3* dpdx, Point3* dpdy, Point3* out,
                           const Matrix3& m, const Matrix3& inverse, bool varied) const {
    const BOOL accepted =
        dpdx ? ComputePointAndDerivatives(sc, p, *dpdx, *dpdy, m) : ComputePoint(sc, p, m);
    // A rejected point leaves out unwritten.
    if (!accepted || !out) return accepted;
    if (UsesSurfaceBasis()) {
        Point3 b[3];
        // The host supplies two tangent vectors here and the third is their cross product; the
        // fallback below gets all three from DPdUVW.
        if (sc.BumpBasisVectors(b, AXIS_UV, channel)) {
            out[0] = VectorTransform(inverse, b[0]);
            out[1] = VectorTransform(inverse, b[1]);
            out[2] = VectorTransform(inverse, CrossProd(b[0], b[1]));
        } else {
            sc.DPdUVW(b, channel);
            for (int i = 0; i < 3; ++i) out[i] = VectorTransform(inverse, b[i]);
        }
    } else if (varied) {
        // The cached basis belongs to tm, so a randomly drawn matrix needs its own.
        ComputeBasis(m, out);
    } else {
        for (int i = 0; i < 3; ++i) out[i] = basis[i];
    }
    return TRUE;
}

// The four getters differ only in the null pointers they pass, which tell Locate what to leave
// out.
BOOL OstrelXYZ::GetPoint(ShadeContext& sc, Point3& p) const {
    return Locate(sc, p, nullptr, nullptr, nullptr);
}

BOOL OstrelXYZ::GetPointAndDerivatives(ShadeContext& sc, Point3& p, Point3& dpdx,
                                       Point3& dpdy) const {
    return Locate(sc, p, &dpdx, &dpdy, nullptr);
}

BOOL OstrelXYZ::GetPointAndBasis(ShadeContext& sc, Point3& p, Point3 out[3]) const {
    return Locate(sc, p, nullptr, nullptr, out);
}

BOOL OstrelXYZ::GetPointDerivativesAndBasis(ShadeContext& sc, Point3& p, Point3& dpdx,
                                            Point3& dpdy, Point3 out[3]) const {
    return Locate(sc, p, &dpdx, &dpdy, out);
}

void OstrelXYZ::EnableControls(IParamBlock2* pb, TimeValue t) {
    if (!pb) return;
    IParamMap2* map = pb->GetMap();
    if (!map) return;
    // A throwaway interval, as these reads serve the dialog and must not shorten the validity of
    // any map.
    Interval scratch = FOREVER;
    int mappingType = MappingType::Channel2D;
    BOOL lock = TRUE;
    pb->GetValue(xyz_map, t, mappingType, scratch);
    pb->GetValue(xyz_lock, t, lock, scratch);
    // Under the lock RandomTransform uses only the x size variance, so the y and z spinners would
    // do nothing.
    map->Enable(xyz_size_y2, !lock);
    map->Enable(xyz_size_z2, !lock);
    const BOOL channel2D = mappingType == MappingType::Channel2D;
    for (const ParamID id : {xyz_tile_x, xyz_tile_y, xyz_tile_z}) map->Enable(id, channel2D);
    // Channel2D and Screen coordinates are plain fractions of a map or image, so scene units would
    // mislead there.
    const BOOL worldUnits =
        mappingType != MappingType::Channel2D && mappingType != MappingType::Screen;
    for (const XYZUnitSpinner& s : kXYZUnitSpinners)
        SetupSpinnerUnits(map, t, s.id, s.edit, s.spin, worldUnits, s.allowNegative);
}

void SetupSpinnerUnits(IParamMap2* map, TimeValue t, ParamID id, int editId, int spinId,
                       BOOL worldUnits, bool allowNegative) {
    HWND hWnd = map->GetHWnd();
    if (!hWnd) return;
    Interval scratch = FOREVER;
    float v = 0.0f;
    map->GetParamBlock()->GetValue(id, t, v, scratch);
    const float lowest = allowNegative ? -1000000.0f : 0.0f;
    ISpinnerControl* spin =
        worldUnits ? SetupUniverseSpinner(hWnd, spinId, editId, lowest, 1000000.0f, v, 0.1f)
                   : SetupFloatSpinner(hWnd, spinId, editId, lowest, 1000000.0f, v, 0.1f);
    if (!spin) return;
    spin->SetAutoScale(TRUE);
    // Pairs with the spinner obtained by the set-up call above.
    ReleaseISpinner(spin);
}

}  // namespace ostrel

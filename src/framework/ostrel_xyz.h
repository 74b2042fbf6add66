// The coordinate helper every map embeds: it mirrors the map's "Mapping" block, builds the
// pattern transform once per Update and turns a shading context into a pattern point, with screen
// derivatives and a bump basis where asked.
#pragma once

#include "framework/tiling.h"
#include "host/geometry.h"
#include "host/platform.h"
#include "host/paramblock.h"
#include "host/time.h"

class ShadeContext;

namespace ostrel {

class OstrelXYZ {
public:
    int mappingType = MappingType::Channel2D;
    int channel = 1;
    Point3 offset{0.0f, 0.0f, 0.0f};
    Point3 size{1.0f, 1.0f, 1.0f};
    Point3 angle{0.0f, 0.0f, 0.0f};  // radians
    int tiling[3] = {TilingMode::Continue, TilingMode::Continue, TilingMode::Continue};
    Point3 offsetVariance{0.0f, 0.0f, 0.0f};
    Point3 sizeVariance{0.0f, 0.0f, 0.0f};
    Point3 angleVariance{0.0f, 0.0f, 0.0f};  // radians
    int seed = 12345;
    BOOL randByObj = TRUE;
    BOOL randByMat = FALSE;
    BOOL randByPar = FALSE;
    float filtering = 1.0f;
    BOOL lock = TRUE;
    bool hasVariance = false;
    Point3 basis[3];
    Matrix3 tm;
    Matrix3 invTm;
    BOOL useUvwBumpBasis = FALSE;

    OstrelXYZ() { BuildTransform(); }

    // Writes the block's reset values at the host's current time and empties valid; the fields
    // stay as they are until the next Update. A NULL block does nothing.
    static void Reset(IParamBlock2* pb, Interval& valid, int mappingType, int tileX, int tileY,
                      int tileZ);
    // Reads every field from the block at t (narrowing valid) and rebuilds the transform.
    void Update(IParamBlock2* pb, TimeValue t, Interval& valid);
    void BuildTransform();

    // The getters answer FALSE when a None-tiled axis rejects the point.
    BOOL GetPoint(ShadeContext& sc, Point3& p) const;
    BOOL GetPointAndDerivatives(ShadeContext& sc, Point3& p, Point3& dpdx, Point3& dpdy) const;
    BOOL GetPointAndBasis(ShadeContext& sc, Point3& p, Point3 basis[3]) const;
    BOOL GetPointDerivativesAndBasis(ShadeContext& sc, Point3& p, Point3& dpdx, Point3& dpdy,
                                     Point3 basis[3]) const;

    // The per-context random transform; inverse, when given, receives the inverse without scale.
    Matrix3& RandomTransform(ShadeContext& sc, Matrix3& out, Matrix3* inverse) const;

    BOOL ComputePoint(ShadeContext& sc, Point3& p, const Matrix3& m) const;
    BOOL ComputePointAndDerivatives(ShadeContext& sc, Point3& p, Point3& dpdx, Point3& dpdy,
                                    const Matrix3& m) const;
    void ComputeBasis(const Matrix3& m, Point3 basis[3]) const;

    // Refreshes the open coordinate rollout of pb for the mapping type and lock the block holds
    // at t; inert while none is open. It reads the block, not the fields, so that a rollout that
    // opens or moves to another map shows what that map's block holds before its next Update.
    static void EnableControls(IParamBlock2* pb, TimeValue t);

private:
    BOOL Locate(ShadeContext& sc, Point3& p, Point3* dpdx, Point3* dpdy, Point3* basis) const;
    BOOL LocateWith(ShadeContext& sc, Point3& p, Point3* dpdx, Point3* dpdy, Point3* basis,
                    const Matrix3& m, const Matrix3& inverse, bool varied) const;
    bool TransformedPoint(ShadeContext& sc, const Matrix3& m, Point3& p, Point2& duv) const;
    BOOL Tile(Point3& p) const;
    bool UsesSurfaceBasis() const;
};

// Rebuilds one spinner of an open rollout in scene units (worldUnits) or plain numbers.
void SetupSpinnerUnits(IParamMap2* map, TimeValue t, ParamID id, int editId, int spinId,
                       BOOL worldUnits, bool allowNegative);

}  // namespace ostrel

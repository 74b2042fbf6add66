// The sources of the gradient map's position and what it does with the position before the key
// look-up. The arithmetic here needs nothing of the host but the geometry types.
#pragma once

#include "host/geometry.h"

namespace ostrel {

// Values of the map's `type`: where the position comes from.
namespace GradientType {
enum : int {
    UVW = 0,       // a shape over the mapped point (GradientUVW)
    Normal = 1,    // the shading normal against an axis, through a NormalFunction
    Distance = 2,  // a distance along an axis, in scene units
    Lighting = 3,  // the mean diffuse illumination
    Map = 4,       // another map's mono value
    Random = 5,    // one value per object, material, particle or tile
    ParticleAge = 6,
    ParticleSpeed = 7,
    ParticleSize = 8,
};
}

// Values of `gradientUVW`: the shape of GradientType::UVW.
namespace GradientUVW {
enum : int { Linear = 0, Radial = 1, Rectangle = 2, Diagonal = 3, Pong = 4, Spiral = 5, Sweep = 6, Tartan = 7, Spherical = 8, Box = 9 };
}

// Values of `normalType`: the axis of the normal and distance types.
namespace NormalType {
enum : int {
    View = 0,
    LocalX = 1,
    LocalY = 2,
    LocalZ = 3,
    WorldX = 4,
    WorldY = 5,
    WorldZ = 6,
    CameraX = 7,
    CameraY = 8,
    CameraZ = 9,
    ToObject = 10,  // towards the picked node
    ObjectZ = 11,   // along the picked node's z axis
};
}

// Values of `normalFunction`: how the normal's dot product becomes the position.
namespace NormalFunction {
enum : int { PerpendicularParallel = 0, TowardsAway = 1, Fresnel = 2 };
}

// Values of `rangeLoop`: what happens to the position outside the range.
namespace RangeLoop {
enum : int { Stretch = 0, Tile = 1, Mirror = 2, None = 3 };
}

// The position of shape `gradientUVW` at the mapped point p; 0 for an unknown shape.
float GradientShape(int gradientUVW, Point3 p);

// Fresnel transmittance from a medium of index 1 into one of index ior, for the cosine c of the
// angle between normal and view.
float FresnelTransmittance(float c, float ior);

// Normalises pos through the range [rangeMin, rangeMax] and repeats it by rangeLoop; false when
// the position has no colour (outside the range under None, or an unknown mode).
bool ApplyRange(float& pos, float rangeMin, float rangeMax, int rangeLoop);

}  // namespace ostrel

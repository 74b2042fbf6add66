// Band-limited lattice noise: each noise fades out as the filter width (the pixel footprint in
// the noise's own coordinates) grows. Up to a width of 1.44 the result is the plain noise
// exactly; from about 2.633 on it is 0 and the noise is not evaluated; in between the noise is
// scaled down along a smooth step, keeping its sign. A width that is not a number, or not
// positive, gives the plain noise.
#pragma once

namespace ostrel {

float Perlin2DFiltered(float x, float y, float width);
float Perlin3DFiltered(float x, float y, float z, float width);
float Perlin4DFiltered(float x, float y, float z, float w, float width);
float Simplex2DFiltered(float x, float y, float width);
float Simplex3DFiltered(float x, float y, float z, float width);
float Simplex4DFiltered(float x, float y, float z, float w, float width);

}  // namespace ostrel

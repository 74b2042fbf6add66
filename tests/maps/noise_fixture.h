// A new noise map held for one test.
#pragma once

#include "maps/noise_map.h"
#include "map_fixture.h"

namespace ostrel::test {

using NoiseMapTest = MapTest<OstrelNoise>;

}  // namespace ostrel::test

// Seeding of the per-object, per-material and per-particle random variations.
//
// Every sequence of draws reseeds the host's per-thread generator from the shading context right
// before it starts, so a given object, material or particle always gets the same values whatever
// the order in which samples are shaded.
#pragma once

#include "host/platform.h"

#include <cstdint>

class ShadeContext;

namespace ostrel {

// a * (a * a * 15731 + 789221) in wrapping 32-bit arithmetic.
constexpr int SeedHash(int a) {
    const auto u = static_cast<std::uint32_t>(a);
    return static_cast<int>(u * (u * u * 15731u + 789221u));
}

// The seeding sum of one context: material id + 1 (or 1), plus a term for the scene node and one
// for the particle of the shaded face, each only when its switch is on and the context has it.
int ContextSeed(ShadeContext& sc, BOOL byMat, BOOL byObj, BOOL byPar);

// One draw in [-1, 1] from the host generator, in the form the host release builds it.
float SignedRandom();

}  // namespace ostrel

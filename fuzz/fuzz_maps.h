// Maps of the module set up from a fuzzer's bytes, as a user or a scene file may set them up.
#pragma once

#include <vector>

#include "fuzz_input.h"
#include "host/core.h"
#include "host/paramblock.h"
#include "host/texmap.h"

namespace ostrel::fuzz {

// Every parameter of the block: numbers (which the block keeps in their ranges), switches,
// colours, texts, table sizes with every entry, keys at any times, a sub-map of `subMaps` or none
// in each map slot, `node` or none in each node slot; the texture output and the curve control
// that the block references get settings and curve points.
void FillBlock(IParamBlock2& pb, FuzzInput& in, const std::vector<Texmap*>& subMaps, INode* node);

// Every block of the map, then the one limit the fuzzer keeps that a user may pass: the wood
// map's samples, which reach a million a side (a million squared ring evaluations a sample).
void FillMap(Texmap& map, FuzzInput& in, const std::vector<Texmap*>& subMaps, INode* node);

}  // namespace ostrel::fuzz

/*
 * Ties each drop-down list of the main rollout to its parameter and its strings, then passes these
 * constant tables to the base procedure, which does the work.
 */
#include "maps/noise_rollouts.h"

#include "maps/noise_map.h"

namespace ostrel {

namespace {

// List positions are the UVWMode, NoiseFunction, WorleyDistance and FractalType values.
constexpr int kUVWModes[] = {IDS_UVWMODE_NORMAL, IDS_UVWMODE_RADIAL, IDS_UVWMODE_SPHERICAL};
// The stored parameter is the index into this table, so 1 shows Perlin 3D. Inserting or reordering
// entries would change what existing values mean.
constexpr int kNoiseFunctions[] = {
    IDS_NOISEFUNC_PERLIN_2D,  IDS_NOISEFUNC_PERLIN_3D,  IDS_NOISEFUNC_PERLIN_4D, IDS_NOISEFUNC_SIMPLEX_2D,
    IDS_NOISEFUNC_SIMPLEX_3D, IDS_NOISEFUNC_SIMPLEX_4D, IDS_NOISEFUNC_WORLEY,
};
constexpr int kWorleyDistances[] = {
    IDS_WORLEY_LINEAR,    IDS_WORLEY_SQUARE,        IDS_WORLEY_MANHATTAN,
    IDS_WORLEY_CHEBYCHEV, IDS_WORLEY_MINKOVSKY_0_5, IDS_WORLEY_MINKOVSKY_4,
};
constexpr int kFractalTypes[] = {
    IDS_FRACTAL_NONE,           IDS_FRACTAL_FRACTAL,         IDS_FRACTAL_TURBULENCE,
    IDS_FRACTAL_FBM,            IDS_FRACTAL_FBM_TURBULENCE,  IDS_FRACTAL_HETERO_TERRAIN,
    IDS_FRACTAL_HYBRID_MULTI_FRACTAL, IDS_FRACTAL_RIDGED_MULTI_FRACTAL,
};

constexpr RolloutList kLists[] = {
    {1043, noise_main::UVWdistortion, kUVWModes},
    {1152, noise_main::noise_function, kNoiseFunctions},
    {1277, noise_main::worleyDistance, kWorleyDistances},
    {1076, noise_main::fractalType, kFractalTypes},
};
// Names the same four controls as kLists, but with the UVW list last instead of first.
constexpr int kSelectionOrder[] = {1152, 1277, 1076, 1043};

}  // namespace

OstrelNoiseDlgProc::OstrelNoiseDlgProc(OstrelNoise* owner)
    : MainRolloutProc(owner, {kLists, kSelectionOrder, {}}) {}

}  // namespace ostrel

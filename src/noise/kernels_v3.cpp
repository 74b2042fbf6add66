// The kernels once more, compiled for the x86-64-v3 extensions (see src/CMakeLists.txt); built
// only with OSTREL_X86_64_V3.
#include "noise/kernel_set.h"

namespace ostrel {

extern const NoiseKernels kV3Kernels;
constinit const NoiseKernels kV3Kernels = kernels::ThisTargetsKernels();

}  // namespace ostrel

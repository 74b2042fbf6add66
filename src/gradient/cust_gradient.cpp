#include "gradient/cust_gradient.h"

namespace ostrel {

// The class registration arrives with the ramp control.
void RegisterCustGradientClass() {}

}  // namespace ostrel

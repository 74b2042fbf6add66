// The map classes the module offers the host, by the index the host asks for.
#pragma once

class ClassDesc;

namespace ostrel {

inline constexpr int kNumClasses = 5;

// Each map's source hands out its static class descriptor through such an accessor.
using ClassDescAccessor = ClassDesc* (*)();

// The descriptor of class `index` (0 noise, 1 wood, 2 tile, 3 distortion, 4 gradient); NULL for
// an index outside 0..kNumClasses-1.
ClassDesc* ClassDescAt(int index);

}  // namespace ostrel

// Where a map's pattern point comes from, and how the 2D channel point repeats per axis.
#pragma once

namespace ostrel {

// Values of the "Mapping" block's `xyz_map`, in the order of its list.
namespace MappingType {
enum : int { Channel2D = 0, ChannelRealWorld = 1, ObjectXYZ = 2, WorldXYZ = 3, Screen = 4 };
}

// Values of `xyz_tile_x`, `_y` and `_z`; they act on the Channel2D point only.
namespace TilingMode {
enum : int { Continue = 0, Stretch = 1, Tile = 2, Mirror = 3, None = 4 };
}

// Applies one axis's tiling to x; false when the mode rejects the point (None outside [0, 1]).
// Unknown modes leave x alone, as Continue does.
bool ApplyTiling(int mode, float& x);

}  // namespace ostrel

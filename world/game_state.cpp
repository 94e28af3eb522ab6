#include "world/game_state.h"

#include "graphics/tile_map.h"
#include "scenario/trigger_list.h"

namespace vantor {

// Out of line: the tile map and the trigger list are only declared in the header.
CurrentMap::CurrentMap() = default;
CurrentMap::~CurrentMap() = default;
CurrentMap::CurrentMap(CurrentMap&&) noexcept = default;
CurrentMap& CurrentMap::operator=(CurrentMap&&) noexcept = default;

}  // namespace vantor

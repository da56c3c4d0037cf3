#pragma once
// The tile path finder the engine uses: straight steps cost 1, diagonal
// steps (unless the policy forbids them) cost 1 or 2, and a diagonal never
// cuts a corner past a straight neighbour that is blocked, off the map or
// already searched.

#include <cstdint>

#include "flixel/path/FlxDiagonalPolicy.h"
#include "flixel/path/FlxTypedPathfinder.h"
#include "flixel/util/FlxDirectionFlags.h"

namespace flixel::path {

class FlxDiagonalPathfinder : public FlxTypedPathfinder {
  RUNTIME_OBJECT(FlxDiagonalPathfinder)
 public:
  void construct(int32_t diagonalPolicy = FlxDiagonalPolicy::NO_DIAGONAL);

  // Up, down, left, right, then the diagonals up-left, up-right, down-left
  // and down-right.
  Indices getNeighbors(Data* data, int32_t from) override;
  int32_t getDistance(Data* data, int32_t from, int32_t to) override;
  // The directions in which a neighbour of `from` lies on the map.
  util::FlxDirectionFlags getInBoundDirections(Data* data, int32_t from);
  // Whether the tile is free; the direction is not consulted.
  bool canGo(Data* data, int32_t to, util::FlxDirectionFlags direction = util::FlxDirectionFlags::NONE);

  int32_t diagonalPolicy = FlxDiagonalPolicy::NO_DIAGONAL;
};

}  // namespace flixel::path

#pragma once
// The state of one tile search: the best known distance of every tile from
// the start, the tile each was reached from, the tiles already searched
// (`excluded`) and whether the end was reached. A finder keeps no state of
// its own, so one finder serves every search and every map.
//
// `isExcluded` is answered from a bit per tile kept beside `excluded`; the
// bits follow every entry appended to the list, and `setExcluded` replaces
// the list and its bits together.

#include <cstdint>
#include <optional>
#include <vector>

#include "flixel/util/FlxDirectionFlags.h"
#include "runtime/Object.h"

namespace flixel::tile {
class FlxBaseTilemap;
}

namespace flixel::path {

class FlxTypedPathfinderData : public runtime::Object {
  RUNTIME_OBJECT(FlxTypedPathfinderData)
 public:
  using Indices = std::vector<int32_t>;

  void construct(tile::FlxBaseTilemap* map, int32_t startIndex, int32_t endIndex);

  std::optional<Indices> getPathIndices() const { return getPathIndicesTo(endIndex); }
  // The route from the start to `index`, or none when `index` was never
  // reached.
  std::optional<Indices> getPathIndicesTo(int32_t index) const;
  // Both ends name cells of the map.
  bool hasValidStartEnd() const;
  bool isExcluded(int32_t index) const;
  void setExcluded(Indices indices);
  int32_t getX(int32_t index) const;
  int32_t getY(int32_t index) const;
  // The flags of the cell's tile object; 0 where the cell or its tile
  // object does not exist.
  util::FlxDirectionFlags getTileCollisionsByIndex(int32_t index) const;
  // Drops the map and the lists: the record cannot be searched again.
  void destroy();

  int32_t startIndex = -1;
  int32_t endIndex = -1;
  runtime::Ref<tile::FlxBaseTilemap> map;
  Indices distances;
  Indices moves;
  Indices excluded;
  bool foundEnd = false;

 private:
  void syncExcluded() const;

  mutable std::vector<bool> excludedBits_;
  mutable size_t excludedSynced_ = 0;
};

}  // namespace flixel::path

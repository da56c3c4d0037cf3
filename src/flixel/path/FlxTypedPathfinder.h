#pragma once
// Finds a route between two tiles of a tilemap: a distance field grows
// outward from the start tile in waves, one ring of newly improved tiles per
// wave, recording for every tile its distance and the tile it was reached
// from; the route is read backwards from the end tile. Which tiles neighbour
// a tile and what a step costs belong to a subclass (the base versions
// throw). A route can be turned into world points at tile centres and
// thinned out for a path to follow.
//
// The state of a search lives in a record made by `createData`, so a
// finder keeps nothing between searches. Tiles are free when their tile
// object's collision flags are 0.

#include <cstdint>
#include <optional>
#include <vector>

#include "flixel/math/FlxPoint.h"
#include "flixel/path/FlxTypedPathfinderData.h"
#include "runtime/Function.h"

namespace runtime {
class EnumValue;
}

namespace flixel::path {

class FlxTypedPathfinder : public runtime::Object {
  RUNTIME_OBJECT(FlxTypedPathfinder)
 public:
  using Indices = std::vector<int32_t>;
  using Points = std::vector<math::FlxPoint>;
  using Data = FlxTypedPathfinderData;

  // `createData(map, startIndex, endIndex)` makes the record of a search.
  void construct(runtime::Ref<runtime::Function> createData);

  // Between two world points; the route's first and last points are moved
  // onto them. None when either point is off the map or no route exists.
  // A null `simplify` is LINE.
  std::optional<Points> findPath(tile::FlxBaseTilemap* map, math::FlxPoint start, math::FlxPoint end,
                                 const runtime::EnumValue* simplify = nullptr);
  std::optional<Indices> findPathIndices(tile::FlxBaseTilemap* map, int32_t startIndex, int32_t endIndex);
  std::optional<Indices> findPathIndicesHelper(Data* data);
  // The computed record, which the caller keeps.
  runtime::Ref<Data> computePathData(tile::FlxBaseTilemap* map, int32_t startIndex, int32_t endIndex,
                                     bool stopOnEnd = true);
  // None, leaving the record untouched, when an end is off the map or not
  // free. With `stopOnEnd` the wave that reached the end is still finished.
  runtime::Ref<Data> compute(Data* data, bool stopOnEnd = true);
  // Tile centres; none for an index off the map.
  Points getPathPointsFromIndices(Data* data, const Indices& indices);
  // NONE hands the list back as it is; the others thin it in place.
  Points simplifyPath(Data* data, Points points, const runtime::EnumValue* simplify);
  void simplifyLine(Data* data, Points& points);
  void simplifyRay(Data* data, Points& points);
  void simplifyRayStep(Data* data, Points& points, double resolution);
  void simplifyRayBox(Data* data, Points& points, double width, double height);

  virtual Indices getNeighbors(Data* data, int32_t from);
  // Positive in every subclass.
  virtual int32_t getDistance(Data* data, int32_t from, int32_t to);

  bool isComplete(const Data* data) const;
  bool hasValidInitialData(const Data* data) const;
  bool isTileSolved(const Data*, int32_t) const { return true; }

  // A new record through `createData`.
  runtime::Ref<Data> makeData(tile::FlxBaseTilemap* map, int32_t startIndex, int32_t endIndex);

  runtime::Ref<runtime::Function> createData;

 private:
  // Drops `points[i]` while the test says the route can skip it.
  template <class Skippable>
  void simplifyBy(Points& points, Skippable&& skippable);
};

}  // namespace flixel::path

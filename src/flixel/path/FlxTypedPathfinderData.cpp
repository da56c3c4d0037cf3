/*
 * Holds the working lists of a search and answers questions about them. Construction marks all
 * tiles but the start as unreached; a finder then fills in distances and moves, and a route is
 * recovered by following the moves backwards. The excluded list has a lazily updated bit copy, so
 * membership tests stay cheap while the finder keeps appending.
 */
#include "flixel/path/FlxTypedPathfinderData.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/tile/FlxBaseTilemap.h"
#include "runtime/Bind.h"

namespace flixel::path {

void FlxTypedPathfinderData::construct(tile::FlxBaseTilemap* map_, int32_t startIndex_, int32_t endIndex_) {
  startIndex = startIndex_;
  endIndex = endIndex_;
  map = map_;
  const size_t total = map_ ? static_cast<size_t>(std::max(map_->totalTiles, 0)) : 0;
  // -1 means not reached. The start gets distance 0 but keeps -1 in `moves`, which is what stops
  // the backward walk in `getPathIndicesTo`.
  distances.assign(total, -1);
  if (startIndex >= 0 && static_cast<size_t>(startIndex) < total)
    distances[static_cast<size_t>(startIndex)] = 0;
  moves.assign(total, -1);
  excluded = {startIndex};
}

std::optional<FlxTypedPathfinderData::Indices> FlxTypedPathfinderData::getPathIndicesTo(int32_t index) const {
  // The start has no move and would otherwise look unreached. Its route lists the tile twice, so
  // it still has a first and a last entry.
  if (index == startIndex) return Indices{startIndex, index};
  auto moveOf = [this](int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < moves.size() ? moves[static_cast<size_t>(i)] : -1;
  };
  if (moveOf(index) == -1) return std::nullopt;
  // No route is longer than the map; a loop written into `moves` ends there.
  Indices route;
  // With start 0, `moves[1]` = 0 and `moves[2]` = 1, asking for 2 collects 2, 1, 0, which is then
  // reversed to 0, 1, 2.
  for (int32_t at = index; at != -1 && route.size() <= moves.size(); at = moveOf(at)) route.push_back(at);
  std::reverse(route.begin(), route.end());
  // Only logged: the route is still returned, so a caller can receive one that begins elsewhere.
  if (route.front() != startIndex) FlxG::log->error("getPathIndices ended up somewhere other than the start");
  return route;
}

bool FlxTypedPathfinderData::hasValidStartEnd() const {
  if (!map) return false;
  const int64_t length = static_cast<int64_t>(map->_data.size());
  return startIndex >= 0 && startIndex < length && endIndex >= 0 && endIndex < length;
}

void FlxTypedPathfinderData::syncExcluded() const {
  // Detects a list that shrank or a changed tile count and starts over. Entries rewritten without
  // shortening the list go unnoticed, which is why replacements must use `setExcluded`.
  if (excluded.size() < excludedSynced_ || excludedBits_.size() != distances.size()) {
    excludedBits_.assign(distances.size(), false);
    excludedSynced_ = 0;
  }
  // Reads only what was appended since the last call: after 1 synced entry and a wave of 4, just
  // those 4.
  for (; excludedSynced_ < excluded.size(); ++excludedSynced_) {
    const int32_t index = excluded[excludedSynced_];
    if (index >= 0 && static_cast<size_t>(index) < excludedBits_.size())
      excludedBits_[static_cast<size_t>(index)] = true;
  }
}

bool FlxTypedPathfinderData::isExcluded(int32_t index) const {
  syncExcluded();
  if (index >= 0 && static_cast<size_t>(index) < excludedBits_.size())
    return excludedBits_[static_cast<size_t>(index)];
  // An index off the map has no bit, so the list itself is searched; a start of -1 is found this
  // way.
  return std::find(excluded.begin(), excluded.end(), index) != excluded.end();
}

void FlxTypedPathfinderData::setExcluded(Indices indices) {
  excluded = std::move(indices);
  excludedSynced_ = 0;
  // Empty bits no longer match the tile count, so the next query rebuilds them from the new list.
  excludedBits_.clear();
}

int32_t FlxTypedPathfinderData::getX(int32_t index) const { return map ? map->getColumn(index) : 0; }

int32_t FlxTypedPathfinderData::getY(int32_t index) const { return map ? map->getRow(index) : 0; }

util::FlxDirectionFlags FlxTypedPathfinderData::getTileCollisionsByIndex(int32_t index) const {
  // Without a map a tile reads as free, so `hasValidStartEnd` has to be asked first.
  return map ? map->getTileCollisions(index) : util::FlxDirectionFlags::NONE;
}

void FlxTypedPathfinderData::destroy() {
  map = nullptr;
  distances.clear();
  moves.clear();
  // Clears the bits along with the list. The two indices and `foundEnd` keep their values.
  setExcluded({});
}

RUNTIME_REGISTER() {
  using T = FlxTypedPathfinderData;
  using runtime::Dynamic;
  runtime::ClassBuilder<T> builder("flixel.path.FlxTypedPathfinderData");
  // Created without arguments, a record has no map, empty lists and both ends at -1, which
  // `hasValidStartEnd` rejects.
  builder.constructor<tile::FlxBaseTilemap*, int32_t, int32_t>({Dynamic(), Dynamic(-1), Dynamic(-1)})
      .field("startIndex", &T::startIndex)
      .field("endIndex", &T::endIndex)
      .field("map", &T::map)
      .field("distances", &T::distances)
      .field("moves", &T::moves)
      .field("excluded", &T::excluded)
      .setter("excluded", &T::setExcluded)
      .field("foundEnd", &T::foundEnd)
      .method("getPathIndices", &T::getPathIndices)
      .method("getPathIndicesTo", &T::getPathIndicesTo)
      .method("hasValidStartEnd", &T::hasValidStartEnd)
      .method("isExcluded", &T::isExcluded)
      .method("getX", &T::getX)
      .method("getY", &T::getY)
      .rawMethod("getTileCollisionsByIndex", 1,
                 [](T* data, runtime::Args a) {
                   return Dynamic(data->getTileCollisionsByIndex(a.empty() ? -1 : a[0].asInt()).toInt());
                 })
      .method("destroy", &T::destroy);
  // Plain writes keep the bits beside the list too.
  builder.info()->ownField(runtime::Symbol("excluded")).set = [](runtime::Object* o, const Dynamic& v) {
    static_cast<T*>(o)->setExcluded(runtime::fromDynamic<T::Indices>(v));
  };
}

}  // namespace flixel::path

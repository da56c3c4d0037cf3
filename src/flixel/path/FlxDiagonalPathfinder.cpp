/*
 * Supplies the movement rules for path searches on a tilemap: which tiles can be entered from a
 * given one, and what each step costs. Tiles are addressed by a row-major index, so one row up or
 * down is a step of the map's width. `getNeighbors` combines the map bounds, the exclusions in the
 * path data and `canGo`, while `getDistance` prices the step; `diagonalPolicy` governs both. Path
 * data comes from the factory handed to the base class on construction.
 */
#include "flixel/path/FlxDiagonalPathfinder.h"

#include "flixel/tile/FlxBaseTilemap.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::path {

using util::FlxDirectionFlags;

void FlxDiagonalPathfinder::construct(int32_t diagonalPolicy_) {
  FlxTypedPathfinder::construct(runtime::makeFunction(
      [](runtime::Args a) {
        // Arguments left out of the call read as an empty Dynamic, so the factory never indexes
        // past the end.
        auto at = [&](size_t i) { return i < a.size() ? a[i] : runtime::Dynamic(); };
        return runtime::Dynamic(runtime::make<FlxTypedPathfinderData>(at(0).as<tile::FlxBaseTilemap>(),
                                                                      at(1).asInt(), at(2).asInt()));
      },
      3));
  diagonalPolicy = diagonalPolicy_;
}

namespace {
// Both the data and its map are checked, so callers can use the reference without tests of their
// own.
tile::FlxBaseTilemap& mapOf(const FlxTypedPathfinderData* data) {
  if (!data || !data->map) throw runtime::Error("FlxDiagonalPathfinder: the path data has no map");
  return *data->map;
}
}  // namespace

FlxDirectionFlags FlxDiagonalPathfinder::getInBoundDirections(Data* data, int32_t from) {
  const tile::FlxBaseTilemap& map = mapOf(data);
  const int32_t x = map.getColumn(from);
  const int32_t y = map.getRow(from);
  // The flags go in as left, right, up, down. On a map 10 wide and 5 tall, index 10 is column 0,
  // row 1, so every direction but left is open.
  return FlxDirectionFlags::fromBools(x > 0, x<map.widthInTiles - 1, y> 0, y < map.heightInTiles - 1);
}

bool FlxDiagonalPathfinder::canGo(Data* data, int32_t to, FlxDirectionFlags) {
  // Any collision flag blocks the tile from every side; the direction is ignored.
  return data->getTileCollisionsByIndex(to).toInt() == 0;
}

FlxTypedPathfinder::Indices FlxDiagonalPathfinder::getNeighbors(Data* data, int32_t from) {
  const int32_t w = mapOf(data).widthInTiles;
  const FlxDirectionFlags inBounds = getInBoundDirections(data, from);
  Indices neighbors;
  auto addIf = [&](bool condition, int32_t to, FlxDirectionFlags direction) {
    // The order matters: `condition` is tested first, so an index outside the map never reaches
    // the lookups. At column 0, `from - 1` would be the last tile of the row above.
    if (!condition || data->isExcluded(to) || !canGo(data, to, direction)) return false;
    neighbors.push_back(to);
    return true;
  };
  const bool up = addIf(inBounds.has(FlxDirectionFlags::UP), from - w, FlxDirectionFlags::UP);
  const bool down = addIf(inBounds.has(FlxDirectionFlags::DOWN), from + w, FlxDirectionFlags::DOWN);
  const bool left = addIf(inBounds.has(FlxDirectionFlags::LEFT), from - 1, FlxDirectionFlags::LEFT);
  const bool right = addIf(inBounds.has(FlxDirectionFlags::RIGHT), from + 1, FlxDirectionFlags::RIGHT);
  // A diagonal needs both adjoining straight steps to be open, so a path never cuts a blocked
  // corner, and the diagonal tile is sure to lie within the map. From 25 on a map 10 wide, 14 is
  // tried only if 15 and 24 were both added.
  if (diagonalPolicy != FlxDiagonalPolicy::NO_DIAGONAL) {
    addIf(up && left, from - w - 1, FlxDirectionFlags::UP | FlxDirectionFlags::LEFT);
    addIf(up && right, from - w + 1, FlxDirectionFlags::UP | FlxDirectionFlags::RIGHT);
    addIf(down && left, from + w - 1, FlxDirectionFlags::DOWN | FlxDirectionFlags::LEFT);
    addIf(down && right, from + w + 1, FlxDirectionFlags::DOWN | FlxDirectionFlags::RIGHT);
  }
  return neighbors;
}

int32_t FlxDiagonalPathfinder::getDistance(Data* data, int32_t from, int32_t to) {
  if (diagonalPolicy == FlxDiagonalPolicy::NO_DIAGONAL) return 1;
  const tile::FlxBaseTilemap& map = mapOf(data);
  // Meant for neighbouring tiles: a shared row or column means a straight step, however far apart
  // the two are.
  if (map.getColumn(from) == map.getColumn(to) || map.getRow(from) == map.getRow(to)) return 1;
  // At double cost a diagonal equals the two straight steps it replaces; under the other diagonal
  // policies it costs the same as one.
  return diagonalPolicy == FlxDiagonalPolicy::DIAGONAL_DOUBLE_COST ? 2 : 1;
}

RUNTIME_REGISTER() {
  using T = FlxDiagonalPathfinder;
  using runtime::Dynamic;
  runtime::ClassBuilder<T>("flixel.path.FlxDiagonalPathfinder", "flixel.path.FlxTypedPathfinder")
      .constructor<int32_t>({Dynamic(FlxDiagonalPolicy::NO_DIAGONAL)})
      .field("diagonalPolicy", &T::diagonalPolicy)
      .rawMethod(
          "getInBoundDirections", 2,
          [](T* f, runtime::Args a) {
            // Missing data is passed on as null and ends in the error thrown by `mapOf`.
            return Dynamic(f->getInBoundDirections(a.size() > 0 ? a[0].as<FlxTypedPathfinderData>() : nullptr,
                                                   a.size() > 1 ? a[1].asInt() : 0)
                               .toInt());
          })
      .rawMethod("canGo", 3, [](T* f, runtime::Args a) {
        auto* data = a.size() > 0 ? a[0].as<FlxTypedPathfinderData>() : nullptr;
        // `canGo` dereferences the data without a check, so null has to be stopped here.
        if (!data) throw runtime::Error("FlxDiagonalPathfinder.canGo needs path data");
        return Dynamic(f->canGo(data, a.size() > 1 ? a[1].asInt() : 0,
                                a.size() > 2 ? FlxDirectionFlags(a[2].asInt()) : FlxDirectionFlags::NONE));
      });
}

}  // namespace flixel::path

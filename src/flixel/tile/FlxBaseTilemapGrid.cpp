// The tilemap's grid: queries by column and row, map index and world
// position, changes of single cells and the properties of tile objects.
#include "flixel/FlxG.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/tile/FlxBaseTilemap.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"

namespace flixel::tile {

using math::FlxPoint;
using runtime::Dynamic;
using util::FlxDirectionFlags;

// Takes 64-bit values so that the product below cannot wrap. On a map 10 wide, column 3 of row 2
// gives 2 * 10 + 3 = 23.
int32_t FlxBaseTilemap::indexOf(int64_t column, int64_t row) const {
  // Both axes are checked on their own: column 10 of row 2 would otherwise give 30, which is
  // column 0 of row 3.
  if (column < 0 || column >= widthInTiles || row < 0 || row >= heightInTiles) return -1;
  const int64_t index = row * widthInTiles + column;
  // Map indices are 32-bit elsewhere, so a cell beyond that range is reported as outside.
  return index <= INT32_MAX ? static_cast<int32_t>(index) : -1;
}

// ---- Grid queries ----

FlxBaseTilemap::Cells FlxBaseTilemap::getData(bool simple) const {
  if (!simple) return _data;
  Cells flags(_data.size());
  // Each flag is 1 when the cell's tile can be hit from at least one side and 0 otherwise.
  for (size_t i = 0; i < _data.size(); ++i)
    flags[i] = getTileCollisions(static_cast<int32_t>(i)).hasAny(FlxDirectionFlags::ANY);
  return flags;
}

// Together with getRow this undoes indexOf: on a map 10 wide, index 23 gives column 3 and row 2.
int32_t FlxBaseTilemap::getColumn(int32_t mapIndex) const {
  return runtime::num::mod(mapIndex, widthInTiles);
}

int32_t FlxBaseTilemap::getRow(int32_t mapIndex) const {
  // A map without columns has no rows to divide into, so this raises an error before the division.
  if (widthInTiles == 0) throw runtime::Error("Mod by 0 Error.");
  return runtime::num::div(mapIndex, widthInTiles);
}

int32_t FlxBaseTilemap::getTile(int32_t column, int32_t row) const {
  const int32_t index = indexOf(column, row);
  // Returns -1 for a place outside the map, since 0 is an ordinary tile index.
  return index < 0 ? -1 : cellAt(index);
}

// The index is not checked here; getTileIndexAt passes on -1 for points off the map and relies on
// cellAt to deal with it.
int32_t FlxBaseTilemap::getTileByIndex(int32_t mapIndex) const { return cellAt(mapIndex); }

// Looks up the cell's tile index and then the object standing for that index, so cells with equal
// indices share their collision flags. A tile without an object collides from no side.
FlxDirectionFlags FlxBaseTilemap::getTileCollisions(int32_t mapIndex) const {
  const FlxObject* tile = tileObjectOf(cellAt(mapIndex));
  return tile ? tile->allowCollisions : FlxDirectionFlags::NONE;
}

// The result is in ascending map order: cells 1, 0, 1 searched for tile 1 give 0 and 2.
FlxBaseTilemap::Cells FlxBaseTilemap::getAllMapIndices(int32_t tileIndex) const {
  Cells indices;
  for (size_t i = 0; i < _data.size(); ++i)
    if (_data[i] == tileIndex) indices.push_back(static_cast<int32_t>(i));
  return indices;
}

std::optional<FlxBaseTilemap::Cells> FlxBaseTilemap::getTileInstances(int32_t tileIndex) const {
  Cells indices = getAllMapIndices(tileIndex);
  // Callers of this variant can tell "none found" by the empty optional and never get an empty
  // list.
  if (indices.empty()) return std::nullopt;
  return indices;
}

void FlxBaseTilemap::forEachMapIndex(int32_t tileIndex, const std::function<void(int32_t)>& function) const {
  // The list is gathered before the first call, so the function may change cells while it runs; a
  // cell altered on the way is still visited.
  for (int32_t mapIndex : getAllMapIndices(tileIndex)) function(mapIndex);
}

runtime::Ref<math::FlxRect> FlxBaseTilemap::getBounds(runtime::Ref<math::FlxRect> rect) const {
  // A rectangle passed in is overwritten and handed back; a new one is taken from the pool only
  // when none is given.
  if (!rect) rect = math::FlxRect::get();
  rect->set(x, y, get_width(), get_height());
  return rect;
}

// ---- World queries ----

int32_t FlxBaseTilemap::getMapIndexAt(double worldX, double worldY) {
  const int32_t column = getColumnAt(worldX);
  const int32_t row = getRowAt(worldY);
  // Since indexOf tests column and row apart, a point right of the map gives -1 and not a cell of
  // the next row.
  return indexOf(column, row);
}

int32_t FlxBaseTilemap::getTileIndexAt(double worldX, double worldY) {
  return getTileByIndex(getMapIndexAt(worldX, worldY));
}

// Looks at the horizontal axis alone, so a point above or below the map can still have a column.
bool FlxBaseTilemap::columnExistsAt(double worldX) {
  const int32_t column = getColumnAt(worldX);
  return column >= 0 && column < widthInTiles;
}

bool FlxBaseTilemap::rowExistsAt(double worldY) {
  const int32_t row = getRowAt(worldY);
  return row >= 0 && row < heightInTiles;
}

bool FlxBaseTilemap::tileExistsAt(double worldX, double worldY) {
  return columnExistsAt(worldX) && rowExistsAt(worldY);
}

int32_t FlxBaseTilemap::getTileIndexByCoords(const FlxPoint& point) {
  return getMapIndexAt(point.required().x, point.required().y);
}

FlxPoint FlxBaseTilemap::getTileCoordsByIndex(int32_t mapIndex, bool midpoint) {
  // An index without a stored cell gives a null point, which the caller must test for.
  if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= _data.size()) return nullptr;
  const int32_t column = getColumn(mapIndex);
  const int32_t row = getRow(mapIndex);
  return FlxPoint::get(getColumnPos(column, midpoint), getRowPos(row, midpoint));
}

FlxPoint FlxBaseTilemap::getTilePosAt(double worldX, double worldY, bool midpoint) {
  // The column gets its own statement to be worked out before the row, since C++ leaves the order
  // of arguments open. Nothing is checked against the map here, so a place outside it still gives
  // a position.
  const double px = getColumnPos(getColumnAt(worldX), midpoint);
  return FlxPoint::get(px, getRowPos(getRowAt(worldY), midpoint));
}

FlxBaseTilemap::Points FlxBaseTilemap::getAllTilePos(int32_t tileIndex, bool midpoint) {
  Points points;
  // These indices come from stored cells, so none of the points added is null.
  for (int32_t mapIndex : getAllMapIndices(tileIndex))
    points.push_back(getTileCoordsByIndex(mapIndex, midpoint));
  return points;
}

// ---- Changing cells ----

bool FlxBaseTilemap::setTile(int32_t column, int32_t row, int32_t tileIndex, bool redraw) {
  // A column or row outside the map becomes -1, which setTileHelper refuses.
  return setTileHelper(indexOf(column, row), tileIndex, redraw);
}

bool FlxBaseTilemap::setTileByIndex(int32_t mapIndex, int32_t tileIndex, bool redraw) {
  return setTileHelper(mapIndex, tileIndex, redraw);
}

bool FlxBaseTilemap::setTileIndexAt(double worldX, double worldY, int32_t tileIndex, bool redraw) {
  return setTileHelper(getMapIndexAt(worldX, worldY), tileIndex, redraw);
}

// The three public setters all end here. True means the cell was written, even if it already held
// that tile.
bool FlxBaseTilemap::setTileHelper(int32_t mapIndex, int32_t tileIndex, bool redraw) {
  if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= _data.size()) return false;
  _data[static_cast<size_t>(mapIndex)] = tileIndex;
  // Without a redraw only the stored number changes: the map is not marked dirty and the tile is
  // not updated.
  if (!redraw) return true;
  setDirty();
  // With auto-tiling on, the tile shown depends on the neighbouring cells, so the plain
  // single-tile update would not be enough.
  if (autoTiling == FlxTilemapAutoTiling::OFF)
    updateTile(mapIndex);
  else
    updateTileWithAutoTile(mapIndex);
  return true;
}

void FlxBaseTilemap::setTileProperties(int32_t tile, FlxDirectionFlags allowCollisions,
                                       runtime::Ref<runtime::Function> callback, Dynamic callbackFilter,
                                       int32_t range) {
  if (range < 1) range = 1;
  // Added in 64 bits so that a large range cannot wrap. The end is exclusive: tile 5 with range 3
  // ends at 8 and is reported as "tiles 5-7".
  const int64_t end = int64_t(tile) + range;
  const std::string tiles = range == 1 ? "tile " + std::to_string(tile)
                                       : "tiles " + std::to_string(tile) + "-" + std::to_string(end - 1);
  if (_tileObjects.empty()) {
    FlxG::log->error(Dynamic("Cannot setTileProperties of " + tiles +
                             " when tilemap does not contain any tiles." +
                             " This may be due to an invalid graphic."));
    return;
  }
  // A range running past the end is refused as a whole. With 10 tile objects, tile 8 with range 3
  // ends at 11, so not even tiles 8 and 9 are changed.
  if (end > static_cast<int64_t>(_tileObjects.size())) {
    FlxG::log->error(Dynamic("Cannot setTileProperties of " + tiles + " when there are only " +
                             std::to_string(_tileObjects.size()) + " tiles."));
    return;
  }
  for (int64_t i = tile; i < end; ++i) {
    FlxObject* object = tileObjectOf(static_cast<int32_t>(i));
    // Slots without an object are passed over, and the rest of the range is still set.
    if (!object) continue;
    // The object stands for the tile index, so this affects every cell showing that tile.
    object->set_allowCollisions(allowCollisions);
    const Dynamic target(static_cast<runtime::Object*>(object));
    runtime::Reflect::setField(target, runtime::Symbol("callbackFunction"), Dynamic(callback));
    runtime::Reflect::setField(target, runtime::Symbol("filter"), callbackFilter);
  }
}

}  // namespace flixel::tile

// Auto-tiling: every filled cell (a value above 0) becomes the tile for its
// arrangement of filled neighbours. The map border counts as filled, so
// the edge of the map behaves like a wall.
#include "flixel/tile/FlxBaseTilemap.h"
#include "runtime/Numbers.h"

namespace flixel::tile {

namespace {

constexpr int32_t UP = 1, UP_RIGHT = 2, RIGHT = 4, RIGHT_DOWN = 8, DOWN = 16, DOWN_LEFT = 32, LEFT = 64,
                  LEFT_UP = 128;

// A mask is one the 47-tile scheme produces when each corner bit comes with
// both side bits beside it.
bool isValidMask(int32_t mask) {
  auto corner = [mask](int32_t bit, int32_t a, int32_t b) {
    return !(mask & bit) || ((mask & a) && (mask & b));
  };
  return corner(UP_RIGHT, UP, RIGHT) && corner(RIGHT_DOWN, RIGHT, DOWN) && corner(DOWN_LEFT, DOWN, LEFT) &&
         corner(LEFT_UP, LEFT, UP);
}

FlxBaseTilemap::Cells makeOffsetTable() {
  FlxBaseTilemap::Cells table(256, 0);
  int32_t rank = 0;
  for (int32_t mask = 0; mask < 256; ++mask)
    if (isValidMask(mask)) table[size_t(mask)] = mask + 1 - ++rank;
  return table;
}

}  // namespace

FlxBaseTilemap::Cells FlxBaseTilemap::offsetAutoTile = makeOffsetTable();

void FlxBaseTilemap::applyAutoTile() {
  if (autoTiling == FlxTilemapAutoTiling::OFF) return;
  for (int32_t i = 0; i < totalTiles; ++i) autoTile(i);
}

void FlxBaseTilemap::autoTile(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= _data.size() || _data[size_t(i)] == 0) return;
  if (autoTiling == FlxTilemapAutoTiling::FULL) {
    autoTileFull(i);
    return;
  }
  const int64_t w = widthInTiles;
  const int32_t column = runtime::num::mod(i, widthInTiles);
  const bool hasUp = i - w >= 0, hasDown = i + w < totalTiles;
  _data[size_t(i)] = 0;
  int32_t value = 0;
  if (!hasUp || filled(i - w)) value += 1;
  if (column >= w - 1 || filled(i + 1)) value += 2;
  if (!hasDown || filled(i + w)) value += 4;
  if (column <= 0 || filled(i - 1)) value += 8;
  if (autoTiling == FlxTilemapAutoTiling::ALT && value == 15) {
    // Each open inner corner replaces the value, so the last one tested wins.
    if (column > 0 && hasDown && !filled(i + w - 1)) value = 1;
    if (column > 0 && hasUp && !filled(i - w - 1)) value = 2;
    if (column < w - 1 && hasUp && !filled(i - w + 1)) value = 4;
    if (column < w - 1 && hasDown && !filled(i + w + 1)) value = 8;
  }
  _data[size_t(i)] = value + 1;
}

void FlxBaseTilemap::autoTileFull(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= _data.size()) return;
  const int64_t w = widthInTiles;
  const int32_t column = runtime::num::mod(i, widthInTiles);
  _data[size_t(i)] = 0;
  const bool upWall = i - w < 0, rightWall = column >= w - 1, downWall = i + w >= totalTiles,
             leftWall = column <= 0;
  const bool up = upWall || filled(i - w);
  const bool upRight = upWall || rightWall || filled(i - w + 1);
  const bool right = rightWall || filled(i + 1);
  const bool rightDown = rightWall || downWall || filled(i + w + 1);
  const bool down = downWall || filled(i + w);
  const bool downLeft = downWall || leftWall || filled(i + w - 1);
  const bool left = leftWall || filled(i - 1);
  const bool leftUp = leftWall || upWall || filled(i - w - 1);
  int32_t mask = 0;
  if (up) mask += UP;
  if (upRight && up && right) mask += UP_RIGHT;
  if (right) mask += RIGHT;
  if (rightDown && right && down) mask += RIGHT_DOWN;
  if (down) mask += DOWN;
  if (downLeft && down && left) mask += DOWN_LEFT;
  if (left) mask += LEFT;
  if (leftUp && left && up) mask += LEFT_UP;
  // The table can be replaced at run time; a missing entry reads 0.
  const int32_t offset = static_cast<size_t>(mask) < offsetAutoTile.size() ? offsetAutoTile[size_t(mask)] : 0;
  _data[size_t(i)] = mask - offset + 1;
}

void FlxBaseTilemap::updateTileWithAutoTile(int32_t i) {
  const int32_t column = runtime::num::mod(i, widthInTiles);
  const int64_t row = getRow(i);
  for (int64_t r = row - 1; r <= row + 1; ++r) {
    for (int64_t c = int64_t(column) - 1; c <= int64_t(column) + 1; ++c) {
      const int32_t index = indexOf(c, r);
      // A grid shorter than its size has no cells past its end to refresh.
      if (index < 0 || static_cast<size_t>(index) >= _data.size()) continue;
      autoTile(index);
      updateTile(index);
    }
  }
}

}  // namespace flixel::tile

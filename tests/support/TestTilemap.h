#pragma once
// A small concrete tilemap for the tests: tiles of `tileWidth` x
// `tileHeight` pixels laid from the map's position, one tile object per tile
// index (from `_collideIndex` on solid), rays sampled a few times per tile,
// and an object tested against every solid tile its box touches. It records
// what the base asks of it, so tests can see the order and count of calls.
// Header-only, so that the fuzz targets can use it too.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flixel/tile/FlxBaseTilemap.h"
#include "runtime/Numbers.h"

namespace testsupport {

class TestTilemap : public flixel::tile::FlxBaseTilemap {
 public:
  using FlxObject = flixel::FlxObject;
  using FlxPoint = flixel::math::FlxPoint;

  void updateTile(int32_t mapIndex) override { updatedTiles.push_back(mapIndex); }
  void cacheGraphics(int32_t width, int32_t height, const runtime::Dynamic&) override {
    calls.push_back("cacheGraphics");
    if (width > 0) tileWidth = width;
    if (height > 0) tileHeight = height;
  }
  // At least `minimumTiles` tile objects, and one for every index in use up
  // to `kMostTiles`; higher indices have none.
  void initTileObjects() override {
    calls.push_back("initTileObjects");
    int32_t highest = minimumTiles - 1;
    for (int32_t cell : _data) highest = std::max(highest, std::min(cell, kMostTiles - 1));
    _tileObjects.clear();
    for (int32_t index = 0; index <= highest; ++index) {
      auto tile = runtime::make<FlxObject>(0, 0, tileWidth, tileHeight);
      tile->set_immovable(true);
      tile->set_allowCollisions(index >= _collideIndex ? flixel::util::FlxDirectionFlags::ANY
                                                       : flixel::util::FlxDirectionFlags::NONE);
      _tileObjects.push_back(tile);
    }
  }
  void updateMap() override { calls.push_back("updateMap"); }
  void computeDimensions() override {
    calls.push_back("computeDimensions");
    set_width(widthInTiles * tileWidth);
    set_height(heightInTiles * tileHeight);
  }
  int32_t getColumnAt(double worldX, bool) override {
    return runtime::num::floatToInt(std::floor((worldX - x) / tileWidth));
  }
  int32_t getRowAt(double worldY, bool) override {
    return runtime::num::floatToInt(std::floor((worldY - y) / tileHeight));
  }
  double getColumnPos(double column, bool midpoint) override {
    return x + column * tileWidth + (midpoint ? tileWidth / 2 : 0);
  }
  double getRowPos(double row, bool midpoint) override {
    return y + row * tileHeight + (midpoint ? tileHeight / 2 : 0);
  }
  bool ray(FlxPoint start, FlxPoint end, FlxPoint result) override { return rayStep(start, end, result, 4); }
  // Samples the segment `resolution` times per tile; the first sample on a
  // solid tile ends it.
  bool rayStep(FlxPoint start, FlxPoint end, FlxPoint result, double resolution) override {
    ++rays;
    const double dx = end->x - start->x, dy = end->y - start->y;
    const double tiles = std::max(std::abs(dx) / tileWidth, std::abs(dy) / tileHeight);
    const int steps = std::max(1, int(std::ceil(tiles * std::max(resolution, 1.0))));
    for (int i = 0; i <= steps; ++i) {
      const double px = start->x + dx * i / steps, py = start->y + dy * i / steps;
      const int32_t index = getMapIndexAt(px, py);
      if (index >= 0 && getTileCollisions(index).toInt() != 0) {
        if (result) result->set(px, py);
        return false;
      }
    }
    return true;
  }
  // Every solid tile under the object's box; the box's right and bottom
  // edges are exclusive.
  bool objectOverlapsTiles(FlxObject* object, TileCallback callback, FlxPoint position, bool) override {
    tested.push_back(object);
    const double mapX = position ? position->x : x, mapY = position ? position->y : y;
    const int c0 = int(std::floor((object->x - mapX) / tileWidth));
    const int c1 = int(std::ceil((object->x + object->get_width() - mapX) / tileWidth)) - 1;
    const int r0 = int(std::floor((object->y - mapY) / tileHeight));
    const int r1 = int(std::ceil((object->y + object->get_height() - mapY) / tileHeight)) - 1;
    bool any = false;
    for (int r = std::max(r0, 0); r <= std::min(r1, heightInTiles - 1); ++r) {
      for (int c = std::max(c0, 0); c <= std::min(c1, widthInTiles - 1); ++c) {
        FlxObject* tile = tileObjectOf(getTile(c, r));
        if (!tile || tile->allowCollisions.toInt() == 0) continue;
        tile->set_x(mapX + c * tileWidth);
        tile->set_y(mapY + r * tileHeight);
        tile->last->set(tile->x, tile->y);
        if (!callback || callback(tile, object)) any = true;
      }
    }
    return any;
  }
  void setDirty(bool) override { ++dirtyCalls; }

  static constexpr int32_t kMostTiles = 1024;
  double tileWidth = 16;
  double tileHeight = 16;
  int32_t minimumTiles = 0;
  std::vector<int32_t> updatedTiles;
  std::vector<std::string> calls;
  std::vector<FlxObject*> tested;
  int dirtyCalls = 0;
  int rays = 0;
};

}  // namespace testsupport

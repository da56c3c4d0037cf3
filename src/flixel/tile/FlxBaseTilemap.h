#pragma once
// The abstract base of tile maps: a grid of `widthInTiles` x `heightInTiles`
// cells numbered row by row (map index = row x widthInTiles + column), each
// holding a tile index, and one tile object per tile index that carries the
// tile's collision flags. The base loads the grid from comma-separated text,
// arrays or an image, auto-tiles, remaps and randomises it while loading,
// answers queries by column and row, map index and world position, changes
// single cells, tests objects, groups and points against the map and starts
// path searches over it.
//
// Everything that depends on the tile graphic and the tile geometry belongs
// to a concrete tilemap: the base versions of those operations throw
// "<operation> must be implemented".
//
// Reads never leave the grid: a cell outside `_data` reads -1, a tile index
// without a tile object has collision flags 0, and every remainder by a
// `widthInTiles` of 0 raises "Mod by 0 Error.".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxObject.h"
#include "flixel/tile/FlxTilemapAutoTiling.h"
#include "runtime/Function.h"

namespace runtime {
class EnumValue;
}

namespace flixel::path {
class FlxDiagonalPathfinder;
class FlxTypedPathfinder;
class FlxTypedPathfinderData;
}  // namespace flixel::path

namespace flixel::tile {

class FlxBaseTilemap : public FlxObject {
  RUNTIME_OBJECT(FlxBaseTilemap)
 public:
  using Cells = std::vector<int32_t>;
  using Points = std::vector<math::FlxPoint>;
  using AutoTiling = std::optional<FlxTilemapAutoTiling>;
  // (tile object, object) -> whether that pair counts as an overlap.
  using TileCallback = std::function<bool(FlxObject* tile, FlxObject* object)>;
  using TileFilter = std::function<bool(FlxObject* tile)>;
  using TileVisitor = std::function<void(FlxObject* tile)>;

  // Indexed by an 8-neighbour mask: mask - entry + 1 is the mask's tile
  // under `FULL` (1 to 47), 0 for masks that scheme never produces.
  static Cells offsetAutoTile;
  // Shared by every tilemap; its policy is set before each search.
  static runtime::Ref<path::FlxDiagonalPathfinder> diagonalPathfinder;

  void construct();
  // Drops the grid, then the object's own teardown.
  void destroy() override;

  // ---- Loading; each loader returns this tilemap ----
  // `mapData` is the text itself, or the key of a text asset holding it.
  FlxBaseTilemap* loadMapFromCSV(const std::string& mapData, const runtime::Dynamic& graphic,
                                 int32_t tileWidth = 0, int32_t tileHeight = 0, AutoTiling autoTile = {},
                                 int32_t startingIndex = 0, int32_t drawIndex = 1, int32_t collideIndex = 1);
  // The cells are copied as they are; their count is not checked against
  // the size.
  FlxBaseTilemap* loadMapFromArray(const Cells& mapData, int32_t widthInTiles, int32_t heightInTiles,
                                   const runtime::Dynamic& graphic, int32_t tileWidth = 0,
                                   int32_t tileHeight = 0, AutoTiling autoTile = {},
                                   int32_t startingIndex = 0, int32_t drawIndex = 1,
                                   int32_t collideIndex = 1);
  // As wide as the first row; no rows make a 0 x 0 map.
  FlxBaseTilemap* loadMapFrom2DArray(const std::vector<Cells>& mapData, const runtime::Dynamic& graphic,
                                     int32_t tileWidth = 0, int32_t tileHeight = 0, AutoTiling autoTile = {},
                                     int32_t startingIndex = 0, int32_t drawIndex = 1,
                                     int32_t collideIndex = 1);
  // One cell per pixel of the image, by the rules of the bitmap-to-text
  // conversion.
  FlxBaseTilemap* loadMapFromGraphic(const runtime::Dynamic& mapGraphic, bool invert = false,
                                     int32_t scale = 1, std::optional<Cells> colorMap = {},
                                     const runtime::Dynamic& graphic = {}, int32_t tileWidth = 0,
                                     int32_t tileHeight = 0, AutoTiling autoTile = {},
                                     int32_t startingIndex = 0, int32_t drawIndex = 1,
                                     int32_t collideIndex = 1);
  // What every loader ends in: clamps negative cells to 0, settles the
  // indices, auto-tiles, remaps and randomises, then hands the graphic to
  // the concrete tilemap.
  FlxBaseTilemap* loadMapHelper(const runtime::Dynamic& graphic, int32_t tileWidth = 0,
                                int32_t tileHeight = 0, AutoTiling autoTile = {}, int32_t startingIndex = 0,
                                int32_t drawIndex = 1, int32_t collideIndex = 1);
  void postGraphicLoad();

  // ---- Remaps and random indices, applied at the next load ----
  void setCustomTileMappings(std::optional<Cells> mappings, std::optional<Cells> randomIndices = {},
                             std::optional<std::vector<Cells>> randomChoices = {},
                             runtime::Ref<runtime::Function> randomLambda = {});
  void applyCustomRemap();
  void randomizeIndices();

  // ---- Auto-tiling ----
  void applyAutoTile();
  void autoTile(int32_t mapIndex);
  // The 47-tile scheme on one cell, whatever it held.
  void autoTileFull(int32_t mapIndex);
  // Re-tiles and refreshes the 3 x 3 block around a changed cell.
  void updateTileWithAutoTile(int32_t mapIndex);

  // ---- Grid queries ----
  // The cells, or per cell 1 where its tile collides from any side.
  Cells getData(bool simple = false) const;
  int32_t getColumn(int32_t mapIndex) const;
  int32_t getRow(int32_t mapIndex) const;
  // -1 outside the grid.
  int32_t getTile(int32_t column, int32_t row) const;
  int32_t getTileByIndex(int32_t mapIndex) const;
  util::FlxDirectionFlags getTileCollisions(int32_t mapIndex) const;
  Cells getAllMapIndices(int32_t tileIndex) const;
  // None where the tile index is nowhere on the map.
  std::optional<Cells> getTileInstances(int32_t tileIndex) const;
  void forEachMapIndex(int32_t tileIndex, const std::function<void(int32_t)>& function) const;
  runtime::Ref<math::FlxRect> getBounds(runtime::Ref<math::FlxRect> rect = nullptr) const;

  // ---- World queries, through the concrete conversions ----
  // -1 outside the grid.
  int32_t getMapIndexAt(double worldX, double worldY);
  int32_t getTileIndexAt(double worldX, double worldY);
  bool columnExistsAt(double worldX);
  bool rowExistsAt(double worldY);
  bool tileExistsAt(double worldX, double worldY);
  int32_t getTileIndexByCoords(const math::FlxPoint& point);
  // A new pooled point, or none outside the grid.
  math::FlxPoint getTileCoordsByIndex(int32_t mapIndex, bool midpoint = false);
  math::FlxPoint getTilePosAt(double worldX, double worldY, bool midpoint = false);
  Points getAllTilePos(int32_t tileIndex, bool midpoint = false);

  // ---- Changing cells; each tells whether the map index was in the grid ----
  bool setTile(int32_t column, int32_t row, int32_t tileIndex, bool redraw = true);
  bool setTileByIndex(int32_t mapIndex, int32_t tileIndex, bool redraw = true);
  bool setTileIndexAt(double worldX, double worldY, int32_t tileIndex, bool redraw = true);
  // The index is stored as it is: no remap, randomising or auto-tiling of
  // the cell itself.
  bool setTileHelper(int32_t mapIndex, int32_t tileIndex, bool redraw = true);
  // Flags and callbacks of the tile objects `tile` ... `tile` + `range` - 1;
  // the callback and the filter class are written into the fields
  // "callbackFunction" and "filter" by name.
  void setTileProperties(int32_t tile, util::FlxDirectionFlags allowCollisions = util::FlxDirectionFlags::ANY,
                         runtime::Ref<runtime::Function> callback = {}, runtime::Dynamic callbackFilter = {},
                         int32_t range = 1);

  // ---- Operations of a concrete tilemap; the base versions throw ----
  virtual void updateTile(int32_t mapIndex);
  virtual void cacheGraphics(int32_t tileWidth, int32_t tileHeight, const runtime::Dynamic& graphic);
  virtual void initTileObjects();
  virtual void updateMap();
  virtual void computeDimensions();
  // `flag` belongs to the concrete tilemap; the base leaves it at false.
  virtual int32_t getColumnAt(double worldX, bool flag = false);
  virtual int32_t getRowAt(double worldY, bool flag = false);
  // The tile's centre when `midpoint`, else its left or top edge.
  virtual double getColumnPos(double column, bool midpoint = false);
  virtual double getRowPos(double row, bool midpoint = false);
  // Line of sight between two world points.
  virtual bool ray(math::FlxPoint start, math::FlxPoint end, math::FlxPoint result = {});
  virtual bool rayStep(math::FlxPoint start, math::FlxPoint end, math::FlxPoint result = {},
                       double resolution = 1);
  // A position stands in for the tilemap's own while testing.
  virtual bool isOverlappingTile(FlxObject* object, TileFilter filter = {}, math::FlxPoint position = {});
  virtual bool forEachOverlappingTile(FlxObject* object, TileVisitor function, math::FlxPoint position = {});
  // The tile test behind every overlap entry point; `flag` belongs to the
  // concrete tilemap.
  virtual bool objectOverlapsTiles(FlxObject* object, TileCallback callback = {},
                                   math::FlxPoint position = {}, bool flag = true);
  virtual void setDirty(bool dirty = true);

  // ---- Collision ----
  // A group is searched member by member, nested groups descended; objects
  // and tilemaps reach `objectOverlapsTiles`. Anything else (a null, a
  // plain basic) overlaps nothing.
  bool overlaps(FlxBasic* objectOrGroup, bool inScreenSpace = false, FlxCamera* camera = nullptr) override;
  bool overlapsAt(double x, double y, FlxBasic* objectOrGroup, bool inScreenSpace = false,
                  FlxCamera* camera = nullptr) override;
  // In screen space the point is moved in place by minus the camera scroll.
  bool overlapsPoint(const math::FlxPoint& point, bool inScreenSpace = false,
                     FlxCamera* camera = nullptr) override;
  bool tilemapOverlapsCallback(FlxBasic* objectOrGroup, bool inScreenSpace = false,
                               FlxCamera* camera = nullptr);
  bool tilemapOverlapsAtCallback(FlxBasic* objectOrGroup, double x, double y, bool inScreenSpace = false,
                                 FlxCamera* camera = nullptr);
  bool tileAtPointAllowsCollisions(const math::FlxPoint& point);
  // The object collision's entry: the callback judges each (tile, object)
  // pair, or (object, tile) when flipped. Without a callback every tile
  // the test reports counts.
  bool overlapsWithCallback(FlxObject* object, runtime::Ref<runtime::Function> callback = {},
                            bool flipCallbackParams = false, math::FlxPoint position = {});
  // Where a segment enters (leaves) the map's rectangle, which is one unit
  // narrower and shorter than the map; none when it misses.
  math::FlxPoint calcRayEntry(math::FlxPoint start, math::FlxPoint end, math::FlxPoint result = {});
  math::FlxPoint calcRayExit(math::FlxPoint start, math::FlxPoint end, math::FlxPoint result = {});

  // ---- Path finding over the map; a null `simplify` is LINE ----
  std::optional<Points> findPath(math::FlxPoint start, math::FlxPoint end,
                                 const runtime::EnumValue* simplify = nullptr, int32_t diagonalPolicy = 2);
  std::optional<Points> findPathCustom(path::FlxTypedPathfinder* pathfinder, math::FlxPoint start,
                                       math::FlxPoint end, const runtime::EnumValue* simplify = nullptr);
  runtime::Ref<path::FlxTypedPathfinderData> computePathData(int32_t startIndex, int32_t endIndex,
                                                             int32_t diagonalPolicy = 2,
                                                             bool stopOnEnd = true);
  std::optional<Cells> computePathDistance(int32_t startIndex, int32_t endIndex, int32_t diagonalPolicy = 2,
                                           bool stopOnEnd = true);
  path::FlxDiagonalPathfinder* getDiagonalPathfinder(int32_t diagonalPolicy = 0);

  // The cell at a map index; -1 outside `_data`.
  int32_t cellAt(int64_t mapIndex) const {
    return mapIndex >= 0 && mapIndex < static_cast<int64_t>(_data.size())
               ? _data[static_cast<size_t>(mapIndex)]
               : -1;
  }
  // The tile object of a tile index; null where there is none.
  FlxObject* tileObjectOf(int32_t tileIndex) const {
    return tileIndex >= 0 && static_cast<size_t>(tileIndex) < _tileObjects.size()
               ? _tileObjects[static_cast<size_t>(tileIndex)].get()
               : nullptr;
  }

  // Registered as "auto", the mode of the last load.
  FlxTilemapAutoTiling autoTiling = FlxTilemapAutoTiling::OFF;
  int32_t widthInTiles = 0;
  int32_t heightInTiles = 0;
  int32_t totalTiles = 0;
  std::optional<Cells> customTileRemap;
  std::optional<Cells> _randomIndices;
  std::optional<std::vector<Cells>> _randomChoices;
  std::vector<runtime::Ref<FlxObject>> _tileObjects;
  int32_t _startingIndex = 0;
  Cells _data;
  int32_t _drawIndex = 0;
  int32_t _collideIndex = 0;
  runtime::Ref<runtime::Function> _randomLambda;

 private:
  // The map index of an in-grid column and row, else -1.
  int32_t indexOf(int64_t column, int64_t row) const;
  void readCSV(const std::string& text);
  // Whether a neighbour cell holds a tile; cells off the grid never do.
  bool filled(int64_t mapIndex) const { return cellAt(mapIndex) > 0; }
};

}  // namespace flixel::tile

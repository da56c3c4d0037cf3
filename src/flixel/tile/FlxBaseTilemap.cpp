/*
 * Turns map data from text, arrays or images into one flat list of tile indices and prepares it
 * for a concrete tilemap. The loaders set the grid size and the cells, then meet in loadMapHelper,
 * which cleans, auto-tiles, remaps and randomizes the indices before graphics and tile objects are
 * made. Operations that depend on the kind of tile throw here until a subclass supplies them. The
 * registration at the end exposes the class to scripts and adapts script functions to the C++
 * callbacks.
 */
#include "flixel/tile/FlxBaseTilemap.h"

#include <algorithm>
#include <string_view>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/path/FlxDiagonalPathfinder.h"
#include "flixel/path/FlxPathSimplifier.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/util/FlxArrayUtil.h"
#include "flixel/util/FlxStringUtil.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/NullOnWrongClass.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"

namespace flixel::tile {

using runtime::Dynamic;

void FlxBaseTilemap::construct() {
  FlxObject::construct();
  flixelType = 3;
  // In Flixel an immovable object isn't pushed away by collisions, and one with moves off skips
  // its motion update, so the map stays where it is placed.
  set_immovable(true);
  set_moves(false);
}

void FlxBaseTilemap::destroy() {
  // clear() alone keeps the capacity; shrink_to_fit() asks for the memory back as well, which
  // counts for a large map.
  _data.clear();
  _data.shrink_to_fit();
  FlxObject::destroy();
}

// ---- Loading ----

FlxBaseTilemap* FlxBaseTilemap::loadMapFromCSV(const std::string& mapData, const Dynamic& graphic,
                                               int32_t tileWidth, int32_t tileHeight, AutoTiling autoTile,
                                               int32_t startingIndex, int32_t drawIndex,
                                               int32_t collideIndex) {
  // The asset layer answers false for keys that are absolute or climb out
  // with "..", so such a key is read as map text.
  system::frontEnds::AssetFrontEnd* assets = FlxG::assets.get();
  // The string may be an asset key or the map itself. Both hooks are tested before use because
  // either can be empty, and without them the string is parsed as map text. A misspelt key is
  // therefore not reported as missing: it surfaces, if at all, as a cell error from readCSV.
  if (assets && assets->exists && assets->getAssetUnsafe && assets->exists(mapData, std::nullopt))
    readCSV(assets->getAssetUnsafe(mapData, system::frontEnds::FlxAssetType::TEXT, true).toString());
  else
    readCSV(mapData);
  return loadMapHelper(graphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The non-empty lines of the text; a line break takes the spaces and tabs
// on either side of it along.
std::vector<std::string_view> rowsOf(std::string_view text) {
  // The views point into the caller's text, which must outlive them. For example "1,2
  // \r\n\t3,4\n\n" yields "1,2" and "3,4": the space before the first break and the tab after it
  // go, and the last, empty line is dropped.
  std::vector<std::string_view> rows;
  size_t start = 0, i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end > start && isBlank(text[end - 1])) --end;
    if (end > start) rows.push_back(text.substr(start, end - start));
    i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
    while (i < n && isBlank(text[i])) ++i;
    start = i;
  }
  // A last line with no break after it is still a row; it keeps its trailing blanks, since only a
  // break trims them.
  if (start < n) rows.push_back(text.substr(start));
  return rows;
}

int32_t cellCount(std::string_view row) {
  // Commas separate cells, so there is one cell more than commas: "1,2,3" has two commas and three
  // cells. The result is never 0, not even for an empty row.
  int32_t count = 1;
  for (char c : row) count += c == ',';
  return count;
}

// Row and column are printed as readCSV counts them, from 0, and empty lines aren't counted, so
// the row can differ from the line number an editor shows.
std::string cellError(size_t row, int32_t column, const std::string& text) {
  return "String in row " + std::to_string(row) + ", column " + std::to_string(column) +
         " is not a valid integer: \"" + text + "\"";
}

}  // namespace

// Replaces the cells and the grid size with those parsed from the text. The first row sets the
// width for all: a shorter row throws, and cells beyond the width in a longer row are ignored.
// After a throw only the cells read so far are present, so load again before using the map.
void FlxBaseTilemap::readCSV(const std::string& text) {
  _data.clear();
  const std::vector<std::string_view> rows = rowsOf(text);
  // Text without any rows gives a grid of 0 by 0 and no error, because the loop below doesn't run.
  heightInTiles = static_cast<int32_t>(rows.size());
  widthInTiles = 0;
  // Every cell read takes at least one character, so the text bounds the
  // grid whatever its first row claims.
  _data.reserve(std::min(text.size(), rows.size() * (rows.empty() ? 0 : size_t(cellCount(rows[0])))));
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string_view row = rows[r];
    // Allows one comma at the end of a row: "1,2," counts as two cells. Without this the width
    // would come out as three, and the third cell would be empty.
    if (row.ends_with(',')) row.remove_suffix(1);
    // True for the first row only, since cellCount() is at least 1.
    if (widthInTiles == 0) widthInTiles = cellCount(row);
    size_t pos = 0;
    for (int32_t column = 0; column < widthInTiles; ++column) {
      // After a row's last cell, pos is one past its size, which tells a missing cell from an
      // empty one. In "1,2" pos goes 0, 2, 4, and 4 is beyond the size of 3, so a third column is
      // missing. The test must come before substr(), which throws its own exception for such a
      // position.
      if (pos > row.size()) throw runtime::Error(cellError(r, column, "null"));
      const size_t comma = std::min(row.find(',', pos), row.size());
      const std::string_view cell = row.substr(pos, comma - pos);
      pos = comma + 1;
      std::optional<int32_t> value = runtime::num::parseInt(cell);
      if (!value) throw runtime::Error(cellError(r, column, std::string(cell)));
      // Negative numbers are stored as read; loadMapHelper turns them into 0.
      _data.push_back(*value);
    }
  }
}

FlxBaseTilemap* FlxBaseTilemap::loadMapFromArray(const Cells& mapData, int32_t width, int32_t height,
                                                 const Dynamic& graphic, int32_t tileWidth,
                                                 int32_t tileHeight, AutoTiling autoTile,
                                                 int32_t startingIndex, int32_t drawIndex,
                                                 int32_t collideIndex) {
  // The cells are copied, so the caller's array isn't changed by the steps that follow. Nothing
  // compares its length with width times height; the caller has to pass a size that matches.
  widthInTiles = width;
  heightInTiles = height;
  _data = mapData;
  return loadMapHelper(graphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
}

FlxBaseTilemap* FlxBaseTilemap::loadMapFrom2DArray(const std::vector<Cells>& mapData, const Dynamic& graphic,
                                                   int32_t tileWidth, int32_t tileHeight, AutoTiling autoTile,
                                                   int32_t startingIndex, int32_t drawIndex,
                                                   int32_t collideIndex) {
  // The first row gives the width, and a flat list keeps no row ends, so all rows should be
  // equally long: a shorter one would pull the cells after it out of their columns. An empty outer
  // array gives width 0 instead of reading a first row that isn't there.
  widthInTiles = mapData.empty() ? 0 : static_cast<int32_t>(mapData[0].size());
  heightInTiles = static_cast<int32_t>(mapData.size());
  _data = util::FlxArrayUtil::flatten2DArray(mapData);
  return loadMapHelper(graphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
}

FlxBaseTilemap* FlxBaseTilemap::loadMapFromGraphic(const Dynamic& mapGraphic, bool invert, int32_t scale,
                                                   std::optional<Cells> colorMap, const Dynamic& graphic,
                                                   int32_t tileWidth, int32_t tileHeight, AutoTiling autoTile,
                                                   int32_t startingIndex, int32_t drawIndex,
                                                   int32_t collideIndex) {
  // The image becomes map text and then takes the same way as any other text, so the CSV rules for
  // rows and cells hold here too. Without a colour map a null pointer is passed; otherwise the
  // pointer refers to the local copy and is good only during this call.
  const std::string csv =
      util::FlxStringUtil::imageToCSV(mapGraphic, invert, scale, colorMap ? &*colorMap : nullptr);
  return loadMapFromCSV(csv, graphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex,
                        collideIndex);
}

// The common end of all loaders, to be called once the grid size and the cells are set. The order
// of its steps matters, as each works on the indices the one before it left behind. It returns the
// map so that calls can be chained.
FlxBaseTilemap* FlxBaseTilemap::loadMapHelper(const Dynamic& graphic, int32_t tileWidth, int32_t tileHeight,
                                              AutoTiling autoTile, int32_t startingIndex, int32_t drawIndex,
                                              int32_t collideIndex) {
  // Done first, so the later steps start from indices of 0 or more.
  for (int32_t& cell : _data)
    if (cell < 0) cell = 0;
  // Counted from the cells, not computed from width times height.
  totalTiles = static_cast<int32_t>(_data.size());
  autoTiling = autoTile.value_or(FlxTilemapAutoTiling::OFF);
  _startingIndex = startingIndex > 0 ? startingIndex : 0;
  // Auto-tiling fixes all three indices at 1 and ignores the caller's: a drawIndex of 5 counts
  // only when the mode is OFF.
  if (autoTiling != FlxTilemapAutoTiling::OFF) {
    _startingIndex = 1;
    drawIndex = 1;
    collideIndex = 1;
  }
  _drawIndex = drawIndex;
  _collideIndex = collideIndex;
  // Remaps and random choices see the auto-tiled indices.
  applyAutoTile();
  // Random indices are matched after remapping. If the remap turns 3 into 7, the random list must
  // name 7 to reach those cells.
  applyCustomRemap();
  randomizeIndices();
  cacheGraphics(tileWidth, tileHeight, graphic);
  postGraphicLoad();
  return this;
}

void FlxBaseTilemap::postGraphicLoad() {
  // updateMap() comes last, when the tile objects exist and the dimensions are known.
  initTileObjects();
  computeDimensions();
  updateMap();
}

// ---- Remaps and random indices ----

void FlxBaseTilemap::setCustomTileMappings(std::optional<Cells> mappings, std::optional<Cells> randomIndices,
                                           std::optional<std::vector<Cells>> randomChoices,
                                           runtime::Ref<runtime::Function> randomLambda) {
  // Only stores the rules. Cells change when the next load, or a direct call, runs
  // applyCustomRemap() and randomizeIndices(), so set the mappings before loading. Arguments left
  // empty clear the earlier rules.
  customTileRemap = std::move(mappings);
  _randomIndices = std::move(randomIndices);
  _randomChoices = std::move(randomChoices);
  _randomLambda = std::move(randomLambda);
  // Only a missing or empty list of choices is refused. A list shorter than the random indices
  // passes, and the surplus indices then have no effect.
  if (_randomIndices && (!_randomChoices || _randomChoices->empty()))
    throw runtime::Error(
        "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read "
        "documentation of 'setCustomTileMappings' function.");
}

void FlxBaseTilemap::applyCustomRemap() {
  // The remap is indexed by the old tile index. With {0, 2, 9} a cell of 1 becomes 2 and a cell of
  // 2 becomes 9, while 3 lies past the end and stays. Each cell is looked up once, so the 1 that
  // became 2 doesn't go on to 9.
  if (!customTileRemap) return;
  const Cells& remap = *customTileRemap;
  for (int32_t& cell : _data)
    if (cell >= 0 && static_cast<size_t>(cell) < remap.size()) cell = remap[static_cast<size_t>(cell)];
}

void FlxBaseTilemap::randomizeIndices() {
  if (!_randomIndices) return;
  runtime::Ref<runtime::Function> source = _randomLambda;
  // A script's function replaces the engine's random source if one is set. It is expected to
  // return a number from 0 up to, but not including, 1, because the result is scaled by the number
  // of choices.
  auto draw = [&source]() { return source ? source->call().asFloat() : FlxG::random->randomFloat(); };
  const Cells& indices = *_randomIndices;
  // A random index without a list of choices leaves its cells alone.
  const size_t lists = _randomChoices ? std::min(indices.size(), _randomChoices->size()) : 0;
  for (int32_t& cell : _data) {
    // Matching uses the value from before any replacement, so a choice that is itself a random
    // index isn't replaced again. If an index is listed twice, both entries draw and the later one
    // wins.
    const int32_t old = cell;
    for (size_t j = 0; j < lists; ++j) {
      if (indices[j] != old) continue;
      const Cells& choices = (*_randomChoices)[j];
      // With 4 choices a draw of 0.6 gives 2.4, so k is 2 and the third choice is taken. A draw of
      // 1 gives 4, which is out of range and sets the cell to 0, as does an empty list of choices.
      const int32_t k = runtime::num::floatToInt(draw() * static_cast<double>(choices.size()));
      cell = k >= 0 && static_cast<size_t>(k) < choices.size() ? choices[static_cast<size_t>(k)] : 0;
    }
  }
}

// ---- What a concrete tilemap supplies ----

namespace {
// The noreturn attribute lets the functions below that promise a value end with this call and no
// return statement.
[[noreturn]] void notImplemented(const char* operation) {
  throw runtime::Error(std::string(operation) + " must be implemented");
}
}  // namespace

void FlxBaseTilemap::updateTile(int32_t) { notImplemented("updateTile"); }
// A load on a class without its own version of this gets no further than here, and by then the
// cells have already been remapped and randomized.
void FlxBaseTilemap::cacheGraphics(int32_t, int32_t, const Dynamic&) { notImplemented("cacheGraphics"); }
void FlxBaseTilemap::initTileObjects() { notImplemented("initTileObjects"); }
void FlxBaseTilemap::updateMap() { notImplemented("updateMap"); }
void FlxBaseTilemap::computeDimensions() { notImplemented("computeDimensions"); }
int32_t FlxBaseTilemap::getColumnAt(double, bool) { notImplemented("getColumnAt"); }
int32_t FlxBaseTilemap::getRowAt(double, bool) { notImplemented("getRowAt"); }
double FlxBaseTilemap::getColumnPos(double, bool) { notImplemented("getColumnPos"); }
double FlxBaseTilemap::getRowPos(double, bool) { notImplemented("getRowPos"); }
bool FlxBaseTilemap::ray(math::FlxPoint, math::FlxPoint, math::FlxPoint) { notImplemented("ray"); }
bool FlxBaseTilemap::rayStep(math::FlxPoint, math::FlxPoint, math::FlxPoint, double) {
  throw runtime::Error("rayStep must be implemented?");
}
bool FlxBaseTilemap::isOverlappingTile(FlxObject*, TileFilter, math::FlxPoint) {
  notImplemented("isOverlappingTile");
}
bool FlxBaseTilemap::forEachOverlappingTile(FlxObject*, TileVisitor, math::FlxPoint) {
  notImplemented("forEachOverlappingTile");
}
bool FlxBaseTilemap::objectOverlapsTiles(FlxObject*, TileCallback, math::FlxPoint, bool) {
  notImplemented("objectOverlapsTiles");
}
void FlxBaseTilemap::setDirty(bool) { notImplemented("setDirty"); }

namespace {

using T = FlxBaseTilemap;
using runtime::Args;

// Reads a missing argument as null, so the raw methods below treat an omitted argument and an
// explicit null alike and never index past the end.
Dynamic argAt(Args a, size_t i) { return i < a.size() ? a[i] : Dynamic(); }

// A script's function as a tile callback; none stays empty.
T::TileCallback tileCallbackOf(const Dynamic& fn) {
  if (fn.isNull()) return {};
  // The function is captured by value, so the callback stays usable after the script call's
  // arguments are gone.
  return [fn](FlxObject* tile, FlxObject* object) {
    const Dynamic pair[] = {Dynamic(static_cast<runtime::Object*>(tile)),
                            Dynamic(static_cast<runtime::Object*>(object))};
    return runtime::Reflect::callMethod(Dynamic(), fn, pair).isTrue();
  };
}

Dynamic callOne(const Dynamic& fn, const Dynamic& value) {
  const Dynamic one[] = {value};
  // The null first argument means that the function is called without a receiver.
  return runtime::Reflect::callMethod(Dynamic(), fn, one);
}

}  // namespace

RUNTIME_REGISTER() {
  const Dynamic none;
  const Dynamic line(path::FlxPathSimplifier::of(path::FlxPathSimplifier::LINE));
  // Defaults for the six trailing parameters, from tileWidth to collideIndex, that three of the
  // loaders share with loadMapHelper; keep them in step with those signatures. loadMapFromGraphic
  // has a list of its own because it has further optional parameters in front.
  const runtime::Defaults loadDefaults{Dynamic(0), Dynamic(0), none, Dynamic(0), Dynamic(1), Dynamic(1)};
  runtime::ClassBuilder<T> b("flixel.tile.FlxBaseTilemap", "flixel.FlxObject");
  // "auto" is a C++ keyword, so the member has another name and the field gets its accessors by
  // hand. Writing the field only stores the mode; the tiles already loaded aren't worked out
  // again.
  runtime::FieldInfo& autoField = b.info()->ownField(runtime::Symbol("auto"));
  autoField.get = [](runtime::Object* o) { return runtime::toDynamic(static_cast<T*>(o)->autoTiling); };
  autoField.set = [](runtime::Object* o, const Dynamic& v) {
    static_cast<T*>(o)->autoTiling = runtime::fromDynamic<FlxTilemapAutoTiling>(v);
  };
  b.constructor<>()
      .staticField("offsetAutoTile", &T::offsetAutoTile)
      .staticField("diagonalPathfinder", &T::diagonalPathfinder);
  runtime::storeNullOnWrongClass(b.info(), "diagonalPathfinder", &T::diagonalPathfinder);
  b.field("widthInTiles", &T::widthInTiles)
      .field("heightInTiles", &T::heightInTiles)
      .field("totalTiles", &T::totalTiles)
      .field("customTileRemap", &T::customTileRemap)
      .field("_randomIndices", &T::_randomIndices)
      .field("_randomChoices", &T::_randomChoices)
      .field("_tileObjects", &T::_tileObjects)
      .field("_startingIndex", &T::_startingIndex)
      .field("_data", &T::_data)
      .field("_drawIndex", &T::_drawIndex)
      .field("_collideIndex", &T::_collideIndex)
      .field("_randomLambda", &T::_randomLambda)
      .method("destroy", &T::destroy)
      .method("loadMapFromCSV", &T::loadMapFromCSV, loadDefaults)
      .method("loadMapFromArray", &T::loadMapFromArray, loadDefaults)
      .method("loadMapFrom2DArray", &T::loadMapFrom2DArray, loadDefaults)
      .method("loadMapFromGraphic", &T::loadMapFromGraphic,
              {Dynamic(false), Dynamic(1), none, none, Dynamic(0), Dynamic(0), none, Dynamic(0), Dynamic(1),
               Dynamic(1)})
      .method("loadMapHelper", &T::loadMapHelper, loadDefaults)
      .method("postGraphicLoad", &T::postGraphicLoad)
      .method("setCustomTileMappings", &T::setCustomTileMappings, {none, none, none})
      .method("applyCustomRemap", &T::applyCustomRemap)
      .method("randomizeIndices", &T::randomizeIndices)
      .method("applyAutoTile", &T::applyAutoTile)
      .method("autoTile", &T::autoTile)
      .method("autoTileFull", &T::autoTileFull)
      .method("updateTileWithAutoTile", &T::updateTileWithAutoTile)
      .method("getData", &T::getData, {Dynamic(false)})
      .method("getColumn", &T::getColumn)
      .method("getRow", &T::getRow)
      .method("getTile", &T::getTile)
      .method("getTileByIndex", &T::getTileByIndex)
      .rawMethod("getTileCollisions", 1,
                 [](T* m, Args a) { return Dynamic(m->getTileCollisions(argAt(a, 0).asInt()).toInt()); })
      .method("getAllMapIndices", &T::getAllMapIndices)
      .method("getTileInstances", &T::getTileInstances)
      .rawMethod("forEachMapIndex", 2,
                 [](T* m, Args a) {
                   const Dynamic fn = argAt(a, 1);
                   // Captures by reference, which relies on the callback being run before
                   // forEachMapIndex returns.
                   m->forEachMapIndex(argAt(a, 0).asInt(), [&fn](int32_t i) { callOne(fn, Dynamic(i)); });
                   return Dynamic();
                 })
      .method("getBounds", &T::getBounds, {none})
      .method("getMapIndexAt", &T::getMapIndexAt)
      .method("getTileIndexAt", &T::getTileIndexAt)
      .method("columnExistsAt", &T::columnExistsAt)
      .method("rowExistsAt", &T::rowExistsAt)
      .method("tileExistsAt", &T::tileExistsAt)
      .method("getTileIndexByCoords", &T::getTileIndexByCoords)
      .method("getTileCoordsByIndex", &T::getTileCoordsByIndex, {Dynamic(false)})
      .method("getTilePosAt", &T::getTilePosAt, {Dynamic(false)})
      .method("getAllTilePos", &T::getAllTilePos, {Dynamic(false)})
      .method("setTile", &T::setTile, {Dynamic(true)})
      .method("setTileByIndex", &T::setTileByIndex, {Dynamic(true)})
      .method("setTileIndexAt", &T::setTileIndexAt, {Dynamic(true)})
      .method("setTileHelper", &T::setTileHelper, {Dynamic(true)})
      .rawMethod("setTileProperties", 5,
                 [](T* m, Args a) {
                   const Dynamic flags = argAt(a, 1);
                   const Dynamic range = argAt(a, 4);
                   // Null flags mean ANY and a null range means 1. An explicit 0 for the flags
                   // isn't null, so it is passed on as given.
                   m->setTileProperties(
                       argAt(a, 0).asInt(),
                       flags.isNull() ? util::FlxDirectionFlags::ANY : util::FlxDirectionFlags(flags.asInt()),
                       runtime::fromDynamic<runtime::Ref<runtime::Function>>(argAt(a, 2)), argAt(a, 3),
                       range.isNull() ? 1 : range.asInt());
                   return Dynamic();
                 })
      .method("updateTile", &T::updateTile)
      .method("cacheGraphics", &T::cacheGraphics)
      .method("initTileObjects", &T::initTileObjects)
      .method("updateMap", &T::updateMap)
      .method("computeDimensions", &T::computeDimensions)
      .method("getColumnAt", &T::getColumnAt, {Dynamic(false)})
      .method("getRowAt", &T::getRowAt, {Dynamic(false)})
      .method("getColumnPos", &T::getColumnPos, {Dynamic(false)})
      .method("getRowPos", &T::getRowPos, {Dynamic(false)})
      .method("ray", &T::ray, {none})
      .method("rayStep", &T::rayStep, {none, Dynamic(1)})
      .rawMethod("isOverlappingTile", 3,
                 [](T* m, Args a) {
                   const Dynamic fn = argAt(a, 1);
                   T::TileFilter filter;
                   // The filter stays empty when the script passes null, so null is never called
                   // as a function.
                   if (!fn.isNull())
                     filter = [fn](FlxObject* tile) {
                       return callOne(fn, Dynamic(static_cast<runtime::Object*>(tile))).isTrue();
                     };
                   return Dynamic(m->isOverlappingTile(argAt(a, 0).as<FlxObject>(), filter,
                                                       runtime::fromDynamic<math::FlxPoint>(argAt(a, 2))));
                 })
      .rawMethod(
          "forEachOverlappingTile", 3,
          [](T* m, Args a) {
            const Dynamic fn = argAt(a, 1);
            T::TileVisitor visit = [fn](FlxObject* tile) {
              callOne(fn, Dynamic(static_cast<runtime::Object*>(tile)));
            };
            // The visitor's own result is dropped; the script receives the answer of the method.
            return Dynamic(m->forEachOverlappingTile(argAt(a, 0).as<FlxObject>(), visit,
                                                     runtime::fromDynamic<math::FlxPoint>(argAt(a, 2))));
          })
      .rawMethod("objectOverlapsTiles", 4,
                 [](T* m, Args a) {
                   const Dynamic flag = argAt(a, 3);
                   // An omitted or null last argument counts as true, so only testing isTrue()
                   // would turn the default round.
                   return Dynamic(m->objectOverlapsTiles(
                       argAt(a, 0).as<FlxObject>(), tileCallbackOf(argAt(a, 1)),
                       runtime::fromDynamic<math::FlxPoint>(argAt(a, 2)), flag.isNull() || flag.isTrue()));
                 })
      .method("setDirty", &T::setDirty, {Dynamic(true)})
      .method("tilemapOverlapsCallback", &T::tilemapOverlapsCallback, {Dynamic(false), none})
      .method("tilemapOverlapsAtCallback", &T::tilemapOverlapsAtCallback, {Dynamic(false), none})
      .method("tileAtPointAllowsCollisions", &T::tileAtPointAllowsCollisions)
      .method("overlapsWithCallback", &T::overlapsWithCallback, {none, Dynamic(false), none})
      .method("calcRayEntry", &T::calcRayEntry, {none})
      .method("calcRayExit", &T::calcRayExit, {none})
      .method("findPath", &T::findPath, {line, Dynamic(path::FlxDiagonalPolicy::DIAGONAL_DOUBLE_COST)})
      .method("findPathCustom", &T::findPathCustom, {line})
      .method("computePathData", &T::computePathData,
              {Dynamic(path::FlxDiagonalPolicy::DIAGONAL_DOUBLE_COST), Dynamic(true)})
      .method("computePathDistance", &T::computePathDistance,
              {Dynamic(path::FlxDiagonalPolicy::DIAGONAL_DOUBLE_COST), Dynamic(true)})
      .method("getDiagonalPathfinder", &T::getDiagonalPathfinder,
              {Dynamic(path::FlxDiagonalPolicy::NO_DIAGONAL)});
}

}  // namespace flixel::tile

// The tilemap's collision and navigation face: overlap tests of objects,
// groups and points against the map, where rays enter and leave it, and
// path searches over it through the shared diagonal path finder.
#include "flixel/FlxCamera.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/path/FlxDiagonalPathfinder.h"
#include "flixel/tile/FlxBaseTilemap.h"
#include "flixel/util/FlxCollision.h"
#include "runtime/Error.h"

namespace flixel::tile {

using math::FlxPoint;
using runtime::Dynamic;
using runtime::Ref;

// One finder serves every tilemap. getDiagonalPathfinder writes the wanted policy into it before
// each search, so a policy set from elsewhere lasts only until the next call.
Ref<path::FlxDiagonalPathfinder> FlxBaseTilemap::diagonalPathfinder =
    runtime::make<path::FlxDiagonalPathfinder>();

namespace {

// These two numbers are compared with the flixelType that each FlxBasic carries, so they must stay
// equal to the values used there.
constexpr int32_t kObject = 1;
constexpr int32_t kTilemap = 3;

// Objects and tilemaps are tested tile by tile; anything else is a group
// or nothing at all.
FlxObject* tileTestable(FlxBasic* basic) {
  // The null test has to come first, because the type is read through the pointer.
  if (!basic || (basic->flixelType != kObject && basic->flixelType != kTilemap)) return nullptr;
  // The cast gives null when the type number and the real class disagree, and the callers then
  // treat the value as not testable.
  return dynamic_cast<FlxObject*>(basic);
}

}  // namespace

// Nested groups are handled by mutual recursion: a member that is itself a group comes back here
// through tilemapOverlapsCallback, until objects or tilemaps are reached.
bool FlxBaseTilemap::overlaps(FlxBasic* objectOrGroup, bool inScreenSpace, FlxCamera* camera) {
  if (group::FlxTypedGroup* group = group::FlxTypedGroup::resolveGroup(objectOrGroup))
    return group->any(
        [&](FlxBasic* member) { return tilemapOverlapsCallback(member, inScreenSpace, camera); });
  // The screen flag and camera can be left out here: the callback only hands them on for groups,
  // and this argument is known not to be one.
  return tilemapOverlapsCallback(objectOrGroup);
}

bool FlxBaseTilemap::tilemapOverlapsCallback(FlxBasic* objectOrGroup, bool inScreenSpace, FlxCamera* camera) {
  // The tile test takes neither the screen flag nor the camera, so an object gets the same answer
  // whatever they are.
  if (FlxObject* object = tileTestable(objectOrGroup)) return objectOverlapsTiles(object);
  // Only a group leads back into `overlaps`, so the search always ends.
  if (!group::FlxTypedGroup::resolveGroup(objectOrGroup)) return false;
  return overlaps(objectOrGroup, inScreenSpace, camera);
}

// Asks the same question as overlaps, but with the map imagined at another place; the two
// coordinates travel unchanged through nested groups down to each object.
bool FlxBaseTilemap::overlapsAt(double atX, double atY, FlxBasic* objectOrGroup, bool inScreenSpace,
                                FlxCamera* camera) {
  if (group::FlxTypedGroup* group = group::FlxTypedGroup::resolveGroup(objectOrGroup))
    return group->any(
        [&](FlxBasic* member) { return tilemapOverlapsAtCallback(member, atX, atY, inScreenSpace, camera); });
  return tilemapOverlapsAtCallback(objectOrGroup, atX, atY, inScreenSpace, camera);
}

bool FlxBaseTilemap::tilemapOverlapsAtCallback(FlxBasic* objectOrGroup, double atX, double atY,
                                               bool inScreenSpace, FlxCamera* camera) {
  if (FlxObject* object = tileTestable(objectOrGroup)) {
    // The scratch point is filled right before each test, so members of a group cannot see a
    // position left over from another call. The empty braces mean that no tile callback takes
    // part.
    _point->set(atX, atY);
    return objectOverlapsTiles(object, {}, _point);
  }
  // Without this check a null or a value that is no group would bounce between this method and
  // overlapsAt for ever.
  if (!group::FlxTypedGroup::resolveGroup(objectOrGroup)) return false;
  return overlapsAt(atX, atY, objectOrGroup, inScreenSpace, camera);
}

bool FlxBaseTilemap::overlapsPoint(const FlxPoint& point, bool inScreenSpace, FlxCamera* camera) {
  if (!inScreenSpace) return tileAtPointAllowsCollisions(point);
  // A missing camera falls back to the default one; if there is none either, the point is used as
  // it stands.
  if (!camera) camera = getDefaultCamera();
  if (camera) point.required().set(point->x - camera->scroll->x, point->y - camera->scroll->y);
  const bool hit = tileAtPointAllowsCollisions(point);
  // The hit is worked out before this call, since a weak point may go back to the pool here and be
  // reused.
  point->putWeak();
  return hit;
}

bool FlxBaseTilemap::tileAtPointAllowsCollisions(const FlxPoint& point) {
  const int32_t mapIndex = getMapIndexAt(point.required().x, point->y);
  // getMapIndexAt answers -1 off the map. The upper check is still needed, as that index is tested
  // against the map's width and height and not against the cells really stored.
  if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= _data.size()) return false;
  // A tile that is solid from a single side already counts.
  return getTileCollisions(mapIndex).hasAny(util::FlxDirectionFlags::ANY);
}

bool FlxBaseTilemap::overlapsWithCallback(FlxObject* object, Ref<runtime::Function> callback,
                                          bool flipCallbackParams, FlxPoint position) {
  // The wrapper refers to the local callback parameter, so it must not be kept beyond this call.
  TileCallback wrapper = [&callback, flipCallbackParams](FlxObject* tile, FlxObject* other) {
    // Without a callback, each tile the wrapper is asked about counts as an overlap.
    if (!callback) return true;
    // The callback normally receives the tile first and the object second; flipping swaps the two.
    const Dynamic pair[] = {Dynamic(static_cast<runtime::Object*>(flipCallbackParams ? other : tile)),
                            Dynamic(static_cast<runtime::Object*>(flipCallbackParams ? tile : other))};
    return callback->call(pair).isTrue();
  };
  return objectOverlapsTiles(object, wrapper, std::move(position));
}

FlxPoint FlxBaseTilemap::calcRayEntry(FlxPoint start, FlxPoint end, FlxPoint result) {
  // The rectangle is one pixel short so that an entry point on the far edge still lies on a tile.
  // A map 320 pixels wide at x 0 ends at 319, which with 16-pixel tiles is column 19; 320 would be
  // column 20, outside the map.
  Ref<math::FlxRect> bounds = math::FlxRect::weak(x, y, get_width() - 1, get_height() - 1);
  return util::FlxCollision::calcRectEntry(bounds.get(), std::move(start), std::move(end), std::move(result));
}

// The exit is the entry of the reversed ray. Going from x -10 to 400 over a map spanning 0 to 319,
// the reversed ray starts at 400 and meets the map at 319.
FlxPoint FlxBaseTilemap::calcRayExit(FlxPoint start, FlxPoint end, FlxPoint result) {
  return calcRayEntry(std::move(end), std::move(start), std::move(result));
}

// ---- Path finding ----

path::FlxDiagonalPathfinder* FlxBaseTilemap::getDiagonalPathfinder(int32_t diagonalPolicy) {
  // Scripts may replace the shared finder; anything but a diagonal finder
  // is stored as none.
  if (!diagonalPathfinder) throw runtime::Error("FlxBaseTilemap.diagonalPathfinder is null");
  // The policy stays in the shared finder until the next call, so a search must follow before
  // another policy is asked for.
  diagonalPathfinder->diagonalPolicy = diagonalPolicy;
  return diagonalPathfinder.get();
}

std::optional<FlxBaseTilemap::Points> FlxBaseTilemap::findPath(FlxPoint start, FlxPoint end,
                                                               const runtime::EnumValue* simplify,
                                                               int32_t diagonalPolicy) {
  return getDiagonalPathfinder(diagonalPolicy)->findPath(this, std::move(start), std::move(end), simplify);
}

// Leaves the shared finder alone; the search follows whatever settings the given pathfinder
// already holds.
std::optional<FlxBaseTilemap::Points> FlxBaseTilemap::findPathCustom(path::FlxTypedPathfinder* pathfinder,
                                                                     FlxPoint start, FlxPoint end,
                                                                     const runtime::EnumValue* simplify) {
  if (!pathfinder) throw runtime::Error("FlxBaseTilemap.findPathCustom needs a pathfinder");
  return pathfinder->findPath(this, std::move(start), std::move(end), simplify);
}

Ref<path::FlxTypedPathfinderData> FlxBaseTilemap::computePathData(int32_t startIndex, int32_t endIndex,
                                                                  int32_t diagonalPolicy, bool stopOnEnd) {
  path::FlxDiagonalPathfinder* finder = getDiagonalPathfinder(diagonalPolicy);
  // The temporary from makeData lives until the whole statement ends, so the raw pointer stays
  // valid throughout compute.
  return finder->compute(finder->makeData(this, startIndex, endIndex).get(), stopOnEnd);
}

std::optional<FlxBaseTilemap::Cells> FlxBaseTilemap::computePathDistance(int32_t startIndex, int32_t endIndex,
                                                                         int32_t diagonalPolicy,
                                                                         bool stopOnEnd) {
  Ref<path::FlxTypedPathfinderData> data = computePathData(startIndex, endIndex, diagonalPolicy, stopOnEnd);
  // A search without data becomes an empty optional, which callers must check before reading
  // distances.
  if (!data) return std::nullopt;
  return data->distances;
}

}  // namespace flixel::tile

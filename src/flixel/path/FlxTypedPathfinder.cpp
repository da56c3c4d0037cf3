/*
 * Turns two world points into tile indices, floods the map from the first until the second is
 * reached, and reads the route back as indices, then as points, then as a thinned list. The flood
 * works on a record that the `createData` function supplies, and its distances and moves are what
 * the later steps read. Subclasses steer it through the neighbour and distance hooks. The record
 * has to keep its map until thinning is done, because the line-of-sight tests use it.
 */
#include "flixel/path/FlxTypedPathfinder.h"

#include <algorithm>

#include "flixel/path/FlxPathSimplifier.h"
#include "flixel/tile/FlxBaseTilemap.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"

namespace flixel::path {

using math::FlxPoint;
using runtime::Dynamic;
using runtime::Ref;

void FlxTypedPathfinder::construct(Ref<runtime::Function> createData_) {
  createData = std::move(createData_);
}

// The function may come from a script, so its result is checked here: null or an object of another
// type raises an error instead of failing later in the search.
Ref<FlxTypedPathfinderData> FlxTypedPathfinder::makeData(tile::FlxBaseTilemap* map, int32_t startIndex,
                                                         int32_t endIndex) {
  const Dynamic args[] = {Dynamic(static_cast<runtime::Object*>(map)), Dynamic(startIndex),
                          Dynamic(endIndex)};
  // A missing function fails as any call of a missing function does.
  const Dynamic made = runtime::Reflect::callMethod(Dynamic(), Dynamic(createData), args);
  Ref<Data> data(made.as<Data>());
  if (!data) throw runtime::Error("createData must return a FlxTypedPathfinderData, not " + made.toString());
  return data;
}

namespace {

// Outside the list this gives -1, the same value that marks a tile as not reached, so callers need
// no separate range test.
int32_t readAt(const std::vector<int32_t>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : -1;
}

// The map index of a world point, or -1 off the map.
int32_t indexAt(tile::FlxBaseTilemap& map, const FlxPoint& point) {
  const int32_t column = map.getColumnAt(point.required().x);
  const int32_t row = map.getRowAt(point->y);
  // Column and row are tested separately because the combined index would hide an overrun: on a
  // map 10 tiles wide, column 10 of row 2 gives 30, which is column 0 of row 3.
  if (column < 0 || column >= map.widthInTiles || row < 0 || row >= map.heightInTiles) return -1;
  return runtime::num::add(runtime::num::mul(row, map.widthInTiles), column);
}

tile::FlxBaseTilemap& mapOf(const FlxTypedPathfinderData* data) {
  // A record that has been through `destroy` has lost its map and ends up here as well.
  if (!data || !data->map) throw runtime::Error("FlxTypedPathfinder: the path data has no map");
  return *data->map;
}

// Takes out the first entry that is this very point object.
void removePoint(FlxTypedPathfinder::Points& points, const FlxPoint& point) {
  // Compares identity, not coordinates, so another point at the same position is left alone.
  // `point` may refer to an element of `points` itself, since it is not read again after the
  // erase.
  auto it =
      std::find_if(points.begin(), points.end(), [&](const FlxPoint& p) { return p.ptr() == point.ptr(); });
  if (it != points.end()) points.erase(it);
}

}  // namespace

std::optional<FlxTypedPathfinder::Points> FlxTypedPathfinder::findPath(tile::FlxBaseTilemap* map,
                                                                       FlxPoint start, FlxPoint end,
                                                                       const runtime::EnumValue* simplify) {
  if (!map) throw runtime::Error("FlxTypedPathfinder.findPath needs a map");
  const int32_t startIndex = indexAt(*map, start);
  const int32_t endIndex = indexAt(*map, end);
  // An index of -1 for a point off the map is passed on as it is; `hasValidInitialData` rejects it
  // in `compute`, and the result is none.
  Ref<Data> data = makeData(map, startIndex, endIndex);
  std::optional<Indices> indices = findPathIndicesHelper(data.get());
  if (!indices) return std::nullopt;
  Points points = getPathPointsFromIndices(data.get(), *indices);
  if (!points.empty()) {
    // The ends are moved before thinning, so lines of sight are tested from the real start and end
    // positions and not from the tile centres.
    if (points.front()) points.front()->set(start->x, start->y);
    if (points.back()) points.back()->set(end->x, end->y);
  }
  // Weak points may return to their pool here, so their coordinates must have been read before
  // this.
  start->putWeak();
  end->putWeak();
  Points result = simplifyPath(data.get(), std::move(points), simplify);
  // Has to follow `simplifyPath`, whose ray variants need the map that this drops.
  data->destroy();
  return result;
}

std::optional<FlxTypedPathfinder::Indices> FlxTypedPathfinder::findPathIndices(tile::FlxBaseTilemap* map,
                                                                               int32_t startIndex,
                                                                               int32_t endIndex) {
  Ref<Data> data = makeData(map, startIndex, endIndex);
  std::optional<Indices> result = findPathIndicesHelper(data.get());
  data->destroy();
  return result;
}

// The return value of `compute` is not needed: on a new record a rejected search leaves `foundEnd`
// false, which gives none just as an unreachable end does.
std::optional<FlxTypedPathfinder::Indices> FlxTypedPathfinder::findPathIndicesHelper(Data* data) {
  compute(data);
  if (!data || !data->foundEnd) return std::nullopt;
  return data->getPathIndicesTo(data->endIndex);
}

// With `stopOnEnd` false the flood runs until no tile improves, so the record can then give routes
// to other reached tiles through `getPathIndicesTo`, not just to the end.
Ref<FlxTypedPathfinderData> FlxTypedPathfinder::computePathData(tile::FlxBaseTilemap* map, int32_t startIndex,
                                                                int32_t endIndex, bool stopOnEnd) {
  return compute(makeData(map, startIndex, endIndex).get(), stopOnEnd);
}

Ref<FlxTypedPathfinderData> FlxTypedPathfinder::compute(Data* data, bool stopOnEnd) {
  if (!data || !hasValidInitialData(data)) return nullptr;
  // Holds the record while the virtual hooks run, and is also what the caller receives; in
  // `computePathData` nothing else keeps the record alive after the call.
  Ref<Data> keep(data);
  std::vector<int32_t>& distances = data->distances;
  std::vector<int32_t>& moves = data->moves;
  // Both lists are open to scripts and could differ in length, so the shorter one bounds the
  // writes below.
  const size_t tiles = std::min(distances.size(), moves.size());
  Indices current{data->startIndex};
  while (!current.empty()) {
    Indices next;
    for (int32_t from : current) {
      const Indices neighbors = getNeighbors(data, from);
      const int32_t fromDistance = readAt(distances, from);
      for (int32_t to : neighbors) {
        // A subclass may hand back anything; tiles off the map are skipped.
        if (to < 0 || static_cast<size_t>(to) >= tiles) continue;
        const int32_t toDistance = distances[size_t(to)];
        // Steps cost more than 0, so a tile already as near as `from` cannot be improved from it,
        // and the call to `getDistance` is saved.
        if (toDistance != -1 && fromDistance >= toDistance) continue;
        const int32_t distance = runtime::num::add(fromDistance, getDistance(data, from, to));
        // Only a strict improvement is stored. From a tile at 10 with a step of 10, the offer is
        // 20: it replaces a stored 24 but not a stored 20. Because distances only shrink and steps
        // are positive, the waves come to an end.
        if (toDistance != -1 && distance >= toDistance) continue;
        distances[size_t(to)] = distance;
        moves[size_t(to)] = from;
        // A tile improved twice within a wave is listed twice. That costs repeated work but does
        // not change the distances.
        next.push_back(to);
      }
    }
    // Appended once the wave is over, so `isExcluded` does not yet report tiles found in the
    // current wave, and several tiles of a wave can still compete to reach the same neighbour.
    data->excluded.insert(data->excluded.end(), next.begin(), next.end());
    data->foundEnd = isComplete(data);
    // Stopping here settles the end by the number of waves: a route with more steps but a lower
    // total cost, which a later wave would bring, is not considered.
    if (stopOnEnd && data->foundEnd) break;
    current = std::move(next);
  }
  return keep;
}

bool FlxTypedPathfinder::isComplete(const Data* data) const {
  return readAt(data->moves, data->endIndex) != -1;
}

bool FlxTypedPathfinder::hasValidInitialData(const Data* data) const {
  // The index test must come first, since the collision lookups rely on both ends being cells of
  // the map. The caller makes sure that `data` is not null.
  return data->hasValidStartEnd() && data->getTileCollisionsByIndex(data->startIndex).toInt() == 0 &&
         data->getTileCollisionsByIndex(data->endIndex).toInt() == 0;
}

FlxTypedPathfinder::Indices FlxTypedPathfinder::getNeighbors(Data*, int32_t) {
  throw runtime::Error(
      "FlxTilemapPathPolicy.getNeighbors should not be called, It must be overriden in derived classes");
}

int32_t FlxTypedPathfinder::getDistance(Data*, int32_t, int32_t) {
  throw runtime::Error(
      "FlxTilemapPathPolicy.getDistance should not be called, It must be overriden in derived classes");
}

FlxTypedPathfinder::Points FlxTypedPathfinder::getPathPointsFromIndices(Data* data, const Indices& indices) {
  tile::FlxBaseTilemap& map = mapOf(data);
  // Sized up front so that `points[i]` belongs to `indices[i]`; an index off the map leaves an
  // empty entry and shifts nothing.
  Points points(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    const int32_t index = indices[i];
    if (index < 0 || static_cast<size_t>(index) >= map._data.size()) continue;
    const double px = map.getColumnPos(map.getColumn(index), true);
    points[i] = FlxPoint::get(px, map.getRowPos(map.getRow(index), true));
  }
  return points;
}

FlxTypedPathfinder::Points FlxTypedPathfinder::simplifyPath(Data* data, Points points,
                                                            const runtime::EnumValue* simplify) {
  const int tag = simplify ? simplify->index() : FlxPathSimplifier::LINE;
  // A missing parameter reads as null, so an enum value with too few arguments does not read past
  // its list.
  auto param = [simplify](size_t i) {
    return simplify && i < simplify->params().size() ? simplify->params()[i] : Dynamic();
  };
  switch (tag) {
    case FlxPathSimplifier::NONE:
      break;
    case FlxPathSimplifier::LINE:
      simplifyLine(data, points);
      break;
    case FlxPathSimplifier::RAY:
      simplifyRay(data, points);
      break;
    case FlxPathSimplifier::RAY_STEP:
      simplifyRayStep(data, points, param(0).asFloat());
      break;
    case FlxPathSimplifier::RAY_BOX:
      simplifyRayBox(data, points, param(0).asFloat(), param(1).asFloat());
      break;
    case FlxPathSimplifier::CUSTOM: {
      const Dynamic args[] = {Dynamic(static_cast<runtime::Object*>(data)), runtime::toDynamic(points)};
      // The function's return value becomes the route; changes it makes to the array it was given
      // count only if it returns that array.
      return runtime::fromDynamic<Points>(runtime::Reflect::callMethod(Dynamic(), param(0), args));
    }
    default:
      break;
  }
  return points;
}

// Walks from the last inner point back to index 1, so a removal shifts only entries already
// handled: 5 points are visited as 3, 2, 1. With 2 points or fewer `i` starts at 0 and nothing
// runs. For (0,0), (16,16), (32,32) both slopes are 1 and the middle goes; for (0,0), (16,0),
// (32,16) they are infinite and 1, so it stays.
void FlxTypedPathfinder::simplifyLine(Data*, Points& points) {
  for (size_t i = points.size() >= 2 ? points.size() - 2 : 0; i >= 1; --i) {
    const math::FlxBasePoint& prev = points[i - 1].required();
    const math::FlxBasePoint& mid = points[i].required();
    const math::FlxBasePoint& next = points[i + 1].required();
    // A slope of 0 / 0 is NaN and never equal.
    const bool straight = prev.x == next.x || prev.y == next.y ||
                          (mid.x - prev.x) / (mid.y - prev.y) == (mid.x - next.x) / (mid.y - next.y);
    if (straight) removePoint(points, points[i]);
  }
}

template <class Skippable>
void FlxTypedPathfinder::simplifyBy(Points& points, Skippable&& skippable) {
  // After a removal `i` stays put, so the same anchor is tested against a point further on. With A
  // B C D E where A sees C but not D, B goes, C becomes the next anchor, and D goes if C sees E.
  // The first and last points are not candidates.
  size_t i = 1;
  while (i + 1 < points.size()) {
    if (skippable(points[i - 1], points[i + 1]))
      removePoint(points, points[i]);
    else
      ++i;
  }
}

void FlxTypedPathfinder::simplifyRay(Data* data, Points& points) {
  // Nothing can be dropped from two points or fewer, so the map is not asked for and a record
  // without one raises no error here.
  if (points.size() <= 2) return;
  tile::FlxBaseTilemap& map = mapOf(data);
  // One pooled point serves all the ray calls of this pass and goes back to the pool afterwards.
  FlxPoint scratch = FlxPoint::get();
  simplifyBy(points, [&](const FlxPoint& a, const FlxPoint& b) { return map.ray(a, b, scratch); });
  scratch->put();
}

void FlxTypedPathfinder::simplifyRayStep(Data* data, Points& points, double resolution) {
  if (points.size() <= 2) return;
  tile::FlxBaseTilemap& map = mapOf(data);
  FlxPoint scratch = FlxPoint::get();
  simplifyBy(points,
             [&](const FlxPoint& a, const FlxPoint& b) { return map.rayStep(a, b, scratch, resolution); });
  scratch->put();
}

void FlxTypedPathfinder::simplifyRayBox(Data* data, Points& points, double width, double height) {
  if (points.size() <= 2) return;
  tile::FlxBaseTilemap& map = mapOf(data);
  FlxPoint a = FlxPoint::get();
  FlxPoint b = FlxPoint::get();
  // A box 16 wide spans 15 between its corner points, so they lie 7.5 either side of the centre.
  const double w = width - 1, h = height - 1;
  // Top-left, top-right, bottom-right and bottom-left corners of boxes
  // centred on the two points; the first blocked corner ends the test.
  simplifyBy(points, [&](const FlxPoint& from, const FlxPoint& to) {
    a->set(from.required().x - w / 2, from->y - h / 2);
    b->set(to.required().x - w / 2, to->y - h / 2);
    // Offsets add up from corner to corner, so their order matters. For a 16 by 16 box centred on
    // (100,100) the points are (92.5,92.5), (107.5,92.5), (107.5,107.5) and (92.5,107.5).
    const double moves[][2] = {{0, 0}, {w, 0}, {0, h}, {-w, 0}};
    for (const auto& move : moves) {
      a->set(a->x + move[0], a->y + move[1]);
      b->set(b->x + move[0], b->y + move[1]);
      if (!map.ray(a, b)) return false;
    }
    return true;
  });
  a->put();
  b->put();
}

namespace {

using T = FlxTypedPathfinder;

Dynamic at(runtime::Args a, size_t i) { return i < a.size() ? a[i] : Dynamic(); }

// A script's point array thinned in place, as the operations promise.
void simplifyInPlace(runtime::Args a, const std::function<void(T::Points&)>& simplify) {
  runtime::Array* array = at(a, 1).asArray();
  if (!array) return;
  T::Points points = runtime::fromDynamic<T::Points>(Dynamic(array));
  simplify(points);
  std::vector<Dynamic> items;
  for (const FlxPoint& p : points) items.push_back(runtime::toDynamic(p));
  array->items = std::move(items);
}

}  // namespace

RUNTIME_REGISTER() {
  const Dynamic line(FlxPathSimplifier::of(FlxPathSimplifier::LINE));
  // The four thinning operations are bound as raw methods because they change their list argument,
  // and an ordinary converted argument would not carry the removals back to the script.
  runtime::ClassBuilder<T>("flixel.path.FlxTypedPathfinder")
      .constructor<Ref<runtime::Function>>({Dynamic()})
      .field("createData", &T::createData)
      .method("findPath", &T::findPath, {line})
      .method("findPathIndices", &T::findPathIndices)
      .method("findPathIndicesHelper", &T::findPathIndicesHelper)
      .method("computePathData", &T::computePathData, {Dynamic(true)})
      .method("compute", &T::compute, {Dynamic(true)})
      .method("getPathPointsFromIndices", &T::getPathPointsFromIndices)
      .method("simplifyPath", &T::simplifyPath)
      .rawMethod("simplifyLine", 2,
                 [](T* f, runtime::Args a) {
                   simplifyInPlace(a, [&](T::Points& p) { f->simplifyLine(at(a, 0).as<T::Data>(), p); });
                   return Dynamic();
                 })
      .rawMethod("simplifyRay", 2,
                 [](T* f, runtime::Args a) {
                   simplifyInPlace(a, [&](T::Points& p) { f->simplifyRay(at(a, 0).as<T::Data>(), p); });
                   return Dynamic();
                 })
      .rawMethod("simplifyRayStep", 3,
                 [](T* f, runtime::Args a) {
                   simplifyInPlace(a, [&](T::Points& p) {
                     f->simplifyRayStep(at(a, 0).as<T::Data>(), p, at(a, 2).asFloat());
                   });
                   return Dynamic();
                 })
      .rawMethod("simplifyRayBox", 4,
                 [](T* f, runtime::Args a) {
                   simplifyInPlace(a, [&](T::Points& p) {
                     f->simplifyRayBox(at(a, 0).as<T::Data>(), p, at(a, 2).asFloat(), at(a, 3).asFloat());
                   });
                   return Dynamic();
                 })
      .method("getNeighbors", &T::getNeighbors)
      .method("getDistance", &T::getDistance)
      .method("isComplete", &T::isComplete)
      .method("hasValidInitialData", &T::hasValidInitialData)
      .method("isTileSolved", &T::isTileSolved);
}

}  // namespace flixel::path

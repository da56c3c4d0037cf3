/*
 * Lays a grid of animated tiles over a region and runs them as one transition. construct builds
 * the whole grid from the description, giving each tile its own start delay. start passes the
 * phase to the base and then to each tile, and update polls the tiles until none is still on its
 * way, then calls finishTween. The group draws the tiles, while tiles_ is the list that start,
 * setStatus and update walk.
 */
#include "flixel/addons/transition/TransitionTiles.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"

namespace flixel::addons::transition {

namespace {

runtime::Dynamic fieldOf(const runtime::Dynamic& record, const char* name) {
  // A null record reads as a record without the field, so callers need one fallback for both
  // cases.
  return record.isNull() ? runtime::Dynamic() : runtime::Reflect::field(record, runtime::Symbol(name));
}

double numberOr(const runtime::Dynamic& value, double fallback) { return value.isNull() ? fallback : value.asFloat(); }

}  // namespace

void TransitionTiles::construct(runtime::Ref<TransitionData> data) {
  TransitionEffect::construct(data);
  _grpSprites = runtime::make<group::FlxTypedSpriteGroup>(0, 0);
  // The default is written into the caller's description, not a copy, so it is still there for
  // whoever uses that description next.
  if (data->tileData.isNull())
    data->tileData = runtime::Dynamic(runtime::makeAnon({{runtime::Symbol("asset"), runtime::Dynamic()},
                                                         {runtime::Symbol("width"), runtime::Dynamic(32)},
                                                         {runtime::Symbol("height"), runtime::Dynamic(32)}}));
  makeTiles(*data);
  add(_grpSprites.get());
}

void TransitionTiles::makeTiles(TransitionData& data) {
  const runtime::Dynamic& tileData = data.tileData;
  const double tileW = numberOr(fieldOf(tileData, "width"), 32), tileH = numberOr(fieldOf(tileData, "height"), 32);
  const runtime::Ref<math::FlxRect> region =
      data.region ? data.region : runtime::make<math::FlxRect>(0, 0, FlxG::width, FlxG::height);
  // Rounded up so that the tiles cover the region to its end: a height of 720 with tiles of 32
  // gives 22.5, hence 23 rows, the last one reaching past the edge.
  const double columnsF = std::ceil(region->width / tileW), rowsF = std::ceil(region->height / tileH);
  // A tile below one pixel, or a region without a finite size, would ask
  // for no grid or an endless one.
  if (!(tileW >= 1 && tileH >= 1) || !std::isfinite(columnsF) || !std::isfinite(rowsF)) {
    if (FlxG::log)
      FlxG::log->warn(runtime::Dynamic("Transition tiles of " + runtime::num::formatFloat(tileW) + " x " +
                                       runtime::num::formatFloat(tileH) + " over the region make no grid; none is shown"));
    return;
  }
  const int32_t columns = int32_t(columnsF), rows = int32_t(rowsF);
  const double dirX = data.direction ? data.direction->x : 0, dirY = data.direction ? data.direction->y : 0;
  // One step is the duration shared out over the longer side of the grid. With 40 columns, 23
  // rows, duration 1 and direction (1, 0), a step is 0.025, so column 39 starts at 0.975 and all
  // tiles of a column start together. Without a direction both delays are 0.
  const double step = data.duration / std::max(columns, rows);
  const double columnDelay = step * std::abs(dirX), rowDelay = step * std::abs(dirY);
  int32_t dx = int32_t(tileW), dy = int32_t(tileH);
  int32_t x0 = int32_t(region->x), y0 = int32_t(region->y);
  // A negative direction lays the grid from the far edge backwards, so column 0, which has the
  // shortest delay, is the rightmost: width 1280 with tiles of 32 starts at x = 1248 and steps by
  // -32.
  if (dirX < 0) {
    dx = -dx;
    x0 += int32_t(region->width + dx);
  }
  if (dirY < 0) {
    dy = -dy;
    y0 += int32_t(region->height + dy);
  }
  const runtime::Dynamic asset = fieldOf(tileData, "asset");
  const int32_t graphicW = fieldOf(tileData, "width").isNull() ? 32 : fieldOf(tileData, "width").asInt();
  const int32_t graphicH = fieldOf(tileData, "height").isNull() ? 32 : fieldOf(tileData, "height").asInt();
  const runtime::Dynamic rate = fieldOf(tileData, "frameRate");
  const int32_t frameRate = rate.isNull() ? 40 : rate.asInt();
  tiles_.reserve(size_t(columns) * size_t(std::max(rows, 0)));
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      auto tile = runtime::make<FlxTransitionSprite>(x0 + c * dx, y0 + r * dy, r * rowDelay + c * columnDelay, asset,
                                                     graphicW, graphicH, frameRate);
      tile->set_color(data.color);
      tile->scrollFactor->set(0, 0);
      _grpSprites->add(tile.get());
      tiles_.push_back(tile);
    }
}

void TransitionTiles::destroy() {
  tiles_.clear();
  TransitionEffect::destroy();
  _grpSprites = nullptr;
}

void TransitionTiles::setStatus(TransitionPhase phase) {
  for (const runtime::Ref<FlxTransitionSprite>& tile : tiles_) tile->setStatus(phase);
}

void TransitionTiles::start(TransitionPhase phase) {
  TransitionEffect::start(phase);
  for (const runtime::Ref<FlxTransitionSprite>& tile : tiles_) tile->start(phase);
}

void TransitionTiles::update(double elapsed) {
  TransitionEffect::update(elapsed);
  if (!_started) return;
  // A tile left in UNSET counts as settled, as it was never given a phase to run and would hold
  // the effect up forever.
  for (const runtime::Ref<FlxTransitionSprite>& tile : tiles_)
    if (tile->status != TransitionPhase::UNSET && tile->status != _endStatus) return;
  // Cleared before finishTween so that later updates return early and the end is reported once per
  // start.
  _started = false;
  finishTween(nullptr);
}

RUNTIME_REGISTER() {
  using T = TransitionTiles;
  runtime::ClassBuilder<T>("flixel.addons.transition.TransitionTiles", "flixel.addons.transition.TransitionEffect")
      .constructor<runtime::Ref<TransitionData>>()
      .field("_grpSprites", &T::_grpSprites)
      .method("destroy", &T::destroy)
      .method("update", &T::update)
      .method("start", &T::start)
      .method("setStatus", &T::setStatus);
}

}  // namespace flixel::addons::transition

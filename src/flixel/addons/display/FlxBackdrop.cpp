/*
 * Repeats a sprite's frame over the view of each visible camera. `draw` first refreshes the frame,
 * then, with `drawBlit`, has `regenGraphic` bake a block of tiles sized for the largest camera
 * view, and finally sends each camera to `drawSimple` or `drawComplex`. Both passes take their
 * image from `sourceFrame` and use `runAlong`, `modMin` and `modMax` to find where the first tile
 * goes and how many follow. `_prevDrawParams` remembers the inputs of the last bake, so the block
 * is rebuilt only when one of them changes.
 */
#include "flixel/addons/display/FlxBackdrop.h"

#include <cmath>
#include <limits>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/graphics/tile/FlxDrawQuadsItem.h"
#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/util/FlxColorTransformUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"

namespace flixel::addons::display {

namespace FlxFrameType = graphics::frames::FlxFrameType;
using math::FlxPoint;
using math::FlxRect;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Counts come from floating arithmetic on positions the game controls; one
// that is not finite (or beyond Int) means nothing sensible can be drawn.
bool usableCount(double count) {
  // The int32_t casts in the callers are defined only for values that pass here. Negative counts
  // pass too: the tile loops then run zero times, and a bake is refused by its size check.
  return std::isfinite(count) && std::abs(count) < double(std::numeric_limits<int32_t>::max());
}

// The tiles along one repeated axis and where the first one starts:
// `boundsPos`/`boundsSize` are the sprite's screen bounds on that axis,
// `viewPos`/`viewSize` the camera's view, `step` the distance between
// copies and `tile` the drawn size of one.
struct AxisRun {
  double first = 0;  // screen position of the first tile's bounds
  double count = 1;
};

AxisRun runAlong(double boundsPos, double boundsSize, double viewPos, double viewSize, double step,
                 double tile) {
  // With bounds at 100 of size 32, a view from 0 to 320 and a step of 32, `modMin(132, 32, 0)` is
  // 4, so the first copy starts at -28, partly before the view. `modMax(100, 32, 320)` is 292, the
  // last start that is still inside.
  const double left = FlxBackdrop::modMin(boundsPos + boundsSize, step, viewPos) - boundsSize;
  const double right = FlxBackdrop::modMax(boundsPos, step, viewPos + viewSize);
  // Continuing that example, (292 + 32 + 28) / 32 is 11 tiles. Adding 0.5 before the floor rounds
  // to the nearest count, so a floating error such as 10.9999 does not lose a tile.
  return {left, std::floor((right + step - left) / tile + 0.5)};
}

}  // namespace

FlxBackdrop::FlxBackdrop() = default;
FlxBackdrop::~FlxBackdrop() = default;

void FlxBackdrop::construct(const Dynamic& graphic, FlxAxes axes, double spacingX, double spacingY) {
  _prevDrawParams = DrawParams();
  _tileMatrix = runtime::make<math::FlxMatrix>();
  _blitGraphic = nullptr;
  // The two points come from a pool, and `destroy` has to put them back.
  _blitOffset = FlxPoint::get(0, 0);
  spacing = FlxPoint::get(0, 0);
  blitMode = BackdropBlitMode::auto_();
  drawBlit = FlxG::renderBlit;
  repeatAxes = FlxAxes::XY;
  // While the base class constructs, the backdrop counts as repeating on both axes with no
  // spacing; the caller's values are applied afterwards. The points already exist by then, so an
  // override reached from that call does not meet a null one.
  FlxSprite::construct(0, 0, graphic);
  repeatAxes = axes;
  spacing->set(spacingX, spacingY);
}

void FlxBackdrop::destroy() {
  // Clearing the handle after `put` keeps a second `destroy` from returning the same point to the
  // pool twice.
  if (spacing) spacing->put();
  spacing = nullptr;
  if (_blitOffset) _blitOffset->put();
  _blitOffset = nullptr;
  // The blit graphic was created in the bitmap cache, so dropping the reference alone would leave
  // it there.
  if (_blitGraphic) FlxG::bitmap->remove(_blitGraphic.get());
  _blitGraphic = nullptr;
  _tileMatrix = nullptr;
  FlxSprite::destroy();
}

double FlxBackdrop::modMin(double value, double step, double min) {
  // `floor` also handles values below the minimum: for -50 with step 32 and minimum 0 it gives -2
  // steps, and the result is 14. A step of 0 would divide by zero, so the tile passes check for a
  // positive step first.
  return value - std::floor((value - min) / step) * step;
}

double FlxBackdrop::modMax(double value, double step, double max) {
  return value - std::ceil((value - max) / step) * step;
}

// ------------------------------------------------------------------ drawing

void FlxBackdrop::draw() {
  if (repeatAxes == FlxAxes::NONE) return FlxSprite::draw();
  checkEmptyFrame();
  if (alpha == 0 || !_frame || _frame->type == FlxFrameType::EMPTY) return;
  // A zero or negative scale on either axis draws nothing at all, not a mirrored backdrop.
  if (scale->x <= 0 || scale->y <= 0) return;
  if (dirty) calcFrame(useFramePixels);
  // One bake serves the cameras below, so it comes before the loop. It also overwrites `_matrix`
  // and `_point`, which the tile passes then set up again for themselves.
  if (drawBlit) drawToLargestCamera();
  const CameraList* cameras = getCamerasLegacy();
  if (!cameras) return;
  for (const Ref<FlxCamera>& camera : *cameras) {
    if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera.get())) continue;
    if (isSimpleRender(camera.get())) {
      drawSimple(camera.get());
    } else {
      drawComplex(camera.get());
    }
  }
}

bool FlxBackdrop::isOnScreen(FlxCamera* camera) {
  if (repeatAxes == FlxAxes::XY) return true;
  if (repeatAxes == FlxAxes::NONE) return FlxSprite::isOnScreen(camera);
  if (!camera) camera = FlxG::camera.get();
  if (!camera) return false;
  // Only one axis repeats here. Its position is replaced by the view's own edge, so the test on
  // that axis passes for any positive size, and the other axis alone decides.
  getScreenBounds(_rect, camera);
  FlxRect& r = *_rect;
  if (repeatAxes.get_x()) r.x = camera->viewMarginX;
  if (repeatAxes.get_y()) r.y = camera->viewMarginY;
  return r.x + r.width > camera->viewMarginX && r.x < camera->width - camera->viewMarginX &&
         r.y + r.height > camera->viewMarginY && r.y < camera->height - camera->viewMarginY;
}

bool FlxBackdrop::isSimpleRenderBlit(FlxCamera* camera) {
  if (repeatAxes == FlxAxes::NONE) return FlxSprite::isSimpleRenderBlit(camera);
  // Scale and angle are already part of a baked block, so `drawBlit` waives this test.
  // Pixel-perfect rendering is still required either way.
  bool simple = (angle == 0 || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1 && !blend;
  if (!simple && !drawBlit) return false;
  return camera ? isPixelPerfectRender(camera) : pixelPerfectRender.value_or(false);
}

runtime::Ref<FlxSprite::FlxFrame> FlxBackdrop::sourceFrame() {
  if (!drawBlit) return _frame;
  // The cache can destroy the graphic between bakes. Both tile passes stop on a null frame, which
  // is also why they may use `_blitGraphic` without another check.
  if (!_blitGraphic || _blitGraphic->get_isDestroyed()) return nullptr;
  auto image = _blitGraphic->get_imageFrame();
  return image ? image->get_frame() : nullptr;
}

void FlxBackdrop::drawComplex(FlxCamera* camera) {
  if (repeatAxes == FlxAxes::NONE) return FlxSprite::drawComplex(camera);
  runtime::Ref<FlxFrame> source = sourceFrame();
  if (!source || !source->frame) return;
  math::FlxMatrix& m = *_matrix;
  source->prepareMatrix(m, 0, checkFlipX(), checkFlipY());
  // Puts the origin at 0 so that the scaling and turning below pivot on it; the origin is added
  // back to `_point` before the tiles are placed.
  m.translate(-origin->x, -origin->y);
  FlxPoint tileSize = FlxPoint::get(source->frame->width, source->frame->height);
  // Only the live frame is spaced, scaled and turned here. The baked block already contains all
  // three, and applying them again would double them.
  if (!drawBlit) {
    tileSize->set((source->frame->width + spacing->x) * scale->x,
                  (source->frame->height + spacing->y) * scale->y);
    m.scale(scale->x, scale->y);
    if (bakedRotationAngle <= 0) {
      updateTrig();
      if (angle != 0) m.rotateWithTrig(_cosAngle, _sinAngle);
    }
  }
  graphics::tile::FlxDrawQuadsItem* batch = nullptr;
  if (FlxG::renderTile) {
    // Any alpha below 1 or tint other than white asks for a batch that carries colour multipliers.
    const bool colored = alpha != 1 || (color & 0xFFFFFF) != 0xFFFFFF;
    batch = camera->startQuadBatch(source->parent.get(), colored,
                                   util::FlxColorTransformUtil::hasRGBAOffsets(colorTransform), blend,
                                   antialiasing, shader.get());
  }
  getScreenPosition(_point, camera)->subtractPoint(offset);
  double tilesX = 1, tilesY = 1;
  Ref<FlxRect> view = camera->getViewMarginRect();
  Ref<FlxRect> bounds = getScreenBounds(nullptr, camera);
  const double stepX = (frameWidth + spacing->x) * scale->x;
  const double stepY = (frameHeight + spacing->y) * scale->y;
  // A step of 0 or less would never cover the view; such an axis shows once.
  if (repeatAxes.get_x() && stepX > 0) {
    // The search runs on the screen bounds, which for a turned tile differ from its position, so
    // that its corners are counted as well.
    AxisRun run = runAlong(bounds->x, bounds->width, view->x, view->width, stepX, tileSize->x);
    tilesX = run.count;
    // Keeps the sprite's distance from its bounds: with bounds at 90, position 100 and a first
    // tile at -28, the position becomes -18.
    _point->x = run.first + _point->x - bounds->x;
  }
  if (repeatAxes.get_y() && stepY > 0) {
    AxisRun run = runAlong(bounds->y, bounds->height, view->y, view->height, stepY, tileSize->y);
    tilesY = run.count;
    _point->y = run.first + _point->y - bounds->y;
  }
  view->put();
  bounds->put();
  if (usableCount(tilesX) && usableCount(tilesY)) {
    _point->addPoint(origin);
    // Undoes the shift made while baking, which is nonzero only on an axis that does not repeat.
    if (drawBlit) _point->addPoint(_blitOffset);
    BitmapData* pixels = drawBlit ? _blitGraphic->bitmap.get() : framePixels.get();
    const bool pixelPerfect = isPixelPerfectRender(camera);
    const int32_t countX = int32_t(tilesX), countY = int32_t(tilesY);
    for (int32_t tileX = 0; tileX < countX; ++tileX) {
      for (int32_t tileY = 0; tileY < countY; ++tileY) {
        platform::geom::Matrix& tile = *_tileMatrix;
        // Starts each tile from the untouched `m`, since `translate` adds to what is there and
        // offsets would otherwise pile up from tile to tile.
        tile = m;
        tile.translate(_point->x + tileSize->x * tileX, _point->y + tileSize->y * tileY);
        // Rounds the final sum, not the tile size, so fractional sizes do not build up an error
        // across the row.
        if (pixelPerfect) {
          tile.tx = std::floor(tile.tx);
          tile.ty = std::floor(tile.ty);
        }
        if (batch) {
          batch->addQuad(source.get(), tile, &colorTransform);
        } else {
          camera->drawPixels(source.get(), pixels, tile, &colorTransform, blend, antialiasing, shader.get());
        }
      }
    }
  }
  tileSize->put();
}

void FlxBackdrop::drawSimple(FlxCamera* camera) {
  if (repeatAxes == FlxAxes::NONE) return FlxSprite::drawSimple(camera);
  runtime::Ref<FlxFrame> source = sourceFrame();
  if (!source || !source->frame) return;
  FlxPoint tileSize = FlxPoint::get(source->frame->width, source->frame->height);
  // A baked block already includes the spacing in its cells.
  if (!drawBlit) tileSize->add(spacing->x, spacing->y);
  getScreenPosition(_point, camera)->subtractPoint(offset);
  // A baked graphic holds scaled tiles, so the first one is found on the
  // scaled step; at scale 1, the only scale drawn here otherwise, these are
  // the frame's own sizes.
  const double width = frameWidth * scale->x, height = frameHeight * scale->y;
  const double stepX = (frameWidth + spacing->x) * scale->x;
  const double stepY = (frameHeight + spacing->y) * scale->y;
  double tilesX = 1, tilesY = 1;
  Ref<FlxRect> view = camera->getViewMarginRect();
  if (repeatAxes.get_x() && tileSize->x > 0 && stepX > 0) {
    // The count is in drawn images, the start below in single tiles. With tiles of 32 baked into a
    // block of 352, a view of 320 and a position of 100, the count is 1 and the start is -28, so
    // the block reaches 324. Stepping the start by whole blocks would leave it at 100, with the
    // left of the view bare.
    tilesX = runAlong(_point->x, width, view->x, view->width, tileSize->x, tileSize->x).count;
    _point->x = modMin(_point->x + width, stepX, view->x) - width;
  }
  if (repeatAxes.get_y() && tileSize->y > 0 && stepY > 0) {
    tilesY = runAlong(_point->y, height, view->y, view->height, tileSize->y, tileSize->y).count;
    _point->y = modMin(_point->y + height, stepY, view->y) - height;
  }
  view->put();
  if (usableCount(tilesX) && usableCount(tilesY)) {
    if (drawBlit) _point->addPoint(_blitOffset);
    // Has to come before `framePixels` is read below, because the call may replace that bitmap.
    if (FlxG::renderBlit) calcFrame(true);
    BitmapData* pixels = drawBlit ? _blitGraphic->bitmap.get() : framePixels.get();
    const platform::geom::Rectangle whole =
        pixels ? platform::geom::Rectangle(0, 0, pixels->width(), pixels->height())
               : platform::geom::Rectangle();
    const bool pixelPerfect = isPixelPerfectRender(camera);
    const int32_t countX = int32_t(tilesX), countY = int32_t(tilesY);
    for (int32_t tileX = 0; tileX < countX; ++tileX) {
      for (int32_t tileY = 0; tileY < countY; ++tileY) {
        _flashPoint = {_point->x + tileSize->x * tileX, _point->y + tileSize->y * tileY};
        if (pixelPerfect) _flashPoint = {std::floor(_flashPoint.x), std::floor(_flashPoint.y)};
        camera->copyPixels(source.get(), pixels, &whole, _flashPoint, &colorTransform, blend, antialiasing);
      }
    }
  }
  tileSize->put();
}

// ------------------------------------------------------------ blit graphic

void FlxBackdrop::drawToLargestCamera() {
  const CameraList* cameras = getCamerasLegacy();
  if (!cameras) return;
  FlxCamera* largest = nullptr;
  double largestArea = 0;
  for (const Ref<FlxCamera>& camera : *cameras) {
    if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera.get())) continue;
    // The margins are cut from both sides: 800 by 600 with margins of 100 and 50 counts as 600 by
    // 500. Cameras of equal area keep the earlier one, and a view without area is not chosen.
    const double area =
        (camera->width - 2 * camera->viewMarginX) * (camera->height - 2 * camera->viewMarginY);
    if (area > largestArea) {
      largest = camera.get();
      largestArea = area;
    }
  }
  if (largest) regenGraphic(largest);
}

void FlxBackdrop::regenGraphic(FlxCamera* camera) {
  if (!camera) return;
  // A graphic the cache swept away must be baked again, not drawn.
  if (_blitGraphic && _blitGraphic->get_isDestroyed()) {
    _blitGraphic = nullptr;
    // Resetting the parameters too makes the comparison below fail, which forces the new bake.
    _prevDrawParams = DrawParams();
  }
  FlxPoint tileSize =
      FlxPoint::get((frameWidth + spacing->x) * scale->x, (frameHeight + spacing->y) * scale->y);
  Ref<FlxRect> view = camera->getViewMarginRect();
  double countX = 1, countY = 1;
  if (repeatAxes.get_x() && tileSize->x > 0)
    countX = BackdropBlitMode::tilesAlong(blitMode.get(), 0, view->width, tileSize->x);
  if (repeatAxes.get_y() && tileSize->y > 0)
    countY = BackdropBlitMode::tilesAlong(blitMode.get(), 1, view->height, tileSize->y);
  view->put();
  if (!usableCount(countX) || !usableCount(countY)) {
    dropBlitGraphic();
    tileSize->put();
    return;
  }
  const int32_t tilesX = int32_t(countX), tilesY = int32_t(countY);
  // Unchanged inputs keep the existing block; this is the usual way out once a backdrop has been
  // baked.
  if (matchPrevDrawParams(tilesX, tilesY)) {
    tileSize->put();
    return;
  }
  setDrawParams(tilesX, tilesY);
  _blitOffset->set(0, 0);
  // Rounded up so a fractional last tile is not cut: 3 tiles of 10.5 need 31.5 pixels and get 32.
  double w = std::ceil(tilesX * tileSize->x);
  double h = std::ceil(tilesY * tileSize->y);
  // An axis that does not repeat holds one copy, so it takes the size of the sprite's bounds,
  // which include any turning. If those start 10 pixels before the position, the offset is -10:
  // the bake shifts the tile by +10 to fit the image, and drawing adds the -10 back.
  if (repeatAxes != FlxAxes::XY) {
    Ref<FlxRect> bounds = getScreenBounds(nullptr, nullptr);
    FlxPoint screen = getScreenPosition(FlxPoint::get(), nullptr);
    if (!repeatAxes.get_x()) {
      w = std::ceil(bounds->width);
      _blitOffset->x = bounds->x - screen->x;
    }
    if (!repeatAxes.get_y()) {
      h = std::ceil(bounds->height);
      _blitOffset->y = bounds->y - screen->y;
    }
    bounds->put();
    screen->put();
  }
  // Written as a negated test because comparisons with NaN are false, so a NaN size also ends up
  // in this branch. Dropping the graphic clears the parameters recorded above as well.
  if (!(w >= 1 && h >= 1 && usableCount(w) && usableCount(h))) {
    dropBlitGraphic();
    tileSize->put();
    return;
  }
  replaceBlitGraphic(int32_t(w), int32_t(h));
  BitmapData& target = *_blitGraphic->bitmap;
  // `replaceBlitGraphic` keeps the old image when the size is unchanged, so its former tiles must
  // be wiped or they would show through transparent areas.
  target.fillRect(target.rect(), 0);
  // The block is baked from frame 0, and the frame is not among the compared parameters, so later
  // animation frames do not cause a new bake.
  if (animation) animation->set_frameIndex(0);
  calcFrame(true);
  math::FlxMatrix& m = *_matrix;
  m.identity();
  m.translate(-origin->x, -origin->y);
  m.scale(scale->x, scale->y);
  if (bakedRotationAngle <= 0) {
    updateTrig();
    if (angle != 0) m.rotateWithTrig(_cosAngle, _sinAngle);
  }
  m.translate(origin->x, origin->y);
  m.translate(-_blitOffset->x, -_blitOffset->y);
  // Remembers the base translation, because the loop overwrites `tx` and `ty` for every tile.
  _point->set(m.tx, m.ty);
  // Turned tiles reach past their cell, so a border of one more is baked.
  const bool turned = angle != 0;
  // For 4 turned tiles the loop runs from -1 to 4 instead of 0 to 3. The outer two lie mostly
  // outside the image, but their overhanging corners fall inside it, as a neighbouring block's
  // would.
  const int32_t fromX = repeatAxes.get_x() && turned ? -1 : 0;
  const int32_t toX = repeatAxes.get_x() && turned ? tilesX : tilesX - 1;
  const int32_t fromY = repeatAxes.get_y() && turned ? -1 : 0;
  const int32_t toY = repeatAxes.get_y() && turned ? tilesY : tilesY - 1;
  if (framePixels) {
    for (int32_t tileX = fromX; tileX <= toX; ++tileX) {
      for (int32_t tileY = fromY; tileY <= toY; ++tileY) {
        m.tx = tileX * tileSize->x + _point->x;
        m.ty = tileY * tileSize->y + _point->y;
        // No colour transform or blend is baked in; the tile passes apply them when the block is
        // drawn.
        target.draw(*framePixels, &m, nullptr, platform::display::BlendMode::NORMAL, nullptr, false);
      }
    }
  }
  tileSize->put();
}

// Nothing can be baked (no tiles, or a count that is not finite): nothing
// is shown, rather than what was baked for other parameters.
void FlxBackdrop::dropBlitGraphic() {
  if (_blitGraphic) FlxG::bitmap->remove(_blitGraphic.get());
  _blitGraphic = nullptr;
  // Without this, going back to the last baked parameters would match them and skip the bake while
  // no graphic exists.
  _prevDrawParams = DrawParams();
}

void FlxBackdrop::replaceBlitGraphic(int32_t width, int32_t height) {
  if (_blitGraphic && _blitGraphic->width == width && _blitGraphic->height == height) return;
  Ref<FlxGraphic> previous = _blitGraphic;
  _blitGraphic = FlxG::bitmap->create(width, height, 0, true);
  // The old size is of no further use; left in the cache it would only
  // hold its memory until the next sweep.
  if (previous) FlxG::bitmap->remove(previous.get());
}

bool FlxBackdrop::matchPrevDrawParams(int32_t tilesX, int32_t tilesY) const {
  const DrawParams& p = _prevDrawParams;
  const std::optional<std::string> key = graphic ? graphic->key : std::nullopt;
  // Tint, alpha and blend are left out because they are applied at drawing time. The blit mode
  // counts only through the tile numbers it produces.
  return p.graphicKey == key && p.tilesX == tilesX && p.tilesY == tilesY && p.scaleX == scale->x &&
         p.scaleY == scale->y && p.spacingX == spacing->x && p.spacingY == spacing->y &&
         p.repeatAxes == repeatAxes && p.angle == angle;
}

void FlxBackdrop::setDrawParams(int32_t tilesX, int32_t tilesY) {
  // The values follow the declaration order of `DrawParams`; two swapped doubles would still
  // compile but break the comparison.
  _prevDrawParams = {graphic ? graphic->key : std::nullopt,
                     tilesX,
                     tilesY,
                     scale->x,
                     scale->y,
                     spacing->x,
                     spacing->y,
                     repeatAxes,
                     angle};
}

Ref<FlxRect> FlxBackdrop::getFrameScreenBounds(FlxCamera* camera) {
  if (drawBlit) {
    const double w = _blitGraphic ? _blitGraphic->width : 0;
    const double h = _blitGraphic ? _blitGraphic->height : 0;
    // The baked case reports the sprite's own `x` and `y` with the block's size, without scroll or
    // offset, and an empty size before the first bake.
    return FlxRect::get(x, y, w, h);
  }
  Ref<FlxRect> rect = FlxRect::get(x, y, 0, 0);
  if (pixelPerfectPosition) rect->floor();
  FlxPoint scaledOrigin = FlxPoint::weak(origin->x * scale->x, origin->y * scale->y);
  const double scrollX = camera ? camera->scroll->x : 0;
  const double scrollY = camera ? camera->scroll->y : 0;
  // `trunc` drops the fraction toward zero, so a scroll of -10.7 counts as -10. The origin terms
  // keep the pivot in place under scaling: an origin of 16 at scale 2 moves the left edge by 16 -
  // 32 = -16.
  rect->x += -std::trunc(scrollX * scrollFactor->x) - offset->x + origin->x - scaledOrigin->x;
  rect->y += -std::trunc(scrollY * scrollFactor->y) - offset->y + origin->y - scaledOrigin->y;
  if (camera && isPixelPerfectRender(camera)) rect->floor();
  rect->setSize(frameWidth * std::abs(scale->x), frameHeight * std::abs(scale->y));
  // Turns the rectangle about the scaled origin and writes the result back into it, so the size
  // must be set first.
  rect->getRotatedBounds(angle, scaledOrigin, rect.get());
  return rect;
}

Dynamic FlxBackdrop::prevDrawParamsRecord() const {
  const DrawParams& p = _prevDrawParams;
  using runtime::Symbol;
  // A new record is built on each read, so changing it does not affect the parameters the next
  // bake is compared with.
  auto record = runtime::makeAnon();
  record->set(Symbol("graphicKey"), p.graphicKey ? Dynamic(*p.graphicKey) : Dynamic());
  record->set(Symbol("tilesX"), Dynamic(p.tilesX));
  record->set(Symbol("tilesY"), Dynamic(p.tilesY));
  record->set(Symbol("scaleX"), Dynamic(p.scaleX));
  record->set(Symbol("scaleY"), Dynamic(p.scaleY));
  record->set(Symbol("spacingX"), Dynamic(p.spacingX));
  record->set(Symbol("spacingY"), Dynamic(p.spacingY));
  record->set(Symbol("repeatAxes"), Dynamic(p.repeatAxes.toInt()));
  record->set(Symbol("angle"), Dynamic(p.angle));
  return Dynamic(record);
}

// -------------------------------------------------------------- registry

RUNTIME_REGISTER() {
  using B = FlxBackdrop;
  runtime::ClassBuilder<B> b("flixel.addons.display.FlxBackdrop", "flixel.FlxSprite");
  // By hand, since the axes arrive as their Int value.
  b.info()->setEmptyFactory([]() -> Ref<runtime::Object> { return Ref<runtime::Object>(new B()); });
  b.info()->setConstructor([](runtime::Args a) -> Ref<runtime::Object> {
    // Arguments missing from the end read as null, and null then selects the default for axes and
    // spacing.
    auto at = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
    const Dynamic axes = at(1);
    return runtime::make<B>(at(0), axes.isNull() ? util::FlxAxes::XY : util::FlxAxes(axes.asInt()),
                            at(2).isNull() ? 0.0 : at(2).asFloat(), at(3).isNull() ? 0.0 : at(3).asFloat());
  });
  b.field("spacing", &B::spacing)
      .field("drawBlit", &B::drawBlit)
      .field("blitMode", &B::blitMode)
      .field("_blitOffset", &B::_blitOffset)
      .field("_blitGraphic", &B::_blitGraphic)
      .field("_tileMatrix", &B::_tileMatrix)
      .method("drawToLargestCamera", &B::drawToLargestCamera)
      .method("regenGraphic", &B::regenGraphic)
      .method("matchPrevDrawParams", &B::matchPrevDrawParams)
      .method("setDrawParams", &B::setDrawParams)
      .method("getFrameScreenBounds", &B::getFrameScreenBounds)
      .staticMethod("modMin", &B::modMin)
      .staticMethod("modMax", &B::modMax);
  b.getter("_prevDrawParams", &B::prevDrawParamsRecord);
  runtime::FieldInfo& axes = b.info()->ownField(runtime::Symbol("repeatAxes"));
  axes.get = [](runtime::Object* o) { return Dynamic(static_cast<B*>(o)->repeatAxes.toInt()); };
  axes.set = [](runtime::Object* o, const Dynamic& v) {
    static_cast<B*>(o)->repeatAxes = util::FlxAxes(v.asInt());
  };
}

}  // namespace flixel::addons::display

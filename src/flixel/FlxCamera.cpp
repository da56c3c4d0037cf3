/*
 * Turns scroll, zoom and screen effects into what one view shows. Each update moves scroll towards
 * the target, clamps it, advances flash and fade, places the sprite and then adds the shake. Draw
 * requests take one of two roads, chosen by FlxG::renderBlit: pixels go straight into buffer, or
 * batches are queued for render. clearDrawStack empties that queue and returns its batches to
 * pools shared by all cameras. flashSprite holds _scrollRect, which holds canvas, and their
 * offsets make the view turn about its centre.
 */
#include "flixel/FlxCamera.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/FlxDrawQuadsItem.h"
#include "flixel/graphics/tile/FlxDrawTrianglesItem.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gl/Clip.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Numbers.h"
#include "runtime/Registry.h"

namespace flixel {

using graphics::tile::FlxDrawBaseItem;
using graphics::tile::FlxDrawItemType;
using graphics::tile::FlxDrawQuadsItem;
using graphics::tile::FlxDrawTrianglesItem;
using graphics::tile::TileCanvas;
using runtime::Ref;

// Stands in wherever a zoom of 0 is given, in construct as in set_zoom.
double FlxCamera::defaultZoom = 1.0;
// A plain pointer to a list kept elsewhere; it starts as null, so readers test it first.
CameraList* FlxCamera::_defaultCameras = nullptr;
// Heads of the lists of idle batches, chained through nextTyped. The pointers do not own anything;
// allItems keeps the batches alive.
FlxDrawQuadsItem* FlxCamera::_storageTilesHead = nullptr;
FlxDrawTrianglesItem* FlxCamera::_storageTrianglesHead = nullptr;
// Working space for drawTrianglesBlit, shared by all cameras, so its content means nothing between
// calls.
FlxCamera::DrawVertices FlxCamera::drawVertices;
math::FlxPoint FlxCamera::renderPoint;
Ref<math::FlxRect> FlxCamera::renderRect;

namespace {

// Batches are never freed; this keeps every one made alive.
std::vector<Ref<FlxDrawBaseItem>>& allItems() {
  static std::vector<Ref<FlxDrawBaseItem>> items;
  return items;
}

void dispatchResized(FlxCamera* camera) {
  if (FlxG::cameras) FlxG::cameras->cameraResized.dispatch(Ref<FlxCamera>(camera));
}

double scaleModeX() { return FlxG::scaleMode && FlxG::scaleMode->scale ? FlxG::scaleMode->scale->x : 1.0; }
double scaleModeY() { return FlxG::scaleMode && FlxG::scaleMode->scale ? FlxG::scaleMode->scale->y : 1.0; }

// A red, green or blue multiplier other than 1.
bool isColored(const platform::geom::ColorTransform* t) {
  // A null transform counts as uncolored, as does one that changes only alpha.
  return t && (t->redMultiplier != 1 || t->greenMultiplier != 1 || t->blueMultiplier != 1);
}

bool hasOffsets(const platform::geom::ColorTransform* t) {
  return t && (t->redOffset != 0 || t->greenOffset != 0 || t->blueOffset != 0 || t->alphaOffset != 0);
}

platform::display::BlendMode blitBlend(const FlxCamera::BlendMode& blend) {
  return blend.value_or(platform::display::BlendMode::NORMAL);
}

}  // namespace

FlxCamera::FlxCamera() = default;
FlxCamera::~FlxCamera() = default;

// A width or height of zero or less means one that fills the game at the given zoom. The setters
// called here read the points and sprites, which is why those are made first.
void FlxCamera::construct(double x, double y, int32_t width, int32_t height, double zoom) {
  scroll = math::FlxPoint::get();
  targetOffset = math::FlxPoint::get();
  followLead = math::FlxPoint::get();
  _scrollTarget = math::FlxPoint::get();
  _point = math::FlxPoint::get();
  _flashOffset = math::FlxPoint::get();
  _bounds = math::FlxRect::get();
  flashSprite = runtime::make<platform::display::Sprite>();
  _scrollRect = runtime::make<platform::display::Sprite>();
  flashSprite->addChild(_scrollRect.get());
  set_x(x);
  set_y(y);
  // Replaced before the divisions below, which would otherwise divide by zero.
  if (zoom == 0) zoom = defaultZoom;
  // A script may give any zoom (NaN, tiny): the size stays a 32-bit number.
  if (width <= 0) width = runtime::num::checkedInt(std::ceil(FlxG::width / zoom));
  // Rounded up so that no strip stays uncovered: a game 480 high at zoom 3.6 needs 133.3 and gets
  // 134.
  if (height <= 0) height = runtime::num::checkedInt(std::ceil(FlxG::height / zoom));
  set_width(width);
  set_height(height);
  _flashRect = platform::geom::Rectangle(0, 0, width, height);
  pixelPerfectRender = FlxG::renderBlit;
  if (FlxG::renderBlit) {
    buffer = runtime::make<platform::display::BitmapData>(width, height, true, 0u);
    _fill = runtime::make<platform::display::BitmapData>(width, height, true, 0u);
  } else {
    canvas = runtime::make<TileCanvas>();
    _scrollRect->addChild(canvas.get());
  }
  set_color(0xFFFFFFFF);
  // Must be set before set_zoom, since the margins measure the scale against it.
  initialZoom = zoom;
  set_zoom(zoom);
  updateScrollRect();
  // Worked out again because set_width and set_height ran before initialZoom was known. The sprite
  // position reads this offset and so has to follow it.
  updateFlashOffset();
  updateFlashSpritePosition();
  updateInternalSpritePositions();
  bgColor = FlxG::cameras ? FlxG::cameras->get_bgColor() : 0xFF000000;
}

// Takes the display tree apart from the inside while the sprites still exist, then gives pooled
// objects back. Several setters test flashSprite or canvas for null, so they can still be called
// afterwards.
void FlxCamera::destroy() {
  if (_scrollRect && flashSprite) flashSprite->removeChild(_scrollRect.get());
  if (canvas) {
    if (_scrollRect) _scrollRect->removeChild(canvas.get());
    canvas->removeChildren();
    canvas->clear();
    canvas = nullptr;
  }
  // Hands the queued batches back to the shared pools, where other cameras can use them; dropping
  // the pointers would keep them out of use for good.
  if (_headOfDrawStack) clearDrawStack();
  buffer = nullptr;
  if (_fill) _fill->dispose();
  _fill = nullptr;
  if (_bounds) _bounds->put();
  _bounds = nullptr;
  scroll = util::FlxDestroyUtil::put(scroll.ref());
  targetOffset = util::FlxDestroyUtil::put(targetOffset.ref());
  if (deadzone) deadzone->put();
  deadzone = nullptr;
  target = nullptr;
  flashSprite = nullptr;
  _scrollRect = nullptr;
  _fxFlashComplete = nullptr;
  _fxFadeComplete = nullptr;
  _fxShakeComplete = nullptr;
  // Runs last and clears the camera list directly, so it does not meet the throwing overrides
  // below.
  FlxBasic::destroy();
}

// A camera is what others draw to and has no camera of its own, so these four inherited accessors
// refuse to answer.
FlxCamera* FlxCamera::get_camera() const { throw runtime::Error("don't reference camera.camera"); }
FlxCamera* FlxCamera::set_camera(FlxCamera*) { throw runtime::Error("don't reference camera.camera"); }
const CameraList* FlxCamera::get_cameras() const { throw runtime::Error("don't reference camera.cameras"); }
const CameraList* FlxCamera::set_cameras(const CameraList*) { throw runtime::Error("don't reference camera.cameras"); }

bool FlxCamera::set_visible(bool value) {
  if (flashSprite) flashSprite->visible = value;
  return visible = value;
}

// The order matters. Scroll is clamped after following has moved it, and the sprite goes back to
// its resting place before updateShake adds to it; without that reset the shake offsets would pile
// up from frame to frame.
void FlxCamera::update(double elapsed) {
  if (target) {
    updateFollow();
    updateLerp(elapsed);
  }
  updateScroll();
  updateFlash(elapsed);
  updateFade(elapsed);
  updateFlashSpritePosition();
  updateShake(elapsed);
}

// ---------------------------------------------------------------- view

double FlxCamera::set_x(double value) {
  x = value;
  updateFlashSpritePosition();
  return value;
}

double FlxCamera::set_y(double value) {
  y = value;
  updateFlashSpritePosition();
  return value;
}

void FlxCamera::setPosition(double x, double y) {
  set_x(x);
  set_y(y);
}

void FlxCamera::setSize(int32_t width, int32_t height) {
  set_width(width);
  set_height(height);
}

int32_t FlxCamera::set_width(int32_t value) {
  // A size of zero or less, or the present one, changes nothing and tells no listener, though the
  // value is still returned. The margin is renewed first because the canvas position and listeners
  // depend on the new size.
  if (value != width && value > 0) {
    width = value;
    calcMarginX();
    updateFlashOffset();
    updateScrollRect();
    updateInternalSpritePositions();
    dispatchResized(this);
  }
  return value;
}

int32_t FlxCamera::set_height(int32_t value) {
  if (value != height && value > 0) {
    height = value;
    calcMarginY();
    updateFlashOffset();
    updateScrollRect();
    updateInternalSpritePositions();
    dispatchResized(this);
  }
  return value;
}

double FlxCamera::set_zoom(double value) {
  // Returns the zoom in force, which for 0 is defaultZoom and not the value passed.
  zoom = value == 0 ? defaultZoom : value;
  setScale(zoom, zoom);
  return zoom;
}

// The one place where a new scale reaches everything that depends on it: total scales, margins,
// clip and canvas. Listeners are told last, when they can read finished values.
void FlxCamera::setScale(double x, double y) {
  scaleX = x;
  scaleY = y;
  totalScaleX = scaleX * scaleModeX();
  totalScaleY = scaleY * scaleModeY();
  if (FlxG::renderBlit) updateBlitMatrix();
  calcMarginX();
  calcMarginY();
  updateScrollRect();
  updateInternalSpritePositions();
  dispatchResized(this);
}

// The margin is the part of the unzoomed view hidden on each side. For width 640, initialZoom 1
// and scale 2 it is 0.5 * 640 * 1 / 2 = 160, leaving 320 visible. At scale 0.5 it is -320, so 1280
// are visible. A scale of 0 gives 0 to avoid the division.
void FlxCamera::calcMarginX() { viewMarginX = scaleX == 0 ? 0 : 0.5 * width * (scaleX - initialZoom) / scaleX; }

void FlxCamera::calcMarginY() { viewMarginY = scaleY == 0 ? 0 : 0.5 * height * (scaleY - initialZoom) / scaleY; }

void FlxCamera::onResize() {
  // setScale does not touch this offset, so it is renewed here. The scales are then applied again
  // unchanged, to take in the new scale mode factors.
  updateFlashOffset();
  setScale(scaleX, scaleY);
}

void FlxCamera::setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                                std::optional<double> maxY) {
  // An empty bound leaves that side open. The present scroll is clamped at once and does not wait
  // for the next update.
  minScrollX = minX;
  maxScrollX = maxX;
  minScrollY = minY;
  maxScrollY = maxY;
  updateScroll();
}

void FlxCamera::setScrollBoundsRect(double x, double y, double width, double height, bool updateWorld) {
  if (updateWorld && FlxG::worldBounds) FlxG::worldBounds->set(x, y, width, height);
  // Turns a size into limits: x 100 and width 1000 give 100 and 1100.
  setScrollBounds(x, x + width, y, y + height);
}

void FlxCamera::updateScroll() { bindScrollPos(scroll); }

// Changes the given point in place and returns it. The margins let the visible edge, not the
// scroll value, stop at the bound: with margins 0 and 640, bounds 0 to 1000 keep scroll between 0
// and 360. The upper bound is tested last, so it wins when the bounds are narrower than the view.
math::FlxPoint FlxCamera::bindScrollPos(math::FlxPoint scrollPos) {
  if (!scrollPos) return scrollPos;
  double sx = scrollPos->x, sy = scrollPos->y;
  if (minScrollX && sx < *minScrollX - get_viewMarginLeft()) sx = *minScrollX - get_viewMarginLeft();
  if (maxScrollX && sx > *maxScrollX - get_viewMarginRight()) sx = *maxScrollX - get_viewMarginRight();
  if (minScrollY && sy < *minScrollY - get_viewMarginTop()) sy = *minScrollY - get_viewMarginTop();
  if (maxScrollY && sy > *maxScrollY - get_viewMarginBottom()) sy = *maxScrollY - get_viewMarginBottom();
  scrollPos->set(sx, sy);
  return scrollPos;
}

// ---------------------------------------------------------------- following

void FlxCamera::follow(FlxObject* newTarget, std::optional<FlxCameraFollowStyle> newStyle,
                       std::optional<double> lerp) {
  // Style and lerp fall back to LOCKON and 1 when left out; they do not keep their earlier values.
  style = newStyle.value_or(FlxCameraFollowStyle::LOCKON);
  target = newTarget;
  followLerp = lerp.value_or(1.0);
  // Forgotten so that the lead starts from the new target, not from the distance between the old
  // and the new.
  if (_lastTargetPosition) _lastTargetPosition->put();
  _lastTargetPosition = nullptr;
  if (deadzone) deadzone->put();
  deadzone = nullptr;
  const double w = width, h = height;
  switch (*style) {
    case FlxCameraFollowStyle::LOCKON: {
      // The zone is exactly as large as the target, so any movement scrolls. For height 480 and a
      // target 40 high its top is 220 - 10 = 210, a quarter of the target's height above the
      // middle. The size is read once; a target that grows later needs a new follow call.
      const double tw = target ? target->width : 0, th = target ? target->height : 0;
      deadzone = math::FlxRect::get((w - tw) / 2, (h - th) / 2 - th * 0.25, tw, th);
      break;
    }
    case FlxCameraFollowStyle::PLATFORMER: {
      // For a view of 640 by 480 the zone is 80 by 160 at 280, 120, raised by a quarter of its own
      // height.
      const double dw = w * 0.125, dh = h / 3;
      deadzone = math::FlxRect::get((w - dw) / 2, (h - dh) / 2 - dh * 0.25, dw, dh);
      break;
    }
    case FlxCameraFollowStyle::TOPDOWN:
    case FlxCameraFollowStyle::TOPDOWN_TIGHT: {
      // A centred square measured on the longer side: 640 by 480 gives 160 for TOPDOWN and 80 for
      // TOPDOWN_TIGHT.
      const double s = std::max(w, h) * (*style == FlxCameraFollowStyle::TOPDOWN ? 0.25 : 0.125);
      deadzone = math::FlxRect::get((w - s) / 2, (h - s) / 2, s, s);
      break;
    }
    case FlxCameraFollowStyle::SCREEN_BY_SCREEN:
      deadzone = math::FlxRect::get(0, 0, w, h);
      break;
    case FlxCameraFollowStyle::NO_DEAD_ZONE:
      // Without a zone, updateFollow keeps the target's middle at the centre of the view.
      break;
  }
}

// Works out only where the camera wants to be, in _scrollTarget; updateLerp or snapToTarget moves
// scroll itself.
void FlxCamera::updateFollow() {
  if (!target) return;
  if (!deadzone) {
    _point->set(target->x + target->width / 2 + targetOffset->x, target->y + target->height / 2 + targetOffset->y);
    _scrollTarget->set(_point->x - width * 0.5, _point->y - height * 0.5);
    // Leaves before the lead is applied, so followLead has no effect without a deadzone.
    return;
  }
  const double tx = target->x + targetOffset->x, ty = target->y + targetOffset->y;
  const double tw = target->width, th = target->height;
  double sx = _scrollTarget->x, sy = _scrollTarget->y;
  if (style == FlxCameraFollowStyle::SCREEN_BY_SCREEN) {
    // Moves a whole view once the target has fully left it: its left edge must pass the right
    // border, or its right edge the left border.
    if (tx >= get_viewRight())
      sx += get_viewWidth();
    else if (tx + tw < get_viewLeft())
      sx -= get_viewWidth();
    if (ty >= get_viewBottom())
      sy += get_viewHeight();
    else if (ty + th < get_viewTop())
      sy -= get_viewHeight();
    _scrollTarget->set(sx, sy);
    bindScrollPos(_scrollTarget);
  } else {
    // Scroll changes only as far as needed to keep the target inside the zone. With a zone at 280,
    // 80 wide, and a target at 500, 40 wide, the scroll may be at most 500 - 280 = 220 and at
    // least 540 - 360 = 180; a scroll of 200 stays as it is.
    double edge = tx - deadzone->x;
    if (sx > edge) sx = edge;
    edge = tx + tw - deadzone->x - deadzone->width;
    if (sx < edge) sx = edge;
    edge = ty - deadzone->y;
    if (sy > edge) sy = edge;
    edge = ty + th - deadzone->y - deadzone->height;
    if (sy < edge) sy = edge;
    _scrollTarget->set(sx, sy);
  }
  if (dynamic_cast<FlxSprite*>(target.get())) {
    // The first pass stores the present position, so the first lead is zero and the view does not
    // jump.
    if (!_lastTargetPosition) _lastTargetPosition = math::FlxPoint::get(target->x, target->y);
    // Pushes the view ahead by the distance moved since the last pass times followLead: 5 pixels
    // with a lead of 2 add 10.
    _scrollTarget->set(_scrollTarget->x + (target->x - _lastTargetPosition->x) * followLead->x,
                       _scrollTarget->y + (target->y - _lastTargetPosition->y) * followLead->y);
    _lastTargetPosition->set(target->x, target->y);
  }
}

// A lerp of 1 or more jumps to the goal, and one of 0 or less leaves scroll where it is.
void FlxCamera::updateLerp(double elapsed) {
  if (followLerp >= 1) {
    scroll->set(_scrollTarget->x, _scrollTarget->y);
  } else if (followLerp > 0) {
    // Makes the speed independent of the frame rate. With a lerp of 0.5, a step of 1/60 s covers
    // half the distance and one of 1/30 s covers 1 - 0.25 = 0.75, the same as two short steps.
    const double f = 1 - std::pow(1 - followLerp, elapsed * 60);
    scroll->set(scroll->x + (_scrollTarget->x - scroll->x) * f, scroll->y + (_scrollTarget->y - scroll->y) * f);
  }
}

void FlxCamera::snapToTarget() {
  updateFollow();
  scroll->set(_scrollTarget->x, _scrollTarget->y);
}

void FlxCamera::focusOn(math::FlxPoint point) {
  // Uses the full width and height, because the margins shrink the view equally on both sides and
  // keep its centre in place. Only scroll is set, so a followed target can pull it away on the
  // next update.
  scroll->set(point->x - width * 0.5, point->y - height * 0.5);
  point->putWeak();
}

bool FlxCamera::containsPoint(math::FlxPoint point, double w, double h) {
  // Compares in the camera's own coordinates, without scroll, so the caller has to subtract that
  // first. Touching an edge does not count as inside.
  const bool inside = point->x + w > get_viewMarginLeft() && point->x < get_viewMarginRight() &&
                      point->y + h > get_viewMarginTop() && point->y < get_viewMarginBottom();
  // Comes after the comparison, since a weak point may go back to the pool here and be reused.
  point->putWeak();
  return inside;
}

bool FlxCamera::containsRect(math::FlxRect* rect) {
  const bool inside = rect->x + rect->width > get_viewMarginLeft() && rect->x < get_viewMarginRight() &&
                      rect->y + rect->height > get_viewMarginTop() && rect->y < get_viewMarginBottom();
  rect->putWeak();
  return inside;
}

Ref<math::FlxRect> FlxCamera::getViewMarginRect(Ref<math::FlxRect> rect) {
  if (!rect) rect = math::FlxRect::get();
  // A rectangle passed in is overwritten and returned; without one, a pooled one is handed to the
  // caller.
  rect->set(viewMarginX, viewMarginY, width - 2 * viewMarginX, height - 2 * viewMarginY);
  return rect;
}

// Takes over the scroll bounds, and the target with its deadzone. When the other camera has no
// target, this one loses its own but keeps its deadzone.
FlxCamera* FlxCamera::copyFrom(FlxCamera* other) {
  setScrollBounds(other->minScrollX, other->maxScrollX, other->minScrollY, other->maxScrollY);
  target = other->target;
  if (target) {
    if (!other->deadzone) {
      if (deadzone) deadzone->put();
      deadzone = nullptr;
    } else {
      if (!deadzone) deadzone = math::FlxRect::get();
      // The numbers are copied into a rectangle of this camera's own. Sharing the other's would
      // let both cameras put the same object back into the pool.
      deadzone->set(other->deadzone->x, other->deadzone->y, other->deadzone->width, other->deadzone->height);
    }
  }
  return this;
}

// ---------------------------------------------------------------- effects

void FlxCamera::flash(uint32_t flashColor, double duration, Callback onComplete, bool force) {
  // A running flash is left alone unless forced; its alpha above zero is the sign that it runs.
  if (!force && _fxFlashAlpha > 0) return;
  _fxFlashColor = flashColor;
  // A tiny duration replaces zero or less, so updateFlash can divide by it and the flash ends on
  // the next update with elapsed time.
  _fxFlashDuration = duration <= 0 ? 0.000001 : duration;
  _fxFlashComplete = std::move(onComplete);
  _fxFlashAlpha = 1;
}

void FlxCamera::fade(uint32_t fadeColor, double duration, bool fadeIn, Callback onComplete, bool force) {
  // Here the duration, not the alpha, tells that a fade is running, because a finished fade out
  // keeps its alpha at 1.
  if (!force && _fxFadeDuration > 0) return;
  _fxFadeColor = fadeColor;
  _fxFadeDuration = duration <= 0 ? 0.000001 : duration;
  _fxFadeIn = fadeIn;
  _fxFadeComplete = std::move(onComplete);
  // Starts just off the end values. A fade out is thus above zero at once, which drawFX needs in
  // order to draw it.
  _fxFadeAlpha = fadeIn ? 0.999999 : 0.000001;
}

void FlxCamera::shake(double intensity, double duration, Callback onComplete, bool force, util::FlxAxes axes) {
  // The duration counts down and doubles as the sign of a running shake. Zero or less starts
  // nothing, and the callback then does not run.
  if (!force && _fxShakeDuration > 0) return;
  _fxShakeIntensity = intensity;
  _fxShakeDuration = duration;
  _fxShakeComplete = std::move(onComplete);
  _fxShakeAxes = axes;
}

// Stopping an effect, here and in the methods below, does not run its completion callback.
void FlxCamera::stopFlash() {
  _fxFlashAlpha = 0;
  updateFlashSpritePosition();
}

void FlxCamera::stopFade() {
  _fxFadeAlpha = 0;
  _fxFadeDuration = 0;
}

void FlxCamera::stopShake() { _fxShakeDuration = 0; }

void FlxCamera::stopFX() {
  _fxFadeAlpha = 0;
  _fxFadeDuration = 0;
  _fxFlashAlpha = 0;
  updateFlashSpritePosition();
  _fxShakeDuration = 0;
}

void FlxCamera::updateFlash(double elapsed) {
  if (_fxFlashAlpha <= 0) return;
  // Falls from 1 to 0 over the duration: with 2 s, a step of 0.5 s takes off 0.25. The alpha is
  // already at or below zero when the callback runs, so a flash begun there is not refused.
  _fxFlashAlpha -= elapsed / _fxFlashDuration;
  if (_fxFlashAlpha <= 0 && _fxFlashComplete) _fxFlashComplete();
}

// A duration of zero means no fade is running, but the alpha may still be 1: a finished fade out
// keeps the view covered until stopFade, stopFX or another fade.
void FlxCamera::updateFade(double elapsed) {
  if (_fxFadeDuration == 0) return;
  if (_fxFadeIn) {
    _fxFadeAlpha -= elapsed / _fxFadeDuration;
    if (_fxFadeAlpha <= 0) {
      _fxFadeAlpha = 0;
      completeFade();
    }
  } else {
    _fxFadeAlpha += elapsed / _fxFadeDuration;
    if (_fxFadeAlpha >= 1) {
      _fxFadeAlpha = 1;
      completeFade();
    }
  }
}

void FlxCamera::completeFade() {
  // Cleared before the callback, so a fade started from it is accepted and keeps its own duration.
  _fxFadeDuration = 0;
  if (_fxFadeComplete) _fxFadeComplete();
}

void FlxCamera::updateShake(double elapsed) {
  if (_fxShakeDuration <= 0) return;
  _fxShakeDuration -= elapsed;
  if (_fxShakeDuration <= 0) {
    if (_fxShakeComplete) _fxShakeComplete();
    // The last step adds no offset, so the view ends at its resting place.
    return;
  }
  // An explicit pixelPerfectShake wins; otherwise the camera's render setting decides.
  const bool pixelPerfect = pixelPerfectShake.value_or(pixelPerfectRender);
  auto offset = [&](double size) {
    // Intensity is a share of the view's size: 0.05 on a width of 640 moves it by up to 32 either
    // way. Without a random source there is no movement.
    double d = (FlxG::random ? FlxG::random->randomFloat(-1, 1) : 0) * _fxShakeIntensity * size;
    return pixelPerfect ? std::floor(d + 0.5) : d;
  };
  if (_fxShakeAxes.get_x()) {
    const double d = offset(width);
    // Adds to the position written by updateFlashSpritePosition, after turning view pixels into
    // screen units.
    if (flashSprite) flashSprite->x += d * zoom * scaleModeX();
  }
  if (_fxShakeAxes.get_y()) {
    const double d = offset(height);
    if (flashSprite) flashSprite->y += d * zoom * scaleModeY();
  }
}

// In the blitting mode the opacity comes from the alpha byte of the color and fxAlpha is ignored;
// on the canvas it is the other way round.
void FlxCamera::fill(uint32_t fillColor, bool blendAlpha, double fxAlpha) {
  if (FlxG::renderBlit) {
    if (!buffer) return;
    if (blendAlpha && _fill) {
      // The color is first laid into a spare bitmap and then merged over the buffer, because
      // fillRect would replace the pixels and not blend with them.
      _fill->fillRect(_flashRect, fillColor);
      buffer->copyPixels(*_fill, _flashRect, _flashPoint, nullptr, nullptr, true);
    } else {
      buffer->fillRect(_flashRect, fillColor);
    }
    return;
  }
  if (!canvas) return;
  // Drawn one unit beyond the visible area on each side, so that rounding leaves no bare edge.
  canvas->fillRect(fillColor & 0xFFFFFF, fxAlpha, get_viewMarginLeft() - 1, get_viewMarginTop() - 1,
                   get_viewWidth() + 2, get_viewHeight() + 2);
}

void FlxCamera::drawFX() {
  auto drawOne = [this](uint32_t fxColor, double strength) {
    // The color's own alpha and the effect's strength multiply: 0x80 at strength 0.5 gives about
    // 0.25, which becomes the byte 64 for blitting.
    const double a = double((fxColor >> 24) & 0xFF) / 255 * strength;
    if (FlxG::renderBlit) {
      const auto byte = uint32_t(std::clamp(std::floor(a * 255 + 0.5), 0.0, 255.0));
      fill((fxColor & 0xFFFFFF) | (byte << 24));
    } else {
      fill(fxColor & 0xFFFFFF, true, a);
    }
  };
  // The fade is drawn second and so covers the flash when both run.
  if (_fxFlashAlpha > 0) drawOne(_fxFlashColor, _fxFlashAlpha);
  if (_fxFadeAlpha > 0) drawOne(_fxFadeColor, _fxFadeAlpha);
}

double FlxCamera::set_alpha(double value) {
  alpha = std::clamp(value, 0.0, 1.0);
  if (canvas) canvas->alpha = value;
  return value;
}

double FlxCamera::set_angle(double value) {
  angle = value;
  if (flashSprite) flashSprite->rotation = value;
  return value;
}

// Tints the whole canvas through its multipliers: 0xFFFF8000 gives red 1, green about 0.5 and blue
// 0. The alpha byte is not used, and without a canvas the value is only stored.
uint32_t FlxCamera::set_color(uint32_t value) {
  color = value;
  if (!canvas) return value;
  canvas->colorTransform.redMultiplier = double((value >> 16) & 0xFF) / 255;
  canvas->colorTransform.greenMultiplier = double((value >> 8) & 0xFF) / 255;
  canvas->colorTransform.blueMultiplier = double(value & 0xFF) / 255;
  return value;
}

bool FlxCamera::set_antialiasing(bool value) { return antialiasing = value; }

// ---------------------------------------------------------------- draw requests

void FlxCamera::drawPixels(graphics::frames::FlxFrame* frame, platform::display::BitmapData* pixels,
                           const platform::geom::Matrix& matrix, const platform::geom::ColorTransform* transform,
                           BlendMode blend, bool smoothing, Shader* shader) {
  // Blitting paints now, from pixels; the other mode only queues a quad, from frame. Each road
  // ignores the request when its own source is null.
  if (FlxG::renderBlit) {
    if (!buffer || !pixels) return;
    _helperMatrix = matrix;
    if (_useBlitMatrix) {
      _helperMatrix.concat(_blitMatrix);
      buffer->draw(*pixels, &_helperMatrix, nullptr, platform::display::BlendMode::NORMAL, nullptr,
                   smoothing || antialiasing);
    } else {
      // Without the matrix the buffer starts at the visible corner, so the hidden margin is taken
      // off.
      _helperMatrix.translate(-viewMarginX, -viewMarginY);
      buffer->draw(*pixels, &_helperMatrix, nullptr, blitBlend(blend), nullptr, smoothing || antialiasing);
    }
    return;
  }
  if (!frame) return;
  FlxDrawQuadsItem* batch =
      startQuadBatch(frame->parent.get(), isColored(transform), hasOffsets(transform), blend, smoothing, shader);
  batch->addQuad(frame, matrix, transform);
}

void FlxCamera::copyPixels(graphics::frames::FlxFrame* frame, platform::display::BitmapData* pixels,
                           const platform::geom::Rectangle* sourceRect, const platform::geom::Point& destPoint,
                           const platform::geom::ColorTransform* transform, BlendMode blend, bool smoothing,
                           Shader* shader) {
  if (FlxG::renderBlit) {
    if (!buffer) return;
    if (pixels) {
      if (_useBlitMatrix) {
        _helperMatrix.identity();
        _helperMatrix.translate(destPoint.x, destPoint.y);
        _helperMatrix.concat(_blitMatrix);
        buffer->draw(*pixels, &_helperMatrix, nullptr, platform::display::BlendMode::NORMAL, nullptr,
                     smoothing || antialiasing);
      } else {
        // The margin is cut to a whole number, so it adds no fraction to the destination.
        _helperPoint = platform::geom::Point(destPoint.x - std::trunc(viewMarginX),
                                             destPoint.y - std::trunc(viewMarginY));
        const platform::geom::Rectangle whole(0, 0, pixels->width(), pixels->height());
        buffer->copyPixels(*pixels, sourceRect ? *sourceRect : whole, _helperPoint, nullptr, nullptr, true);
      }
    } else if (frame) {
      frame->paint(buffer, &destPoint, true);
    }
    return;
  }
  if (!frame) return;
  _helperMatrix.identity();
  // Frames trimmed of their empty border carry an offset that puts them back in place; a frame
  // without one counts as 0, 0.
  const double ox = frame->offset ? frame->offset->x : 0, oy = frame->offset ? frame->offset->y : 0;
  _helperMatrix.translate(destPoint.x + ox, destPoint.y + oy);
  FlxDrawQuadsItem* batch =
      startQuadBatch(frame->parent.get(), isColored(transform), hasOffsets(transform), blend, smoothing, shader);
  batch->addQuad(frame, _helperMatrix, transform);
}

void FlxCamera::drawTriangles(graphics::FlxGraphic* graphic, const DrawVertices& vertices,
                              const DrawIndices& indices, const DrawVertices& uvtData, const DrawColors* colors,
                              math::FlxPoint position, BlendMode blend, bool repeat, bool smoothing,
                              const platform::geom::ColorTransform* transform, Shader* shader) {
  // The bounds are gone after destroy, and nothing more is drawn then.
  if (!_bounds) return;
  _bounds->set(viewMarginX, viewMarginY, width - 2 * viewMarginX, height - 2 * viewMarginY);
  if (FlxG::renderBlit) {
    drawTrianglesBlit(graphic, vertices, indices, uvtData, position, repeat, smoothing, transform);
    return;
  }
  if (!graphic) return;
  // Colors per vertex also need a colored batch, even when the transform has none.
  const bool tinted = (colors && !colors->empty()) || isColored(transform);
  FlxDrawTrianglesItem* batch =
      startTrianglesBatch(graphic, smoothing, tinted, blend, hasOffsets(transform), shader);
  batch->addTriangles(vertices, indices, uvtData, colors, position, _bounds.get(), transform);
}

void FlxCamera::drawTrianglesBlit(graphics::FlxGraphic* graphic, const DrawVertices& vertices,
                                  const DrawIndices& indices, const DrawVertices& uvtData, math::FlxPoint position,
                                  bool repeat, bool smoothing, const platform::geom::ColorTransform* transform) {
  const double px = position ? position->x : 0, py = position ? position->y : 0;
  // Both numbers have been read by now, so a weak point may go back to the pool.
  if (position) position->putWeak();
  drawVertices.clear();
  if (!renderRect) renderRect = math::FlxRect::get();
  // Vertices are x, y pairs; a last number without a partner is skipped.
  for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
    const double vx = px + vertices[i], vy = py + vertices[i + 1];
    drawVertices.push_back(vx);
    drawVertices.push_back(vy);
    // The box starts at the first vertex. Starting from 0, 0 would stretch it to the origin and
    // make far shapes seem to overlap the view.
    if (i == 0)
      renderRect->set(vx, vy, 0, 0);
    else
      FlxDrawTrianglesItem::inflateBounds(renderRect.get(), vx, vy);
  }
  // Skips the costly painting when the shape's box lies outside the visible area; boxes that
  // merely touch do not overlap.
  const bool overlaps = !drawVertices.empty() && _bounds->x + _bounds->width > renderRect->x &&
                        renderRect->x + renderRect->width > _bounds->x &&
                        _bounds->y + _bounds->height > renderRect->y &&
                        renderRect->y + renderRect->height > _bounds->y;
  if (!overlaps || !graphic || !graphic->bitmap || !buffer) {
    drawVertices.clear();
    return;
  }
  // Made once and shared by all cameras, so the drawing of the call before has to be cleared
  // first.
  static Ref<platform::display::Sprite> trianglesSprite = runtime::make<platform::display::Sprite>();
  platform::display::Graphics& g = trianglesSprite->graphics();
  g.clear();
  g.beginBitmapFill(graphic->bitmap, nullptr, repeat, smoothing);
  g.drawTriangles(drawVertices, indices, uvtData);
  g.endFill();
  if (_useBlitMatrix) {
    _helperMatrix = _blitMatrix;
  } else {
    _helperMatrix.identity();
    _helperMatrix.translate(-viewMarginX, -viewMarginY);
  }
  buffer->draw(*trianglesSprite, &_helperMatrix, transform);
}

// The next pointer joins quads and triangles in the order they were asked for, which is the order
// render paints them. The nextTyped pointer is separate and serves the lists by type.
void FlxCamera::linkItem(FlxDrawBaseItem* item) {
  if (!_headOfDrawStack) _headOfDrawStack = item;
  if (_currentDrawItem) _currentDrawItem->next = item;
  _currentDrawItem = item;
}

FlxDrawQuadsItem* FlxCamera::startQuadBatch(graphics::FlxGraphic* graphic, bool colored, bool hasColorOffsets,
                                            BlendMode blend, bool smooth, Shader* shader) {
  // Only the newest item of the queue may grow. If triangles came in between, the quad needs a new
  // batch even when all settings match, or it would be painted beneath them. _headTiles is the
  // newest quad batch because new ones go to the front.
  if (_currentDrawItem && _currentDrawItem->type == FlxDrawItemType::TILES && _headTiles &&
      _headTiles->graphics.get() == graphic && _headTiles->colored == colored &&
      _headTiles->hasColorOffsets == hasColorOffsets && _headTiles->blend == blend &&
      _headTiles->antialiasing == smooth && _headTiles->shader.get() == shader) {
    return _headTiles;
  }
  FlxDrawQuadsItem* item = nullptr;
  // Takes an idle batch from the pool and makes one only when the pool is empty, so the number of
  // batches settles at the highest use.
  if (_storageTilesHead) {
    item = _storageTilesHead;
    _storageTilesHead = static_cast<FlxDrawQuadsItem*>(item->nextTyped);
    item->reset();
  } else {
    Ref<FlxDrawQuadsItem> made = runtime::make<FlxDrawQuadsItem>();
    allItems().push_back(made);
    item = made.get();
  }
  // Tested before the batch is filled or linked, so the error leaves this camera's queue
  // unchanged.
  if (!graphic || graphic->get_isDestroyed()) {
    // The item goes back where it came from rather than being lost.
    item->nextTyped = _storageTilesHead;
    _storageTilesHead = item;
    throw runtime::Error("Cannot queue " + (graphic && graphic->key ? *graphic->key : std::string("null")) +
                         ". This sprite was destroyed.");
  }
  item->graphics = graphic;
  item->colored = colored;
  item->hasColorOffsets = hasColorOffsets;
  item->blend = blend;
  item->antialiasing = smooth;
  item->shader = shader;
  item->nextTyped = _headTiles;
  _headTiles = item;
  linkItem(item);
  return item;
}

FlxDrawTrianglesItem* FlxCamera::startTrianglesBatch(graphics::FlxGraphic* graphic, bool smoothing, bool isColored,
                                                     BlendMode blend, std::optional<bool> hasColorOffsets,
                                                     Shader* shader) {
  // Follows the same rule as quads. An empty hasColorOffsets matches no batch and so forces a new
  // one.
  if (_currentDrawItem && _currentDrawItem->type == FlxDrawItemType::TRIANGLES && _headTriangles &&
      _headTriangles->graphics.get() == graphic && _headTriangles->antialiasing == smoothing &&
      _headTriangles->colored == isColored && _headTriangles->blend == blend && hasColorOffsets &&
      _headTriangles->hasColorOffsets == *hasColorOffsets && _headTriangles->shader.get() == shader) {
    return _headTriangles;
  }
  return getNewDrawTrianglesItem(graphic, smoothing, isColored, blend, hasColorOffsets, shader);
}

// Adds a new batch to the queue on each call, without looking for one to extend.
FlxDrawTrianglesItem* FlxCamera::getNewDrawTrianglesItem(graphics::FlxGraphic* graphic, bool smoothing,
                                                         bool isColored, BlendMode blend,
                                                         std::optional<bool> hasColorOffsets, Shader* shader) {
  FlxDrawTrianglesItem* item = nullptr;
  if (_storageTrianglesHead) {
    item = _storageTrianglesHead;
    _storageTrianglesHead = static_cast<FlxDrawTrianglesItem*>(item->nextTyped);
    item->reset();
  } else {
    Ref<FlxDrawTrianglesItem> made = runtime::make<FlxDrawTrianglesItem>();
    allItems().push_back(made);
    item = made.get();
  }
  item->graphics = graphic;
  item->antialiasing = smoothing;
  item->colored = isColored;
  item->blend = blend;
  item->hasColorOffsets = hasColorOffsets.value_or(false);
  item->shader = shader;
  // The link that chained the batch in the pool now chains it in this camera's list; a batch is in
  // one of the two, not both.
  item->nextTyped = _headTriangles;
  _headTriangles = item;
  linkItem(item);
  return item;
}

// ---------------------------------------------------------------- frame operations

void FlxCamera::clearDrawStack() {
  FlxDrawBaseItem* item = _headTiles;
  while (item) {
    // Read before the batch is reset and linked into the pool, both of which may change nextTyped.
    FlxDrawBaseItem* following = item->nextTyped;
    item->reset();
    item->nextTyped = _storageTilesHead;
    _storageTilesHead = static_cast<FlxDrawQuadsItem*>(item);
    item = following;
  }
  item = _headTriangles;
  while (item) {
    FlxDrawBaseItem* following = item->nextTyped;
    item->reset();
    item->nextTyped = _storageTrianglesHead;
    _storageTrianglesHead = static_cast<FlxDrawTrianglesItem*>(item);
    item = following;
  }
  // All four are cleared together. One left over would point at a batch that another camera may
  // already be filling.
  _currentDrawItem = nullptr;
  _headOfDrawStack = nullptr;
  _headTiles = nullptr;
  _headTriangles = nullptr;
}

void FlxCamera::render() {
  for (FlxDrawBaseItem* item = _headOfDrawStack; item; item = item->next) item->render(this);
}

void FlxCamera::checkResize() {
  if (!FlxG::renderBlit) return;
  // A new size shows up here as a difference from the buffer; set_width and set_height do not
  // rebuild the bitmaps themselves.
  if (!buffer || buffer->width() != width || buffer->height() != height) {
    buffer = runtime::make<platform::display::BitmapData>(width, height, true, 0u);
    _flashRect = platform::geom::Rectangle(0, 0, width, height);
    if (_fill) _fill->dispose();
    _fill = runtime::make<platform::display::BitmapData>(width, height, true, 0u);
  }
  // Done on each call, resized or not, so the matrix follows the present margins and scale.
  updateBlitMatrix();
}

void FlxCamera::presentCanvas(const platform::geom::Matrix& parent) {
  if (!canvas || !flashSprite || !_scrollRect) return;
  // Matrices are joined from the inside out: _scrollRect, then flashSprite, then the parent. Shake
  // and rotation sit in flashSprite and so move the clip together with the picture.
  platform::geom::Matrix clipSpace = _scrollRect->localMatrix();
  clipSpace.concat(flashSprite->localMatrix());
  clipSpace.concat(parent);
  // The canvas's own matrix, which carries the zoom, goes in front of the clip's. The clip itself
  // stays free of it, so zooming does not change the area on screen.
  platform::geom::Matrix toTarget = canvas->localMatrix();
  toTarget.concat(clipSpace);
  platform::gl::Clip clip;
  clip.enabled = true;
  clip.x = _scrollRectClip.x;
  clip.y = _scrollRectClip.y;
  clip.width = _scrollRectClip.width;
  clip.height = _scrollRectClip.height;
  clip.transform = clipSpace;
  // Takes the filtered road only when the list holds a shader filter; other filters do not bring
  // it about.
  if (filtersEnabled && graphics::tile::TileCanvas::hasShaderFilter(filters.get()))
    canvas->presentFiltered(*filters, toTarget, clip);
  else
    canvas->present(toTarget, clip);
}

// ---------------------------------------------------------------- placement

void FlxCamera::updateFlashOffset() {
  if (!_flashOffset) return;
  // Half the view's size on screen, measured at initialZoom, since later zooming changes the
  // content and not the frame.
  _flashOffset->set(width * 0.5 * scaleModeX() * initialZoom, height * 0.5 * scaleModeY() * initialZoom);
}

void FlxCamera::updateFlashSpritePosition() {
  if (!flashSprite || !_flashOffset) return;
  // The offset puts the sprite's origin at the centre of the view, which makes set_angle turn it
  // there.
  flashSprite->x = x * scaleModeX() + _flashOffset->x;
  flashSprite->y = y * scaleModeY() + _flashOffset->y;
}

void FlxCamera::updateScrollRect() {
  if (!_scrollRect) return;
  _scrollRectClip = platform::geom::Rectangle(0, 0, width * initialZoom * scaleModeX(),
                                              height * initialZoom * scaleModeY());
  // Moves back by half the clip size, which cancels _flashOffset: for 640 at scale 1 the sprite
  // stands at x + 320 and the clip at -320, so the left edge lies at x.
  _scrollRect->x = -0.5 * _scrollRectClip.width;
  _scrollRect->y = -0.5 * _scrollRectClip.height;
}

void FlxCamera::updateInternalSpritePositions() {
  if (FlxG::renderBlit || !canvas) return;
  // Shifts the enlarged canvas so that zooming keeps the centre still. For width 640, scale 2 and
  // initialZoom 1 it is -320, and the point at the margin of 160 lands at -320 + 160 * 2 = 0.
  canvas->x = -0.5 * width * (scaleX - initialZoom) * scaleModeX();
  canvas->y = -0.5 * height * (scaleY - initialZoom) * scaleModeY();
  canvas->scaleX = totalScaleX;
  canvas->scaleY = totalScaleY;
}

void FlxCamera::updateBlitMatrix() {
  _blitMatrix.identity();
  _blitMatrix.translate(-viewMarginX, -viewMarginY);
  _blitMatrix.scale(scaleX, scaleY);
  // The matrix is used only when zoomed out below the initial zoom, where more than the buffer's
  // size has to fit in. At width 640, scale 0.5 and margin -320, the points -320 and 960 land at 0
  // and 640.
  _useBlitMatrix = scaleX < initialZoom || scaleY < initialZoom;
}

// Brings a rectangle into buffer coordinates as the blitting road does, changing it in place.
// Without blitting it comes back untouched.
math::FlxRect* FlxCamera::transformRect(math::FlxRect* rect) const {
  if (!FlxG::renderBlit || !rect) return rect;
  rect->x -= viewMarginX;
  rect->y -= viewMarginY;
  if (_useBlitMatrix) rect->set(rect->x * zoom, rect->y * zoom, rect->width * zoom, rect->height * zoom);
  return rect;
}

math::FlxPoint FlxCamera::transformPoint(math::FlxPoint point) const {
  if (!FlxG::renderBlit || !point) return point;
  point->set(point->x - viewMarginX, point->y - viewMarginY);
  if (_useBlitMatrix) point->set(point->x * zoom, point->y * zoom);
  return point;
}

math::FlxPoint FlxCamera::transformVector(math::FlxPoint vector) const {
  // A vector has a direction and length but no place, so the margins are not subtracted.
  if (FlxG::renderBlit && _useBlitMatrix && vector) vector->set(vector->x * zoom, vector->y * zoom);
  return vector;
}

platform::display::Sprite* FlxCamera::transformObject(platform::display::Sprite* object) const {
  if (!object) return object;
  // Multiplies and subtracts on top of what the object already has, so calling it twice on one
  // object applies the camera twice.
  object->scaleX *= totalScaleX;
  object->scaleY *= totalScaleY;
  object->x -= scroll->x * totalScaleX + 0.5 * width * (scaleX - initialZoom) * scaleModeX();
  object->y -= scroll->y * totalScaleY + 0.5 * height * (scaleY - initialZoom) * scaleModeY();
  return object;
}

}  // namespace flixel

namespace flixel {

namespace {

// A missing argument reads as null, so the helpers below treat both alike and use their fallback.
runtime::Dynamic argAt(runtime::Args args, size_t index) { return index < args.size() ? args[index] : runtime::Dynamic(); }

uint32_t colorArg(runtime::Args args, size_t index, uint32_t fallback) {
  const runtime::Dynamic value = argAt(args, index);
  // Scripts hold colors as signed numbers; the cast keeps the bits, so -1 becomes 0xFFFFFFFF.
  return value.isNull() ? fallback : static_cast<uint32_t>(value.asInt());
}

double floatArg(runtime::Args args, size_t index, double fallback) {
  const runtime::Dynamic value = argAt(args, index);
  return value.isNull() ? fallback : value.asFloat();
}

bool boolArg(runtime::Args args, size_t index, bool fallback) {
  const runtime::Dynamic value = argAt(args, index);
  return value.isNull() ? fallback : value.isTrue();
}

// A script's completion callback, held for as long as the effect runs.
FlxCamera::Callback callbackArg(runtime::Args args, size_t index) {
  Ref<runtime::Function> function(argAt(args, index).asFunction());
  // No function gives an empty callback, which the effects test before calling.
  if (!function) return {};
  return [function] { function->call(); };
}

const char* const kFollowStyles[] = {"LOCKON", "PLATFORMER", "TOPDOWN", "TOPDOWN_TIGHT", "SCREEN_BY_SCREEN",
                                     "NO_DEAD_ZONE"};

}  // namespace

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  runtime::EnumInfo* styles = runtime::Registry::defineEnum("flixel.FlxCameraFollowStyle", "FlxCameraFollowStyle.");
  // Filled only when empty, so an enum that is already defined does not get its names twice.
  if (styles->constructors().empty())
    for (const char* name : kFollowStyles) styles->addConstructor(runtime::Symbol(name), 0);
  runtime::EnumInfo* methods = runtime::Registry::defineEnum("flixel.FlxRenderMethod", "FlxRenderMethod.");
  if (methods->constructors().empty()) {
    methods->addConstructor(runtime::Symbol("DRAW_TILES"), 0);
    methods->addConstructor(runtime::Symbol("BLITTING"), 0);
  }
  // Writing x, width, zoom and the like runs the C++ setter, which keeps the dependent placement
  // right. scaleX and scaleY have no setter here; setScale is the call that recomputes the rest.
  runtime::ClassBuilder<FlxCamera>("flixel.FlxCamera", "flixel.FlxBasic")
      .constructor<double, double, int32_t, int32_t, double>({Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0)})
      .staticField("defaultZoom", &FlxCamera::defaultZoom)
      .field("x", &FlxCamera::x)
      .setter("x", &FlxCamera::set_x)
      .field("y", &FlxCamera::y)
      .setter("y", &FlxCamera::set_y)
      .field("scaleX", &FlxCamera::scaleX)
      .field("scaleY", &FlxCamera::scaleY)
      .field("totalScaleX", &FlxCamera::totalScaleX)
      .field("totalScaleY", &FlxCamera::totalScaleY)
      .field("target", &FlxCamera::target)
      .field("targetOffset", &FlxCamera::targetOffset)
      .field("followLerp", &FlxCamera::followLerp)
      .field("followLead", &FlxCamera::followLead)
      .field("deadzone", &FlxCamera::deadzone)
      .field("minScrollX", &FlxCamera::minScrollX)
      .field("maxScrollX", &FlxCamera::maxScrollX)
      .field("minScrollY", &FlxCamera::minScrollY)
      .field("maxScrollY", &FlxCamera::maxScrollY)
      .field("scroll", &FlxCamera::scroll)
      .field("pixelPerfectRender", &FlxCamera::pixelPerfectRender)
      .field("pixelPerfectShake", &FlxCamera::pixelPerfectShake)
      .field("bgColor", &FlxCamera::bgColor)
      .field("useBgAlphaBlending", &FlxCamera::useBgAlphaBlending)
      .field("width", &FlxCamera::width)
      .setter("width", &FlxCamera::set_width)
      .field("height", &FlxCamera::height)
      .setter("height", &FlxCamera::set_height)
      .field("zoom", &FlxCamera::zoom)
      .setter("zoom", &FlxCamera::set_zoom)
      .field("viewMarginX", &FlxCamera::viewMarginX)
      .field("viewMarginY", &FlxCamera::viewMarginY)
      .field("initialZoom", &FlxCamera::initialZoom)
      .field("alpha", &FlxCamera::alpha)
      .setter("alpha", &FlxCamera::set_alpha)
      .field("angle", &FlxCamera::angle)
      .setter("angle", &FlxCamera::set_angle)
      .field("color", &FlxCamera::color)
      .setter("color", &FlxCamera::set_color)
      .field("antialiasing", &FlxCamera::antialiasing)
      .setter("antialiasing", &FlxCamera::set_antialiasing)
      .field("filtersEnabled", &FlxCamera::filtersEnabled)
      .field("filters", &FlxCamera::filters)
      .getter("viewMarginLeft", &FlxCamera::get_viewMarginLeft)
      .getter("viewMarginTop", &FlxCamera::get_viewMarginTop)
      .getter("viewMarginRight", &FlxCamera::get_viewMarginRight)
      .getter("viewMarginBottom", &FlxCamera::get_viewMarginBottom)
      .getter("viewWidth", &FlxCamera::get_viewWidth)
      .getter("viewHeight", &FlxCamera::get_viewHeight)
      .getter("viewLeft", &FlxCamera::get_viewLeft)
      .getter("viewX", &FlxCamera::get_viewLeft)
      .getter("viewTop", &FlxCamera::get_viewTop)
      .getter("viewY", &FlxCamera::get_viewTop)
      .getter("viewRight", &FlxCamera::get_viewRight)
      .getter("viewBottom", &FlxCamera::get_viewBottom)
      .method("setPosition", &FlxCamera::setPosition, {Dynamic(0), Dynamic(0)})
      .method("setSize", &FlxCamera::setSize)
      .method("set_zoom", &FlxCamera::set_zoom)
      .method("setScale", &FlxCamera::setScale)
      .method("onResize", &FlxCamera::onResize)
      .method("setScrollBounds", &FlxCamera::setScrollBounds)
      .method("setScrollBoundsRect", &FlxCamera::setScrollBoundsRect,
              {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(false)})
      .method("updateScroll", &FlxCamera::updateScroll)
      .method("bindScrollPos", &FlxCamera::bindScrollPos)
      .method("updateFollow", &FlxCamera::updateFollow)
      .method("updateLerp", &FlxCamera::updateLerp)
      .method("snapToTarget", &FlxCamera::snapToTarget)
      .method("focusOn", &FlxCamera::focusOn)
      .method("containsPoint", &FlxCamera::containsPoint, {Dynamic(0), Dynamic(0)})
      .method("containsRect", &FlxCamera::containsRect)
      .method("getViewMarginRect", &FlxCamera::getViewMarginRect, {Dynamic()})
      .method("copyFrom", &FlxCamera::copyFrom)
      .rawMethod("flash", 4,
                 [](FlxCamera* c, runtime::Args a) {
                   // Left out, the arguments mean an opaque white flash of one second that does
                   // not interrupt a running one.
                   c->flash(colorArg(a, 0, 0xFFFFFFFF), floatArg(a, 1, 1), callbackArg(a, 2), boolArg(a, 3, false));
                   return Dynamic();
                 })
      .rawMethod("fade", 5,
                 [](FlxCamera* c, runtime::Args a) {
                   // The defaults give a fade out to opaque black over one second.
                   c->fade(colorArg(a, 0, 0xFF000000), floatArg(a, 1, 1), boolArg(a, 2, false), callbackArg(a, 3),
                           boolArg(a, 4, false));
                   return Dynamic();
                 })
      .rawMethod("shake", 5,
                 [](FlxCamera* c, runtime::Args a) {
                   const Dynamic axes = argAt(a, 4);
                   // Unlike flash and fade, a shake asked for by a script replaces the running one
                   // unless told otherwise.
                   c->shake(floatArg(a, 0, 0.05), floatArg(a, 1, 0.5), callbackArg(a, 2), boolArg(a, 3, true),
                            axes.isNull() ? util::FlxAxes::XY : util::FlxAxes(axes.asInt()));
                   return Dynamic();
                 })
      .method("stopFlash", &FlxCamera::stopFlash)
      .method("stopFade", &FlxCamera::stopFade)
      .method("stopShake", &FlxCamera::stopShake)
      .method("stopFX", &FlxCamera::stopFX)
      .method("updateFlash", &FlxCamera::updateFlash)
      .method("updateFade", &FlxCamera::updateFade)
      .method("completeFade", &FlxCamera::completeFade)
      .method("updateShake", &FlxCamera::updateShake)
      .method("fill", &FlxCamera::fill, {Dynamic(true), Dynamic(1.0)})
      .method("drawFX", &FlxCamera::drawFX)
      .method("clearDrawStack", &FlxCamera::clearDrawStack)
      .method("render", &FlxCamera::render)
      .method("checkResize", &FlxCamera::checkResize)
      .method("updateFlashOffset", &FlxCamera::updateFlashOffset)
      .method("updateFlashSpritePosition", &FlxCamera::updateFlashSpritePosition)
      .method("updateScrollRect", &FlxCamera::updateScrollRect)
      .method("updateInternalSpritePositions", &FlxCamera::updateInternalSpritePositions)
      .method("updateBlitMatrix", &FlxCamera::updateBlitMatrix);
}

}  // namespace flixel

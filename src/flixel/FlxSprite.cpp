/*
 * Turns a graphic into a collection of frames, keeps one of them current, and draws it to the
 * cameras that can see the sprite. Loaders end in set_frames, which resets the size, origin, baked
 * angle and animations, so settings that must differ are applied after it. `frame` is the
 * collection's shared entry, while `_frame` is what gets drawn: the same entry, or the private
 * `_ownFrame` once clipping or frame pixels alter it. `dirty` says that `framePixels` no longer
 * matches the state, and updateFramePixels repaints it on demand. Two modes run through the code:
 * blit copies painted pixels with colour and flips baked in, and tile hands the camera a frame, a
 * matrix and a colour transform.
 */
#include "flixel/FlxSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/animation/SheetFrames.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/graphics/frames/FlxTileFrames.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/GraphicLogo.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxBitmapDataUtil.h"
#include "flixel/util/FlxColorTransformUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace flixel {

using graphics::FlxGraphic;
namespace FlxFrameType = graphics::frames::FlxFrameType;
using math::FlxPoint;
using math::FlxRect;
using runtime::Dynamic;
using runtime::Ref;

// Read once in construct, so a change reaches sprites constructed later and leaves existing ones
// as they are.
bool FlxSprite::defaultAntialiasing = false;

namespace {
// Stored in `_lastClipRect->x` to mean that no clip is applied. Each comparison with NaN is false,
// so the tolerance test in checkClipRect can't mistake it for a matching rectangle.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives the point back to the pool and empties the handle, so a second destroy finds nothing to
// put back twice.
void putPoint(FlxPoint& point) {
  if (point) point->put();
  point = nullptr;
}

// The engine's default image: the bundled file when the assets have one,
// else the built-in logo cached under the same key.
void ensureDefaultImage() {
  const std::string key = FlxSprite::DEFAULT_IMAGE;
  if (FlxG::bitmap->checkCache(key)) return;
  // With a bundled file nothing is cached here: loadGraphic finds the file through the same key
  // afterwards.
  if (FlxG::assets && FlxG::assets->exists && FlxG::assets->exists(key, {})) return;
  Ref<FlxGraphic> logo = FlxGraphic::fromBitmapData(runtime::make<system::GraphicLogo>(), false, key);
  if (logo) logo->persist = true;
}
}  // namespace

FlxSprite::FlxSprite() = default;
FlxSprite::~FlxSprite() = default;

void FlxSprite::construct(double x_, double y_, const Dynamic& simpleGraphic) {
  // Must exist before the first checkClipRect, which reads its x without a null test once the
  // sprite has frames.
  _lastClipRect = FlxRect::get(kNaN, 0, 0, 0);
  antialiasing = defaultAntialiasing;
  useFramePixels = true;
  FlxObject::construct(x_, y_);
  // In blit mode the setter holds the flag at true whatever it is given. In tile mode the true
  // stored above differs from the false passed here, so the setter takes its full path and the
  // flag ends up false.
  set_useFramePixels(FlxG::renderBlit);
  // Comes last because set_frame, reached through the loader, reads useFramePixels to choose
  // between a shared and a private frame.
  if (!simpleGraphic.isNull()) loadGraphic(simpleGraphic);
}

void FlxSprite::initVars() {
  FlxObject::initVars();
  animation = runtime::make<animation::FlxAnimationController>(this);
  _flashPoint = {};
  _flashRect = {};
  _flashRect2 = {};
  _flashPointZero = {};
  // These points come from the pool, and destroy puts the same five back. A new pooled point in
  // this class needs an entry in that list too.
  offset = FlxPoint::get();
  origin = FlxPoint::get();
  scale = FlxPoint::get(1, 1);
  _halfSize = FlxPoint::get();
  _matrix = runtime::make<math::FlxMatrix>();
  _scaledOrigin = FlxPoint::get();
}

void FlxSprite::destroy() {
  FlxObject::destroy();
  if (animation) animation->destroy();
  // Dropped before set_frames(nullptr) runs below, which then skips its own animation step instead
  // of calling into a destroyed controller.
  animation.reset();
  _lastCurAnim.reset();
  for (FlxPoint* point : {&offset, &origin, &scale, &_halfSize, &_scaledOrigin}) putPoint(*point);
  if (_lastClipRect) _lastClipRect->put();
  _lastClipRect.reset();
  if (framePixels) framePixels->dispose();
  framePixels.reset();
  _flashPoint = {};
  _flashRect = {};
  _flashRect2 = {};
  _flashPointZero = {};
  _matrix.reset();
  set_blend(std::nullopt);
  // The points are already gone here, including `_halfSize`. That works because the null branch
  // clears `frames` first, so set_frame returns before it reaches any size code.
  set_frames(nullptr);
  set_graphic(nullptr);
  // Only the private copy is destroyed. `_frame` may point at an entry that belongs to the shared
  // collection, so it is merely let go.
  if (_ownFrame) _ownFrame->destroy();
  _ownFrame.reset();
  _frame.reset();
  if (_frameGraphic) _frameGraphic->destroy();
  _frameGraphic.reset();
  shader.reset();
}

// ---------------------------------------------------------------- loading

Ref<FlxSprite> FlxSprite::clone() {
  // The copy shares the frames collection and takes over what loadGraphicFromSprite carries
  // across. Position, scale, angle, colour and alpha are not among that and keep their initial
  // values.
  auto copy = runtime::make<FlxSprite>();
  copy->loadGraphicFromSprite(this);
  return copy;
}

FlxSprite* FlxSprite::loadGraphicFromSprite(FlxSprite* sprite) {
  if (!sprite) return this;
  set_frames(sprite->frames);
  // set_frames has just zeroed this, so it has to be restored after that call and not before.
  bakedRotationAngle = sprite->bakedRotationAngle;
  // A baked sheet can have cells larger than the picture in them, so the hitbox comes from the
  // source sprite instead of the frame size set_frames used, and the offset is centred again to
  // match.
  if (bakedRotationAngle > 0) {
    set_width(sprite->get_width());
    set_height(sprite->get_height());
    centerOffsets();
  }
  set_antialiasing(sprite->antialiasing);
  if (sprite->animation) animation->copyFrom(sprite->animation.get());
  graphicLoaded();
  // Both sprites then hold the same FlxRect object, so moving the rectangle through one is picked
  // up by the other as well.
  set_clipRect(sprite->clipRect);
  return this;
}

FlxSprite* FlxSprite::loadGraphic(const Dynamic& source, bool animated, int32_t fw, int32_t fh, bool unique,
                                  Key key) {
  Ref<FlxGraphic> g = FlxG::bitmap->add(source, unique, std::move(key));
  // A graphic that can't be added leaves the sprite with whatever it showed before.
  if (!g) return this;
  // Zero means "work it out". For an animated 128x32 sheet the width becomes min(32, 128) = 32 and
  // the height below min(32, 32) = 32, giving square cells. Without animation the same graphic
  // yields 128 and 32, the whole picture.
  if (fw == 0) {
    fw = std::min(animated ? g->height : g->width, g->width);
  } else if (fw > g->width) {
    // An oversized cell is only reported; the value goes on unchanged to the tile split.
    FlxG::log->warn(Dynamic("frameWidth:" + std::to_string(fw) + " is larger than the graphic's width:" +
                            std::to_string(g->width)));
  }
  if (fh == 0) {
    fh = std::min(animated ? fw : g->height, g->height);
  } else if (fh > g->height) {
    FlxG::log->warn(Dynamic("frameHeight:" + std::to_string(fh) + " is larger than the graphic's height:" +
                            std::to_string(g->height)));
  }
  // The cell size matters for this branch alone. A still graphic uses the image frame that covers
  // all of it.
  if (animated) {
    set_frames(graphics::frames::FlxTileFrames::fromGraphic(g, FlxPoint::get(fw, fh)));
  } else {
    set_frames(g->get_imageFrame());
  }
  return this;
}

FlxSprite* FlxSprite::loadRotatedGraphic(const Dynamic& source, int32_t rotations, int32_t frameIndex,
                                         bool smooth, bool autoBuffer, Key key) {
  Ref<FlxGraphic> brushGraphic = FlxG::bitmap->add(source, false, std::move(key));
  if (!brushGraphic || !brushGraphic->bitmap) return this;
  // At least one copy: no sheet of zero cells, no division by zero below.
  rotations = std::max(rotations, 1);
  Ref<BitmapData> brush = brushGraphic->bitmap;
  std::string sheetKey = brushGraphic->key.value_or("");
  if (frameIndex >= 0) {
    // The source is read as a row of square cells whose side is its height. A 96x32 strip has 3
    // cells, so index 4 wraps to 1 and the copy starts at x = 32.
    int32_t side = brush->height();
    int32_t count = side > 0 ? brush->width() / side : 0;
    if (frameIndex >= count && count > 0) frameIndex %= count;
    sheetKey += ':';
    sheetKey += std::to_string(frameIndex);
    Ref<BitmapData> strip = brush;
    brush = runtime::make<BitmapData>(side, side, true, 0u);
    // Borrows the sprite's source rectangle as scratch space; resetHelpers, run by set_frames
    // further down, writes the real one again.
    _flashRect = {double(frameIndex) * side, 0, double(side), double(side)};
    brush->copyPixels(*strip, _flashRect, _flashPointZero);
  }
  // Appended piece by piece: GCC 12 takes ":" + a temporary string for an
  // overlapping copy of absurd size (-Wrestrict).
  sheetKey += ':';
  sheetKey += std::to_string(rotations);
  sheetKey += autoBuffer ? ":true" : ":false";
  // The key carries the cell index, the number of rotations and the buffering, as in
  // "hero:1:16:false", so sprites asking for the same sheet share one instead of generating it
  // again.
  Ref<FlxGraphic> sheet = FlxG::bitmap->get(sheetKey);
  if (!sheet) {
    Ref<BitmapData> rotated = util::FlxBitmapDataUtil::generateRotations(*brush, rotations, smooth, autoBuffer);
    sheet = FlxGraphic::fromBitmapData(rotated, false, sheetKey);
  }
  int32_t cell = std::max(brush->width(), brush->height());
  // Room for the corners while turning: a square's diagonal is about 1.414 times its side. A 32
  // pixel brush gets 48 pixel cells, and a fraction is cut off, so 33 gives 49.
  if (autoBuffer) cell = int32_t(cell * 1.5);
  set_frames(graphics::frames::FlxTileFrames::fromGraphic(sheet, FlxPoint::get(cell, cell)));
  // The hitbox goes back to the brush's own size. With a 48 pixel cell and a 32 pixel brush,
  // centerOffsets sets an offset of (48 - 32) / 2 = 8 on each axis.
  if (autoBuffer) {
    set_width(brush->width());
    set_height(brush->height());
    centerOffsets();
  }
  // Set after set_frames, which zeroes it. Sixteen rotations give 22.5 degrees a step, and any
  // value above zero makes drawFrameComplex leave out its own rotation.
  bakedRotationAngle = 360.0 / rotations;
  animation->createPrerotated();
  return this;
}

FlxSprite* FlxSprite::loadRotatedFrame(FlxFrame* source, int32_t rotations, bool smooth, bool autoBuffer) {
  if (!source || !source->parent) return this;
  // Frames of one graphic are told apart by name, or by the text of their rectangle when they have
  // none, so each gets its own cached picture.
  std::string key = source->parent->key.value_or("") + ":" +
                    (source->name ? *source->name : (source->frame ? source->frame->toString() : std::string()));
  Ref<FlxGraphic> g = FlxG::bitmap->get(key);
  if (!g) g = FlxGraphic::fromBitmapData(source->paint(), false, key);
  // The -1 says that the painted frame is the whole brush and not a strip to pick a cell from.
  return loadRotatedGraphic(runtime::toDynamic(g), rotations, -1, smooth, autoBuffer);
}

FlxSprite* FlxSprite::makeGraphic(int32_t w, int32_t h, uint32_t fill, bool unique, Key key) {
  Ref<FlxGraphic> g = FlxG::bitmap->create(w, h, fill, unique, std::move(key));
  if (g) set_frames(g->get_imageFrame());
  return this;
}

FlxSprite* FlxSprite::makeScaledGraphic(double w, double h, uint32_t fill, bool unique, Key key) {
  // A single pixel is stretched through scale, so large blocks cost no large bitmap. For a width
  // of 200 the hitbox becomes 200 while frameWidth stays 1, and the offset is -0.5 * 199 = -99.5.
  makeGraphic(1, 1, fill, unique, std::move(key));
  scale->set(w, h);
  updateHitbox();
  return this;
}

// When set, this replaces the path lookup in loadSparrowFrames for every sprite, and its result
// goes straight to set_frames.
FlxSprite::SparrowLoader FlxSprite::sparrowLoader;

FlxSprite* FlxSprite::loadSparrowFrames(const std::string& key, const Key& library) {
  if (sparrowLoader) {
    set_frames(sparrowLoader(key, library));
    return this;
  }
  // Key "hero" in library "shared" gives "shared:images/hero.png" with the matching ".xml";
  // without a library it is "images/hero.png".
  const std::string base = (library ? *library + ":" : std::string()) + "images/" + key;
  Ref<FlxGraphic> g = FlxG::bitmap->add(Dynamic(base + ".png"));
  set_frames(graphics::frames::FlxAtlasFrames::fromSparrow(runtime::toDynamic(g), Dynamic(base + ".xml")));
  return this;
}

FlxSprite* FlxSprite::loadFromSheet(const std::string& sheet, const std::string& animName, double frameRate) {
  loadSparrowFrames(sheet);
  // The one name serves as both the animation's name and the prefix that selects its frames in the
  // sheet.
  animation->addByPrefix(animName, animName, frameRate);
  animation->play(animName);
  animation::FlxAnimation* current = animation->get_curAnim();
  // A missing animation or one with a single frame has nothing to advance, so the sprite is marked
  // inactive.
  if (!current || current->get_numFrames() == 1) set_active(false);
  return this;
}

// ------------------------------------------------------- frames and graphic

Ref<graphics::frames::FlxFramesCollection> FlxSprite::set_frames(Ref<FlxFramesCollection> value) {
  // The old animations go with the old collection. setFrames moves them out beforehand when they
  // are to survive.
  if (animation) animation->destroyAnimations();
  if (value) {
    // Comes before resetHelpers, which reads the graphic's width and height.
    set_graphic(value->parent);
    frames = value;
    set_frame(value->frames.empty() ? nullptr : value->frames.front().get());
    // Overwrites width, height and origin with values for the new frame, so a custom hitbox or
    // origin has to be set after the frames.
    resetHelpers();
    bakedRotationAngle = 0;
    if (animation) animation->set_frameIndex(0);
    graphicLoaded();
  } else {
    // Cleared before set_frame(nullptr), which would otherwise fall back to the first frame of the
    // collection being removed.
    frames.reset();
    set_frame(nullptr);
    set_graphic(nullptr);
  }
  return value;
}

FlxSprite* FlxSprite::setFrames(Ref<FlxFramesCollection> value, bool saveAnimations) {
  if (!saveAnimations || !animation) {
    set_frames(std::move(value));
    return this;
  }
  animation::FlxAnimationController::AnimationMap saved;
  // With the map swapped out, the destroyAnimations call inside set_frames finds nothing to
  // destroy. The saved map goes back in below, before play looks the name up.
  saved.swap(animation->_animations);
  // The index and the playback state must be read now, because set_frames sets the frame index to
  // 0 and drops the animations.
  const int32_t index = animation->frameIndex;
  std::optional<std::string> name;
  bool reversed = false;
  int32_t curFrame = 0;
  if (animation::FlxAnimation* current = animation->get_curAnim()) {
    name = current->name;
    reversed = current->reversed;
    curFrame = current->curFrame;
  }
  set_frames(value);
  const bool inRange = value && index >= 0 && size_t(index) < value->frames.size();
  // The old index may not exist in the new collection. Index 7 of 5 frames passes null, which
  // set_frame turns into the first frame.
  set_frame(inRange ? value->frames[size_t(index)].get() : nullptr);
  animation->_animations.swap(saved);
  if (name) animation->play(name, false, reversed, curFrame);
  return this;
}

// Inline: every frame change takes one.
inline void FlxSprite::resetFrameSizeNow() {
  // Most frame changes keep the size. The new size is compared before it is
  // converted, so that the slow conversions stay off the common path, and
  // the half-size point is then left alone rather than written through its
  // three virtual setters.
  if (const FlxFrame* shown = frame.get()) {
    // Without a current frame the previous size stays in force. A fractional size such as 32.5 is
    // stored as 32 and so compares unequal each time, which only repeats the same conversion.
    const double sourceWidth = shown->sourceSize->x, sourceHeight = shown->sourceSize->y;
    if (sourceWidth != frameWidth || sourceHeight != frameHeight) [[unlikely]] {
      frameWidth = int32_t(sourceWidth);
      frameHeight = int32_t(sourceHeight);
    }
  }
  const double halfWidth = 0.5 * frameWidth, halfHeight = 0.5 * frameHeight;
  if (_halfSize->x != halfWidth || _halfSize->y != halfHeight) [[unlikely]] {
    _halfSize->set(halfWidth, halfHeight);
  }
  // Written on each call, even when the size is unchanged, because loadRotatedGraphic borrows this
  // rectangle for its copy.
  _flashRect = {0, 0, double(frameWidth), double(frameHeight)};
}

void FlxSprite::resetFrameSize() { resetFrameSizeNow(); }

// Makes `value` current and decides what `_frame` refers to. Null asks for the collection's first
// frame, and the result is null only when there is none. Passing the current frame again is not a
// wasted call: it repeats the clipping and the private copy, which resetFrame and checkClipRect
// rely on.
graphics::frames::FlxFrame* FlxSprite::set_frame(FlxFrame* value) {
  if (frame.get() != value) frame = value;
  if (frame) {
    resetFrameSizeNow();
    dirty = true;
  } else {
    if (!frames || frames->frames.empty() || !frames->frames.front()) return nullptr;
    frame = frames->frames.front();
    dirty = true;
  }
  // This graphic wraps the pixels of the frame shown before. While it exists updateFramePixels
  // refuses to repaint in tile mode, so keeping it would leave the old picture on screen.
  if (FlxG::renderTile && _frameGraphic) [[unlikely]] {
    _frameGraphic->destroy();
    _frameGraphic.reset();
  }
  // Clipping and frame pixels change the drawn frame, so they need a copy;
  // everything else draws the collection's frame as it is.
  if (clipRect || useFramePixels) [[unlikely]] {
    // The clip is applied to the private copy, so other sprites drawing from the same collection
    // still see the whole frame. The former copy is handed over as the target.
    _ownFrame = frame->copyTo(std::move(_ownFrame));
    _frame = _ownFrame;
    if (clipRect) _frame->clip(*clipRect);
  } else if (_frame != frame) {
    _frame = frame;
  }
  return frame.get();
}

// Makes the private copy on demand for a caller that may modify the frame. Once `_frame` is the
// sprite's own it is returned as it is; after set_frame has gone back to the shared entry, the
// next call copies again.
graphics::frames::FlxFrame* FlxSprite::privateFrame() {
  if (_frame && _frame != _ownFrame) {
    _ownFrame = _frame->copyTo(std::move(_ownFrame));
    _frame = _ownFrame;
  }
  return _frame.get();
}

void FlxSprite::resetFrame() { set_frame(frame.get()); }

Ref<FlxGraphic> FlxSprite::set_graphic(Ref<FlxGraphic> value) {
  // The same graphic leaves its use count alone, so repeated calls stay balanced with the single
  // decrement that follows later.
  if (value == graphic) return value;
  if (value) value->incrementUseCount();
  // Keeps the former graphic referenced until the function returns, past the point where `graphic`
  // is overwritten.
  Ref<FlxGraphic> old = graphic;
  if (old) old->decrementUseCount();
  graphic = value;
  return value;
}

int32_t FlxSprite::get_numFrames() const { return frames ? int32_t(frames->frames.size()) : 0; }

// ------------------------------------------------- size, origin and offsets

void FlxSprite::resetSizeFromFrame() {
  // The hitbox takes the unscaled frame size. updateHitbox is the variant that accounts for scale.
  set_width(frameWidth);
  set_height(frameHeight);
}

// Restores the source rectangle only; width and height stay as they are.
void FlxSprite::resetSize() { _flashRect = {0, 0, double(frameWidth), double(frameHeight)}; }

// The origin is measured in unscaled frame pixels, so it doesn't depend on scale.
void FlxSprite::centerOrigin() { origin->set(frameWidth * 0.5, frameHeight * 0.5); }

// The order counts: the frame size is settled first, since the hitbox and the origin are derived
// from it.
void FlxSprite::resetHelpers() {
  resetFrameSize();
  resetSizeFromFrame();
  _flashRect2.x = 0;
  _flashRect2.y = 0;
  if (graphic) {
    _flashRect2.width = graphic->width;
    _flashRect2.height = graphic->height;
  }
  centerOrigin();
  // Blit drawing copies `framePixels`, so they are painted right away. In tile mode this work is
  // left to draw.
  if (FlxG::renderBlit) {
    dirty = true;
    updateFramePixels();
  }
}

void FlxSprite::updateHitbox() {
  // A negative scale mirrors the picture, but the hitbox still needs a positive size. A 100x50
  // frame at scale 2 gives a 200x100 hitbox and an offset of (-50, -25), because scaling about the
  // centre pushes the picture 50 pixels out to the left and 25 up.
  set_width(std::abs(scale->x) * frameWidth);
  set_height(std::abs(scale->y) * frameHeight);
  offset->set(-0.5 * (get_width() - frameWidth), -0.5 * (get_height() - frameHeight));
  centerOrigin();
}

void FlxSprite::setGraphicSize(double w, double h) {
  // A side of zero or less means "keep the proportions". For a 100x50 frame, 200 by 0 first gives
  // the scale (2, 0), and the branch below copies x over y for (2, 2). With neither side given the
  // scale is left alone. The hitbox doesn't follow until updateHitbox is called.
  if (w <= 0 && h <= 0) return;
  scale->set(w / frameWidth, h / frameHeight);
  if (w <= 0) {
    scale->set(scale->y, scale->y);
  } else if (h <= 0) {
    scale->set(scale->x, scale->x);
  }
}

void FlxSprite::updateGraphicSize(double w, double h, bool doUpdateHitbox) {
  setGraphicSize(w, h);
  if (doUpdateHitbox) updateHitbox();
}

void FlxSprite::setGraphicScale(double scaleX, std::optional<double> scaleY, bool doUpdateHitbox) {
  scale->set(scaleX, scaleY.value_or(scaleX));
  if (doUpdateHitbox) updateHitbox();
}

void FlxSprite::centerOffsets(bool adjustPosition) {
  // Centres the picture on the hitbox: a 48 pixel frame over a 32 pixel hitbox gives 8. Since the
  // picture is drawn at x minus offset, adding the same 8 to x moves the hitbox while the picture
  // holds still, provided the offset was 0 before.
  offset->set((frameWidth - get_width()) * 0.5, (frameHeight - get_height()) * 0.5);
  if (adjustPosition) {
    set_x(x + offset->x);
    set_y(y + offset->y);
  }
}

FlxSprite* FlxSprite::centerOnObject(FlxObject* object, util::FlxAxes axes) {
  if (!object) return this;
  // Lines up the centres of the two hitboxes, not of the pictures, so offset and scale play no
  // part.
  if (axes.get_x()) set_x(object->x + (object->get_width() - get_width()) * 0.5);
  if (axes.get_y()) set_y(object->y + (object->get_height() - get_height()) * 0.5);
  return this;
}

// Bounds of the drawn picture in world space. Without a rectangle passed in, one is taken from the
// pool, and the caller is the one to put it back.
Ref<FlxRect> FlxSprite::getGraphicBounds(Ref<FlxRect> rect) {
  if (!rect) rect = FlxRect::get();
  rect->set(x, y, 0, 0);
  if (pixelPerfectPosition) rect->floor();
  _scaledOrigin->set(origin->x * scale->x, origin->y * scale->y);
  // Scaling happens about the origin, which shifts the corner. With x = 10, origin 50, scale 2 and
  // no offset the left edge is 10 + 50 - 100 = -40, and a 100 pixel frame then spans 200.
  rect->x += origin->x - offset->x - _scaledOrigin->x;
  rect->y += origin->y - offset->y - _scaledOrigin->y;
  rect->setSize(frameWidth * scale->x, frameHeight * scale->y);
  // Whole turns leave the box as it is, so 0, 360 or -720 degrees skip the rotation.
  if (std::fmod(angle, 360) != 0) rect->getRotatedBounds(angle, _scaledOrigin, rect.get());
  return rect;
}

FlxPoint FlxSprite::getGraphicMidpoint(FlxPoint point) {
  Ref<FlxRect> rect = getGraphicBounds();
  if (!point) point = FlxPoint::get();
  point->set(rect->x + rect->width * 0.5, rect->y + rect->height * 0.5);
  // The rectangle was taken here and goes back to the pool here. The returned point is the
  // caller's.
  rect->put();
  return point;
}

// ------------------------------------------------------------------ facing

void FlxSprite::setFacingFlip(util::FlxDirectionFlags direction, bool fx, bool fy) {
  // A later call for the same direction replaces the earlier flips. set_facing looks for the exact
  // value, so a combined direction such as up and left needs an entry of its own, and one without
  // an entry leaves the flips alone.
  _facingFlip[direction.toInt()] = {fx, fy};
}

util::FlxDirectionFlags FlxSprite::set_facing(util::FlxDirectionFlags direction) {
  auto it = _facingFlip.find(direction.toInt());
  if (it != _facingFlip.end()) {
    set_flipX(it->second.x);
    set_flipY(it->second.y);
  }
  return facing = direction;
}

bool FlxSprite::set_flipX(bool value) {
  if (FlxG::renderTile) _facingHorizontalMult = value ? -1 : 1;
  // Flips are painted into `framePixels`, so a real change has to force a repaint.
  if (flipX != value) dirty = true;
  return flipX = value;
}

bool FlxSprite::set_flipY(bool value) {
  if (FlxG::renderTile) _facingVerticalMult = value ? -1 : 1;
  if (flipY != value) dirty = true;
  return flipY = value;
}

// -------------------------------------------------------- update and angle

void FlxSprite::update(double elapsed) {
  askForFrameList();
  FlxObject::update(elapsed);
  // Inlined where no subclass can have replaced it.
  if (runtime::typeRecordOf(*this) == &typeid(FlxSprite)) [[likely]] {
    FlxSprite::updateAnimation(elapsed);
  } else {
    updateAnimation(elapsed);
  }
}

// Among many sprites the list an animation names its frames in is the one
// part of an update that the processor cannot guess where to find: it lies
// wherever the heap put it. Asked for before the motion step, it arrives
// while that runs. A prefetch never faults; the animation read is alive,
// since this sprite holds it, and is at worst no longer the one that plays.
void FlxSprite::askForFrameList() const {
  const animation::FlxAnimation* playing = _lastCurAnim.get();
  if (!playing || !playing->frames) return;
  // Reckoned as a number: a place outside the list lies outside its memory,
  // where pointer arithmetic may not go.
  const uintptr_t entry = reinterpret_cast<uintptr_t>(playing->frames->items.data()) +
                          sizeof(Dynamic) * uintptr_t(uint32_t(playing->curFrame));
  __builtin_prefetch(reinterpret_cast<const void*>(entry));
}

// The controller's update, reaching its current animation through the one
// this sprite last saw, so that its fields are read beside the controller's
// rather than after them.
void FlxSprite::updateAnimation(double elapsed) {
  animation::FlxAnimationController* controller = animation.get();
  if (!controller) {
    // Nothing plays: the last animation seen is let go.
    if (_lastCurAnim) _lastCurAnim.reset();
    return;
  }
  animation::FlxAnimation* playing = _lastCurAnim.get();
  // The animation was switched since the last update. The reference held here keeps the earlier
  // one alive until this line, which is what lets askForFrameList read it beforehand.
  if (controller->get_curAnim() != playing) [[unlikely]] {
    _lastCurAnim = controller->get_curAnim();
    playing = _lastCurAnim.get();
  }
  if (playing) {
    controller->updateCurrent(*playing, elapsed);
  } else {
    controller->update(elapsed);
  }
}

double FlxSprite::set_angle(double value) {
  if (value == angle) return FlxObject::set_angle(value);
  FlxObject::set_angle(value);
  // The sine and cosine are cached, and this is what makes updateTrig compute them again at the
  // next rotated draw.
  _angleChanged = true;
  // An update of zero seconds lets the controller respond to the new angle without moving playback
  // forward.
  if (animation) animation->update(0);
  return angle;
}

// ----------------------------------------------------------------- drawing

bool FlxSprite::pixelPerfectFor(FlxCamera* camera) const { return isPixelPerfectRender(camera); }

// Clipping is brought up to date first because it may replace `_frame`, and checkEmptyFrame then
// supplies the placeholder for a missing one. Both run before the alpha test, so a fully
// transparent sprite goes through them too.
void FlxSprite::draw() {
  checkClipRect();
  checkEmptyFrame();
  if (alpha == 0 || !_frame || _frame->type == FlxFrameType::EMPTY) return;
  // In tile mode without frame pixels this returns without painting, and `dirty` simply stays set.
  if (dirty) calcFrame(useFramePixels);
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

void FlxSprite::drawSimple(FlxCamera* camera) {
  getScreenPosition(_point, camera)->subtractPoint(offset);
  if (pixelPerfectFor(camera)) _point->floor();
  // The source is `_flashRect`, the full frame at its own size. This route has no matrix, which is
  // why isSimpleRender lets only unscaled, unblended sprites take it.
  _flashPoint = {_point->x, _point->y};
  camera->copyPixels(_frame.get(), framePixels.get(), &_flashRect, _flashPoint, &colorTransform, blend,
                     antialiasing, shader.get());
}

void FlxSprite::drawComplex(FlxCamera* camera) { drawFrameComplex(_frame.get(), camera); }

void FlxSprite::drawFrameComplex(FlxFrame* drawn, FlxCamera* camera) {
  math::FlxMatrix& m = *_matrix;
  // The steps build on each other: flip, move the origin to zero, scale, rotate, move into place.
  // Scaling or rotating before the origin shift would turn the picture about its corner.
  drawn->prepareMatrix(m, 0, checkFlipX(), checkFlipY());
  m.translate(-origin->x, -origin->y);
  m.scale(scale->x, scale->y);
  // A baked sheet already holds the turned picture in the current frame, so rotating again would
  // apply the angle twice.
  if (bakedRotationAngle <= 0) {
    updateTrig();
    if (angle != 0) m.rotateWithTrig(_cosAngle, _sinAngle);
  }
  // Adding the origin back undoes the first shift. With origin 50, scale 2, screen x 10 and no
  // offset, the left edge goes from 0 to -50, to -100, and ends at -40.
  getScreenPosition(_point, camera)->subtractPoint(offset)->addPoint(origin);
  m.translate(_point->x, _point->y);
  if (pixelPerfectFor(camera)) {
    m.tx = std::floor(m.tx);
    m.ty = std::floor(m.ty);
  }
  camera->drawPixels(drawn, framePixels.get(), m, &colorTransform, blend, antialiasing, shader.get());
}

bool FlxSprite::isSimpleRender(FlxCamera* camera) { return FlxG::renderTile ? false : isSimpleRenderBlit(camera); }

bool FlxSprite::isSimpleRenderBlit(FlxCamera* camera) {
  // A plain pixel copy can't turn, stretch or blend. A baked angle passes, since the frame itself
  // is already turned. Without a camera the sprite's own pixelPerfectRender decides, and an unset
  // value counts as false.
  bool result = (angle == 0 || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1 && !blend;
  return result && (camera ? isPixelPerfectRender(camera) : pixelPerfectRender.value_or(false));
}

bool FlxSprite::checkFlipX() const {
  // Each inequality acts as an exclusive or, so two flips cancel out: a flipped sprite playing a
  // flipped animation is drawn unflipped.
  bool doFlip = flipX != (_frame && _frame->flipX);
  animation::FlxAnimation* current = animation ? animation->get_curAnim() : nullptr;
  return current ? doFlip != current->flipX : doFlip;
}

bool FlxSprite::checkFlipY() const {
  bool doFlip = flipY != (_frame && _frame->flipY);
  animation::FlxAnimation* current = animation ? animation->get_curAnim() : nullptr;
  return current ? doFlip != current->flipY : doFlip;
}

void FlxSprite::updateTrig() {
  // Computes at most once per change flagged by set_angle, however many cameras draw the sprite.
  if (!_angleChanged) return;
  const double radians = angle * std::numbers::pi / 180;
  _sinAngle = std::sin(radians);
  _cosAngle = std::cos(radians);
  _angleChanged = false;
}

// Compares the contents of the clip rectangle with those last applied, so a rectangle edited in
// place takes effect at the next draw without a call to set_clipRect.
void FlxSprite::checkClipRect() {
  if (!frames) return;
  const bool lastNone = std::isnan(_lastClipRect->x);
  if (!clipRect && lastNone) return;
  if (clipRect && std::abs(clipRect->x - _lastClipRect->x) < 1e-7 &&
      std::abs(clipRect->y - _lastClipRect->y) < 1e-7 &&
      std::abs(clipRect->width - _lastClipRect->width) < 1e-7 &&
      std::abs(clipRect->height - _lastClipRect->height) < 1e-7)
    return;
  const int32_t index = animation ? animation->frameIndex : 0;
  const bool inRange = index >= 0 && size_t(index) < frames->frames.size();
  // Selecting the frame again makes a fresh copy and clips that. Clipping the old copy further
  // could never bring back what was cut away; with clipRect gone, the same call returns to the
  // unclipped frame.
  set_frame(inRange ? frames->frames[size_t(index)].get() : nullptr);
  if (clipRect) {
    _lastClipRect->copyFrom(clipRect.get());
  } else {
    _lastClipRect->set(kNaN, 0, 0, 0);
  }
}

Ref<FlxRect> FlxSprite::set_clipRect(Ref<FlxRect> rect) {
  if (rect) {
    // Rounds halves upward, so 2.5 becomes 3 and -2.5 becomes -2. The caller's own rectangle is
    // changed, and the frame isn't cut until checkClipRect sees the difference.
    rect->set(std::floor(rect->x + 0.5), std::floor(rect->y + 0.5), std::floor(rect->width + 0.5),
              std::floor(rect->height + 0.5));
  }
  clipRect = rect;
  return rect;
}

Ref<FlxRect> FlxSprite::getScreenBounds(Ref<FlxRect> rect, FlxCamera* camera) {
  if (!rect) rect = FlxRect::get();
  if (!camera) camera = getDefaultCamera();
  rect->setPosition(x, y);
  if (pixelPerfectPosition) rect->floor();
  _scaledOrigin->set(origin->x * scale->x, origin->y * scale->y);
  const double scrollX = camera ? camera->scroll->x : 0;
  const double scrollY = camera ? camera->scroll->y : 0;
  // Scroll is cut toward zero after the factor: a scroll of 10.7 with factor 0.5 shifts the sprite
  // by 5, not 5.35. The remaining terms are the origin correction that getGraphicBounds makes too.
  rect->x += -std::trunc(scrollX * scrollFactor->x) - offset->x + origin->x - _scaledOrigin->x;
  rect->y += -std::trunc(scrollY * scrollFactor->y) - offset->y + origin->y - _scaledOrigin->y;
  if (camera && pixelPerfectFor(camera)) rect->floor();
  rect->setSize(frameWidth * std::abs(scale->x), frameHeight * std::abs(scale->y));
  return rect->getRotatedBounds(angle, _scaledOrigin, rect.get());
}

Ref<FlxRect> FlxSprite::getRotatedBounds(Ref<FlxRect> rect) {
  if (!rect) rect = FlxRect::get();
  // Uses the hitbox, unlike getGraphicBounds and getScreenBounds, which measure the picture.
  rect->set(x, y, get_width(), get_height());
  return rect->getRotatedBounds(angle, origin, rect.get());
}

bool FlxSprite::isOnScreen(FlxCamera* camera) {
  if (!camera) camera = getDefaultCamera();
  if (!camera) return false;
  getScreenBounds(_rect, camera);
  const FlxRect& r = *_rect;
  // The comparisons are strict, so merely touching an edge counts as off screen. Without margins
  // on a 640 pixel wide camera, a 32 pixel sprite at x = -32 or at x = 640 isn't drawn.
  return camera->viewMarginX < r.x + r.width && r.x < camera->width - camera->viewMarginX &&
         camera->viewMarginY < r.y + r.height && r.y < camera->height - camera->viewMarginY;
}

// ------------------------------------------------------------------ colour

double FlxSprite::set_alpha(double value) {
  // NaN reads as 0, so no NaN ever reaches a vertex.
  value = value > 1 ? 1 : (value >= 0 ? value : 0);
  // Leaving early spares the blit mode a repaint, since updateColorTransform sets `dirty`.
  if (value == alpha) return alpha;
  alpha = value;
  updateColorTransform();
  return alpha;
}

uint32_t FlxSprite::set_color(uint32_t value) {
  if (value == color) return color;
  color = value;
  updateColorTransform();
  return color;
}

std::optional<platform::display::BlendMode> FlxSprite::set_blend(std::optional<BlendMode> value) {
  return blend = value;
}

bool FlxSprite::set_antialiasing(bool value) { return antialiasing = value; }

void FlxSprite::updateColorTransform() {
  // Only the low 24 bits of the colour count here; opacity comes from alpha. 0xFF8000 gives red 1,
  // green 128 / 255, about 0.502, and blue 0. The offsets are left as they are.
  colorTransform.redMultiplier = ((color >> 16) & 0xFF) / 255.0;
  colorTransform.greenMultiplier = ((color >> 8) & 0xFF) / 255.0;
  colorTransform.blueMultiplier = (color & 0xFF) / 255.0;
  colorTransform.alphaMultiplier = alpha;
  useColorTransform = hasColorTransformRaw();
  dirty = true;
}

void FlxSprite::setColorTransform(double rm, double gm, double bm, double am, double ro, double go, double bo,
                                  double ao) {
  // Maps a multiplier to a byte: 0.5 gives floor(128.0) = 128, values over 1 stop at 255, and
  // negative values or NaN become 0, so the conversion to an unsigned number stays in range.
  auto channel = [](double m) {
    const double v = std::floor(m * 255 + 0.5);
    return uint32_t(v > 255 ? 255 : (v >= 0 ? v : 0));
  };
  color = 0xFF000000u | channel(rm) << 16 | channel(gm) << 8 | channel(bm);
  alpha = am > 1 ? 1 : (am >= 0 ? am : 0);
  // The transform keeps the red, green and blue multipliers as given, while `color` holds them
  // clamped. A red multiplier of 2 works here but reads as 255 in `color`, so a later change of
  // colour or alpha rebuilds it as 1.
  colorTransform.setTo(rm, gm, bm, alpha, ro, go, bo, ao);
  useColorTransform = hasColorTransformRaw();
  dirty = true;
}

bool FlxSprite::hasColorTransform() const { return useColorTransform || hasColorTransformRaw(); }

bool FlxSprite::hasColorTransformRaw() const {
  return alpha != 1 || (color & 0xFFFFFF) != 0xFFFFFF || util::FlxColorTransformUtil::hasRGBAOffsets(colorTransform);
}

// ------------------------------------------------------------------ pixels

Ref<platform::display::BitmapData> FlxSprite::get_pixels() const { return graphic ? graphic->bitmap : nullptr; }

Ref<platform::display::BitmapData> FlxSprite::set_pixels(Ref<BitmapData> pixels) {
  // A bitmap the cache already knows is reused under its key. Any other is added under a fresh
  // one, so it can't replace an existing entry.
  std::optional<std::string> key = FlxG::bitmap->findKeyForBitmap(pixels.get());
  if (!key) {
    set_graphic(FlxG::bitmap->add(runtime::toDynamic(pixels), false, FlxG::bitmap->getUniqueKey("pixels")));
  } else {
    set_graphic(FlxG::bitmap->get(key));
  }
  set_frames(graphic ? Ref<FlxFramesCollection>(graphic->get_imageFrame()) : nullptr);
  return pixels;
}

bool FlxSprite::set_useFramePixels(bool value) {
  // Blit drawing has nothing but `framePixels` to copy from, so the flag can't be turned off
  // there.
  if (FlxG::renderBlit) return useFramePixels = true;
  if (value != useFramePixels) {
    useFramePixels = value;
    // Switches `_frame` between the shared entry and a private copy to suit the new flag, and
    // marks the sprite dirty so that the paint on the next line really happens.
    set_frame(frame.get());
    if (value) updateFramePixels();
  }
  return value;
}

void FlxSprite::calcFrame(bool runOnCpp) {
  checkEmptyFrame();
  // Tile drawing normally needs no painted pixels. Passing true asks for them anyway, as drawFrame
  // does.
  if (FlxG::renderTile && !runOnCpp) return;
  updateFramePixels();
}

// Paints `_frame` with its flips into `framePixels` and clears `dirty`. While nothing has changed
// it returns the bitmap it has, so callers may ask for it freely.
Ref<platform::display::BitmapData> FlxSprite::updateFramePixels() {
  if (!_frame || !dirty) return framePixels;
  // `_frame` is by now a picture of `framePixels` itself, so painting from it would apply the
  // flips a second time. set_frame drops this graphic when a real repaint is due.
  if (FlxG::renderTile && _frameGraphic) {
    dirty = false;
    return framePixels;
  }
  const bool fx = checkFlipX();
  const bool fy = checkFlipY();
  // An unflipped regular frame can be painted directly; anything else takes the general route.
  // Both receive the existing bitmap as their target.
  if (!fx && !fy && _frame->type == FlxFrameType::REGULAR) {
    framePixels = _frame->paint(framePixels, &_flashPointZero, false, true);
  } else {
    framePixels = _frame->paintRotatedAndFlipped(framePixels, &_flashPointZero, 0, fx, fy, false, true);
  }
  // Blit copies take their colour from the pixels, so it is baked in here. In tile mode the camera
  // gets the transform at draw time, and baking it in as well would tint twice.
  if (FlxG::renderBlit && hasColorTransform() && framePixels) framePixels->colorTransform(_flashRect, colorTransform);
  if (FlxG::renderTile && useFramePixels && framePixels) {
    if (_frameGraphic) _frameGraphic->destroy();
    _frameGraphic = FlxGraphic::fromBitmapData(framePixels, false, std::nullopt, false);
    auto image = _frameGraphic->get_imageFrame();
    if (image && !image->frames.empty()) {
      // The painted bitmap now stands in for the original frame. A copy is taken because the image
      // frame belongs to `_frameGraphic`, which is destroyed at the next frame change.
      _ownFrame = image->frames.front()->copyTo(std::move(_ownFrame));
      _frame = _ownFrame;
    }
  }
  dirty = false;
  return framePixels;
}

void FlxSprite::drawFrame(bool force) {
  if (FlxG::renderBlit) {
    // `force` has an effect in blit mode alone, and setting `dirty` is what gets it past the early
    // return in updateFramePixels.
    if (force || dirty) {
      dirty = true;
      calcFrame();
    }
  } else {
    dirty = true;
    // The true is needed: calcFrame would otherwise return without painting in tile mode, and
    // stamp would find no pixels on the brush.
    calcFrame(true);
  }
}

void FlxSprite::loadDefaultImage() {
  ensureDefaultImage();
  loadGraphic(Dynamic(DEFAULT_IMAGE));
}

void FlxSprite::checkEmptyFrame() {
  if (!_frame) {
    loadDefaultImage();
  } else if (graphic && graphic->get_isDestroyed()) {
    // Loading the placeholder sets the hitbox to that image's size. The old size is put back so
    // that a lost graphic doesn't alter collisions.
    const double w = get_width();
    const double h = get_height();
    FlxG::log->error(Dynamic("Cannot render a destroyed graphic, the placeholder image will be used instead"));
    loadDefaultImage();
    set_width(w);
    set_height(h);
  }
}

void FlxSprite::stamp(FlxSprite* brush, int32_t stampX, int32_t stampY) {
  if (!brush) throw runtime::Error("Cannot stamp to or from a FlxSprite with no graphics.");
  // Brings the brush's `framePixels` up to date before they are read below.
  brush->drawFrame();
  if (!graphic || !brush->graphic || !graphic->bitmap)
    throw runtime::Error("Cannot stamp to or from a FlxSprite with no graphics.");
  Ref<BitmapData> source = brush->framePixels;
  if (!source) return;
  // This is the graphic's own bitmap, so the stamp shows in every sprite that shares the graphic.
  BitmapData& target = *graphic->bitmap;
  // Stamp coordinates count from the corner of the current frame, not of the sheet: with a frame
  // at x = 64, a stampX of 5 lands at 69.
  const double frameX = frame && frame->frame ? frame->frame->x : 0;
  const double frameY = frame && frame->frame ? frame->frame->y : 0;
  if (isSimpleRenderBlit()) {
    _flashPoint = {stampX + frameX, stampY + frameY};
    // Borrows `_flashRect2` for the size of the source and sets it to the target's size again
    // after the copy.
    _flashRect2.width = source->width();
    _flashRect2.height = source->height();
    target.copyPixels(*source, _flashRect2, _flashPoint, nullptr, nullptr, true);
    _flashRect2.width = target.width();
    _flashRect2.height = target.height();
  } else {
    math::FlxMatrix& m = *_matrix;
    m.identity();
    // The brush is scaled and turned about its own origin, and the last translation adds that
    // origin back, so an unscaled, unturned brush lands exactly on the stamp position.
    m.translate(-brush->origin->x, -brush->origin->y);
    m.scale(brush->scale->x, brush->scale->y);
    if (brush->angle != 0) m.rotate(brush->angle * std::numbers::pi / 180);
    m.translate(stampX + frameX + brush->origin->x, stampY + frameY + brush->origin->y);
    target.draw(*source, &m, nullptr, brush->blend.value_or(BlendMode::NORMAL), nullptr, brush->antialiasing);
  }
  if (FlxG::renderBlit) {
    dirty = true;
    calcFrame();
  }
}

std::optional<std::vector<FlxPoint>> FlxSprite::replaceColor(uint32_t from, uint32_t to, bool fetchPositions) {
  // As with stamp, the change is made in the shared bitmap. `dirty` is set on this sprite alone.
  if (!graphic || !graphic->bitmap) return std::nullopt;
  auto changed = util::FlxBitmapDataUtil::replaceColor(*graphic->bitmap, from, to, fetchPositions);
  if (changed) dirty = true;
  return changed;
}

std::optional<uint32_t> FlxSprite::getPixelAt(const FlxPoint& worldPoint, FlxCamera* camera) {
  transformWorldToPixels(worldPoint, camera, _point);
  const double px = _point->x;
  const double py = _point->y;
  // Written as a negated test so that NaN is rejected too: a scale of 0 divides to infinity, and
  // infinity times 0 is NaN. Outside the frame there is no value at all, which callers can tell
  // from a transparent 0.
  if (!(px >= 0 && px <= frameWidth && py >= 0 && py <= frameHeight)) return std::nullopt;
  Ref<BitmapData> pixels = updateFramePixels();
  // The far edges count as inside but hold no pixels: they read as 0.
  return pixels ? pixels->getPixel32(std::trunc(px), std::trunc(py)) : 0u;
}

std::optional<uint32_t> FlxSprite::getPixelAtScreen(const FlxPoint& screenPoint, FlxCamera* camera) {
  transformScreenToPixels(screenPoint, camera, _point);
  const double px = _point->x;
  const double py = _point->y;
  if (!(px >= 0 && px <= frameWidth && py >= 0 && py <= frameHeight)) return std::nullopt;
  Ref<BitmapData> pixels = updateFramePixels();
  return pixels ? pixels->getPixel32(std::trunc(px), std::trunc(py)) : 0u;
}

bool FlxSprite::pixelsOverlapPoint(const FlxPoint& worldPoint, uint32_t mask, FlxCamera* camera) {
  std::optional<uint32_t> pixel = getPixelAt(worldPoint, camera);
  if (!pixel) return false;
  // The pixel's alpha is weighed with the sprite's before the test. A solid pixel on a sprite at
  // alpha 0.5 gives 127.5, which misses the default mask of 0xFF but passes one of 100.
  return ((*pixel >> 24) & 0xFF) * alpha >= mask;
}

namespace {
// Screen-relative point into frame pixels: undo offset, origin, scale and angle.
void toFramePixels(math::FlxBasePoint& p, const FlxPoint& offset, const FlxPoint& origin, const FlxPoint& scale,
                   double angle) {
  // The point arrives relative to the sprite's position. With origin 50, scale 2 and no offset,
  // -50 becomes -100, then -50, and finally 0, the left edge of the frame. Flips need no step
  // here, because `framePixels` is painted with them.
  p.set(p.x + offset->x - origin->x, p.y + offset->y - origin->y);
  p.set(p.x * (1 / scale->x), p.y * (1 / scale->y));
  if (std::fmod(angle, 360) != 0) {
    // Takes the angle off in polar form: the distance from the origin stays, and only the
    // direction changes.
    const double length = std::hypot(p.x, p.y);
    const double degrees = std::atan2(p.y, p.x) * 180 / std::numbers::pi - angle;
    const double radians = degrees * std::numbers::pi / 180;
    p.set(std::cos(radians) * length, std::sin(radians) * length);
  }
  p.set(p.x + origin->x, p.y + origin->y);
}
}  // namespace

FlxPoint FlxSprite::transformWorldToPixels(const FlxPoint& worldPoint, FlxCamera* camera, FlxPoint result) {
  if (!camera) camera = getDefaultCamera();
  const double scrollX = camera ? camera->scroll->x : 0;
  const double scrollY = camera ? camera->scroll->y : 0;
  // The coordinates are read before putWeak, which may hand a weak point back to the pool. The
  // temporary made here is weak as well and is released by transformScreenToPixels.
  FlxPoint screen = FlxPoint::weak(worldPoint.required().x - scrollX, worldPoint->y - scrollY);
  worldPoint->putWeak();
  return transformScreenToPixels(screen, camera, result);
}

FlxPoint FlxSprite::transformScreenToPixels(const FlxPoint& screenPoint, FlxCamera* camera, FlxPoint result) {
  result = getScreenPosition(result, camera);
  // `result` first holds the sprite's position on the camera and is then overwritten with the
  // distance from it to the point, so no further point is needed.
  result->set(screenPoint.required().x - result->x, screenPoint->y - result->y);
  toFramePixels(*result, offset, origin, scale, angle);
  screenPoint->putWeak();
  return result;
}

FlxPoint FlxSprite::transformWorldToPixelsSimple(const FlxPoint& worldPoint, FlxPoint result) {
  // Works from the world position alone, so neither camera, scroll nor scroll factor enters into
  // it.
  result = getPosition(result);
  result->set(worldPoint.required().x - result->x, worldPoint->y - result->y);
  toFramePixels(*result, offset, origin, scale, angle);
  worldPoint->putWeak();
  return result;
}

// ------------------------------------------------------------ registration

namespace {
// The order must match the slots in transformSlot, since both are read with the same index.
const char* const kTransformFields[] = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
                                        "redOffset",     "greenOffset",     "blueOffset",     "alphaOffset"};

// The index must lie between 0 and 7; nothing here checks it.
double* transformSlot(platform::geom::ColorTransform& t, int i) {
  double* slots[] = {&t.redMultiplier, &t.greenMultiplier, &t.blueMultiplier, &t.alphaMultiplier,
                     &t.redOffset,     &t.greenOffset,     &t.blueOffset,     &t.alphaOffset};
  return slots[i];
}

// Scripts see the colour transform as an object with its eight numbers; a
// written object is copied back field by field.
template <class Builder>
void registerColorTransform(Builder& b) {
  runtime::FieldInfo& f = b.info()->ownField(runtime::Symbol("colorTransform"));
  f.get = [](runtime::Object* o) {
    auto& t = static_cast<FlxSprite*>(o)->colorTransform;
    // The object is a snapshot. Changing a number on it does nothing to the sprite until the
    // object is assigned back.
    auto anon = runtime::make<runtime::Anon>();
    for (int i = 0; i < 8; ++i) anon->set(runtime::Symbol(kTransformFields[i]), Dynamic(*transformSlot(t, i)));
    return Dynamic(static_cast<runtime::Object*>(anon.get()));
  };
  f.set = [](runtime::Object* o, const Dynamic& v) {
    auto& t = static_cast<FlxSprite*>(o)->colorTransform;
    for (int i = 0; i < 8; ++i) {
      Dynamic field = runtime::Reflect::getProperty(v, runtime::Symbol(kTransformFields[i]));
      // A field absent from the written object keeps its current value, so a script can assign
      // just the numbers it wants to change.
      if (!field.isNull()) *transformSlot(t, i) = field.asFloat();
    }
  };
}

// A script that reads `_frame` may change what it got, so it gets the
// sprite's own copy, never the frame the collection shares; one it writes
// becomes the sprite's own and is destroyed with it.
template <class Builder>
void registerDrawnFrame(Builder& b) {
  runtime::FieldInfo& f = b.info()->ownField(runtime::Symbol("_frame"));
  f.get = [](runtime::Object* o) { return runtime::toDynamic(static_cast<FlxSprite*>(o)->privateFrame()); };
  f.set = [](runtime::Object* o, const Dynamic& v) {
    auto* sprite = static_cast<FlxSprite*>(o);
    sprite->_ownFrame = runtime::fromDynamic<Ref<graphics::frames::FlxFrame>>(v);
    sprite->_frame = sprite->_ownFrame;
  };
}

// Scripts see the direction as a plain integer. `set` stores the field as it is, while `setter`
// goes through set_facing and so applies the flips registered for that direction.
template <class Builder>
void registerFacing(Builder& b) {
  runtime::FieldInfo& f = b.info()->ownField(runtime::Symbol("facing"));
  f.get = [](runtime::Object* o) { return Dynamic(static_cast<FlxSprite*>(o)->facing.toInt()); };
  f.set = [](runtime::Object* o, const Dynamic& v) {
    static_cast<FlxSprite*>(o)->facing = util::FlxDirectionFlags(v.asInt());
  };
  f.setter = [](runtime::Object* o, const Dynamic& v) {
    static_cast<FlxSprite*>(o)->set_facing(util::FlxDirectionFlags(v.asInt()));
  };
}
}  // namespace

RUNTIME_REGISTER() {
  using S = FlxSprite;
  // Shared default arguments. A method's list fills its trailing parameters in order: the five
  // given for loadGraphic stand for animated, the two cell sizes, unique and key. They need to
  // stay in step with the C++ signatures.
  const Dynamic no(false), yes(true), none, zero(0), white(0xFFFFFFFFu);
  runtime::ClassBuilder<S> b("flixel.FlxSprite", "flixel.FlxObject");
  b.constructor<double, double, Dynamic>({zero, zero, none})
      .staticField("defaultAntialiasing", &S::defaultAntialiasing)
      .field("animation", &S::animation)
      .field("framePixels", &S::framePixels)
      .field("useFramePixels", &S::useFramePixels)
      .setter("useFramePixels", &S::set_useFramePixels)
      .field("antialiasing", &S::antialiasing)
      .setter("antialiasing", &S::set_antialiasing)
      .field("dirty", &S::dirty)
      .property("pixels", &S::get_pixels, &S::set_pixels)
      .field("frame", &S::frame)
      .setter("frame", &S::set_frame)
      .field("frameWidth", &S::frameWidth)
      .field("frameHeight", &S::frameHeight)
      .getter("numFrames", &S::get_numFrames)
      .field("frames", &S::frames)
      .setter("frames", &S::set_frames)
      .field("graphic", &S::graphic)
      .setter("graphic", &S::set_graphic)
      .field("bakedRotationAngle", &S::bakedRotationAngle)
      .field("alpha", &S::alpha)
      .setter("alpha", &S::set_alpha)
      .field("flipX", &S::flipX)
      .setter("flipX", &S::set_flipX)
      .field("flipY", &S::flipY)
      .setter("flipY", &S::set_flipY)
      .field("origin", &S::origin)
      .field("offset", &S::offset)
      .field("scale", &S::scale)
      .field("blend", &S::blend)
      .setter("blend", &S::set_blend)
      .field("color", &S::color)
      .setter("color", &S::set_color)
      .field("useColorTransform", &S::useColorTransform)
      .field("clipRect", &S::clipRect)
      .setter("clipRect", &S::set_clipRect)
      .field("_lastClipRect", &S::_lastClipRect)
      .field("shader", &S::shader)
      .field("_frame", &S::_frame)
      .field("_frameGraphic", &S::_frameGraphic)
      .field("_facingHorizontalMult", &S::_facingHorizontalMult)
      .field("_facingVerticalMult", &S::_facingVerticalMult)
      .field("_matrix", &S::_matrix)
      .field("_halfSize", &S::_halfSize)
      .field("_scaledOrigin", &S::_scaledOrigin)
      .field("_sinAngle", &S::_sinAngle)
      .field("_cosAngle", &S::_cosAngle)
      .field("_angleChanged", &S::_angleChanged)
      .method("clone", &S::clone)
      .method("loadGraphicFromSprite", &S::loadGraphicFromSprite)
      .method("loadGraphic", &S::loadGraphic, {no, zero, zero, no, none})
      .method("loadRotatedGraphic", &S::loadRotatedGraphic, {Dynamic(16), Dynamic(-1), no, no, none})
      .method("loadRotatedFrame", &S::loadRotatedFrame, {Dynamic(16), no, no})
      .method("makeGraphic", &S::makeGraphic, {white, no, none})
      .method("makeScaledGraphic", &S::makeScaledGraphic, {white, no, none})
      .method("loadSparrowFrames", &S::loadSparrowFrames, {none})
      .method("loadFromSheet", &S::loadFromSheet, {Dynamic(24.0)})
      .method("graphicLoaded", &S::graphicLoaded)
      .method("updateHitbox", &S::updateHitbox)
      .method("resetHelpers", &S::resetHelpers)
      .method("resetFrameSize", &S::resetFrameSize)
      .method("resetSizeFromFrame", &S::resetSizeFromFrame)
      .method("resetSize", &S::resetSize)
      .method("resetFrame", &S::resetFrame)
      .method("centerOrigin", &S::centerOrigin)
      .method("centerOffsets", &S::centerOffsets, {no})
      .method("setGraphicSize", &S::setGraphicSize, {zero, zero})
      .method("updateGraphicSize", &S::updateGraphicSize, {zero, yes})
      .method("setGraphicScale", &S::setGraphicScale, {none, yes})
      .method("getGraphicBounds", &S::getGraphicBounds, {none})
      .method("getGraphicMidpoint", &S::getGraphicMidpoint, {none})
      .method("updateAnimation", &S::updateAnimation)
      .method("drawSimple", &S::drawSimple)
      .method("drawComplex", &S::drawComplex)
      .method("drawFrameComplex", &S::drawFrameComplex)
      .method("isSimpleRender", &S::isSimpleRender, {none})
      .method("isSimpleRenderBlit", &S::isSimpleRenderBlit, {none})
      .method("getScreenBounds", &S::getScreenBounds, {none, none})
      .method("checkFlipX", &S::checkFlipX)
      .method("checkFlipY", &S::checkFlipY)
      .method("updateTrig", &S::updateTrig)
      .method("checkClipRect", &S::checkClipRect)
      .method("setColorTransform", &S::setColorTransform,
              {Dynamic(1.0), Dynamic(1.0), Dynamic(1.0), Dynamic(1.0), zero, zero, zero, zero})
      .method("updateColorTransform", &S::updateColorTransform)
      .method("hasColorTransform", &S::hasColorTransform)
      .method("hasColorTransformRaw", &S::hasColorTransformRaw)
      .method("stamp", &S::stamp, {zero, zero})
      .method("drawFrame", &S::drawFrame, {no})
      .method("replaceColor", &S::replaceColor, {no})
      .method("pixelsOverlapPoint", &S::pixelsOverlapPoint, {Dynamic(0xFF), none})
      .method("calcFrame", &S::calcFrame, {no})
      .method("updateFramePixels", &S::updateFramePixels)
      .method("checkEmptyFrame", &S::checkEmptyFrame)
      .method("getPixelAt", &S::getPixelAt, {none})
      .method("getPixelAtScreen", &S::getPixelAtScreen, {none})
      .method("transformWorldToPixels", &S::transformWorldToPixels, {none, none})
      .method("transformScreenToPixels", &S::transformScreenToPixels, {none, none})
      .method("transformWorldToPixelsSimple", &S::transformWorldToPixelsSimple, {none})
      .method("setFrames", &S::setFrames, {yes})
      .method("get_pixels", &S::get_pixels)
      .method("set_pixels", &S::set_pixels)
      .method("set_frame", &S::set_frame)
      .method("set_alpha", &S::set_alpha)
      .method("set_color", &S::set_color)
      .method("set_graphic", &S::set_graphic)
      .method("set_clipRect", &S::set_clipRect)
      .method("set_frames", &S::set_frames)
      .method("set_flipX", &S::set_flipX)
      .method("set_flipY", &S::set_flipY)
      .method("set_antialiasing", &S::set_antialiasing);
  // These three need a conversion or a private copy on access, so they are registered by hand
  // instead of through a member pointer.
  registerColorTransform(b);
  registerFacing(b);
  registerDrawnFrame(b);
  // The direction and axis types reach scripts as integers, so these methods unpack and convert
  // their arguments themselves.
  b.rawMethod("setFacingFlip", 3, [](S* s, runtime::Args a) {
    s->setFacingFlip(util::FlxDirectionFlags(a[0].asInt()), a[1].asBool(), a[2].asBool());
    return Dynamic();
  });
  b.rawMethod("set_facing", 1, [](S* s, runtime::Args a) {
    return Dynamic(s->set_facing(util::FlxDirectionFlags(a[0].asInt())).toInt());
  });
  b.rawMethod("centerOnObject", 2, [](S* s, runtime::Args a) {
    // An omitted or null second argument means both axes.
    const int32_t axes = a.size() > 1 && !a[1].isNull() ? a[1].asInt() : util::FlxAxes::XY.toInt();
    return runtime::toDynamic(s->centerOnObject(a[0].as<FlxObject>(), util::FlxAxes(axes)));
  });
}

}  // namespace flixel

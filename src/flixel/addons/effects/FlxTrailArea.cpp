/*
 * Paints a motion trail into one bitmap that the sprite itself shows. At intervals set by delay,
 * stamp fades what the bitmap holds and has stampSprite paint the group's sprites on top, so older
 * images change further with each round. _width and _height track the size of _areaPixels;
 * changing either makes a new empty bitmap, which erases the trail and is shown from the next
 * stamp on.
 */
#include "flixel/addons/effects/FlxTrailArea.h"

#include <numbers>

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxMatrix.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects {

using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;

namespace {
Ref<BitmapData> clearBitmap(double width, double height) {
  return runtime::make<BitmapData>(int(width), int(height), true, 0);
}
}  // namespace

FlxTrailArea::FlxTrailArea() = default;
FlxTrailArea::~FlxTrailArea() = default;

void FlxTrailArea::construct(double x_, double y_, double width_, double height_, double alphaMultiplier_,
                             int32_t delay_, bool simpleRender_, bool antialiasing_,
                             std::optional<BlendMode> trailBlendMode) {
  FlxSprite::construct(x_, y_);
  group = runtime::make<group::FlxTypedGroup>(0);
  delay = delay_;
  simpleRender = simpleRender_;
  blendMode = trailBlendMode;
  set_antialiasing(antialiasing_);
  alphaMultiplier = alphaMultiplier_;
  // setSize makes the bitmap that set_pixels then shows, so it has to come first.
  setSize(width_, height_);
  set_pixels(_areaPixels);
}

void FlxTrailArea::destroy() {
  if (group) group->destroy();
  group = nullptr;
  blendMode = std::nullopt;
  // After a resize without a stamp the sprite still shows the earlier bitmap, so the new one is
  // disposed here. A bitmap that the sprite does show is left to the base class. The comparison
  // needs get_pixels, so it runs before the base destroy.
  if (_areaPixels && _areaPixels != get_pixels()) _areaPixels->dispose();
  _areaPixels = nullptr;
  FlxSprite::destroy();
}

void FlxTrailArea::setSize(double width_, double height_) {
  if (width_ <= 0) width_ = FlxG::width;
  if (height_ <= 0) height_ = FlxG::height;
  // An unchanged size returns early and so keeps the trail.
  if (width_ == _width && height_ == _height) return;
  _width = width = width_;
  _height = height = height_;
  _areaPixels = clearBitmap(_width, _height);
}

double FlxTrailArea::set_width(double value) {
  if (value <= 0) value = FlxG::width;
  // Compared before _width is overwritten, so setting the same width again keeps the trail.
  if (value != _width) _areaPixels = clearBitmap(value, _height);
  return _width = width = value;
}

double FlxTrailArea::set_height(double value) {
  if (value <= 0) value = FlxG::height;
  if (value != _height) _areaPixels = clearBitmap(_width, value);
  return _height = height = value;
}

FlxSprite* FlxTrailArea::add(FlxSprite* sprite) { return static_cast<FlxSprite*>(group->add(sprite)); }

void FlxTrailArea::resetTrail() { _areaPixels->fillRect({0, 0, _width, _height}, 0); }

void FlxTrailArea::draw() {
  // Counts draws, not updates. With a delay of 2 every second draw stamps, and the draws between
  // show the bitmap as it is.
  if (++_counter >= delay) {
    _counter = 0;
    stamp();
  }
  FlxSprite::draw();
}

void FlxTrailArea::stamp() {
  _areaPixels->lock();
  // Fading before painting leaves the new images at full strength. With an alpha multiplier of 0.8
  // and no offset, an opaque pixel falls from 255 to 204 and then to about 163.
  const platform::geom::ColorTransform fade(redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier,
                                            redOffset, greenOffset, blueOffset, alphaOffset);
  _areaPixels->colorTransform(_areaPixels->rect(), fade);
  if (group)
    for (size_t i = 0; i < group->members.size(); ++i)
      if (auto* sprite = dynamic_cast<FlxSprite*>(group->members[i].get()); sprite && sprite->exists)
        stampSprite(*sprite);
  _areaPixels->unlock();
  // Passing the bitmap on each time also brings one made by a resize into view.
  set_pixels(_areaPixels);
}

void FlxTrailArea::stampSprite(FlxSprite& sprite) {
  // Positions are relative to the area's corner: an area at 100 and a sprite at 130 with an offset
  // of 5 give 25. Camera scroll plays no part.
  const double finalX = sprite.x - x - sprite.offset->x;
  const double finalY = sprite.y - y - sprite.offset->y;
  Ref<BitmapData> frame = sprite.updateFramePixels();
  if (!frame) return;
  if (simpleRender) {
    const platform::geom::Rectangle source{0, 0, double(sprite.frameWidth), double(sprite.frameHeight)};
    // The plain copy applies no scale, angle, colour transform or blend mode. The last argument
    // merges alpha, so transparent pixels of the frame do not erase the trail beneath them.
    _areaPixels->copyPixels(*frame, source, {finalX, finalY}, nullptr, nullptr, true);
    return;
  }
  const bool scaled = sprite.scale->x != 1 || sprite.scale->y != 1;
  const bool rotated = sprite.angle != 0 && sprite.bakedRotationAngle <= 0;
  math::FlxMatrix& m = *_matrix;
  // The matrix is reused for each sprite and must start from identity. The two moves by the origin
  // below make scaling and rotation pivot on it.
  m.identity();
  if (scaled || rotated) {
    m.translate(-sprite.origin->x, -sprite.origin->y);
    if (scaled) m.scale(sprite.scale->x, sprite.scale->y);
    if (rotated) m.rotate(sprite.angle * std::numbers::pi / 180);
    m.translate(sprite.origin->x, sprite.origin->y);
  }
  m.translate(finalX, finalY);
  // The colour transform is the sprite's, but blend mode and smoothing are the area's own.
  _areaPixels->draw(*frame, &m, &sprite.colorTransform, blendMode.value_or(BlendMode::NORMAL), nullptr,
                    antialiasing);
}

// Each constructor argument has a default; the zero sizes make setSize fall back to FlxG's width
// and height.
RUNTIME_REGISTER() {
  using T = FlxTrailArea;
  runtime::ClassBuilder<T>("flixel.addons.effects.FlxTrailArea", "flixel.FlxSprite")
      .constructor<double, double, double, double, double, int32_t, bool, bool, std::optional<T::BlendMode>>(
          {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0.8), Dynamic(2), Dynamic(false),
           Dynamic(false), Dynamic()})
      .field("delay", &T::delay)
      .field("simpleRender", &T::simpleRender)
      .field("blendMode", &T::blendMode)
      .field("group", &T::group)
      .field("redMultiplier", &T::redMultiplier)
      .field("greenMultiplier", &T::greenMultiplier)
      .field("blueMultiplier", &T::blueMultiplier)
      .field("alphaMultiplier", &T::alphaMultiplier)
      .field("redOffset", &T::redOffset)
      .field("greenOffset", &T::greenOffset)
      .field("blueOffset", &T::blueOffset)
      .field("alphaOffset", &T::alphaOffset)
      .field("_counter", &T::_counter)
      .field("_width", &T::_width)
      .field("_height", &T::_height)
      .field("_areaPixels", &T::_areaPixels)
      .method("add", &T::add)
      .method("resetTrail", &T::resetTrail)
      .method("setSize", &T::setSize)
      .method("set_width", &T::set_width)
      .method("set_height", &T::set_height)
      .method("get_width", &T::get_width)
      .method("get_height", &T::get_height)
      .method("draw", &T::draw)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::addons::effects

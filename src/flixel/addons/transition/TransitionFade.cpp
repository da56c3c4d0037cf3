/*
 * Plays a fade by tweening a single sprite. makeSprite shapes it at construction from the
 * direction: a flat colour for none, a solid half joined to a gradient half along one axis, or a
 * stretched diagonal gradient. start then has setTweenValues place the sprite and name its target,
 * and the tween's completion leads to finishTween. The direction is read again at start, so a
 * change between the two calls would no longer match the sprite's shape.
 */
#include "flixel/addons/transition/TransitionFade.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/_TransitionFade/GraphicDiagonalGradient.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxGradient.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"

namespace flixel::addons::transition {

namespace {

using platform::display::BitmapData;

// After the description's destroy its direction and region are gone; the
// fade then covers the game area without a direction.
double directionX(const TransitionData& d) { return d.direction ? d.direction->x : 0; }
double directionY(const TransitionData& d) { return d.direction ? d.direction->y : 0; }

runtime::Ref<math::FlxRect> regionOf(const TransitionData& d) {
  return d.region ? d.region : runtime::make<math::FlxRect>(0, 0, FlxG::width, FlxG::height);
}

// The gradient replaces the solid pixels it lands on, so its clear end lets the screen beneath
// show through.
void copyGradient(FlxSprite& sprite, const BitmapData& gradient, double x, double y) {
  sprite.graphic->bitmap->copyPixels(gradient, gradient.rect(), platform::geom::Point{x, y});
}

}  // namespace

// data must not be null, which Transition checks before it makes the effect.
void TransitionFade::construct(runtime::Ref<TransitionData> data) {
  TransitionEffect::construct(data);
  // Held in a local because makeSprite takes a bare pointer, and regionOf may have made the
  // rectangle just for this call.
  runtime::Ref<math::FlxRect> region = regionOf(*data);
  back = makeSprite(directionX(*data), directionY(*data), region.get());
  back->scrollFactor->set(0, 0);
  add(back.get());
}

void TransitionFade::destroy() {
  // The description outlives the fade; its completion must not keep the
  // fade alive, or call into it, once the fade is gone.
  if (_data && _data->tweenOptions) {
    const runtime::Symbol onComplete("onComplete");
    auto* current = dynamic_cast<runtime::Function*>(_data->tweenOptions->get(onComplete).asObject());
    // Only the fade's own completion is cleared. Another fade started with the same description
    // may have put its own there since, and that one must stay.
    if (current && current == completion_.get()) _data->tweenOptions->set(onComplete, runtime::Dynamic());
  }
  completion_ = nullptr;
  TransitionEffect::destroy();
  back = nullptr;
}

void TransitionFade::start(TransitionPhase phase) {
  TransitionEffect::start(phase);
  auto values = runtime::makeAnon();
  // The sprite jumps to its first value here, before the tween exists; values receives the end
  // value only.
  setTweenValues(phase == TransitionPhase::IN, directionX(*_data), directionY(*_data), back.get(), values.get());
  runtime::Ref<runtime::Anon> options = _data->tweenOptions;
  // A destroyed description has no options left. The fresh record serves this tween alone and is
  // not stored back.
  if (!options) options = runtime::makeAnon();
  // Held weakly: the options live in the fade's own description, so a fade
  // whose overlay went without destroy would otherwise keep itself.
  if (!completion_) {
    runtime::WeakRef<TransitionFade> weak(this);
    completion_ = runtime::makeFunction(
        [weak](runtime::Args args) {
          // Once the fade is gone the lock fails and a late completion does nothing.
          if (runtime::Ref<TransitionFade> live = weak.lock())
            live->finishTween(args.empty() ? nullptr : dynamic_cast<tweens::FlxTween*>(args[0].asObject()));
          return runtime::Dynamic();
        },
        1);
  }
  // Set on every start, since another fade sharing the description may have replaced it in the
  // meantime.
  options->set(runtime::Symbol("onComplete"), runtime::Dynamic(completion_));
  tweens::FlxTween::tween(runtime::Dynamic(back.get()), runtime::Dynamic(values.get()), _data->duration,
                          runtime::Dynamic(options.get()));
}

runtime::Ref<FlxSprite> TransitionFade::makeSprite(double x, double y, math::FlxRect* region) {
  auto sprite = runtime::make<FlxSprite>(region->x, region->y);
  const std::string key = getBitmapKey(x, y, _data->color);
  const uint32_t color = _data->color;
  sprite->set_antialiasing(false);
  if (x == 0 && y == 0) {
    // One pixel is enough for a flat colour: a 1280 x 720 region scales it by 1280 and 720.
    // updateHitbox then brings width and height up to the scaled size.
    sprite->makeGraphic(1, 1, color, false, key);
    sprite->scale->set(int32_t(region->width), int32_t(region->height));
    sprite->updateHitbox();
  } else if (x == 0) {
    // The strip is one pixel wide and twice the region's height. For 720 it is 1440 high, with the
    // gradient in rows 720 … 1439 when y > 0 and 0 … 719 when y < 0. The clear end thus leads as
    // the fade comes in, and the solid half ends up over the screen.
    sprite->makeGraphic(1, int32_t(2 * region->height), color, false, key);
    auto gradient = util::FlxGradient::createGradientBitmapData(1, uint32_t(int32_t(region->height)),
                                                                {util::FlxColor(color), util::FlxColor(0)}, 1,
                                                                y > 0 ? 90 : 270);
    copyGradient(*sprite, *gradient, 0, y > 0 ? region->height : 0);
    sprite->scale->set(region->width, 1);
    sprite->updateHitbox();
  } else if (y == 0) {
    // The same on its side: a width of 1280 gives 2560 pixels, with the gradient in the right half
    // when x > 0 and in the left half when x < 0.
    sprite->makeGraphic(int32_t(2 * region->width), 1, color, false, key);
    auto gradient = util::FlxGradient::createGradientBitmapData(uint32_t(int32_t(region->width)), 1,
                                                                {util::FlxColor(color), util::FlxColor(0)}, 1,
                                                                x > 0 ? 0 : 180);
    copyGradient(*sprite, *gradient, x > 0 ? region->width : 0, 0);
    sprite->scale->set(1, region->height);
    sprite->updateHitbox();
  } else {
    // One gradient serves all four diagonals, mirrored by the signs of x and y and tinted per
    // sprite, so the colour need not be part of its cache key.
    sprite->loadGraphic(runtime::Dynamic(getGradient()));
    sprite->set_color(color);
    sprite->set_flipX(x < 0);
    sprite->set_flipY(y < 0);
  }
  return sprite;
}

// Caches one stretched copy for each game size, under a key ending in, say, ":1280x720". At that
// size the copy is 3200 x 720, two and a half screens wide, which leaves room for the slanted edge
// beside a part that covers the screen.
runtime::Ref<graphics::FlxGraphic> TransitionFade::getGradient() {
  const std::string& path = _TransitionFade::GraphicDiagonalGradient::assetPath;
  runtime::Ref<graphics::FlxGraphic> raw = FlxG::bitmap->add(runtime::Dynamic(path));
  const std::string key = path + ":" + std::to_string(FlxG::width) + "x" + std::to_string(FlxG::height);
  if (runtime::Ref<graphics::FlxGraphic> cached = FlxG::bitmap->get(key)) return cached;
  const int width = int(std::floor(FlxG::width * 2.5));
  auto bitmap = runtime::make<BitmapData>(width, FlxG::height, true, 0);
  // If the source image did not load, the bitmap stays fully transparent and is still cached.
  if (raw && raw->bitmap) {
    platform::geom::Matrix m;
    m.scale(double(width) / raw->bitmap->width(), double(FlxG::height) / raw->bitmap->height());
    bitmap->draw(*raw->bitmap, &m, nullptr, platform::display::BlendMode::NORMAL, nullptr, true);
  }
  runtime::Ref<graphics::FlxGraphic> graphic = FlxG::bitmap->add(runtime::Dynamic(bitmap), false, key);
  // Together these keep the graphic in the cache through state switches and after its last sprite
  // has gone.
  graphic->persist = true;
  graphic->set_destroyOnNoUse(false);
  return graphic;
}

// The colour is written as a signed number, so opaque white, 0xFFFFFFFF, appears as -1.
std::string TransitionFade::getBitmapKey(double x, double y, uint32_t color) {
  return "transition" + std::to_string(int32_t(color)) + "x" + runtime::num::formatFloat(x) + "y" +
         runtime::num::formatFloat(y);
}

// Swapping from and to turns an arrival into a departure along the same path. The size comes from
// the sprite's hitbox, so makeSprite must have updated it after scaling.
void TransitionFade::setTweenValues(bool isIn, double x, double y, FlxSprite* sprite, runtime::Anon* values) {
  const double w = sprite->width, h = sprite->height;
  const double gameW = FlxG::width, gameH = FlxG::height;
  const char* field;
  double from, to;
  if (x == 0 && y == 0) {
    field = "alpha", from = isIn ? 0 : 1, to = isIn ? 1 : 0;
  } else if (x == 0) {
    field = "y";
    // With h = 1440 and a 720 high game, y > 0 comes in from -1440 to 0, leaving the solid upper
    // half on screen. y < 0 comes in from 720 to -720, leaving the solid lower half there.
    if (y > 0) from = isIn ? -h : 0, to = isIn ? 0 : -h;
    else from = isIn ? gameH : -h * 0.5, to = isIn ? -h * 0.5 : gameH;
  } else if (y == 0) {
    field = "x";
    if (x > 0) from = isIn ? -w : 0, to = isIn ? 0 : -w;
    else from = isIn ? gameW : -w * 0.5, to = isIn ? -w * 0.5 : gameW;
  } else {
    // A diagonal moves along x only; the sign of y shows just in the flip. With w = 3200 and a
    // 1280 wide game, x > 0 comes in from -3200 to 0 and x < 0 from 1280 to -1920, where the
    // sprite's right edge meets the screen's.
    field = "x";
    if (x > 0) from = isIn ? -w : 0, to = isIn ? 0 : -w;
    else from = isIn ? gameW : gameW - w, to = isIn ? gameW - w : gameW;
  }
  runtime::Reflect::setProperty(runtime::Dynamic(static_cast<runtime::Object*>(sprite)), runtime::Symbol(field),
                                runtime::Dynamic(from));
  values->set(runtime::Symbol(field), runtime::Dynamic(to));
}

RUNTIME_REGISTER() {
  using F = TransitionFade;
  runtime::ClassBuilder<F>("flixel.addons.transition.TransitionFade", "flixel.addons.transition.TransitionEffect")
      .constructor<runtime::Ref<TransitionData>>()
      .field("back", &F::back)
      .method("destroy", &F::destroy)
      .method("start", &F::start)
      .method("makeSprite", &F::makeSprite)
      .method("getGradient", &F::getGradient)
      .method("getBitmapKey", &F::getBitmapKey)
      .method("setTweenValues", &F::setTweenValues);
}

}  // namespace flixel::addons::transition

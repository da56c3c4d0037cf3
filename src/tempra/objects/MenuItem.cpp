#include "tempra/objects/MenuItem.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

namespace {

// Frames per flash period at the frame time of the moment: never 0 (it
// divides), and a frame time of 0 counts as 1/60 s.
int32_t framesPerFlash() {
  const double elapsed = flixel::FlxG::elapsed > 0 ? flixel::FlxG::elapsed : 1.0 / 60;
  return std::max<int32_t>(1, runtime::num::checkedInt(std::floor(1 / elapsed / 10 + 0.5)));
}

}  // namespace

void MenuItem::construct(double x, double y, const std::string& weekName) {
  fakeFramerate = framesPerFlash();
  FlxSprite::construct(x, y);
  runtime::Ref<flixel::graphics::FlxGraphic> graphic = Paths::image("storymenu/" + weekName);
  loadGraphic(graphic ? runtime::Dynamic(graphic) : runtime::Dynamic());
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
}

void MenuItem::startFlashing() { isFlashing = true; }

void MenuItem::update(double elapsed) {
  FlxSprite::update(elapsed);
  const double factor = std::clamp(elapsed * 10.2, 0.0, 1.0);
  set_y(y + (targetY * 120 + 480 - y) * factor);
  if (isFlashing) ++flashingInt;
  // A value a script wrote is held to at least 1 as well.
  const int32_t period = std::max<int32_t>(1, fakeFramerate);
  const int32_t half = int32_t(std::floor(period * 0.5));
  set_color(flashingInt % period >= half ? FLASH_COLOR : 0xFFFFFFFF);
}

RUNTIME_REGISTER() {
  using M = MenuItem;
  using runtime::Dynamic;
  runtime::ClassBuilder<M>("tempra.objects.MenuItem", "flixel.FlxSprite")
      .constructor<double, double, std::string>({Dynamic(std::string())})
      .field("targetY", &M::targetY)
      .field("flashingInt", &M::flashingInt)
      .field("isFlashing", &M::isFlashing)
      .field("fakeFramerate", &M::fakeFramerate)
      .method("startFlashing", &M::startFlashing)
      .method("update", &M::update);
}

}  // namespace tempra::objects

/*
 * Lets the game's logical size change while it runs and fits that size to the window at its own
 * ratio. The setters store an override, or nullopt for the initial size, and then have the game
 * resize, which is how Flixel reaches updateGameSize on the active scale mode. That method
 * computes the size on screen and carries the logical size over to the cameras and FlxG.
 */
#include "tempra/backend/TempraRatioScaleMode.h"

#include <cmath>
#include <string>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"

namespace tempra::backend {

using flixel::FlxG;

namespace {
void remeasure() {
  if (FlxG::game) FlxG::game->onResize();
}
}  // namespace

void TempraRatioScaleMode::construct(bool fillScreen) { RatioScaleMode::construct(fillScreen); }

int32_t TempraRatioScaleMode::get_width() const { return width.value_or(FlxG::initialWidth); }

int32_t TempraRatioScaleMode::get_height() const { return height.value_or(FlxG::initialHeight); }

// No value passes, as it means the initial size. Zero must be kept out because updateGameSize
// divides by the height and by the ratio.
bool TempraRatioScaleMode::refused(std::optional<int32_t> value, const char* what) const {
  if (!value || *value > 0) return false;
  if (FlxG::log)
    FlxG::log->warn(std::string("Refused a game ") + what + " of " + std::to_string(*value) +
                    ": it must be above 0");
  return true;
}

std::optional<int32_t> TempraRatioScaleMode::set_width(std::optional<int32_t> value) {
  // A refused value changes nothing and triggers no resize; the caller gets back the override
  // still in force.
  if (refused(value, "width")) return width;
  width = value;
  remeasure();
  return value;
}

std::optional<int32_t> TempraRatioScaleMode::set_height(std::optional<int32_t> value) {
  if (refused(value, "height")) return height;
  height = value;
  remeasure();
  return value;
}

void TempraRatioScaleMode::resetSize() {
  set_width(std::nullopt);
  set_height(std::nullopt);
}

void TempraRatioScaleMode::updateGameSize(int32_t windowWidth, int32_t windowHeight) {
  const int32_t w = get_width(), h = get_height();
  const double ratio = double(w) / h;
  const double windowRatio = double(windowWidth) / windowHeight;
  // A 1280x720 game in a 1000x1000 window has ratio 1.78 against 1, so the width is filled and the
  // size becomes 1000x562. With fillScreen the choice flips to 1777x1000, which covers the window
  // and runs past its sides.
  bool scaleY = windowRatio < ratio;
  if (fillScreen) scaleY = !scaleY;
  if (scaleY)
    gameSize->set(windowWidth, std::floor(windowWidth / ratio));
  else
    gameSize->set(std::floor(windowHeight * ratio), windowHeight);
  // A camera exactly as large as the old game is taken to be full-size and follows the change;
  // others keep their size. This must run before FlxG's width and height are overwritten below, as
  // they are the old size compared against.
  if (FlxG::cameras)
    for (const auto& camera : FlxG::cameras->list)
      if (camera && camera->width == FlxG::width && camera->height == FlxG::height) {
        camera->set_width(w);
        camera->set_height(h);
      }
  FlxG::width = w;
  FlxG::height = h;
}

RUNTIME_REGISTER() {
  using S = TempraRatioScaleMode;
  runtime::ClassBuilder<S>("tempra.backend.TempraRatioScaleMode", "flixel.system.scaleModes.RatioScaleMode")
      .constructor<bool>({false})
      .property("width", &S::get_width, &S::set_width)
      .property("height", &S::get_height, &S::set_height)
      .method("get_width", &S::get_width)
      .method("get_height", &S::get_height)
      .method("set_width", &S::set_width)
      .method("set_height", &S::set_height)
      .method("resetSize", &S::resetSize)
      .method("updateGameSize", &S::updateGameSize);
}

}  // namespace tempra::backend

/*
 * Reads and changes the game's window and fits the game to a new size. Window calls go through
 * getWindow, which may give null, so each caller checks it and then does nothing or returns a zero
 * or default value. setGameDimensions joins the parts: it adjusts the given cameras, then the
 * window, then the scale mode. Rejected arguments are logged rather than thrown.
 */
#include "tempra/utils/WindowUtil.h"

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "platform/app/Application.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "tempra/backend/TempraRatioScaleMode.h"

namespace tempra::utils {

using flixel::FlxG;
using platform::app::Application;
using runtime::num::floatToInt;

namespace {
void warn(const std::string& message) {
  if (FlxG::log) FlxG::log->warn(message);
}
}  // namespace

// Fetched anew on each call, so no window pointer is kept between calls.
Application* WindowUtil::getWindow() { return Application::current(); }

std::string WindowUtil::get_defaultAppTitle() {
  const auto& meta = Application::meta();
  auto found = meta.find("name");
  return found == meta.end() ? std::string() : found->second;
}

void WindowUtil::setTitle(const Text& title, std::optional<bool> append) {
  Application* window = getWindow();
  if (!window) return;
  // With `append` and no title, the default name is what gets added to the present title.
  std::string text = title.value_or(get_defaultAppTitle());
  window->setTitle(append.value_or(false) ? window->title() + text : text);
}

// Ends the process with exit code 0, which the system reads as a normal exit.
void WindowUtil::crashTheFuckingGame() { Application::exitProcess(0); }

// A window at x 100 and 1280 wide has its centre at 740. Half pixels are kept, as the point holds
// doubles.
flixel::math::FlxPoint WindowUtil::getCenterWindowPoint() {
  Application* w = getWindow();
  if (!w) return flixel::math::FlxPoint::get();
  return flixel::math::FlxPoint::get(w->windowX() + w->windowWidth() * 0.5, w->windowY() + w->windowHeight() * 0.5);
}

// Reverses getCenterWindowPoint: centre 740 less half of 1280 puts the left edge at 100.
void WindowUtil::centerWindowOnPoint(flixel::math::FlxPoint point) {
  if (!point) return warn("centerWindowOnPoint needs a point");
  Application* w = getWindow();
  if (!w) return;
  w->moveWindow(floatToInt(point->x - w->windowWidth() * 0.5), floatToInt(point->y - w->windowHeight() * 0.5));
}

int32_t WindowUtil::get_monitorResolutionWidth() { return getWindow() ? getWindow()->screenWidth() : 0; }

int32_t WindowUtil::get_monitorResolutionHeight() { return getWindow() ? getWindow()->screenHeight() : 0; }

void WindowUtil::setGameDimensions(int32_t width, int32_t height,
                                   const std::vector<runtime::Ref<flixel::FlxCamera>>& cameras) {
  // Checked before anything changes, because `height` is a divisor below and a refused call must
  // leave cameras and window as they were.
  if (width <= 0 || height <= 0)
    return warn("Refused game dimensions " + std::to_string(width) + " x " + std::to_string(height) +
                ": both must be above 0");
  int32_t newHeight = height;
  // Null entries are skipped. When the asked height is at most the game's, each camera gets a new
  // height and the last one's goes to the scale mode; otherwise camera heights stay and the scale
  // mode gets `height`.
  for (const auto& camera : cameras) {
    if (!camera) continue;
    camera->set_width(FlxG::width);
    if (height <= FlxG::height) {
      camera->set_height(floatToInt(double(FlxG::width) / height * FlxG::height));
      newHeight = camera->height;
    }
  }
  // A full-screen window keeps its size and place. Otherwise it is centred using the requested
  // size: 1280 on a 1920 wide monitor puts the left edge at 320.
  if (!FlxG::get_fullscreen()) {
    FlxG::resizeWindow(width, height);
    if (Application* w = getWindow())
      w->moveWindow(floatToInt((get_monitorResolutionWidth() - width) * 0.5),
                    floatToInt((get_monitorResolutionHeight() - height) * 0.5));
  }
  auto scaleMode = runtime::make<backend::TempraRatioScaleMode>();
  scaleMode->set_height(newHeight);
  if (FlxG::game) FlxG::game->onResize();
  FlxG::set_scaleMode(scaleMode);
}

RUNTIME_REGISTER() {
  using W = WindowUtil;
  // A null title stands for the default name, and `append` is off unless given.
  const runtime::Dynamic none, no(false);
  runtime::ClassBuilder<W>("tempra.utils.WindowUtil")
      .staticProperty("defaultAppTitle", &W::get_defaultAppTitle)
      .staticProperty("monitorResolutionWidth", &W::get_monitorResolutionWidth)
      .staticProperty("monitorResolutionHeight", &W::get_monitorResolutionHeight)
      .staticMethod("setTitle", &W::setTitle, {none, no})
      .staticMethod("crashTheFuckingGame", &W::crashTheFuckingGame)
      .staticMethod("getCenterWindowPoint", &W::getCenterWindowPoint)
      .staticMethod("centerWindowOnPoint", &W::centerWindowOnPoint)
      .staticMethod("setGameDimensions", &W::setGameDimensions);
}

}  // namespace tempra::utils

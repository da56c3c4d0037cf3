/*
 * Holds the engine's global state as statics and the functions that set it up, reset it and let
 * scripts reach it. Front ends that exist from static initialisation are used by `init`, which
 * stores the game pointer first and then builds the input managers and the remaining front ends.
 * Changes of state or game are only recorded on the game object here, and nothing is switched on
 * the spot. The rate setters turn frames per second into the step length and accumulation limit
 * that the game loop reads. The registration at the end exposes the same statics to scripts, with
 * tighter limits on rates and on replacing the save.
 */
#include "flixel/FlxG.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "flixel/FlxCamera.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxGScriptRates.h"
#include "flixel/FlxState.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/math/FlxMath.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxQuadTree.h"
#include "flixel/system/FlxVersion.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/BitmapLogFrontEnd.h"
#include "flixel/system/frontEnds/ConsoleFrontEnd.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/PluginFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/system/frontEnds/VCRFrontEnd.h"
#include "flixel/system/frontEnds/WatchFrontEnd.h"
#include "flixel/system/scaleModes/RatioScaleMode.h"
#include "flixel/util/FlxCollision.h"
#include "flixel/util/FlxSave.h"
#include "flixel/input/FlxSwipe.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/touch/FlxTouchManager.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/system/UrlOpener.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/StaticGuards.h"
#include "runtime/StaticsBuilder.h"

namespace flixel {

using namespace system::frontEnds;
using runtime::make;
using runtime::Ref;
using util::typeLimit::NextState;

// Made before the front ends, so that it outlives them at exit: input
// managers detach from its events when they are destroyed.
[[maybe_unused]] static platform::app::Stage& stageBeforeFrontEnds = platform::app::Stage::current();

// Defined together, in the order of static initialisation.
double FlxG::timeScale = 1;
double FlxG::animationTimeScale = 1;
bool FlxG::autoPause = true;
bool FlxG::fixedTimestep = true;
// Copied into the quad tree class by each `overlap` call, so a new value takes effect from the
// next test.
int32_t FlxG::worldDivisions = 6;
Ref<system::FlxVersion> FlxG::VERSION = make<system::FlxVersion>(6, 1, 2);
FlxGame* FlxG::game = nullptr;
// Both rates start at 0, meaning not yet set. Their setters refuse 0, so once a rate has been
// accepted it can be used as a divisor.
int32_t FlxG::updateFramerate = 0;
int32_t FlxG::drawFramerate = 0;
// These three describe one choice and must agree. `initRenderMethod` is the place that sets them
// together.
FlxRenderMethod FlxG::renderMethod = FlxRenderMethod::DRAW_TILES;
bool FlxG::renderBlit = false;
bool FlxG::renderTile = true;
double FlxG::elapsed = 0;
double FlxG::maxElapsed = 0.1;
int32_t FlxG::width = 0;
int32_t FlxG::height = 0;
Ref<system::scaleModes::BaseScaleMode> FlxG::scaleMode = make<system::scaleModes::RatioScaleMode>(false);
// Gets its real extent in `reset`, which derives it from the game's size.
Ref<math::FlxRect> FlxG::worldBounds = math::FlxRect::get();
Ref<util::FlxSave> FlxG::save = make<util::FlxSave>();
Ref<math::FlxRandom> FlxG::random = make<math::FlxRandom>();
Ref<InputFrontEnd> FlxG::inputs = make<InputFrontEnd>();
Ref<ConsoleFrontEnd> FlxG::console = make<ConsoleFrontEnd>();
Ref<LogFrontEnd> FlxG::log = make<LogFrontEnd>();
Ref<BitmapLogFrontEnd> FlxG::bitmapLog = make<BitmapLogFrontEnd>();
Ref<WatchFrontEnd> FlxG::watch = make<WatchFrontEnd>();
Ref<DebuggerFrontEnd> FlxG::debugger = make<DebuggerFrontEnd>();
runtime::Ref<system::frontEnds::BitmapFrontEnd> FlxG::bitmap = runtime::make<system::frontEnds::BitmapFrontEnd>();
int32_t FlxG::initialWidth = 0;
int32_t FlxG::initialHeight = 0;
Ref<SignalFrontEnd> FlxG::signals = make<SignalFrontEnd>();
runtime::Ref<system::frontEnds::CameraFrontEnd> FlxG::cameras = runtime::make<system::frontEnds::CameraFrontEnd>();
runtime::Ref<FlxCamera> FlxG::camera;
runtime::Ref<system::frontEnds::AssetFrontEnd> FlxG::assets = runtime::make<system::frontEnds::AssetFrontEnd>();
// Made by `init`.
Ref<VCRFrontEnd> FlxG::vcr;
Ref<PluginFrontEnd> FlxG::plugins;
runtime::Ref<system::frontEnds::SoundFrontEnd> FlxG::sound;
Ref<input::keyboard::FlxKeyboard> FlxG::keys;
Ref<input::mouse::FlxMouse> FlxG::mouse;
Ref<input::touch::FlxTouchManager> FlxG::touches;
Ref<input::gamepad::FlxGamepadManager> FlxG::gamepads;
std::vector<Ref<input::FlxSwipe>> FlxG::swipes;

// The game pointer is stored before anything else that needs it, since the mouse is built from the
// game's input container. Sizes are taken as absolute values, so a width of -640 becomes 640. A
// later call with another game keeps the keyboard, touch, gamepad and sound objects, but makes a
// new mouse, plugin list and VCR.
void FlxG::init(FlxGame* newGame, int32_t newWidth, int32_t newHeight) {
  system::FlxAssets::registerDefaultFonts();
  system::FlxAssets::registerDefaultSounds();
  game = newGame;
  width = std::abs(newWidth);
  height = std::abs(newHeight);
  initRenderMethod();
  // Copied before the scale mode measures the stage, so these keep the requested size even if
  // measuring changes `width` and `height`.
  initialWidth = width;
  initialHeight = height;
  platform::app::Stage& stage = platform::app::Stage::current();
  scaleMode->onMeasure(stage.stageWidth(), stage.stageHeight());
  // ---- Input managers: added here, in the order keys, mouse, touches, gamepads ----
  if (!keys) inputs->addUniqueType(keys = make<input::keyboard::FlxKeyboard>());
  {
    // A new mouse is needed on each call because it is tied to this game's input container; with
    // no game it gets null.
    auto newMouse = make<input::mouse::FlxMouse>(game ? game->_inputContainer.get() : nullptr);
    // An existing mouse is swapped for the new one in the input list; if there was none, or the
    // swap fails, the new one is added instead. `mouse` is reassigned only afterwards, so the old
    // object stays alive while `replace` works with its raw pointer.
    if (!mouse || !inputs->replace(mouse.get(), newMouse.get(), true)) inputs->addUniqueType(newMouse);
    mouse = newMouse;
  }
  if (!touches) inputs->addUniqueType(touches = make<input::touch::FlxTouchManager>());
  if (!gamepads) inputs->addUniqueType(gamepads = make<input::gamepad::FlxGamepadManager>());
  // ---- End of input managers ----
  initSave();
  plugins = make<PluginFrontEnd>();
  vcr = make<VCRFrontEnd>();
  // ---- The sound front end is made here, last ----
  if (!sound) sound = make<system::frontEnds::SoundFrontEnd>();
}

// The renderer draws with GL only: tiles, unless a window is open whose
// context is of another kind.
void FlxG::initRenderMethod() {
  auto* app = platform::app::Application::current();
  // With no application or no open window there is no context to ask, so "opengl" is assumed and
  // tiles are chosen. An open window reporting "webgl" also gives tiles, while a type outside the
  // three names below gives blitting.
  const std::string type = app && app->isOpen() ? app->renderContextType() : "opengl";
  const bool tiles = type == "opengl" || type == "opengles" || type == "webgl";
  renderMethod = tiles ? FlxRenderMethod::DRAW_TILES : FlxRenderMethod::BLITTING;
  renderBlit = !tiles;
  renderTile = tiles;
  // Objects round their drawing position to whole pixels by default only when blitting, so this
  // has to follow the chosen method.
  FlxObject::defaultPixelPerfectPosition = renderBlit;
}

void FlxG::initSave() {
  using util::_FlxSave::FlxSharedObject;
  // Makes repeated calls harmless: a save that is already bound keeps its slot and data. With an
  // empty file name nothing is protected or bound.
  if (save->get_isBound() || FlxSharedObject::applicationFile.empty()) return;
  // The application's own slot, and the old one it takes its data from.
  util::FlxSave::protectFile(FlxSharedObject::applicationFile);
  util::FlxSave::protectFile("flixel");
  save->bind(util::FlxSave::validate(FlxSharedObject::applicationFile));
  // Data is taken from the old slot only while the application's own slot is empty, so progress
  // already stored there is never mixed with older data. The check has to follow `bind`, which is
  // what fills the save.
  if (save->isEmpty()) save->mergeDataFrom("flixel", runtime::Dynamic(), false, false);
}

platform::display::DisplayObject* FlxG::addChildBelowMouse(platform::display::DisplayObject* child,
                                                           int32_t indexModifier) {
  if (!game || !child) return child;
  // The child takes the input container's own index, which pushes the container and the cursor one
  // place up. With the container at 3 and a modifier of 0, the child lands at 3 and the container
  // moves to 4. `maxAdd` holds the sum between 0 and the number of children, so a modifier of -5
  // gives 0 and not -2, which `addChildAt` could not use.
  const int32_t index = math::FlxMath::maxAdd(game->getChildIndex(game->_inputContainer.get()), indexModifier,
                                              game->numChildren(), 0);
  game->addChildAt(child, index);
  return child;
}

platform::display::DisplayObject* FlxG::removeChild(platform::display::DisplayObject* child) {
  // Only a direct child of the game is removed; an object sitting under another parent stays
  // there. The child is returned either way.
  if (game && child && child->parent() == game) game->removeChild(child);
  return child;
}

// Restores the loop's settings and clears what the previous run left in the front ends. The two
// framerates, the scale mode and the save are not touched, so they carry over a game reset.
void FlxG::reset() {
  random->resetInitialSeed();
  bitmap->reset();
  inputs->reset();
  // The sound front end is made by `init`, so it can still be null here, unlike the statics above.
  // Passing true destroys persistent sounds as well.
  if (sound) sound->destroy(true);
  elapsed = 0;
  timeScale = 1;
  animationTimeScale = 1;
  maxElapsed = 0.1;
  autoPause = true;
  fixedTimestep = true;
  // Leaves a margin of 10 on every side, so objects just off screen still collide. A 640 by 480
  // game gets a rectangle from (-10, -10) that is 660 by 500 and ends at (650, 490).
  worldBounds->set(-10, -10, width + 20, height + 20);
  worldDivisions = 6;
}

void FlxG::resetGame() {
  // Only raises a flag, so the call can be made from inside a state's update without tearing that
  // state down under its caller.
  if (game) game->_resetGame = true;
}

// The running state decides when the switch is requested: it gets a callback through `startOutro`,
// and `_nextState` is set when that callback runs. Without a running state there is no outro to
// wait for, so the request is recorded at once.
void FlxG::switchState(const NextState& nextState) {
  if (!game) {
    log->warn("FlxG.switchState: there is no game to switch.");
    return;
  }
  Ref<FlxState> current = game->_state;
  if (!current) {
    game->_nextState = nextState;
    return;
  }
  // The callback may be kept by the very state it refers to, so a strong reference could form a
  // cycle and keep that state alive. `nextState` is captured by value because the caller's
  // reference may be gone by the time the outro ends.
  runtime::WeakRef<FlxState> remembered(current.get());
  current->startOutro(runtime::makeFunction([remembered, nextState](runtime::Args) {
    FlxState* state = remembered.get();
    // A late callback counts only while the state that began the outro is still the running one.
    // If state A has already given way to B, A's callback just warns and cannot pull the game out
    // of B. While A is still running, a later completion overwrites an earlier request.
    if (game && state && game->_state.get() == state)
      game->_nextState = nextState;
    else
      log->warn("`onOutroComplete` was called after the state was switched. This will be ignored");
    return runtime::Dynamic();
  }));
}

void FlxG::resetState() {
  // Passes the state's own constructor on as the next state, so a fresh instance is made and the
  // outro plays as in any other switch. Without a current state nothing happens.
  if (FlxState* state = get_state()) switchState(state->_constructor);
}

// Borrows a recycled quad tree, loads both sides into it along with the callbacks, and returns
// what `execute` reports.
bool FlxG::overlap(FlxBasic* objectOrGroup1, FlxBasic* objectOrGroup2,
                   const std::function<void(FlxObject*, FlxObject*)>& notifyCallback,
                   const std::function<bool(FlxObject*, FlxObject*)>& processCallback) {
  using system::FlxQuadTree;
  // The tree's working state is shared: a nested test would corrupt it.
  if (FlxQuadTree::isExecuting()) {
    // The log is tested before use because this path can run from arbitrary callbacks; the refused
    // call returns false, the same as finding no overlap.
    if (log) log->warn("FlxG.overlap: called from the callback of another overlap test; the call is ignored.");
    return false;
  }
  if (!objectOrGroup1) objectOrGroup1 = get_state();
  // Compared after the null default is filled in, so passing null and the current state is also
  // treated as one group tested against itself. A null second argument is how the tree is told to
  // do that.
  if (objectOrGroup2 == objectOrGroup1) objectOrGroup2 = nullptr;
  // Shared by the whole tree class, so it is set before the tree is taken and its subdivision is
  // worked out.
  FlxQuadTree::divisions = worldDivisions;
  const math::FlxRect* b = worldBounds.get();
  runtime::Ref<FlxQuadTree> tree =
      b ? FlxQuadTree::recycle(b->x, b->y, b->width, b->height) : FlxQuadTree::recycle(0, 0, 0, 0);
  // Gives the tree back on every way out, including an exception thrown by a callback. It is
  // declared after `tree`, so it is destroyed first, while the reference still holds the tree.
  struct ReturnToCache {
    FlxQuadTree* tree;
    ~ReturnToCache() { tree->destroy(); }
  } returnToCache{tree.get()};
  tree->load(objectOrGroup1, objectOrGroup2, notifyCallback, processCallback);
  return tree->execute();
}

bool FlxG::collide(FlxBasic* objectOrGroup1, FlxBasic* objectOrGroup2,
                   const std::function<void(FlxObject*, FlxObject*)>& notifyCallback) {
  // `FlxObject::separate` serves as the process callback: it moves a pair apart, and its result
  // decides whether the pair counts and `notifyCallback` is called.
  return overlap(objectOrGroup1, objectOrGroup2, notifyCallback, &FlxObject::separate);
}

bool FlxG::pixelPerfectOverlap(FlxSprite* sprite1, FlxSprite* sprite2, int32_t alphaTolerance,
                               FlxCamera* camera) {
  return util::FlxCollision::pixelPerfectCheck(sprite1, sprite2, alphaTolerance, camera);
}

void FlxG::resizeGame(int32_t newWidth, int32_t newHeight) { scaleMode->onMeasure(newWidth, newHeight); }

void FlxG::resizeWindow(int32_t newWidth, int32_t newHeight) {
  if (auto* app = platform::app::Application::current()) app->resizeWindow(newWidth, newHeight);
}

// A scheme is two or more characters before a colon: "^.\w+?:".
std::string FlxG::urlWithScheme(const std::string& url) {
  size_t i = 1;
  while (i < url.size() && (std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '_')) ++i;
  const bool hasScheme = url.size() > 2 && i >= 2 && i < url.size() && url[i] == ':';
  return hasScheme ? url : "https://" + url;
}

void FlxG::openURL(const std::string& url, const std::string& target) {
  (void)target;  // the platform opens every address in the browser
  platform::system::UrlOpener::open(urlWithScheme(url));
}

Ref<system::scaleModes::BaseScaleMode> FlxG::set_scaleMode(Ref<system::scaleModes::BaseScaleMode> value) {
  // Stored before the game is told to resize, so that the new mode is the one in place while it
  // does.
  scaleMode = std::move(value);
  if (game) game->onResize();
  return scaleMode;
}

// Returns true when the caller must stop and keep its old rate; `kept` is used only for the
// message.
static bool refuseZeroRate(const char* name, int32_t value, int32_t kept) {
  if (value != 0) return false;
  FlxG::log->warn(std::string(name) + ": a rate of 0 is not allowed; it stays " + std::to_string(kept) + ".");
  return true;
}

// A script may ask for any rate: one past a thousand a second is held
// there, so no value can keep the loop from coming round again.
static int32_t boundRate(const char* name, int32_t value) {
  constexpr int32_t kMaxRate = 1000;
  // Both ends are compared directly because taking the absolute value of the lowest int32 would
  // overflow. The sign survives: 5000 becomes 1000 and -5000 becomes -1000.
  if (value >= -kMaxRate && value <= kMaxRate) return value;
  const int32_t bounded = value > 0 ? kMaxRate : -kMaxRate;
  FlxG::log->warn(std::string(name) + ": a rate of " + std::to_string(value) + " is too high; it is " +
                  std::to_string(bounded) + ".");
  return bounded;
}

// The range for rates set by scripts, apart from the wider one in `boundRate`. `min` must not
// exceed `max`, since `std::clamp` is undefined otherwise.
int32_t FlxGScriptRates::min = 1;
int32_t FlxGScriptRates::max = 1000;

// Pulls a script's rate into the range instead of refusing it: with the starting limits 0 becomes
// 1, 5000 becomes 1000, and 60 passes without a warning.
int32_t FlxGScriptRates::held(const char* name, int32_t value) {
  const int32_t kept = std::clamp(value, min, max);
  if (kept != value)
    FlxG::log->warn(std::string(name) + ": a script's rate of " + std::to_string(value) + " is held to " +
                    std::to_string(kept) + " (rates go from " + std::to_string(min) + " to " + std::to_string(max) +
                    ").");
  return kept;
}

// Zero is turned away first because the step length divides by the rate. Before a game exists only
// the rate is stored, and the step fields are left alone.
int32_t FlxG::set_updateFramerate(int32_t value) {
  if (refuseZeroRate("FlxG.updateFramerate", value, updateFramerate)) return updateFramerate;
  value = boundRate("FlxG.updateFramerate", value);
  if (value < drawFramerate)
    log->warn(std::string("FlxG.framerate: the game's framerate shouldn't be smaller than the flash framerate,") +
              " since it can stop your game from updating.");
  updateFramerate = value;
  if (game) {
    // A rate of 60 gives about 16.67 ms, or 0.0167 s; -60 gives the same through the absolute
    // value. The 1000.0 keeps the division from being done in integers.
    game->_stepMS = std::abs(1000.0 / value);
    game->_stepSeconds = game->_stepMS / 1000;
    // The limit on gathered time must hold at least one whole step, or the loop could never
    // collect enough to run an update.
    if (game->_stepMS > game->_maxAccumulation) game->_maxAccumulation = game->_stepMS;
  }
  return value;
}

int32_t FlxG::set_drawFramerate(int32_t value) {
  if (refuseZeroRate("FlxG.drawFramerate", value, drawFramerate)) return drawFramerate;
  value = boundRate("FlxG.drawFramerate", value);
  if (updateFramerate < value)
    log->warn(std::string("FlxG.drawFramerate: the update framerate shouldn't be smaller than the draw framerate,") +
              " since it can stop your game from updating.");
  // The stored rate is positive, since the stage and the limit below use it directly; the returned
  // value keeps the sign passed in.
  drawFramerate = std::abs(value);
  if (game) {
    // The stage's rate is changed only while the game is on it.
    if (game->onStage()) platform::app::Stage::current().setFrameRate(drawFramerate);
    // Allows just under two drawn frames of gathered time: at 60 this is about 32.3 ms. If the
    // update rate is 10, a step is 100 ms, so the next line raises the limit to 100.
    game->_maxAccumulation = 2000.0 / drawFramerate - 1;
    if (game->_stepMS > game->_maxAccumulation) game->_maxAccumulation = game->_stepMS;
  }
  return value;
}

bool FlxG::get_fullscreen() {
  auto* app = platform::app::Application::current();
  return app && app->fullscreen();
}

bool FlxG::set_fullscreen(bool value) {
  if (auto* app = platform::app::Application::current()) app->setFullscreen(value);
  // Returns the value asked for, even when there is no application to act on it. `get_fullscreen`
  // reports the actual state.
  return value;
}

// Null before the game exists and before its first state is running, so callers must test it. The
// pointer does not keep the state alive.
FlxState* FlxG::get_state() { return game ? game->_state.get() : nullptr; }

// Plain fields are registered by address, while properties go through accessors. Those with only a
// getter, such as `game` and `state`, give scripts no way to assign them.
RUNTIME_REGISTER() {
  runtime::StaticsBuilder builder("flixel.FlxG");
  builder.staticField("autoPause", &FlxG::autoPause)
      .staticField("fixedTimestep", &FlxG::fixedTimestep)
      .staticField("timeScale", &FlxG::timeScale)
      .staticField("animationTimeScale", &FlxG::animationTimeScale)
      .staticField("worldDivisions", &FlxG::worldDivisions)
      .staticField("VERSION", &FlxG::VERSION)
      .staticProperty("game", +[] { return FlxG::game; })
      .staticProperty("updateFramerate", +[] { return FlxG::updateFramerate; },
                      +[](int32_t value) {
                        // Scripts pass through `held` first, so with the starting limits a zero or
                        // negative rate never reaches the setter. Engine code calls the setter
                        // directly and can still use negative rates.
                        return FlxG::set_updateFramerate(FlxGScriptRates::held("FlxG.updateFramerate", value));
                      })
      .staticProperty("drawFramerate", +[] { return FlxG::drawFramerate; },
                      +[](int32_t value) {
                        return FlxG::set_drawFramerate(FlxGScriptRates::held("FlxG.drawFramerate", value));
                      })
      .staticField("renderMethod", &FlxG::renderMethod)
      .staticField("renderBlit", &FlxG::renderBlit)
      .staticField("renderTile", &FlxG::renderTile)
      .staticField("elapsed", &FlxG::elapsed)
      .staticField("maxElapsed", &FlxG::maxElapsed)
      .staticField("width", &FlxG::width)
      .staticField("height", &FlxG::height)
      .staticProperty("scaleMode", +[] { return FlxG::scaleMode; }, &FlxG::set_scaleMode)
      .staticField("worldBounds", &FlxG::worldBounds)
      .staticField("save", &FlxG::save)
      .staticField("random", &FlxG::random)
      .staticField("initialWidth", &FlxG::initialWidth)
      .staticField("initialHeight", &FlxG::initialHeight)
      .staticField("inputs", &FlxG::inputs)
      .staticField("console", &FlxG::console)
      .staticField("log", &FlxG::log)
      .staticField("bitmapLog", &FlxG::bitmapLog)
      .staticField("watch", &FlxG::watch)
      .staticField("debugger", &FlxG::debugger)
      .staticField("signals", &FlxG::signals)
      .staticField("vcr", &FlxG::vcr)
      .staticField("plugins", &FlxG::plugins)
      .staticField("keys", &FlxG::keys)
      .staticField("mouse", &FlxG::mouse)
      .staticField("touches", &FlxG::touches)
      .staticField("gamepads", &FlxG::gamepads)
      .staticField("swipes", &FlxG::swipes)
      .staticField("bitmap", &FlxG::bitmap)
      .staticField("cameras", &FlxG::cameras)
      .staticField("camera", &FlxG::camera)
      .staticField("assets", &FlxG::assets)
      .staticField("sound", &FlxG::sound)
      .staticProperty("state", &FlxG::get_state)
      .staticProperty("fullscreen", &FlxG::get_fullscreen, &FlxG::set_fullscreen)
      .staticProperty("onMobile", &FlxG::get_onMobile)
      .staticMethod("resetGame", &FlxG::resetGame)
      .rawStaticMethod("switchState", 1,
                       [](runtime::Args args) {
                         // Registered raw because the argument can take several forms, which
                         // `NextState` wraps. A call without arguments passes an empty value
                         // instead of reading past the end.
                         FlxG::switchState(NextState(args.size() > 0 ? args[0] : runtime::Dynamic()));
                         return runtime::Dynamic();
                       })
      .staticMethod("resetState", &FlxG::resetState)
      .rawStaticMethod("overlap", 4,
                       [](runtime::Args a) {
                         // Missing trailing arguments read as empty values, so a script may leave
                         // out any of the four, like a C++ caller using the defaults.
                         auto arg = [&a](size_t i) { return i < a.size() ? a[i] : runtime::Dynamic(); };
                         using system::FlxQuadTree;
                         // Script functions are turned into the callback types the quad tree
                         // expects before the ordinary `overlap` runs, so its nesting check
                         // applies to scripts as well.
                         return runtime::Dynamic(FlxG::overlap(arg(0).as<FlxBasic>(), arg(1).as<FlxBasic>(),
                                                               FlxQuadTree::notifyFromScript(arg(2)),
                                                               FlxQuadTree::processFromScript(arg(3))));
                       })
      .rawStaticMethod("collide", 3,
                       [](runtime::Args a) {
                         auto arg = [&a](size_t i) { return i < a.size() ? a[i] : runtime::Dynamic(); };
                         // No process callback is taken from the script, since `collide` supplies
                         // its own.
                         return runtime::Dynamic(FlxG::collide(arg(0).as<FlxBasic>(), arg(1).as<FlxBasic>(),
                                                               system::FlxQuadTree::notifyFromScript(arg(2))));
                       })
      .staticMethod("pixelPerfectOverlap", &FlxG::pixelPerfectOverlap,
                    {runtime::Dynamic(255), runtime::Dynamic()})
      .staticMethod("resizeGame", &FlxG::resizeGame)
      .staticMethod("resizeWindow", &FlxG::resizeWindow)
      .staticMethod("openURL", &FlxG::openURL, {runtime::Dynamic("_blank")})
      .staticMethod("reset", &FlxG::reset)
      .staticMethod("initSave", &FlxG::initSave)
      .staticMethod("addChildBelowMouse", &FlxG::addChildBelowMouse, {runtime::Dynamic(0)})
      .staticMethod("removeChild", &FlxG::removeChild);
  // Engine code uses many of these without a null test, as `reset` does with `random`, `bitmap`
  // and `inputs`. `save` is missing from the list because it gets a stricter setter below.
  runtime::StaticGuards::neverNull("flixel.FlxG",
                                   {"VERSION", "scaleMode", "worldBounds", "random", "inputs", "console", "log",
                                    "bitmapLog", "watch", "debugger", "signals", "vcr", "plugins", "keys", "mouse",
                                    "touches", "gamepads", "bitmap", "cameras", "camera", "assets", "sound"});
  // The player's progress goes wherever this points: scripts read it and
  // change its record, but only the game's own code replaces it.
  builder.info()->ownStatic(runtime::Symbol("save")).set = [](const runtime::Dynamic&) {
    // Replaces the setter that registering the field gave `save`, so it must come after that
    // registration. It throws whatever the value, null included.
    throw runtime::Error("A script cannot replace FlxG.save: it holds the player's own progress");
  };
}

}  // namespace flixel

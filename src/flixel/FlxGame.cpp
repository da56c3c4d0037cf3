/*
 * Runs the game on the platform's stage, turning frame, focus, resize and input events into game
 * steps, drawn frames, state switches and crash reports. addToStage runs create, which hands over
 * the GL device, builds the first state and then subscribes to the stage. From there a frame event
 * measures the time passed, runs as many steps as that time pays for, and draws once. A switch or
 * reset waits in _nextState or _resetGame until a step picks it up, so a request made during a
 * state's update does not destroy the state there. Exceptions from the frame and focus handlers
 * end in reportError.
 */
#include "flixel/FlxGame.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <utility>

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/FlxDrawBaseItem.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/input/FlxSwipe.h"
#include "flixel/system/FlxIntroSplash.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/PluginFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/system/frontEnds/VCRFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/gl/GLDevice.h"
#include "platform/system/Clock.h"
#include "platform/system/Storage.h"
#include "runtime/Bind.h"
#include "runtime/CallStack.h"
#include "runtime/Error.h"
#include "runtime/ScriptBudget.h"

namespace flixel {

using platform::app::Stage;
using runtime::Ref;

namespace {
// The game that handed the application's GL device to the graphics.
FlxGame* deviceOwner = nullptr;
}  // namespace

Ref<FlxState> FlxGame::defaultIntroSplash(const NextState& next) {
  return runtime::make<system::FlxIntroSplash>(next);
}

FlxGame::SplashFactory FlxGame::introSplashFactory = &FlxGame::defaultIntroSplash;
std::string FlxGame::crashFolder;

std::string FlxGame::CaughtError::report() const {
  return "Error caught: " + message + "\n" + runtime::CallStack::toString(stack);
}

// Only prepares the game: no state is built before create runs. The clock and the tray factory are
// plain fields, so they can be replaced between this call and addToStage. The size is settled
// before FlxG::init, and the rates are set before the accumulator copies _stepMS.
void FlxGame::construct(int32_t gameWidth, int32_t gameHeight, const InitialState& initialState,
                        int32_t updateFramerate, int32_t drawFramerate, bool skipSplash, bool startFullscreen) {
  getTimer = [] { return platform::system::Clock::getTimer(); };
  _customSoundTray = [] { return runtime::make<system::ui::FlxSoundTray>(); };
  _startFullscreen = startFullscreen;
  _inputContainer = runtime::make<platform::display::Sprite>();
  Stage& stage = Stage::current();
  if (gameWidth == 0) gameWidth = stage.stageWidth();
  if (gameHeight == 0) gameHeight = stage.stageHeight();
  FlxG::init(this, gameWidth, gameHeight);
  FlxG::set_updateFramerate(updateFramerate);
  FlxG::set_drawFramerate(drawFramerate);
  // So that the first frame event runs at least one step.
  _accumulator = _stepMS;
  _skipSplash = skipSplash;
  _initialState = initialState ? InitialState::toNextState(initialState)
                               : NextState::of<FlxState>();
}

// Each global is cleared only if it still belongs to this game, so an old game destroyed after a
// new one took over leaves the new one's device and FlxG::game in place.
FlxGame::~FlxGame() {
  unlisten();
  // The device goes with the application; nothing may draw on it later.
  if (deviceOwner == this) {
    graphics::FlxGraphic::setDevice(nullptr);
    graphics::tile::TileCanvas::setDevice(nullptr);
    deviceOwner = nullptr;
  }
  if (FlxG::game == this) FlxG::game = nullptr;
}

// onStage_ is set before create runs, so a second call does nothing, even one made from inside
// create.
void FlxGame::addToStage() {
  if (onStage_) return;
  onStage_ = true;
  setStageRoot(true);
  pointerRouter_.setRoot(this);
  guarded(&FlxGame::create);
}

// The listeners hold a weak reference: the stage does not keep the game alive, and an event that
// arrives after its end is dropped. The operations are bound as member pointers, which still
// dispatch virtually, so an override of onEnterFrame or onFocus is the one that runs.
void FlxGame::listen() {
  Stage& stage = Stage::current();
  runtime::WeakRef<FlxGame> self(this);
  // Taking self by reference is enough here because this helper runs only inside listen; the
  // handler it returns copies self and can outlive the call.
  auto to = [&self](void (FlxGame::*operation)()) {
    return [self, operation](auto&) {
      if (FlxGame* game = self.get()) game->guarded(operation);
    };
  };
  deactivateId_ = stage.deactivate.add(to(&FlxGame::onFocusLost));
  activateId_ = stage.activate.add(to(&FlxGame::onFocus));
  enterFrameId_ = stage.enterFrame.add(to(&FlxGame::onEnterFrame));
  resizeId_ = stage.resize.add(to(&FlxGame::onResize));
  using platform::input::KeyboardEvent;
  using platform::input::MouseEvent;
  // Pointer, key and text events go straight to the router and do not pass through guarded.
  auto router = [self](void (platform::display::PointerRouter::*route)(double, double)) {
    return [self, route](const MouseEvent& e) {
      if (FlxGame* game = self.get()) (game->pointerRouter_.*route)(e.stageX, e.stageY);
    };
  };
  auto keys = [self](void (platform::display::PointerRouter::*route)(uint32_t, uint32_t, int)) {
    return [self, route](const KeyboardEvent& e) {
      if (FlxGame* game = self.get())
        (game->pointerRouter_.*route)(uint32_t(e.keyCode), uint32_t(e.charCode), e.modifiers);
    };
  };
  using Router = platform::display::PointerRouter;
  // unlisten removes these by index, so the order and the count of seven must match there.
  inputIds_ = {stage.mouseDown.add(router(&Router::mouseDown)),
               stage.mouseUp.add(router(&Router::mouseUp)),
               stage.mouseMove.add(router(&Router::mouseMove)),
               stage.mouseWheel.add([self](const MouseEvent& e) {
                 if (FlxGame* game = self.get()) game->pointerRouter_.mouseWheel(e.stageX, e.stageY, e.delta);
               }),
               stage.keyDown.add(keys(&Router::keyDown)),
               stage.keyUp.add(keys(&Router::keyUp)),
               stage.textInput.add([self](const platform::input::TextEvent& e) {
                 if (FlxGame* game = self.get()) game->pointerRouter_.textInput(e.text);
               })};
}

// May run before listen or more than once: an id of 0 means not subscribed, std::exchange zeroes
// each id as it is used, and an emptied inputIds_ fails the size test.
void FlxGame::unlisten() {
  Stage& stage = Stage::current();
  if (enterFrameId_) stage.enterFrame.remove(std::exchange(enterFrameId_, 0));
  if (resizeId_) stage.resize.remove(std::exchange(resizeId_, 0));
  if (activateId_) stage.activate.remove(std::exchange(activateId_, 0));
  if (deactivateId_) stage.deactivate.remove(std::exchange(deactivateId_, 0));
  if (inputIds_.size() == 7) {
    stage.mouseDown.remove(inputIds_[0]);
    stage.mouseUp.remove(inputIds_[1]);
    stage.mouseMove.remove(inputIds_[2]);
    stage.mouseWheel.remove(inputIds_[3]);
    stage.keyDown.remove(inputIds_[4]);
    stage.keyUp.remove(inputIds_[5]);
    stage.textInput.remove(inputIds_[6]);
  }
  inputIds_.clear();
}

// The order matters. The device is handed over before a state is built, and listen comes after the
// first switch, so no frame event reaches a game that has no state yet. If building the state
// throws, guarded reports it and the game stays unsubscribed.
void FlxGame::create() {
  Stage& stage = Stage::current();
  if (platform::app::Application* app = platform::app::Application::current(); app && app->isOpen()) {
    graphics::FlxGraphic::setDevice(&app->device());
    graphics::tile::TileCanvas::setDevice(&app->device());
    deviceOwner = this;
  }
  // _startTime has to be stored first because getTicks subtracts it. _total then starts near 0,
  // and the first frame's elapsed time counts from here, the loading of the first state included.
  _startTime = getTimer();
  _total = getTicks();
  FlxG::set_fullscreen(_startFullscreen);
  stage.setFrameRate(FlxG::drawFramerate);
  addChild(_inputContainer.get());
  // An empty factory leaves the game without a tray, which is why later uses of soundTray test it
  // first.
  if (_customSoundTray) soundTray = _customSoundTray();
  if (soundTray) {
    addChild(soundTray.get());
    if (FlxG::sound) FlxG::sound->attachSoundTray(soundTray.get());
  }
  resetGame();
  // resetGame only fills _nextState. The switch is made here directly because update returns early
  // while there is no current state.
  switchState();
  if (FlxG::updateFramerate < FlxG::drawFramerate)
    FlxG::log->warn(std::string("FlxG.updateFramerate: The update framerate shouldn't be smaller") +
                    " than the draw framerate, since it can slow down your game.");
  listen();
  resizeGame(stage.stageWidth(), stage.stageHeight());
}

// Chooses the next state without switching to it. With a splash, the initial state is wrapped as
// the one that follows, and _skipSplash is raised so that a later reset goes straight to the
// initial state.
void FlxGame::resetGame() {
  FlxG::signals->preGameReset.dispatch();
  if (_skipSplash || !introSplashFactory) {
    _nextState = _initialState;
    _gameJustStarted = true;
  } else {
    // The maker captures copies, so replacing introSplashFactory or _initialState afterwards does
    // not change a request already made.
    NextState initial = _initialState;
    SplashFactory factory = introSplashFactory;
    _nextState = NextState::fromMaker([factory, initial] { return factory(initial); });
    _skipSplash = true;
  }
  FlxG::reset();
  FlxG::signals->postGameReset.dispatch();
}

void FlxGame::onEnterFrame() {
  // The scripts' time in this frame, and over the song, is bounded.
  const runtime::ScriptBudget::Frame scriptFrame;
  // The clock is read before the early returns below, so paused time does not pile up: after ten
  // seconds without a step, the next running frame still sees only the time since the frame before
  // it.
  ticks = getTicks();
  _elapsedMS = ticks - _total;
  _total = ticks;
  // Comes before the pause checks and takes unscaled time, so the tray keeps moving while the game
  // stands still.
  if (soundTray && soundTray->active) soundTray->update(_elapsedMS);
  if (_lostFocus && FlxG::autoPause) return;
  // A paused recorder lets a frame through in two cases: for a single requested step, whose
  // request is used up here, or for a waiting state, so that a pause does not hold up a switch.
  if (FlxG::vcr->paused) {
    if (FlxG::vcr->stepRequested)
      FlxG::vcr->stepRequested = false;
    else if (!_nextState)
      return;
  }
  if (FlxG::fixedTimestep) {
    // With a step of 10 ms, 4 ms left over plus 17 ms elapsed make 21: two steps run and 1 ms is
    // carried to the next frame. The cap bounds how many steps a long stall can cause; time above
    // it is dropped.
    _accumulator = std::min(_accumulator + _elapsedMS, _maxAccumulation);
    while (_accumulator >= _stepMS) {
      step();
      _accumulator -= _stepMS;
    }
  } else {
    step();
  }
  // Draws even when the accumulated time was too short for a step.
  draw();
}

// The reset goes first because it sets _nextState, which update can then switch to within the same
// step.
void FlxGame::step() {
  if (_resetGame) {
    resetGame();
    _resetGame = false;
  }
  update();
}

// An inactive or missing state stops the whole step, a waiting switch included. Otherwise the
// switch comes first, so a new state gets its first update in the step that built it. Cameras are
// updated after the state and so work with the positions of this step.
void FlxGame::update() {
  if (!_state || !_state->active || !_state->exists) return;
  if (_nextState) switchState();
  updateElapsed();
  ++stepCount;
  updateInput();
  FlxG::signals->preUpdate.dispatch();
  if (FlxG::sound) FlxG::sound->update(FlxG::elapsed);
  FlxG::plugins->update(FlxG::elapsed);
  // Held: the state may request its own replacement while it runs.
  Ref<FlxState> state = _state;
  state->tryUpdate(FlxG::elapsed);
  FlxG::cameras->update(FlxG::elapsed);
  FlxG::signals->postUpdate.dispatch();
  // Swipes last for one step: they are destroyed only after the state and the postUpdate listeners
  // could read them.
  while (!FlxG::swipes.empty()) {
    Ref<input::FlxSwipe> swipe = std::move(FlxG::swipes.back());
    FlxG::swipes.pop_back();
    swipe->destroy();
  }
}

// A fixed step has the same length whatever the frame took. A variable one follows the clock up to
// a cap that scales as well: with maxElapsed 0.1 and timeScale 2, a frame of 250 ms gives 0.5,
// which is cut to 0.2.
void FlxGame::updateElapsed() {
  if (FlxG::fixedTimestep) {
    FlxG::elapsed = FlxG::timeScale * _stepSeconds;
    return;
  }
  FlxG::elapsed = _elapsedMS / 1000 * FlxG::timeScale;
  FlxG::elapsed = std::min(FlxG::elapsed, FlxG::maxElapsed * FlxG::timeScale);
}

void FlxGame::updateInput() { FlxG::inputs->update(); }

// A hidden or missing state skips everything here, the two signals and the overlays included.
void FlxGame::draw() {
  if (!_state || !_state->visible || !_state->exists) return;
  FlxG::signals->preDraw.dispatch();
  if (FlxG::renderTile) graphics::tile::FlxDrawBaseItem::drawCalls = 0;
  FlxG::cameras->lock();
  Ref<FlxState> state = _state;
  if (FlxG::plugins->drawOnTop) {
    state->draw();
    FlxG::plugins->draw();
  } else {
    FlxG::plugins->draw();
    state->draw();
  }
  FlxG::cameras->render();
  FlxG::cameras->unlock();
  // The display list's overlays go over the presented cameras.
  if (platform::gl::GLDevice* device = graphics::tile::TileCanvas::device()) overlays_.present(*this, *device);
  FlxG::signals->postDraw.dispatch();
}

// The old state is taken down before the new one is built. preStateSwitch listeners still find the
// old state undestroyed, though cameras, inputs and sounds have already been reset, and the bitmap
// cache is cleared only once that state is destroyed.
void FlxGame::switchState() {
  FlxG::cameras->reset();
  FlxG::inputs->onStateSwitch();
  if (FlxG::sound) FlxG::sound->destroy(false);
  FlxG::signals->preStateSwitch.dispatch();
  if (_state) _state->destroy();
  FlxG::bitmap->clearCache();
  // Taken out first: a request that cannot be built fails once, not on
  // every following step.
  NextState next = std::move(_nextState);
  _nextState = NextState();
  _state = NextState::createInstance(next);
  _state->_constructor = NextState::getConstructor(next);
  // The flag frames the state's creation: preGameStart goes out before it and postGameStart after
  // it. If create throws, the flag stays up and postStateSwitch is not sent.
  if (_gameJustStarted) FlxG::signals->preGameStart.dispatch();
  FlxG::signals->preStateCreate.dispatch(_state.get());
  {
    // The state's scripts load: their calls are held to the load's bounds.
    const runtime::ScriptBudget::Loading loading(true);
    _state->create();
  }
  if (_gameJustStarted) gameStart();
  FlxG::signals->postStateSwitch.dispatch();
}

// The flag is lowered after the signal, so listeners still read it as true.
void FlxGame::gameStart() {
  FlxG::signals->postGameStart.dispatch();
  _gameJustStarted = false;
}

// The flag, the signal and the state's handler work with or without autoPause. The frame rate, the
// sounds and the inputs react only when it is on, since otherwise the game goes on stepping.
void FlxGame::onFocusLost() {
  _lostFocus = true;
  FlxG::signals->focusLost.dispatch();
  if (_state) _state->onFocusLost();
  if (!FlxG::autoPause) return;
  Stage::current().setFrameRate(focusLostFramerate);
  if (FlxG::sound) FlxG::sound->onFocusLost();
  FlxG::inputs->onFocusLost();
}

// Mirrors onFocusLost. The stage returns to FlxG's draw rate, not to a rate remembered from before
// the loss.
void FlxGame::onFocus() {
  _lostFocus = false;
  FlxG::signals->focusGained.dispatch();
  if (_state) _state->onFocus();
  if (!FlxG::autoPause) return;
  Stage::current().setFrameRate(FlxG::drawFramerate);
  if (FlxG::sound) FlxG::sound->onFocus();
  FlxG::inputs->onFocus();
}

void FlxGame::onResize() {
  Stage& stage = Stage::current();
  resizeGame(stage.stageWidth(), stage.stageHeight());
}

// The scale mode measures first, so the state and the cameras are resized with the new
// measurements in place; gameResized listeners run after both.
void FlxGame::resizeGame(int32_t width, int32_t height) {
  FlxG::scaleMode->onMeasure(width, height);
  if (_state) _state->onResize(width, height);
  FlxG::cameras->resize();
  FlxG::signals->gameResized.dispatch(width, height);
  if (soundTray) soundTray->screenCenter();
}

void FlxGame::guarded(void (FlxGame::*operation)()) {
  // Two references fit the function wrapper's own storage, where a copy of
  // the member pointer would not: no heap allocation per frame.
  guarded([&] { (this->*operation)(); });
}

// The reference keeps the game alive if the operation drops the last other one, since reportError
// still needs it. A runtime::Error brings the stack from where it was raised; other standard
// exceptions only get the stack captured here. Anything not derived from these passes through, and
// so does an exception thrown by errorGuard itself.
void FlxGame::guarded(const std::function<void()>& operation) {
  Ref<FlxGame> self(this);
  try {
    operation();
  } catch (const runtime::Error& e) {
    reportError({e.what(), e.stack()});
  } catch (const std::exception& e) {
    reportError({e.what(), runtime::CallStack::capture()});
  }
}

namespace {

// Named to the second; a second report within the same second gets a
// counter, so no report replaces another.
std::filesystem::path crashFilePath(const std::filesystem::path& folder) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", std::localtime(&now));
  const std::string base = std::string("crash_") + stamp;
  std::filesystem::path path = folder / (base + ".txt");
  // The names run crash_<stamp>.txt, crash_<stamp>_2.txt, crash_<stamp>_3.txt, until one is free.
  for (int n = 2; std::filesystem::exists(path); ++n) path = folder / (base + "_" + std::to_string(n) + ".txt");
  return path;
}

// Never throws: a failing crash report must not hide the error it reports.
void writeCrashFile(const std::string& text) {
  try {
    std::string folder = FlxGame::crashFolder;
    if (folder.empty()) {
      using util::_FlxSave::FlxSharedObject;
      folder = platform::system::Storage::applicationStorageDirectory(FlxSharedObject::applicationCompany,
                                                                      FlxSharedObject::applicationFile) +
               "crash/";
    }
    // The folder may not exist on a first crash. Creating it can throw, which the handler below
    // turns into a warning, while a stream that fails to open only sets its state and so needs the
    // test after the write.
    std::filesystem::create_directories(folder);
    std::ofstream out(crashFilePath(folder));
    out << text;
    if (!out) FlxG::log->warn("The crash report could not be written to " + folder);
  } catch (const std::exception& e) {
    FlxG::log->warn(std::string("The crash report could not be written: ") + e.what());
  }
}

}  // namespace

// The first three reports get a file, the fourth logs the notice instead, and later ones log just
// the error. The counter stops at 4, so the notice appears once and the count cannot overflow.
// errorGuard runs for each report, with or without a file.
void FlxGame::reportError(const CaughtError& error) {
  const std::string text = error.report();
  FlxG::log->error(text);
  if (crashFiles_ < kCrashFilesPerRun) writeCrashFile(text);
  else if (crashFiles_ == kCrashFilesPerRun)
    FlxG::log->warn("Crash reports after the first " + std::to_string(kCrashFilesPerRun) +
                    " of this run are written to the log only.");
  if (crashFiles_ <= kCrashFilesPerRun) ++crashFiles_;
  if (errorGuard) errorGuard(error);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxGame> builder("flixel.FlxGame", "openfl.display.Sprite");
  // Only a getter is installed for _state here, unlike the fields below, which are bound to their
  // members.
  builder.info()->ownField(runtime::Symbol("_state")).get = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<FlxGame*>(o)->_state);
  };
  builder.field("focusLostFramerate", &FlxGame::focusLostFramerate)
      .field("ticks", &FlxGame::ticks)
      .field("filtersEnabled", &FlxGame::filtersEnabled)
      .field("_gameJustStarted", &FlxGame::_gameJustStarted)
      .field("_total", &FlxGame::_total)
      .field("_startTime", &FlxGame::_startTime)
      .field("_accumulator", &FlxGame::_accumulator)
      .field("_elapsedMS", &FlxGame::_elapsedMS)
      .field("_stepMS", &FlxGame::_stepMS)
      .field("_stepSeconds", &FlxGame::_stepSeconds)
      .field("_maxAccumulation", &FlxGame::_maxAccumulation)
      .field("_lostFocus", &FlxGame::_lostFocus)
      .field("_skipSplash", &FlxGame::_skipSplash)
      .field("_startFullscreen", &FlxGame::_startFullscreen)
      .field("_resetGame", &FlxGame::_resetGame)
      .method("getTicks", &FlxGame::getTicks)
      .method("handleReplayRequests", &FlxGame::handleReplayRequests);
}

}  // namespace flixel

/*
 * Runs a real FlxGame on a clock the test moves by hand and records signals and state calls as
 * words in trace. Game builds the game, adds its listeners and puts it on the stage; frame then
 * advances the clock and dispatches one enterFrame event, which drives updates and draws. Trace,
 * signals and managers are shared between tests, so Game clears the trace at its start and removes
 * its listeners at its end, while its base GlobalManagers restores the managers.
 */
#include "flixel/GameProbe.h"

#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/text/FlxInputText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/util/FlxTimer.h"
#include "platform/app/Stage.h"
#include "runtime/Bind.h"

namespace probe {

std::vector<std::string> trace;

// A start at or past the end gives an empty string. Taking trace.size() before a frame and passing
// it here shows just what came after.
std::string joined(size_t from) {
  std::string out;
  for (size_t i = from; i < trace.size(); ++i) out += (out.empty() ? "" : " ") + trace[i];
  return out;
}

void ProbeState::create() { trace.push_back(name + ".create"); }
void ProbeState::update(double elapsed) {
  trace.push_back(name + ".update");
  FlxState::update(elapsed);
  if (onUpdate) onUpdate(*this);
}
void ProbeState::draw() {
  trace.push_back(name + ".draw");
  FlxState::draw();
}
void ProbeState::destroy() {
  trace.push_back(name + ".destroy");
  FlxState::destroy();
}

void ProbeSubState::create() { trace.push_back(name + ".create"); }
void ProbeSubState::update(double elapsed) {
  trace.push_back(name + ".update");
  FlxSubState::update(elapsed);
  if (onUpdate) onUpdate(*this);
}
void ProbeSubState::destroy() {
  trace.push_back(name + ".destroy");
  FlxSubState::destroy();
}

void OutroState::startOutro(const runtime::Ref<runtime::Function>& onOutroComplete) {
  if (playing) return;
  playing = true;
  pending = onOutroComplete;
}

void OutroState::finishOutro() {
  playing = false;
  // Playing is cleared and the callback moved out before the call, so a callback that starts
  // another outro is accepted and its new pending is not overwritten.
  if (auto done = std::move(pending)) done->call();
}

GlobalManagers::GlobalManagers()
    : timers_(flixel::util::FlxTimer::globalManager),
      tweens_(flixel::tweens::FlxTween::globalManager),
      inputTexts_(flixel::text::FlxInputText::globalManager) {}

// As the base class of Game this runs after Game's own destructor, so the managers return only
// once the game has been dropped.
GlobalManagers::~GlobalManagers() {
  flixel::util::FlxTimer::globalManager = timers_;
  flixel::tweens::FlxTween::globalManager = tweens_;
  flixel::text::FlxInputText::globalManager = inputTexts_;
}

Game::Game(flixel::FlxGame::InitialState initialState, int updateRate, int drawRate, bool skipSplash) {
  trace.clear();
  game = runtime::make<flixel::FlxGame>(1280, 720, initialState, updateRate, drawRate, skipSplash, false);
  game->getTimer = [this] { return now; };
  game->errorGuard = [this](const flixel::FlxGame::CaughtError& e) { errors.push_back(e.message); };
  auto& s = *flixel::FlxG::signals;
  auto listen = [this](auto& signal, std::string name) {
    runtime::Ref<runtime::Function> fn = runtime::makeFunction([name](runtime::Args) {
      trace.push_back(name);
      return runtime::Dynamic();
    });
    signal.add(fn);
    // Removal needs the very function that was added, so it is kept beside its signal.
    listeners_.emplace_back(signal.get(), fn);
  };
  listen(s.preGameReset, "preGameReset");
  listen(s.postGameReset, "postGameReset");
  listen(s.preStateSwitch, "preStateSwitch");
  listen(s.postStateSwitch, "postStateSwitch");
  listen(s.preStateCreate, "preStateCreate");
  listen(s.preGameStart, "preGameStart");
  listen(s.postGameStart, "postGameStart");
  listen(s.preUpdate, "preUpdate");
  listen(s.postUpdate, "postUpdate");
  listen(s.preDraw, "preDraw");
  listen(s.postDraw, "postDraw");
  listen(s.focusLost, "focusLost");
  listen(s.focusGained, "focusGained");
  auto counter = runtime::makeFunction([this](runtime::Args) {
    ++steps_;
    return runtime::Dynamic();
  });
  s.preUpdate.add(counter);
  listeners_.emplace_back(s.preUpdate.get(), counter);
  // Comes last because it starts the game: the clock, error guard and listeners must be in place
  // to catch the start-up signals and the first state.
  game->addToStage();
}

Game::~Game() {
  for (auto& [signal, fn] : listeners_) signal->remove(fn);
  // Leave the state as a switch would: a state that changed engine settings
  // for its own time (the intro splash turns the keyboard off) puts them
  // back only in its destroy.
  if (game->_state) game->_state->destroy();
  game->_state = nullptr;
  game = nullptr;
  // Drop the graphics the game cached, as a reset does: a graphic and its
  // frames refer to each other until the graphic is destroyed.
  if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
  flixel::FlxGame::introSplashFactory = nullptr;
}

void Game::frame(int ms) {
  // The clock moves before the event because the game reads it through getTimer: from 1000,
  // frame(17) runs at 1017.
  now += ms;
  platform::input::Event event;
  platform::app::Stage::current().enterFrame.dispatch(event);
}

void Game::frames(int count, int ms) {
  for (int i = 0; i < count; ++i) frame(ms);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ProbeState>("probe.ProbeState", "flixel.FlxState").constructor<>();
  runtime::ClassBuilder<ProbeSubState>("probe.ProbeSubState", "flixel.FlxSubState").constructor<>();
  runtime::ClassBuilder<OutroState>("probe.OutroState", "probe.ProbeState").constructor<>();
}

}  // namespace probe

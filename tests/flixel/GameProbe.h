#pragma once
// A game on a fake clock and probe states that write what happens to them
// into one shared trace, for the tests of the frame loop and the states.

#include <functional>
#include <string>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxState.h"
#include "flixel/FlxSubState.h"
#include "flixel/text/FlxInputTextManager.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Function.h"

namespace probe {

// Everything the probes saw, in order.
extern std::vector<std::string> trace;
std::string joined(size_t from = 0);

class ProbeState : public flixel::FlxState {
  RUNTIME_OBJECT(ProbeState)
 public:
  void create() override;
  void update(double elapsed) override;
  void draw() override;
  void destroy() override;

  std::string name = "state";
  // Runs inside this state's update.
  std::function<void(ProbeState&)> onUpdate;
};

class ProbeSubState : public flixel::FlxSubState {
  RUNTIME_OBJECT(ProbeSubState)
 public:
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  std::string name = "sub";
  std::function<void(ProbeSubState&)> onUpdate;
};

// A state whose exit transition lasts until `finishOutro`: further outro
// requests are ignored meanwhile, as a transition state does.
class OutroState : public ProbeState {
  RUNTIME_OBJECT(OutroState)
 public:
  void startOutro(const runtime::Ref<runtime::Function>& onOutroComplete) override;
  void finishOutro();

  runtime::Ref<runtime::Function> pending;
  bool playing = false;
};

// A plug-in that traces its update and draw.
class ProbePlugin : public flixel::FlxBasic {
 public:
  void update(double) override { trace.push_back("plugin.update"); }
  void draw() override { trace.push_back("plugin.draw"); }
};

// Puts the global timer, tween and text-input managers back as they were,
// since every plug-in front end installs managers of its own.
class GlobalManagers {
 public:
  GlobalManagers();
  ~GlobalManagers();

 private:
  runtime::Ref<flixel::util::FlxTimerManager> timers_;
  runtime::Ref<flixel::tweens::FlxTweenManager> tweens_;
  runtime::Ref<flixel::text::FlxInputTextManager> inputTexts_;
};

// A game on a fake millisecond clock, listening to every game signal.
class Game : GlobalManagers {
 public:
  explicit Game(flixel::FlxGame::InitialState initial = {}, int updateRate = 60, int drawRate = 60,
                bool skipSplash = true);
  ~Game();

  // One frame event through the platform stage, `ms` after the last.
  void frame(int ms);
  // Frames of `ms` each.
  void frames(int count, int ms);
  int steps() const { return steps_; }
  flixel::FlxState* state() const { return game->_state.get(); }

  runtime::Ref<flixel::FlxGame> game;
  int32_t now = 1000;
  std::vector<std::string> errors;

 private:
  std::vector<std::pair<flixel::util::FlxBaseSignal*, runtime::Ref<runtime::Function>>> listeners_;
  int steps_ = 0;
};

template <class T>
flixel::FlxGame::InitialState initial(const std::string& name = "state") {
  return flixel::FlxGame::InitialState::fromMaker([name] {
    auto state = runtime::make<T>();
    state->name = name;
    return runtime::Ref<flixel::FlxState>(state);
  });
}

}  // namespace probe

#pragma once
// The engine's root display object and frame loop. Once on the stage it
// starts the first state; each frame event then advances the game by zero or
// more fixed steps (or one variable step) and draws once. State switches and
// game resets are requests (`FlxG`) that it carries out at the start of its
// next step.
//
// The platform's events reach the six virtual operations through an error
// guard: an error is logged with "Error caught:", written to a crash file in
// the storage folder and handed to `errorGuard`, which the game replaces to
// show its fallback screen.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flixel/system/ui/FlxSoundTray.h"
#include "flixel/util/typeLimit/InitialState.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/display/OverlayPresenter.h"
#include "platform/display/PointerRouter.h"
#include "platform/display/Sprite.h"
#include "runtime/CallStack.h"

namespace flixel {

class FlxState;

class FlxGame : public platform::display::Sprite {
  RUNTIME_OBJECT(FlxGame)
 public:
  using InitialState = util::typeLimit::InitialState;
  using NextState = util::typeLimit::NextState;
  // Whole milliseconds, the clock of the frame loop; tests install a fake.
  using Timer = std::function<int32_t()>;
  // Builds the intro splash that shows before `next`; without a factory the
  // splash is skipped.
  using SplashFactory = std::function<runtime::Ref<FlxState>(const NextState& next)>;
  // Makes the volume tray when the game starts.
  using SoundTrayFactory = std::function<runtime::Ref<system::ui::FlxSoundTray>()>;
  struct CaughtError {
    std::string message;
    // Where the error was raised, innermost first.
    std::vector<runtime::StackItem> stack;
    // "Error caught: <message>", then the call stack.
    std::string report() const;
  };
  using ErrorGuard = std::function<void(const CaughtError& error)>;

  // The engine's intro splash unless replaced.
  static SplashFactory introSplashFactory;
  static runtime::Ref<FlxState> defaultIntroSplash(const NextState& next);

  // A size of 0 takes the stage's; an empty initial state starts an empty
  // FlxState.
  void construct(int32_t gameWidth = 0, int32_t gameHeight = 0, const InitialState& initialState = {},
                 int32_t updateFramerate = 60, int32_t drawFramerate = 60, bool skipSplash = false,
                 bool startFullscreen = false);
  ~FlxGame() override;

  // Puts the game on the platform stage, which runs `create`.
  void addToStage();
  bool onStage() const { return onStage_; }
  // Whether the platform's frame events reach the game; false until the
  // first `create` has got that far.
  bool listening() const { return enterFrameId_ != 0; }
  // Hands the stage's pointer and keys to the game's display children.
  platform::display::PointerRouter& pointerRouter() { return pointerRouter_; }

  virtual void create();
  virtual void onFocus();
  virtual void onFocusLost();
  virtual void onEnterFrame();
  virtual void update();
  virtual void draw();

  void step();
  // The most steps one frame runs, whatever the loop's numbers (a script
  // may set them): well past the 2 x update / draw rate that honest rates
  // give (8 at 240 updates and 60 draws). What a frame cannot run is
  // dropped, not owed.
  static constexpr int32_t kMostStepsPerFrame = 32;
  // The step times a script may set, those of 1000 to 1 updates a second.
  static constexpr double kShortestStepMS = 1;
  static constexpr double kLongestStepMS = 1000;
  // A script's step time: one outside those bounds, or not a number, is
  // refused with a warning and the step stays as it was.
  void setStepMS(double ms);
  // Nothing in the engine pauses the recorder or reports a lost focus
  // while the window has it but a script: the player's key press, which
  // only a focused window receives, lifts both.
  void liftScriptPause();
  void switchState();
  void resetGame();
  void resizeGame(int32_t width, int32_t height);
  void onResize();
  void updateElapsed();
  void updateInput();
  void gameStart();
  int32_t getTicks() const { return getTimer() - _startTime; }
  void handleReplayRequests() {}

  // Runs `operation` inside the error guard.
  void guarded(void (FlxGame::*operation)());
  void guarded(const std::function<void()>& operation);
  // Logs the error, writes the crash file and calls `errorGuard`. Only the
  // first few errors of a game get a file: one that fails on every frame
  // would otherwise fill the disk.
  void reportError(const CaughtError& error);
  static constexpr int32_t kCrashFilesPerRun = 3;
  // The crash file's folder; empty means the storage folder's "crash/".
  static std::string crashFolder;

  int32_t focusLostFramerate = 10;
  // The volume tray, made by `create` from `_customSoundTray`.
  runtime::Ref<system::ui::FlxSoundTray> soundTray;
  SoundTrayFactory _customSoundTray;
  int32_t ticks = 0;
  // Steps run so far, counted as each step starts; input actions key their
  // per-step answers on it.
  int32_t stepCount = 0;
  bool filtersEnabled = true;
  bool _gameJustStarted = false;
  NextState _initialState;
  runtime::Ref<FlxState> _state;
  int32_t _total = 0;
  int32_t _startTime = 0;
  double _accumulator = 0;
  double _elapsedMS = 0;
  double _stepMS = 0;
  double _stepSeconds = 0;
  double _maxAccumulation = 0;
  bool _lostFocus = false;
  runtime::Ref<platform::display::Sprite> _inputContainer;
  bool _skipSplash = false;
  bool _startFullscreen = false;
  NextState _nextState;
  bool _resetGame = false;
  Timer getTimer;
  ErrorGuard errorGuard;

 private:
  void listen();
  void unlisten();
  // Resumes the recorder if a script paused it, saying what did.
  void resumeScriptPause(const char* by);

  bool onStage_ = false;
  // The game's display children (sound tray, splash) over the cameras.
  platform::display::OverlayPresenter overlays_;
  platform::display::PointerRouter pointerRouter_;
  std::vector<uint64_t> inputIds_;
  uint64_t enterFrameId_ = 0;
  uint64_t resizeId_ = 0;
  uint64_t activateId_ = 0;
  uint64_t deactivateId_ = 0;
  uint64_t pauseLiftId_ = 0;
  int32_t crashFiles_ = 0;
};

}  // namespace flixel

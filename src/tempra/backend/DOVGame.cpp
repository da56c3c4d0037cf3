/*
 * Wraps the game's update and draw so that an exception leads to an error screen instead of ending
 * the loop. `guarded` passes a caught error to `errorGuard`, which calls `onCrash`; that builds a
 * report and requests a switch to `FallbackState`, from which the player can go on to the title.
 * `fallbackPending_` links the crash path to the state-switch signal, so errors raised while the
 * switch is under way do not request another one.
 */
#include "tempra/backend/DOVGame.h"

#include <cstdio>

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/system/MessageBox.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/backend/FallbackState.h"
#include "tempra/states/TitleState.h"

namespace tempra::backend {

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;

void DOVGame::construct(int32_t gameWidth, int32_t gameHeight, const InitialState& initialState,
                        int32_t updateFramerate, int32_t drawFramerate, bool skipSplash, bool startFullscreen) {
  FlxGame::construct(gameWidth, gameHeight, initialState, updateFramerate, drawFramerate, skipSplash,
                     startFullscreen);
  // The guard and the listener hold the game weakly, so neither keeps it alive and both do nothing
  // once it is gone.
  runtime::WeakRef<DOVGame> self(this);
  errorGuard = [self](const CaughtError& error) {
    if (DOVGame* game = self.get()) game->onCrash(error);
  };
  // Any finished switch ends the wait for a fallback screen.
  switchListener_ = runtime::makeFunction([self](runtime::Args) {
    if (DOVGame* game = self.get()) game->fallbackPending_ = false;
    return Dynamic();
  });
  FlxG::signals->postStateSwitch.add(switchListener_);
}

DOVGame::~DOVGame() {
  // The listener is kept in a member because removal needs the same function object that was
  // added. The signals may already be gone at teardown, hence the check.
  if (FlxG::signals) FlxG::signals->postStateSwitch.remove(switchListener_);
}

void DOVGame::create() {
  // Set before the base `create` reads it, so the splash is skipped whatever `construct` was
  // given.
  _skipSplash = true;
  FlxGame::create();
}

void DOVGame::update() {
  bool failed = false;
  guarded([this, &failed] {
    try {
      FlxGame::update();
    } catch (...) {
      failed = true;
      // Rethrown so that `guarded` still sees the error and reports it; the flag merely remembers
      // the failure for the step below.
      throw;
    }
  });
  // A screen whose update failed never got to open the overlay it asked
  // for, the departure towards the fallback screen among them; one that
  // fails on every step would wait for it forever.
  if (failed && _state && _state->_requestSubStateReset)
    guarded([this] {
      // The reference keeps the screen alive while its overlay changes. Clearing the request first
      // means that a throw from `resetSubState` does not leave it set for another attempt.
      Ref<flixel::FlxState> screen = _state;
      screen->_requestSubStateReset = false;
      screen->resetSubState();
    });
}

void DOVGame::draw() {
  guarded([this] { FlxGame::draw(); });
}

std::string DOVGame::report(const CaughtError& error) {
  std::string stack;
  for (const runtime::StackItem& item : error.stack) {
    if (!item.file.empty() && item.line > 0) {
      stack += item.file + " (line " + std::to_string(item.line) + ")\n";
      continue;
    }
    const std::string text = item.toString();
    std::printf("%s\n", text.c_str());
    RUNTIME_TRACE(Dynamic(text));
  }
  std::fflush(stdout);
  return "Error caught:" + error.message + "\nCallstack:\n" + stack;
}

// The report is built before the pending check, so repeated errors still print their stack items
// even when no new switch is requested.
void DOVGame::onCrash(const CaughtError& error) {
  const std::string text = report(error);
  // Without a listening game, no error screen can be relied on, so the text is shown in a message
  // box and the process exits with -1.
  if (!listening()) {
    platform::system::MessageBox::alert(text, "Error");
    platform::app::Application::exitProcess(-1);
  }
  if (fallbackPending_) return;
  // Set before the switch is requested and cleared by the listener from `construct` once a switch
  // has finished. A screen that fails on ten steps in the meantime causes one request.
  fallbackPending_ = true;
  Ref<runtime::Function> toTitle = runtime::makeFunction([](runtime::Args) {
    FlxG::switchState(NextState::of<states::TitleState>());
    return Dynamic();
  });
  // The maker runs when the switch needs the new state, which may be after this call returns, so
  // it captures the text and the callback by value.
  FlxG::switchState(NextState::fromMaker([text, toTitle] {
    return Ref<flixel::FlxState>(runtime::make<FallbackState>(text, toTitle));
  }));
}

// Raises an error on purpose; called from within an update or draw, it takes the same path as a
// real failure.
void DOVGame::crashGame() { throw runtime::Error("Null access"); }

RUNTIME_REGISTER() {
  runtime::ClassBuilder<DOVGame>("tempra.backend.DOVGame", "flixel.FlxGame")
      // The exception value's `message`, or its text.
      .rawMethod("onCrash", 1,
                 [](DOVGame* self, runtime::Args args) {
                   const Dynamic e = args.empty() ? Dynamic() : args[0];
                   Dynamic message = runtime::Reflect::field(e, runtime::Symbol("message"));
                   // A script value brings no stack items, so the report ends right after its
                   // "Callstack:" line.
                   self->onCrash({message.isNull() ? e.toString() : message.toString(), {}});
                   return Dynamic();
                 })
      .staticMethod("crashGame", &DOVGame::crashGame);
}

}  // namespace tempra::backend

#pragma once
// The game object: the engine's game with every frame function under the
// error guard. An error that escapes a screen, object or script becomes a
// report with its call stack, shown on the fallback screen until Confirm
// leads back to the title screen; the game keeps running. The engine's
// intro splash never shows.
//
// An error in the first `create`, before frames reach the game, has no
// frame to show a screen in: its report goes to a message box captioned
// "Error" (the log where none opens) and the process ends with -1.

#include <cstdint>
#include <string>

#include "flixel/FlxGame.h"

namespace tempra::backend {

class DOVGame : public flixel::FlxGame {
  RUNTIME_OBJECT(DOVGame)
 public:
  void construct(int32_t gameWidth = 0, int32_t gameHeight = 0, const InitialState& initialState = {},
                 int32_t updateFramerate = 60, int32_t drawFramerate = 60, bool skipSplash = false,
                 bool startFullscreen = false);
  ~DOVGame() override;

  void create() override;
  // Each guarded on its own, so an error in the update still lets the
  // frame draw. After a failed update the screen's requested overlay
  // opens, so a screen that fails on every step still departs.
  void update() override;
  void draw() override;

  // Builds the report and requests the fallback screen. While one is on
  // its way, a further error is only logged: a screen that fails on every
  // frame must not restart its departure over and over.
  void onCrash(const CaughtError& error);
  // "Error caught:" + message + "\nCallstack:\n", then "file (line n)\n"
  // for each file position of the stack; other items go to standard output
  // and the trace.
  static std::string report(const CaughtError& error);
  // Raises "Null access"; reached only by name.
  static void crashGame();

 private:
  bool fallbackPending_ = false;
  runtime::Ref<runtime::Function> switchListener_;
};

}  // namespace tempra::backend

#pragma once
// The game's own game object on a fake clock over a temporary content
// root, with player 1 on the keyboard, and the globals the screens touch
// put back after each test: preferences, players, the song clock and chart,
// the transition flags and classes, and the crash-file folder.

#include <memory>
#include <string>
#include <vector>

#include "flixel/FlxGame.h"
#include "flixel/GameProbe.h"
#include "flixel/util/FlxSaveTestFolder.h"
#include "platform/input/KeyboardEvent.h"
#include "runtime/Dynamic.h"
#include "tempra/GameFixture.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/support/ContentRoot.h"

namespace game_test {

class ScreenGameTest : public ContentRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the game object with its first state, at 50 steps a second so
  // that a 20 ms frame is one step of 0.02 s.
  void start(flixel::FlxGame::InitialState initial, bool skipSplash = true);
  // One frame event, `ms` after the last.
  void frame(int ms = 20);
  void frames(int count, int ms = 20);
  // A key going down (and up in the next frame for `tap`) as the stage
  // reports it, with the character it types; the engine sees it at the
  // next step.
  static void keyDown(int keyCode);
  static void keyUp(int keyCode);
  static platform::input::KeyboardEvent keyEvent(int keyCode);
  // Down for one frame, then up after another.
  void tap(int keyCode);
  flixel::FlxState* state() const;
  // The fallback screen's report, or empty when another screen is current.
  std::string shownReport() const;
  // The current screen destroyed and the game let go, with the graphics it
  // cached, so that another game can start.
  void endGame();

  runtime::Ref<tempra::backend::DOVGame> game;
  int32_t now = 1000;
  std::string crashFolder;
  // The error lines the log received.
  std::vector<std::string> errors;

 private:
  static void clearBoundSlots();

  SaveTestFolder saves_;
  tempra_test::StaticsSnapshot prefs_{"tempra.data.ClientPrefs"};
  std::unique_ptr<probe::GlobalManagers> managers_;
  std::vector<runtime::Ref<runtime::Function>> listeners_;
  runtime::Dynamic song_, outState_, inState_, defaultState_, bpmMap_;
  runtime::Ref<flixel::util::FlxSave> engineSave_;
  // The screens that ran a frame, weakly: a game the test let go of goes
  // as it would.
  std::vector<runtime::WeakRef<flixel::FlxState>> ran_;
  double songPosition_ = 0, bpm_ = 100;
};

}  // namespace game_test

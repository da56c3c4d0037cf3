/*
 * Runs a whole game inside a test and hides its traces from the next test. SetUp saves the globals
 * the screens write to, start builds the game on the fake clock `now`, and each frame moves that
 * clock and dispatches one enterFrame event on the stage. Key helpers dispatch stage events too,
 * so a key change needs a later frame before the game acts on it. Every frame also notes the
 * running screen in ran_, which TearDown uses to destroy leftovers before it puts the globals
 * back.
 */
#include "tempra/support/ScreenGame.h"

#include <SDL2/SDL_scancode.h>

#include <filesystem>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyTranslator.h"
#include "platform/input/KeyboardEvent.h"
#include "tempra/backend/FallbackState.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/Conductor.h"
#include "tempra/states/PlayState.h"

namespace game_test {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using flixel::system::debug::log::LogStyle;
using tempra::backend::MusicBeatState;
using tempra::data::Conductor;

void ScreenGameTest::SetUp() {
  ContentRootTest::SetUp();
  managers_ = std::make_unique<probe::GlobalManagers>();
  song_ = tempra::states::PlayState::SONG;
  outState_ = MusicBeatState::transitionOutState;
  inState_ = MusicBeatState::transitionInState;
  defaultState_ = MusicBeatState::_defaultTransState;
  bpmMap_ = runtime::Dynamic(Conductor::bpmChangeMap);
  songPosition_ = Conductor::songPosition;
  engineSave_ = FlxG::save;
  bpm_ = Conductor::get_bpm();
  crashFolder = root + "/crash/";
  flixel::FlxGame::crashFolder = crashFolder;
  tempra::backend::PlayerSettings::reset();
  // Slots bound by an earlier test are kept by name; each test binds its
  // own in its fresh save folder.
  clearBoundSlots();
  // The handle is kept because TearDown has to pass the same function to remove.
  listeners_.push_back(LogStyle::ERROR()->onLog.add(
      [this](runtime::Dynamic data, runtime::Dynamic) { errors.push_back(data.toString()); }));
}

void ScreenGameTest::TearDown() {
  if (!managers_) return ContentRootTest::TearDown();  // its set-up failed first
  if (game) {
    // The screen is destroyed before its reference is dropped; dropping it alone would not run
    // destroy.
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
  }
  // Every screen that ran, also in a game the test let go of first: one
  // still alive must go through destroy, or its listeners on the stage
  // outlive the test.
  for (const auto& weak : ran_)
    if (auto screen = weak.lock(); screen && screen->exists) screen->destroy();
  ran_.clear();
  // The listener captures this fixture while the log style is shared, so one left behind would
  // write into a dead object.
  LogStyle::ERROR()->onLog.remove(listeners_[0]);
  if (FlxG::keys) FlxG::keys->reset();
  tempra::backend::PlayerSettings::reset();
  tempra::states::PlayState::SONG = song_;
  MusicBeatState::transitionOutState = outState_;
  MusicBeatState::transitionInState = inState_;
  MusicBeatState::_defaultTransState = defaultState_;
  // The map was stored as a Dynamic, so its array is taken out again to fit the typed field.
  Conductor::bpmChangeMap = runtime::Ref<runtime::Array>(bpmMap_.asArray());
  Conductor::songPosition = songPosition_;
  FlxG::save = engineSave_;
  Conductor::set_bpm(bpm_);
  // These two flags are not saved in SetUp: they are simply cleared, so a skip requested by one
  // test cannot affect the next.
  FlxTransitionableState::skipNextTransIn = false;
  FlxTransitionableState::skipNextTransOut = false;
  flixel::FlxGame::crashFolder.clear();
  clearBoundSlots();
  managers_.reset();
  ContentRootTest::TearDown();
}

void ScreenGameTest::clearBoundSlots() {
  if (flixel::util::_FlxSave::FlxSharedObject::all) flixel::util::_FlxSave::FlxSharedObject::all->entries.clear();
}

void ScreenGameTest::start(flixel::FlxGame::InitialState initial, bool skipSplash) {
  game = runtime::make<tempra::backend::DOVGame>(1280, 720, initial, 50, 50, skipSplash, false);
  // Set before the game joins the stage, so the times it reads from then on come from `now`. The
  // lambda captures the fixture, so the game must not be run after the fixture is gone.
  game->getTimer = [this] { return now; };
  tempra::backend::PlayerSettings::init();
  game->addToStage();
}

void ScreenGameTest::frame(int ms) {
  // The clock moves first, so the step run by this event already sees the new time: from 1000, a
  // default frame runs at 1020.
  now += ms;
  platform::input::Event event;
  platform::app::Stage::current().enterFrame.dispatch(event);
  if (FlxG::game && FlxG::game->_state) {
    flixel::FlxState* running = FlxG::game->_state.get();
    // Only a change of screen adds an entry, so a long run on one screen stays at one. A screen
    // that is replaced within a single frame event is never noted here.
    if (ran_.empty() || ran_.back().get() != running) ran_.emplace_back(running);
  }
}

void ScreenGameTest::frames(int count, int ms) {
  for (int i = 0; i < count; ++i) frame(ms);
}

platform::input::KeyboardEvent ScreenGameTest::keyEvent(int keyCode) {
  using platform::input::KeyTranslator;
  platform::input::KeyboardEvent e;
  e.keyCode = keyCode;
  // The character and place the window layer gives the first key of a US
  // keyboard with this code: the keyboard tells letters from navigation
  // keys by the character.
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
    if (KeyTranslator::keyCode(0, scancode) == keyCode) {
      e.charCode = KeyTranslator::charCode(0, scancode);
      e.location = KeyTranslator::location(scancode);
      // The lowest matching scancode wins. With no match the character and place keep the event's
      // defaults.
      break;
    }
  return e;
}

void ScreenGameTest::keyDown(int keyCode) {
  platform::input::KeyboardEvent e = keyEvent(keyCode);
  platform::app::Stage::current().keyDown.dispatch(e);
}

void ScreenGameTest::keyUp(int keyCode) {
  platform::input::KeyboardEvent e = keyEvent(keyCode);
  platform::app::Stage::current().keyUp.dispatch(e);
}

// Two frames pass, so `now` ends 40 ms later. The frame between the events lets the game see the
// key held before it is released.
void ScreenGameTest::tap(int keyCode) {
  keyDown(keyCode);
  frame();
  keyUp(keyCode);
  frame();
}

flixel::FlxState* ScreenGameTest::state() const { return game ? game->_state.get() : nullptr; }

std::string ScreenGameTest::shownReport() const {
  auto* fallback = dynamic_cast<tempra::backend::FallbackState*>(state());
  return fallback ? fallback->warningMessage : std::string();
}

// Leaves ran_ and `now` as they are, so a second game carries on from the same clock and TearDown
// still visits the first game's screens.
void ScreenGameTest::endGame() {
  if (game && game->_state) game->_state->destroy();
  if (game) game->_state = nullptr;
  game = nullptr;
  if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
}

}  // namespace game_test

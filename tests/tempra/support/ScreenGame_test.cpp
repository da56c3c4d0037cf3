#include "tempra/support/ScreenGame.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "tempra/backend/MusicBeatState.h"

namespace {

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;

class ScreenKeysTest : public game_test::ScreenGameTest {};

// The keyboard tells a letter from the navigation key with the same code
// by the character the key types ("A" and End share one): the keys a test
// presses reach the game as the keys a player presses.
TEST_F(ScreenKeysTest, EveryKeyReachesTheGameAsItself) {
  start(flixel::FlxGame::InitialState::of<tempra::backend::MusicBeatState>());
  frame();
  for (const FlxKey::Named& key : FlxKey::keys()) {
    SCOPED_TRACE(key.name);
    keyDown(key.code);
    frame();
    EXPECT_EQ(FlxG::keys->firstPressed(), key.code) << "read as " << FlxKey::toString(FlxG::keys->firstPressed()).value_or("nothing");
    keyUp(key.code);
    frame();
    EXPECT_FALSE(FlxG::keys->checkStatus(key.code, flixel::input::FlxInputState::PRESSED)) << "still held";
  }
}

}  // namespace

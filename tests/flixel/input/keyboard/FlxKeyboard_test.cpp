/*
 * Exercises the key name table and a keyboard that is fed with key events dispatched on the
 * current stage. An event changes a key's state at once, and update() then moves it along: a fresh
 * press is still "just pressed" after the first update and plainly pressed after the second. The
 * last test saves that state with record() and plays it into a second keyboard.
 */
#include "flixel/input/keyboard/FlxKeyboard.h"

#include <gtest/gtest.h>

#include <map>

#include "flixel/input/keyboard/FlxKey.h"
#include "platform/app/Stage.h"
#include "runtime/Object.h"

namespace flixel::input::keyboard {
namespace {

using platform::app::Stage;
using platform::input::KeyboardEvent;

// The keyboard hears events through the current stage, which the tests share, so each fixture
// destroys its own keyboard when it ends.
struct KeyboardFixture : ::testing::Test {
  runtime::Ref<FlxKeyboard> keys = runtime::make<FlxKeyboard>();
  ~KeyboardFixture() override { keys->destroy(); }

  static KeyboardEvent event(int charCode, int keyCode) {
    KeyboardEvent e;
    e.charCode = charCode;
    e.keyCode = keyCode;
    return e;
  }
  // Listeners take the event by non-const reference, so it has to be a named variable rather than
  // a temporary.
  void down(int charCode, int keyCode) {
    auto e = event(charCode, keyCode);
    Stage::current().keyDown.dispatch(e);
  }
  void up(int charCode, int keyCode) {
    auto e = event(charCode, keyCode);
    Stage::current().keyUp.dispatch(e);
  }
};

// Name lookup ignores case ("escape" gives 27) and answers -1 for an unknown name, while an
// unknown code gives an empty optional. The loop dereferences that optional, so it relies on each
// listed code having a name.
TEST(FlxKeyTest, NamesRoundTripAndUnknownsAreNone) {
  for (const auto& k : FlxKey::keys()) EXPECT_EQ(FlxKey::fromString(*FlxKey::toString(k.code)), k.code) << k.name;
  EXPECT_EQ(FlxKey::keys().size(), 99u);
  EXPECT_EQ(FlxKey::toString(302), "MENU");
  EXPECT_EQ(FlxKey::toString(-2), "ANY");
  EXPECT_FALSE(FlxKey::toString(0));
  EXPECT_FALSE(FlxKey::toString(1000));
  EXPECT_EQ(FlxKey::fromString("escape"), 27);
  EXPECT_EQ(FlxKey::fromString("any"), -2);
  EXPECT_EQ(FlxKey::fromString("F13"), -1);
  EXPECT_EQ(FlxKey::fromString(""), -1);
}

// The key code alone is ambiguous and the character code settles it: 80 is F1 with character 0 but
// P with 112, and 69 is nothing, E or numpad five with 0, 101 or 53.
TEST_F(KeyboardFixture, CorrectionTable) {
  struct Case {
    int charCode, keyCode;
    int32_t pressed;  // -1: nothing
  };
  const Case cases[] = {{0, 80, FlxKey::F1},  {0, 90, FlxKey::F11},     {0, 69, -1},
                        {101, 69, FlxKey::E}, {49, 38, FlxKey::ONE},    {112, 80, FlxKey::P},
                        {47, 79, FlxKey::SLASH}, {53, 69, FlxKey::NUMPADFIVE}, {0, 266, FlxKey::DELETE}};
  for (const auto& c : cases) {
    // reset() leaves a held key "just released", and the two updates let it settle, so
    // firstJustPressed() sees only the key of this row.
    keys->reset();
    keys->update();
    keys->update();
    down(c.charCode, c.keyCode);
    EXPECT_EQ(keys->firstJustPressed(), c.pressed) << c.charCode << "_" << c.keyCode;
    up(c.charCode, c.keyCode);
  }
}

TEST_F(KeyboardFixture, JustPressedHoldsOneStepAndResetReleases) {
  down(97, 65);
  keys->update();
  EXPECT_TRUE(keys->justPressed->check(FlxKey::A));
  // State 2 is "just pressed", and ANY asks whether some key is in it.
  EXPECT_TRUE(keys->checkStatus(FlxKey::ANY, 2));
  EXPECT_FALSE(keys->justPressed->get_NONE());
  keys->update();
  EXPECT_FALSE(keys->justPressed->check(FlxKey::A));
  EXPECT_TRUE(keys->pressed->check(FlxKey::A));
  keys->reset();
  EXPECT_TRUE(keys->justReleased->check(FlxKey::A));
  EXPECT_TRUE(keys->justReleased->get_ANY());
  keys->update();
  keys->update();
  EXPECT_TRUE(keys->released->check(FlxKey::A));
  EXPECT_FALSE(keys->justReleased->get_ANY());
}

// An unlisted code matches no state, not even 0, so it doesn't count as released. An empty list is
// false too, but a list holding NONE is true while nothing is pressed.
TEST_F(KeyboardFixture, QueriesOnUnknownCodesAreFalse) {
  EXPECT_FALSE(keys->checkStatus(65, 7));
  EXPECT_FALSE(keys->checkStatus(1000, 1));
  EXPECT_FALSE(keys->checkStatusUnsafe(1000, 0));
  EXPECT_FALSE(keys->pressed->check(-5));
  EXPECT_FALSE(keys->anyPressed({}));
  EXPECT_TRUE(keys->anyPressed({FlxKey::NONE}));
  EXPECT_EQ(keys->firstJustPressed(), -1);
}

TEST_F(KeyboardFixture, PreventedKeyStopsLaterListenersAndDisabledKeyboardIgnoresKeys) {
  keys->preventDefaultKeys = {FlxKey::TAB};
  int heard = 0;
  // This listener is added after the fixture's keyboard, so the keyboard gets the event first and
  // can stop it. Once disabled, the keyboard lets the next event through and `heard` becomes 1.
  auto id = Stage::current().keyDown.add([&](KeyboardEvent&) { ++heard; });
  down(9, 9);
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(keys->pressed->check(FlxKey::TAB));
  keys->enabled = false;
  down(98, 66);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(keys->pressed->check(FlxKey::B));
  Stage::current().keyDown.remove(id);
}

TEST_F(KeyboardFixture, RecordHoldsTheDownKeysAndPlaybackRestoresOnlyThose) {
  EXPECT_FALSE(keys->record());
  down(97, 65);
  down(0, 16);
  keys->update();
  auto recorded = keys->record();
  ASSERT_TRUE(recorded);
  std::map<int32_t, int32_t> pairs;
  for (const auto& pair : *recorded) pairs[pair->code] = pair->value;
  EXPECT_EQ(pairs, (std::map<int32_t, int32_t>{{FlxKey::SHIFT, 2}, {FlxKey::A, 2}}));
  up(97, 65);
  keys->update();
  ASSERT_TRUE(keys->record());
  EXPECT_EQ(keys->record()->size(), 1u);  // a just-released key is not recorded

  auto other = runtime::make<FlxKeyboard>();
  // B is held beforehand and missing from the recording, so it shows that playback doesn't release
  // keys it has no entry for. The `last` value of A shows that playback leaves that field alone.
  other->getKey(FlxKey::B)->current = 1;
  other->getKey(FlxKey::A)->last = 1;
  FlxKeyboard::Record replay = *recorded;
  // A replay file may hold anything: bad states, unknown codes, holes.
  replay.push_back(runtime::make<system::replay::CodeValuePair>(FlxKey::C, 7));
  replay.push_back(runtime::make<system::replay::CodeValuePair>(1000, 1));
  replay.push_back(nullptr);
  other->playback(replay);
  EXPECT_TRUE(other->justPressed->check(FlxKey::A));
  EXPECT_TRUE(other->justPressed->check(FlxKey::SHIFT));
  EXPECT_EQ(other->getKey(FlxKey::A)->last, 1);
  EXPECT_TRUE(other->pressed->check(FlxKey::B));
  EXPECT_TRUE(other->released->check(FlxKey::C));
  other->destroy();
}

}  // namespace
}  // namespace flixel::input::keyboard

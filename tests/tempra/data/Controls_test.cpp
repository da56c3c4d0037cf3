/*
 * Tests how Controls turns keys and gamepad buttons into named properties such as ACCEPT or
 * NOTE_LEFT_P. A test builds a set with a keyboard scheme, feeds it key or button events through
 * the game fixture, runs a step, and compares the names of all properties that then read true.
 * Other tests look straight at the input lists behind the actions after binding, unbinding,
 * copying or detaching a device. The order matters throughout: an event shows after the next step,
 * and press and release edges move on when the properties are read.
 */
#include "tempra/data/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "flixel/input/actions/FlxActionInputDigitalKeyboard.h"
#include "flixel/input/actions/FlxActionManager.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "tempra/GameFixture.h"

namespace {

using flixel::FlxG;
using runtime::Ref;
using tempra::data::Control;
using tempra::data::Controls;
using tempra::data::Device;
using tempra::data::KeyboardScheme;
using ID = flixel::input::gamepad::FlxGamepadInputID;

struct ControlsTest : tempra_test::GameFixture {
  static Ref<Controls> make(KeyboardScheme scheme = KeyboardScheme::none()) {
    return runtime::make<Controls>("p", scheme);
  }
  // Every property that reads true this step, by name.
  static std::set<std::string> on(Controls& c) {
    std::set<std::string> names;
// Expands to one test per action in the project's own list, so a new action is covered without a
// change here. The stringised property name goes into the set. Reading is not free of effects: it
// is also what moves each action's edges on.
#define TEMPRA_TEST_READ(member, actionName, prop) \
  if (c.get_##prop()) names.insert(#prop);
    TEMPRA_CONTROLS_ACTIONS(TEMPRA_TEST_READ)
#undef TEMPRA_TEST_READ
    return names;
  }
  // Compares the id alone and not the device, so equal bindings on two gamepads are both counted.
  static size_t inputsWith(const Controls::Action& action, int32_t id) {
    return std::count_if(action.inputs->begin(), action.inputs->end(),
                         [&](const auto& input) { return input->inputID == id; });
  }
  // The character a key types, as the window reports it with the key.
  static int charOf(int keyCode) {
    // Letters are reported in lower case: key 65 gives 97, "a". Digits and space keep their code,
    // and keys that type nothing here, such as Enter, give 0.
    if (keyCode >= 65 && keyCode <= 90) return keyCode + 32;
    if (keyCode >= 48 && keyCode <= 57) return keyCode;
    return keyCode == 32 ? 32 : 0;
  }
  // The step belongs to the press: when this returns, the properties are in the one step where the
  // press edge reads true.
  static void press(int keyCode) {
    key(true, charOf(keyCode), keyCode);
    step();
  }
  static void release(int keyCode) {
    key(false, charOf(keyCode), keyCode);
    step();
  }
  using Names = std::set<std::string>;
};

TEST_F(ControlsTest, AFreshSetReadsNothingAndNamesItsMembers) {
  auto c = make();
  EXPECT_EQ(c->keyboardScheme, KeyboardScheme::none());
  EXPECT_TRUE(on(*c).empty());
  // The dodge action exists as a member but is in none of the name lookups, so the size is 28
  // without its three names.
  EXPECT_EQ(c->byName->size(), 28u);
  EXPECT_EQ(c->digitalActions->size(), 28u);
  for (const char* dodge : {"note_dodge", "note_dodge-press", "note_dodge-release"})
    EXPECT_FALSE(c->byName->exists(runtime::Dynamic(dodge))) << dodge;
  EXPECT_EQ(c->byName->get("ui_up-press").as<Controls::Action>(), c->_ui_upP.get());
  EXPECT_EQ(c->getActionFromControl(Control::NOTE_LEFT), c->_note_left.get());
}

TEST_F(ControlsTest, SoloLeftPressesHoldsAndReleasesBothDirections) {
  auto c = make(KeyboardScheme::solo());
  press(37);
  // In the press step, a direction reads as held and as just pressed together. The next step drops
  // the "_P" names, and the release step shows "_R" alone.
  EXPECT_EQ(on(*c), (Names{"UI_LEFT", "UI_LEFT_P", "NOTE_LEFT", "NOTE_LEFT_P"}));
  // Asking by name and asking by property must agree within the same step.
  EXPECT_EQ(c->checkByName("ui_left-press"), c->get_UI_LEFT_P());
  step();
  EXPECT_EQ(on(*c), (Names{"UI_LEFT", "NOTE_LEFT"}));
  step();
  EXPECT_EQ(on(*c), (Names{"UI_LEFT", "NOTE_LEFT"}));
  release(37);
  EXPECT_EQ(on(*c), (Names{"UI_LEFT_R", "NOTE_LEFT_R"}));
  step();
  EXPECT_TRUE(on(*c).empty());
}

TEST_F(ControlsTest, SchemesDecideWhichPropertiesAKeyDrives) {
  struct Case {
    const char* what;
    KeyboardScheme scheme;
    int key;
    Names pressed;
  } cases[] = {
      {"solo enter", KeyboardScheme::solo(), 13, {"ACCEPT", "PAUSE"}},
      {"solo space", KeyboardScheme::solo(), 32, {"ACCEPT"}},
      {"duo(true) W", KeyboardScheme::duo(true), 87, {"UI_UP", "UI_UP_P", "NOTE_UP", "NOTE_UP_P"}},
      {"duo(true) G", KeyboardScheme::duo(true), 71, {"ACCEPT"}},
      {"duo(true) Z", KeyboardScheme::duo(true), 90, {"ACCEPT"}},
      {"duo(false) enter", KeyboardScheme::duo(false), 13, {"PAUSE"}},
      {"duo(false) W", KeyboardScheme::duo(false), 87, {}},
      {"none enter", KeyboardScheme::none(), 13, {}},
  };
  for (const auto& c : cases) {
    auto controls = make(c.scheme);
    press(c.key);
    EXPECT_EQ(on(*controls), c.pressed) << c.what;
    // Moves past the step of the press while the key stays down, so edges and one-shot properties
    // should be gone.
    step();
    // Only held properties remain once the press step is over.
    for (const std::string& name : on(*controls)) EXPECT_EQ(name.find("_P"), std::string::npos) << c.what;
    release(c.key);
    step();
  }
}

TEST_F(ControlsTest, SchemesWithAndWithoutResetAndUnbinding) {
  auto c = make(KeyboardScheme::solo());
  // Applying the same scheme with no choice given clears the old keys first, so space is bound
  // once and not twice.
  c->setKeyboardScheme(KeyboardScheme::solo(), std::nullopt);
  EXPECT_EQ(inputsWith(*c->_accept, 32), 1u);
  EXPECT_EQ(inputsWith(*c->_note_leftP, 65), 1u);
  // "reset" binds R and an empty place, which never becomes an input.
  EXPECT_EQ(inputsWith(*c->_reset, -1), 0u);
  EXPECT_EQ(c->_reset->inputs->size(), 1u);

  // With false, the old keys stay and the scheme is added on top, so space and Enter are now on
  // ACCEPT twice.
  c->setKeyboardScheme(KeyboardScheme::solo(), false);
  EXPECT_EQ(inputsWith(*c->_accept, 32), 2u);
  press(32);
  EXPECT_TRUE(c->get_ACCEPT());
  release(32);
  // Unbinding takes away every input with that key, both copies of space, and leaves both copies
  // of Enter.
  c->unbindKeys(Control::ACCEPT, {32});
  EXPECT_EQ(inputsWith(*c->_accept, 32), 0u);
  EXPECT_EQ(inputsWith(*c->_accept, 13), 2u);

  // Removing the keyboard also sets the scheme back to none, so the field keeps matching what is
  // bound.
  c->removeDevice(Device::keys());
  EXPECT_EQ(c->keyboardScheme, KeyboardScheme::none());
  press(13);
  EXPECT_TRUE(on(*c).empty());
}

TEST_F(ControlsTest, ReplaceBindingMovesAKeyOnAllThreeActions) {
  auto c = make(KeyboardScheme::solo());
  // The third argument is the key to add and the fourth the key to remove: 74 comes in, 65 goes
  // out. The new key ends up last, so the list reads {37, 74}.
  c->replaceBinding(Control::NOTE_LEFT, Device::keys(), 74, 65);
  // A direction is three actions, held, pressed and released. If one were missed, the old key
  // would still cause that edge.
  for (Controls::Action* action : {c->_note_left.get(), c->_note_leftP.get(), c->_note_leftR.get()}) {
    EXPECT_EQ(inputsWith(*action, 74), 1u) << action->name;
    EXPECT_EQ(inputsWith(*action, 65), 0u) << action->name;
  }
  EXPECT_EQ(tempra_test::ints(runtime::Dynamic(c->getInputsFor(Control::NOTE_LEFT, Device::keys()))),
            (std::vector<int32_t>{37, 74}));
  size_t before = c->_note_left->inputs->size();
  // With neither a key to add nor one to remove, the call must change nothing.
  c->replaceBinding(Control::NOTE_LEFT, Device::keys(), std::nullopt, std::nullopt);
  EXPECT_EQ(c->_note_left->inputs->size(), before);
  // Replacing single keys does not turn the scheme into custom, unlike copying from another set.
  EXPECT_EQ(c->keyboardScheme, KeyboardScheme::solo());
}

TEST_F(ControlsTest, GetInputsForAppendsToAGivenList) {
  auto c = make(KeyboardScheme::duo(true));
  auto given = tempra_test::list({1});
  auto result = c->getInputsFor(Control::UI_UP, Device::keys(), given);
  // The given list is filled and returned, not copied, so the caller's 1 stays in front of the 87
  // found for UI_UP.
  EXPECT_EQ(result.get(), given.get());
  EXPECT_EQ(tempra_test::ints(runtime::Dynamic(result)), (std::vector<int32_t>{1, 87}));
}

TEST_F(ControlsTest, CopyFromMergesSchemesAndSharesInputs) {
  struct Case {
    const char* what;
    KeyboardScheme mine;
    KeyboardScheme theirs;
    KeyboardScheme result;
  } cases[] = {
      {"none from solo", KeyboardScheme::none(), KeyboardScheme::solo(), KeyboardScheme::solo()},
      {"solo from duo", KeyboardScheme::solo(), KeyboardScheme::duo(true), KeyboardScheme::custom()},
      {"solo from solo", KeyboardScheme::solo(), KeyboardScheme::solo(), KeyboardScheme::custom()},
      {"solo from none", KeyboardScheme::solo(), KeyboardScheme::none(), KeyboardScheme::solo()},
      {"duo from none", KeyboardScheme::duo(false), KeyboardScheme::none(), KeyboardScheme::duo(false)},
  };
  for (const auto& c : cases) {
    auto mine = make(c.mine), theirs = make(c.theirs);
    mine->copyFrom(theirs.get());
    EXPECT_EQ(mine->keyboardScheme, c.result) << c.what;
  }

  auto mine = make(), theirs = make(KeyboardScheme::solo());
  theirs->addDefaultGamepad(0);
  mine->copyFrom(theirs.get());
  // The second copy must add nothing: inputs already present are recognised, and pad 0 stays
  // listed once.
  mine->copyFrom(theirs.get());
  EXPECT_EQ(mine->_accept->inputs->size(), theirs->_accept->inputs->size());
  // The same address, so both sets hold one input object between them and not two equal ones.
  EXPECT_EQ(mine->_accept->inputs->front().get(), theirs->_accept->inputs->front().get());
  EXPECT_EQ(mine->gamepadsAdded, (std::vector<int32_t>{0}));

  auto keysOnly = make();
  keysOnly->copyFrom(theirs.get(), Device::keys());
  EXPECT_EQ(keysOnly->getInputsFor(Control::ACCEPT, Device::gamepad(0))->get_length(), 0);
  EXPECT_EQ(keysOnly->keyboardScheme, KeyboardScheme::solo());
  auto padOnly = make();
  padOnly->gamepadsAdded = {0};
  padOnly->copyFrom(theirs.get(), Device::gamepad(0));
  // Copying for a named gamepad appends its id without looking for it, so 0 is listed twice here,
  // while the full copy above lists it once.
  EXPECT_EQ(padOnly->gamepadsAdded, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(padOnly->getInputsFor(Control::ACCEPT, Device::keys())->get_length(), 0);
}

TEST_F(ControlsTest, DialogueNamesNameTheFirstInput) {
  auto c = make(KeyboardScheme::solo());
  // Enter is bound to ACCEPT as well, but just the first input in the list gives the name.
  EXPECT_EQ(c->getDialogueName(c->_accept.get()), "[SPACE]");
  for (const char* token : {"accept", "Accept", "ACCEPT"})
    EXPECT_EQ(c->getDialogueNameFromToken(token), "[SPACE]");
  EXPECT_EQ(c->getDialogueNameFromToken("back"), c->getDialogueName(c->_back.get()));
  // An action without any input has no name to show and gives dashes, while a token that matches
  // no action throws.
  EXPECT_EQ(c->getDialogueName(c->_note_dodge.get()), "---");
  EXPECT_THROW(c->getDialogueNameFromToken("dodge"), runtime::Error);

  auto mouse = make();
  // A mouse button as first input is a device for which no name can be made, and the error's value
  // says which.
  mouse->_accept->addMouse(0, 2);
  try {
    mouse->getDialogueName(mouse->_accept.get());
    ADD_FAILURE() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.value().toString(), "unhandled device: MOUSE");
  }
}

TEST_F(ControlsTest, UnknownNamesAnswerFalseWithOneWarning) {
  auto c = make(KeyboardScheme::solo());
  tempra_test::LogLines warnings(flixel::system::debug::log::LogStyle::WARNING());
  // The dodge action exists, but a lookup by name does not find it; the answer is false plus a
  // warning, not an exception.
  EXPECT_FALSE(c->checkByName("note_dodge"));
  EXPECT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("note_dodge"), std::string::npos);
}

TEST_F(ControlsTest, DefaultGamepadButtons) {
  auto c = make();
  c->addDefaultGamepad(0);
  auto* pad0 = pad(0);
  auto* pad1 = pad(1);
  struct Case {
    const char* what;
    flixel::input::gamepad::FlxGamepad* pad;
    int32_t button;
    Names pressed;
  } cases[] = {
      {"A", pad0, ID::A, {"ACCEPT", "NOTE_DOWN", "NOTE_DOWN_P"}},
      {"START", pad0, ID::START, {"ACCEPT", "PAUSE"}},
      {"Y", pad0, ID::Y, {"NOTE_UP", "NOTE_UP_P"}},
      {"B", pad0, ID::B, {"BACK", "NOTE_RIGHT", "NOTE_RIGHT_P"}},
      {"pad 1 A", pad1, ID::A, {}},
  };
  // The game reads its controls every step; an action's own edges move on
  // only when it is read.
  for (const auto& k : cases) {
    // The cases use logical button ids, and the pad's mapping turns them into the raw ids its
    // hardware events carry.
    control(k.pad, k.pad->mapping->getRawID(k.button), 1);
    step();
    EXPECT_EQ(on(*c), k.pressed) << k.what;
    control(k.pad, k.pad->mapping->getRawID(k.button), 0);
    step();
    // The result is dropped on purpose: the step of the release still shows the "_R" names, and
    // this read uses them up so that the next one comes back empty.
    on(*c);
    step();
    EXPECT_TRUE(on(*c).empty()) << k.what;
  }
}

TEST_F(ControlsTest, GamepadsAttachAndDetachWithoutTouchingKeys) {
  auto c = make(KeyboardScheme::solo());
  // The number of keys before any gamepad is added; each later step must leave it unchanged.
  size_t keys = c->getInputsFor(Control::NOTE_DOWN, Device::keys())->items.size();
  c->addDefaultGamepad(0);
  c->addDefaultGamepad(0);
  c->addDefaultGamepad(1);
  EXPECT_EQ(c->gamepadsAdded, (std::vector<int32_t>{0, 0, 1}));
  // Adding pad 0 twice binds its buttons twice: two times the four inputs that one pad gives
  // NOTE_DOWN.
  EXPECT_EQ(c->getInputsFor(Control::NOTE_DOWN, Device::gamepad(0))->get_length(), 8);

  c->unbindButtons(Control::NOTE_LEFT, 1, {ID::X});
  // X was bound three times, twice for pad 0 and once for pad 1. Unbinding it on pad 1 leaves the
  // two of pad 0.
  EXPECT_EQ(inputsWith(*c->_note_left, ID::X), 2u);
  c->removeGamepad(0);
  // One call removes all inputs of pad 0, both sets of them, but takes a single 0 off the list.
  EXPECT_EQ(c->gamepadsAdded, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(c->getInputsFor(Control::NOTE_DOWN, Device::gamepad(0))->get_length(), 0);
  EXPECT_EQ(c->getInputsFor(Control::NOTE_DOWN, Device::gamepad(1))->get_length(), 4);
  EXPECT_EQ(c->getInputsFor(Control::NOTE_DOWN, Device::keys())->items.size(), keys);
  // Without an id, the inputs of the remaining gamepads go, but the list of added ids stays as it
  // was.
  c->removeGamepad();
  EXPECT_EQ(c->gamepadsAdded, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(c->getInputsFor(Control::NOTE_DOWN, Device::gamepad(1))->get_length(), 0);
  EXPECT_EQ(c->getInputsFor(Control::NOTE_DOWN, Device::keys())->items.size(), keys);

  // Buttons differ from keys here: -1 is bound as an input of its own, where a key of -1 is left
  // out.
  c->bindButtons(Control::ACCEPT, 0, {-1});
  EXPECT_EQ(inputsWith(*c->_accept, -1), 1u);
}

TEST_F(ControlsTest, KeysAddedAfterButtonsComeSecondInDialogueNames) {
  auto c = make();
  c->addDefaultGamepad(0);
  c->setKeyboardScheme(KeyboardScheme::solo());
  // Changing the keyboard scheme leaves the gamepad inputs in place and appends the keys behind
  // them, so the button still gives the name.
  EXPECT_EQ(c->getDialogueName(c->_accept.get()), "(A)");
}

TEST_F(ControlsTest, InitAddsOneActionManagerToTheInputs) {
  auto managers = [] {
    return std::count_if(FlxG::inputs->list().begin(), FlxG::inputs->list().end(), [](const auto& m) {
      return dynamic_cast<flixel::input::actions::FlxActionManager*>(m.get()) != nullptr;
    });
  };
  auto before = managers();
  Controls::init();
  Controls::init();
  // Two calls to init may add one manager at the most, and none if an earlier test already left
  // one in the shared inputs.
  EXPECT_EQ(managers(), std::max<long>(before, 1));
}

TEST_F(ControlsTest, ScriptsReadPropertiesAndCallOperationsByName) {
  auto c = make(KeyboardScheme::solo());
  press(13);
  EXPECT_TRUE(runtime::Reflect::getProperty(runtime::Dynamic(c), runtime::Symbol("ACCEPT")).isTrue());
  EXPECT_FALSE(runtime::Reflect::getProperty(runtime::Dynamic(c), runtime::Symbol("BACK")).isTrue());
  runtime::Dynamic none(tempra::data::KeyboardScheme::info().create("None"));
  // The second parameter is left out, so this also checks that a script can rely on its default.
  runtime::Reflect::call(runtime::Dynamic(c), runtime::Symbol("setKeyboardScheme"), runtime::Args(&none, 1));
  EXPECT_EQ(c->keyboardScheme, KeyboardScheme::none());
  EXPECT_EQ(c->_accept->inputs->size(), 0u);
}

}  // namespace

// The mouse, the player's controls and the space key as Lua scripts read
// them.

#include <string>
#include <string_view>

#include "flixel/FlxG.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/mouse/FlxMouseButton.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/math/FlxPoint.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts::lua_api {

using flixel::FlxG;
using flixel::input::mouse::FlxMouseButton;

namespace {

// Answers scripts' questions about mouse buttons, keys and the mouse position at the moment of the
// call. Button questions pick a button object by name and ask it for one state. Key questions
// share readKey, where a Reading chooses which control of the name's row the running game is asked
// for, while the space key goes straight to the keyboard. Without the needed device or game the
// answer is false, or 0 for a coordinate.
constexpr int32_t kSpace = 32;

// Names match exactly, so "Right" or a missing name gives the left button. The pointer is borrowed
// from the mouse and may be null.
const FlxMouseButton* button(const LuaText& name) {
  if (!FlxG::mouse) return nullptr;
  if (name && *name == "middle") return FlxG::mouse->_middleButton.get();
  if (name && *name == "right") return FlxG::mouse->_rightButton.get();
  return FlxG::mouse->_leftButton.get();
}

// The controls each name reads, by kind of reading; null where the name
// reads false.
struct KeyName {
  std::string_view name;
  const char* justPressed;
  const char* pressed;
  const char* released;
};

// For "left", keyJustPressed asks for NOTE_LEFT_P and keyPressed for NOTE_LEFT. "accept" has only
// a press entry, so keyPressed("accept") is false even while it is held.
constexpr KeyName kKeyNames[] = {
    {"left", "NOTE_LEFT_P", "NOTE_LEFT", "NOTE_LEFT_R"},
    {"down", "NOTE_DOWN_P", "NOTE_DOWN", "NOTE_DOWN_R"},
    {"up", "NOTE_UP_P", "NOTE_UP", "NOTE_UP_R"},
    {"right", "NOTE_RIGHT_P", "NOTE_RIGHT", "NOTE_RIGHT_R"},
    {"accept", "ACCEPT", nullptr, nullptr},
    {"back", "BACK", nullptr, nullptr},
    {"pause", "PAUSE", nullptr, nullptr},
    {"reset", "RESET", nullptr, nullptr},
};

// Both places that choose by this value treat anything but the first two as Released, so a new
// value needs its own branch in each.
enum class Reading { JustPressed, Pressed, Released };

bool spaceKey(Reading reading) {
  if (!FlxG::keys) return false;
  const flixel::input::FlxBaseKeyList* list = reading == Reading::JustPressed ? FlxG::keys->justPressed.get()
                                              : reading == Reading::Pressed   ? FlxG::keys->pressed.get()
                                                                            : FlxG::keys->justReleased.get();
  return list && list->check(kSpace);
}

bool readKey(const LuaText& name, Reading reading) {
  if (!name) return false;
  // Tested before the game is looked up, so the space key also reads without a running gameplay
  // state.
  if (*name == "space") return spaceKey(reading);
  states::PlayState* game = TempraLua::runningGame();
  if (!game) return false;
  for (const KeyName& key : kKeyNames) {
    if (key.name != *name) continue;
    const char* control = reading == Reading::JustPressed ? key.justPressed
                          : reading == Reading::Pressed   ? key.pressed
                                                          : key.released;
    // A null control ends the test before getControl is called with it.
    return control && game->getControl(control);
  }
  return false;
}

// One coordinate of the mouse on the camera of that name; the position is
// taken from the pool and given back at once.
double mouseOn(const LuaText& camera, double flixel::math::FlxBasePoint::*axis) {
  if (!FlxG::mouse) return 0;
  // A missing camera name is passed on as an empty text.
  const flixel::math::FlxPoint at =
      FlxG::mouse->getScreenPosition(TempraLua::cameraFromString(camera.value_or(std::string())));
  // Copied before put(), because a point back in the pool can be handed out again and overwritten.
  const double value = (*at).*axis;
  at->put();
  return value;
}

}  // namespace

bool mouseClicked(TempraLua&, LuaText name) {
  const FlxMouseButton* b = button(name);
  return b && b->get_justPressed();
}

bool mousePressed(TempraLua&, LuaText name) {
  const FlxMouseButton* b = button(name);
  return b && b->get_pressed();
}

// True only for the moment of letting go, not for as long as the button is up.
bool mouseReleased(TempraLua&, LuaText name) {
  const FlxMouseButton* b = button(name);
  return b && b->get_justReleased();
}

bool keyJustPressed(TempraLua&, LuaText name) { return readKey(name, Reading::JustPressed); }
bool keyPressed(TempraLua&, LuaText name) { return readKey(name, Reading::Pressed); }
bool keyReleased(TempraLua&, LuaText name) { return readKey(name, Reading::Released); }

double getMouseX(TempraLua&, LuaText camera) { return mouseOn(camera, &flixel::math::FlxBasePoint::x); }
double getMouseY(TempraLua&, LuaText camera) { return mouseOn(camera, &flixel::math::FlxBasePoint::y); }

}  // namespace tempra::data::scripts::lua_api

#pragma once
// One player's input: 31 named actions over keyboard keys and gamepad
// buttons, read as Bool properties (`UI_UP_P` true in the step an up input
// was pressed, `NOTE_LEFT` while a left-lane input is held). Keys arrive by
// keyboard scheme or by control, buttons per gamepad; a property reads its
// action, which evaluates once per engine step.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flixel/input/actions/FlxActionDigital.h"
#include "flixel/input/actions/FlxActionSet.h"
#include "runtime/Map.h"
#include "tempra/data/Control.h"
#include "tempra/data/Device.h"
#include "tempra/data/KeyboardScheme.h"

namespace tempra::data {

// field, action name, property; in declaration order.
#define TEMPRA_CONTROLS_ACTIONS(X)                    \
  X(_ui_up, "ui_up", UI_UP)                           \
  X(_ui_left, "ui_left", UI_LEFT)                     \
  X(_ui_right, "ui_right", UI_RIGHT)                  \
  X(_ui_down, "ui_down", UI_DOWN)                     \
  X(_ui_upP, "ui_up-press", UI_UP_P)                  \
  X(_ui_leftP, "ui_left-press", UI_LEFT_P)            \
  X(_ui_rightP, "ui_right-press", UI_RIGHT_P)         \
  X(_ui_downP, "ui_down-press", UI_DOWN_P)            \
  X(_ui_upR, "ui_up-release", UI_UP_R)                \
  X(_ui_leftR, "ui_left-release", UI_LEFT_R)          \
  X(_ui_rightR, "ui_right-release", UI_RIGHT_R)       \
  X(_ui_downR, "ui_down-release", UI_DOWN_R)          \
  X(_note_up, "note_up", NOTE_UP)                     \
  X(_note_left, "note_left", NOTE_LEFT)               \
  X(_note_right, "note_right", NOTE_RIGHT)            \
  X(_note_down, "note_down", NOTE_DOWN)               \
  X(_note_upP, "note_up-press", NOTE_UP_P)            \
  X(_note_leftP, "note_left-press", NOTE_LEFT_P)      \
  X(_note_rightP, "note_right-press", NOTE_RIGHT_P)   \
  X(_note_downP, "note_down-press", NOTE_DOWN_P)      \
  X(_note_upR, "note_up-release", NOTE_UP_R)          \
  X(_note_leftR, "note_left-release", NOTE_LEFT_R)    \
  X(_note_rightR, "note_right-release", NOTE_RIGHT_R) \
  X(_note_downR, "note_down-release", NOTE_DOWN_R)    \
  X(_note_dodge, "note_dodge", NOTE_DODGE)            \
  X(_note_dodgeP, "note_dodge-press", NOTE_DODGE_P)   \
  X(_note_dodgeR, "note_dodge-release", NOTE_DODGE_R) \
  X(_accept, "accept", ACCEPT)                        \
  X(_back, "back", BACK)                              \
  X(_pause, "pause", PAUSE)                           \
  X(_reset, "reset", RESET)

class Controls : public flixel::input::actions::FlxActionSet {
  RUNTIME_OBJECT(Controls)
 public:
  using Action = flixel::input::actions::FlxActionDigital;
  using ActionRef = runtime::Ref<Action>;
  using Input = flixel::input::actions::FlxActionInput;
  using Keys = std::vector<int32_t>;
  using Buttons = std::vector<int32_t>;
  // Control to button list, attached in this order.
  using GamepadBindings = std::vector<std::pair<Control, Buttons>>;

  void construct(const std::string& name, const KeyboardScheme& scheme = KeyboardScheme::none());

#define TEMPRA_CONTROLS_GETTER(field, action, property) \
  bool get_##property() { return field->check(); }
  TEMPRA_CONTROLS_ACTIONS(TEMPRA_CONTROLS_GETTER)
#undef TEMPRA_CONTROLS_GETTER

  // False, with a warning, for a name that is not one of the set's actions.
  bool checkByName(const std::string& name);
  // The held action of a direction control; the one action of the others.
  Action* getActionFromControl(Control control) const;
  // Each action the control feeds with the trigger state its inputs use.
  void forEachBound(Control control, const std::function<void(Action*, int32_t)>& func) const;
  // The first input's name: "[KEY]" or "(BUTTON)"; "---" without inputs.
  std::string getDialogueName(Action* action) const;
  // The control named by `token` in any letter case.
  std::string getDialogueNameFromToken(const std::string& token) const;
  void update() override;
  static void init();

  // Keyboard.
  void setKeyboardScheme(const KeyboardScheme& scheme, std::optional<bool> reset = std::nullopt);
  void bindKeys(Control control, const Keys& keys);
  void unbindKeys(Control control, const Keys& keys);
  void removeKeyboard();
  void replaceBinding(Control control, const Device& device, std::optional<int32_t> newInput,
                      std::optional<int32_t> oldInput);
  void copyFrom(Controls* controls, std::optional<Device> device = std::nullopt);
  void copyTo(Controls* controls, std::optional<Device> device = std::nullopt);
  void mergeKeyboardScheme(const KeyboardScheme& scheme);
  runtime::Ref<runtime::Array> getInputsFor(Control control, const Device& device,
                                            runtime::Ref<runtime::Array> list = nullptr) const;
  void removeDevice(const Device& device);
  static void addKeys(Action* action, const Keys& keys, int32_t state);
  static void removeKeys(Action* action, const Keys& keys);
  static bool isDevice(const Input* input, const Device& device);

  // Gamepads.
  void addGamepad(int32_t id, const GamepadBindings& bindings);
  void addGamepadLiteral(int32_t id, const GamepadBindings& bindings) { addGamepad(id, bindings); }
  void addDefaultGamepad(int32_t id);
  void bindButtons(Control control, int32_t id, const Buttons& buttons);
  void unbindButtons(Control control, int32_t padID, const Buttons& buttons);
  void removeGamepad(int32_t padID = -1);
  static void addButtons(Action* action, const Buttons& buttons, int32_t state, int32_t id);
  static void removeButtons(Action* action, int32_t padID, const Buttons& buttons);
  static bool isGamepad(const Input* input, int32_t padID);

#define TEMPRA_CONTROLS_FIELD(field, action, property) ActionRef field;
  TEMPRA_CONTROLS_ACTIONS(TEMPRA_CONTROLS_FIELD)
#undef TEMPRA_CONTROLS_FIELD
  // The 28 member actions by name.
  runtime::Ref<runtime::StringMap> byName;
  std::vector<int32_t> gamepadsAdded;
  KeyboardScheme keyboardScheme;

 private:
  // The action a control feeds with each trigger: held, press, release
  // for directions; the one action, pressed in this step, for the others.
  struct Bound {
    Action* action;
    int32_t trigger;
  };
  std::vector<Bound> bound(Control control) const;
};

}  // namespace tempra::data

/*
 * Makes the actions, ties each control to the actions it feeds, names an action's first input for
 * dialogue text and offers the class to scripts. construct has to run first: it creates the
 * actions, adds them to the set and fills byName before it applies the keyboard scheme. From then
 * on bound is the one table from a control to its actions and triggers; the action lookup,
 * forEachBound and the gamepad binding read it, so they agree. Scripts come in through the
 * registration at the end, where gamepad bindings arrive as a map and are turned into a sorted
 * list.
 */
#include "tempra/data/Controls.h"

#include <algorithm>
#include <cctype>

#include "flixel/FlxG.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/FlxActionManager.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"

namespace tempra::data {

using flixel::FlxG;
using flixel::input::actions::FlxInputDevice;
using runtime::Dynamic;
using runtime::Ref;
namespace State = flixel::input::FlxInputState;

namespace {

// The gamepad input table's name of an id, "null" for an id it does not name.
std::string gamepadInputName(int32_t id) {
  // A linear search through the table's static fields: members without a getter or with a value
  // that is not an integer are passed over, and the first name with the id wins.
  const runtime::ClassInfo* table = flixel::input::gamepad::FlxGamepadInputID::staticClassSlot();
  if (table)
    for (const std::string& name : table->staticFields())
      if (const runtime::StaticInfo* s = table->staticMember(runtime::Symbol(name)); s && s->get) {
        Dynamic value = s->get();
        if (value.isInt() && value.asInt() == id) return name;
      }
  return "null";
}

// A script's map from control to button list, in control order.
Controls::GamepadBindings bindingsFromMap(const Dynamic& value) {
  Controls::GamepadBindings bindings;
  auto* map = value.as<runtime::MapObject>();
  if (!map) return bindings;
  for (const Dynamic& key : map->keys()) {
    // Keys that are not Control values are skipped rather than converted, so a mixed map still
    // yields its valid entries.
    if (!key.asEnum() || key.asEnum()->enumInfo() != runtime::EnumBinding<Control>::info) continue;
    bindings.emplace_back(runtime::fromDynamic<Control>(key),
                          runtime::fromDynamic<std::vector<int32_t>>(map->get(key)));
  }
  // Sorted by enumerator value, so the attaching order does not hang on how the map lists its
  // keys: ACCEPT (9) and UI_UP (0) come out as UI_UP, ACCEPT.
  std::stable_sort(bindings.begin(), bindings.end(), [](const auto& a, const auto& b) {
    return static_cast<int>(a.first) < static_cast<int>(b.first);
  });
  return bindings;
}

}  // namespace

void Controls::construct(const std::string& name, const KeyboardScheme& scheme) {
  keyboardScheme = KeyboardScheme::none();
  gamepadsAdded.clear();
  byName = runtime::make<runtime::StringMap>();
// The actions have to exist before the add loop and the keyboard scheme below. The dodge actions
// are made too, so their property getters have an object to check.
#define TEMPRA_CONTROLS_MAKE(field, action, property) field = runtime::make<Action>(std::string(action));
  TEMPRA_CONTROLS_ACTIONS(TEMPRA_CONTROLS_MAKE)
#undef TEMPRA_CONTROLS_MAKE
  FlxActionSet::construct(name);
  // Everything but the dodge actions, which no control binds.
  for (Action* action :
       {_ui_up.get(),     _ui_left.get(),    _ui_right.get(),    _ui_down.get(),     _ui_upP.get(),
        _ui_leftP.get(),  _ui_rightP.get(),  _ui_downP.get(),    _ui_upR.get(),      _ui_leftR.get(),
        _ui_rightR.get(), _ui_downR.get(),   _note_up.get(),     _note_left.get(),   _note_right.get(),
        _note_down.get(), _note_upP.get(),   _note_leftP.get(),  _note_rightP.get(), _note_downP.get(),
        _note_upR.get(),  _note_leftR.get(), _note_rightR.get(), _note_downR.get(),  _accept.get(),
        _back.get(),      _pause.get(),      _reset.get()})
    add(action);
  // Filled from the set's own list, so byName holds just the actions added above:
  // checkByName("note_dodge") warns and returns false, while get_NOTE_DODGE still reads its
  // action.
  for (const auto& action : *digitalActions) byName->entries[action->name] = Dynamic(action);
  setKeyboardScheme(scheme, false);
}

// Takes the action's own name, such as ui_up-press, not the property name UI_UP_P.
bool Controls::checkByName(const std::string& name) {
  auto it = byName->entries.find(name);
  Action* action = it == byName->entries.end() ? nullptr : it->second.as<Action>();
  if (!action) {
    FlxG::log->warn(Dynamic("Controls: no action named \"" + name + "\""));
    return false;
  }
  return action->check();
}

// The held action comes first for a direction, which getActionFromControl relies on. UI_LEFT gives
// ui_left with PRESSED, ui_left-press with JUST_PRESSED and ui_left-release with JUST_RELEASED, so
// one button bound to the control becomes three inputs. The pointers are borrowed from the member
// references and must not outlive them.
std::vector<Controls::Bound> Controls::bound(Control control) const {
  auto direction = [](const ActionRef& held, const ActionRef& press, const ActionRef& release) {
    return std::vector<Bound>{{held.get(), State::PRESSED},
                              {press.get(), State::JUST_PRESSED},
                              {release.get(), State::JUST_RELEASED}};
  };
  switch (control) {
    case Control::UI_UP:
      return direction(_ui_up, _ui_upP, _ui_upR);
    case Control::UI_LEFT:
      return direction(_ui_left, _ui_leftP, _ui_leftR);
    case Control::UI_RIGHT:
      return direction(_ui_right, _ui_rightP, _ui_rightR);
    case Control::UI_DOWN:
      return direction(_ui_down, _ui_downP, _ui_downR);
    case Control::NOTE_UP:
      return direction(_note_up, _note_upP, _note_upR);
    case Control::NOTE_LEFT:
      return direction(_note_left, _note_leftP, _note_leftR);
    case Control::NOTE_RIGHT:
      return direction(_note_right, _note_rightP, _note_rightR);
    case Control::NOTE_DOWN:
      return direction(_note_down, _note_downP, _note_downR);
    case Control::RESET:
      return {{_reset.get(), State::JUST_PRESSED}};
    case Control::ACCEPT:
      return {{_accept.get(), State::JUST_PRESSED}};
    case Control::BACK:
      return {{_back.get(), State::JUST_PRESSED}};
    case Control::PAUSE:
      return {{_pause.get(), State::JUST_PRESSED}};
  }
  // Reached only for a value outside the enumerators; getActionFromControl then gives null.
  return {};
}

Controls::Action* Controls::getActionFromControl(Control control) const {
  std::vector<Bound> actions = bound(control);
  return actions.empty() ? nullptr : actions.front().action;
}

void Controls::forEachBound(Control control, const std::function<void(Action*, int32_t)>& func) const {
  for (const Bound& b : bound(control)) func(b.action, b.trigger);
}

// Only the front input counts, so the order of the inputs decides which key or button is shown. A
// null action gives the dashes too, a key id without a name gives "[null]", and a device other
// than keyboard or gamepad throws.
std::string Controls::getDialogueName(Action* action) const {
  if (!action || !action->inputs || action->inputs->empty()) return "---";
  const Input& input = *action->inputs->front();
  switch (input.device) {
    case FlxInputDevice::KEYBOARD:
      return "[" + flixel::input::keyboard::FlxKey::toString(input.inputID).value_or("null") + "]";
    case FlxInputDevice::GAMEPAD:
      return "(" + gamepadInputName(input.inputID) + ")";
    default:
      break;
  }
  runtime::EnumValue* device = runtime::toDynamic(input.device).asEnum();
  throw runtime::Error("unhandled device: " +
                       (device ? device->name() : runtime::toDynamic(input.device).toString()));
}

// Upper-cased to match the registered enum names, the token then leads to a control, its first
// action and that action's first input: "note_left" becomes NOTE_LEFT and names the first input of
// the held action, not of the press or release one.
std::string Controls::getDialogueNameFromToken(const std::string& token) const {
  std::string upper = token;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto control = runtime::fromDynamic<Control>(Dynamic(runtime::EnumBinding<Control>::info->create(upper)));
  return getDialogueName(getActionFromControl(control));
}

void Controls::update() { FlxActionSet::update(); }

void Controls::init() {
  FlxG::inputs->addUniqueType(runtime::make<flixel::input::actions::FlxActionManager>());
}

// The names stand in the order of the enumerators in Control, so a new control has to go in at the
// same place in both lists.
RUNTIME_REGISTER() {
  runtime::defineEnum<Control>(
      "tempra.data.Control", {"UI_UP", "UI_LEFT", "UI_RIGHT", "UI_DOWN", "NOTE_UP", "NOTE_LEFT", "NOTE_RIGHT",
                              "NOTE_DOWN", "RESET", "ACCEPT", "BACK", "PAUSE"});
  using C = Controls;
  runtime::ClassBuilder<C> builder("tempra.data.Controls", "flixel.input.actions.FlxActionSet");
  builder.constructor<std::string, KeyboardScheme>({Dynamic(KeyboardScheme::none().toValue())});
// For _ui_up this registers the field _ui_up, the property UI_UP and the method get_UI_UP, so a
// new entry in the action list reaches scripts without a further line here.
#define TEMPRA_CONTROLS_REGISTER(member, actionName, prop) \
  builder.field(#member, &C::member).getter(#prop, &C::get_##prop).method("get_" #prop, &C::get_##prop);
  TEMPRA_CONTROLS_ACTIONS(TEMPRA_CONTROLS_REGISTER)
#undef TEMPRA_CONTROLS_REGISTER
  builder.field("byName", &C::byName)
      .field("gamepadsAdded", &C::gamepadsAdded)
      .field("keyboardScheme", &C::keyboardScheme)
      .method("checkByName", &C::checkByName)
      .method("getActionFromControl", &C::getActionFromControl)
      .rawMethod("forEachBound", 2,
                 [](C* self, runtime::Args args) {
                   // Without a function as second argument nothing runs. The test comes before
                   // args[0] is read, so a call with fewer than two arguments never indexes past
                   // the end.
                   Ref<runtime::Function> func(args.size() > 1 ? args[1].asFunction() : nullptr);
                   if (!func) return Dynamic();
                   self->forEachBound(runtime::fromDynamic<Control>(args[0]),
                                      [&](C::Action* action, int32_t trigger) {
                                        Dynamic callArgs[] = {Dynamic(action), Dynamic(trigger)};
                                        func->call(callArgs);
                                      });
                   return Dynamic();
                 })
      .method("getDialogueName", &C::getDialogueName)
      .method("getDialogueNameFromToken", &C::getDialogueNameFromToken)
      .method("update", &C::update)
      .staticMethod("init", &C::init)
      .method("setKeyboardScheme", &C::setKeyboardScheme, {Dynamic(true)})
      .method("bindKeys", &C::bindKeys)
      .method("unbindKeys", &C::unbindKeys)
      .method("removeKeyboard", &C::removeKeyboard)
      .method("replaceBinding", &C::replaceBinding)
      .method("copyFrom", &C::copyFrom, {Dynamic()})
      .method("copyTo", &C::copyTo, {Dynamic()})
      .method("mergeKeyboardScheme", &C::mergeKeyboardScheme)
      .method("getInputsFor", &C::getInputsFor, {Dynamic()})
      .method("removeDevice", &C::removeDevice)
      .staticMethod("addKeys", &C::addKeys)
      .staticMethod("removeKeys", &C::removeKeys)
      .staticMethod("isDevice", &C::isDevice)
      .rawMethod("addGamepad", 2,
                 [](C* self, runtime::Args args) {
                   // A missing id means gamepad 0. A missing second argument, or one that is not a
                   // map, gives no bindings: the gamepad is recorded in gamepadsAdded but gets no
                   // buttons.
                   self->addGamepad(args.empty() ? 0 : args[0].asInt(),
                                    bindingsFromMap(args.size() > 1 ? args[1] : Dynamic()));
                   return Dynamic();
                 })
      .rawMethod("addGamepadLiteral", 2,
                 [](C* self, runtime::Args args) {
                   self->addGamepadLiteral(args.empty() ? 0 : args[0].asInt(),
                                           bindingsFromMap(args.size() > 1 ? args[1] : Dynamic()));
                   return Dynamic();
                 })
      .method("addDefaultGamepad", &C::addDefaultGamepad)
      .method("bindButtons", &C::bindButtons)
      .method("unbindButtons", &C::unbindButtons)
      .method("removeGamepad", &C::removeGamepad, {Dynamic(-1)})
      .staticMethod("addButtons", &C::addButtons)
      .staticMethod("removeButtons", &C::removeButtons)
      .staticMethod("isGamepad", &C::isGamepad);
}

}  // namespace tempra::data

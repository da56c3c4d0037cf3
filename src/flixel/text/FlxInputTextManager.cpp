/*
 * Routes keyboard and text events from the stage to the one focused text field. Registering the
 * first field attaches the two stage listeners, and removing the last one detaches them. Both
 * handlers build a typing action and pass it through dispatchTypingAction(), which gives it to the
 * focus and then to the signal. Fields are held as plain pointers, so a field has to be
 * unregistered before it is deleted.
 */
#include "flixel/text/FlxInputTextManager.h"

#include <algorithm>

#include "flixel/text/TypingAction.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/TextEvent.h"
#include "runtime/Bind.h"

namespace flixel::text {

using platform::app::Stage;
using Move = MoveCursorAction;
using Command = TypingCommand;

namespace {
// The engine's key codes of the keys the table reads.
namespace Key {
constexpr int BACKSPACE = 8, ENTER = 13, END = 35, HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40,
              DELETE = 46, A = 65, C = 67, V = 86, X = 88;
}
}  // namespace

FlxInputTextManager::FlxInputTextManager() = default;
// The stage listeners capture this, so they must not outlive the manager.
FlxInputTextManager::~FlxInputTextManager() { removeEvents(); }

void FlxInputTextManager::construct() {
  _mac = false;
  _registeredInputTexts.clear();
  FlxBasic::construct();
}

// The focus is dropped without a call to endFocus(). removeEvents() does nothing when no listener
// is attached, so the destructor may call it again.
void FlxInputTextManager::destroy() {
  FlxBasic::destroy();
  focus = nullptr;
  _registeredInputTexts.clear();
  removeEvents();
}

// Null and fields already in the list are ignored, so one unregister call is enough to remove a
// field.
void FlxInputTextManager::registerInputText(IFlxInputText* input) {
  if (!input || std::find(_registeredInputTexts.begin(), _registeredInputTexts.end(), input) !=
                    _registeredInputTexts.end())
    return;
  _registeredInputTexts.push_back(input);
  if (!listening_) addEvents();
}

void FlxInputTextManager::unregisterInputText(IFlxInputText* input) {
  auto it = std::find(_registeredInputTexts.begin(), _registeredInputTexts.end(), input);
  if (it == _registeredInputTexts.end()) return;
  _registeredInputTexts.erase(it);
  // A field gone from the list must not stay reachable as the focus.
  if (focus == input) focus = nullptr;
  if (_registeredInputTexts.empty() && listening_) removeEvents();
}

// The old field gets endFocus() while focus still points to it; the new one gets startFocus() once
// focus has changed. Null just ends the current focus, and setting the same field again calls
// neither.
void FlxInputTextManager::setFocus(IFlxInputText* input) {
  if (input == focus) return;
  if (IFlxInputText* old = focus) old->endFocus();
  focus = input;
  if (focus) focus->startFocus();
}

void FlxInputTextManager::dispatchTypingAction(const runtime::Ref<runtime::EnumValue>& action) {
  if (!focus || !action) return;
  // The field handles the action first, so signal listeners see it after the change.
  focus->dispatchTypingAction(*action);
  onTypingAction.dispatch(action);
}

void FlxInputTextManager::addEvents() {
  // The returned ids are kept because removeEvents() needs them to detach exactly these two
  // listeners.
  Stage& stage = Stage::current();
  textListener_ = stage.textInput.add([this](platform::input::TextEvent& e) { onTextInput(e); });
  keyListener_ = stage.keyDown.add([this](platform::input::KeyboardEvent& e) { onKeyDown(e); }, 1000);
  listening_ = true;
}

void FlxInputTextManager::removeEvents() {
  if (!listening_) return;
  Stage& stage = Stage::current();
  stage.textInput.remove(textListener_);
  stage.keyDown.remove(keyListener_);
  listening_ = false;
}

void FlxInputTextManager::onTextInput(const platform::input::TextEvent& event) {
  if (event.text == "\r") return;  // new lines come from the key table
  if (focus) dispatchTypingAction(TypingAction::addText(event.text));
}

void FlxInputTextManager::onKeyDown(const platform::input::KeyboardEvent& event) {
  if (!focus) return;
  const bool shift = event.shiftKey();
  const bool alt = event.altKey();
  // The shortcut modifier is Meta when _mac is set and Ctrl otherwise.
  const bool command = _mac ? (event.modifiers & platform::input::KeyModifier::Meta) != 0 : event.ctrlKey();
  auto move = [&](Move::Tag m) { dispatchTypingAction(TypingAction::moveCursor(m, shift)); };
  auto run = [&](Command::Tag c) { dispatchTypingAction(TypingAction::command(c)); };
  switch (event.keyCode) {
    case Key::BACKSPACE: return run(Command::DELETE_LEFT);
    case Key::ENTER: return run(Command::NEW_LINE);
    case Key::DELETE: return run(Command::DELETE_RIGHT);
    // Without the modifier a letter key does nothing here; its character arrives through
    // onTextInput().
    case Key::A: if (command) run(Command::SELECT_ALL); return;
    case Key::C: if (command) run(Command::COPY); return;
    case Key::V: if (command) run(Command::PASTE); return;
    case Key::X: if (command) run(Command::CUT); return;
    // With Ctrl and Shift held and _mac off, Home sends TOP with the shift flag true; with _mac on
    // it stays LINE_LEFT.
    case Key::HOME: return move(command && !_mac ? Move::TOP : Move::LINE_LEFT);
    case Key::END: return move(command && !_mac ? Move::BOTTOM : Move::LINE_RIGHT);
    // The shortcut modifier wins over Alt when both are held.
    case Key::RIGHT: return move(command ? Move::LINE_RIGHT : alt ? Move::WORD_RIGHT : Move::RIGHT);
    case Key::LEFT: return move(command ? Move::LINE_LEFT : alt ? Move::WORD_LEFT : Move::LEFT);
    case Key::DOWN: return move(command && _mac ? Move::BOTTOM : Move::DOWN);
    case Key::UP: return move(command && _mac ? Move::TOP : Move::UP);
    default: return;
  }
}

RUNTIME_REGISTER() {
  using T = FlxInputTextManager;
  runtime::ClassBuilder<T>("flixel.text.FlxInputTextManager", "flixel.FlxBasic")
      .constructor<>()
      .field("_mac", &T::_mac)
      .getter("isTyping", &T::get_isTyping);
}

}  // namespace flixel::text

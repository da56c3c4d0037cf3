/*
 * Registers the typing actions as a runtime enumeration and builds one new value per action, with
 * its arguments packed as dynamic values. Moves and commands travel inside an action as values of
 * their own enumerations.
 */
#include "flixel/text/TypingAction.h"

#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "runtime/Registry.h"

namespace flixel::text {

const runtime::EnumInfo& TypingAction::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("flixel.text.TypingAction", "TypingAction.");
    if (e->constructors().empty()) {
      // The number is the count of arguments, which must match the array each maker below passes.
      // The order must match Tag, whose members serve as indices in createByIndex.
      e->addConstructor(runtime::Symbol("ADD_TEXT"), 1);
      e->addConstructor(runtime::Symbol("MOVE_CURSOR"), 2);
      e->addConstructor(runtime::Symbol("COMMAND"), 1);
    }
    return *e;
  }();
  return info;
}

runtime::Ref<runtime::EnumValue> TypingAction::addText(const std::string& text) {
  const runtime::Dynamic args[] = {runtime::Dynamic(text)};
  return info().createByIndex(ADD_TEXT, args);
}

runtime::Ref<runtime::EnumValue> TypingAction::moveCursor(MoveCursorAction::Tag move, bool shift) {
  const runtime::Dynamic args[] = {runtime::toDynamic(MoveCursorAction::of(move)), runtime::Dynamic(shift)};
  return info().createByIndex(MOVE_CURSOR, args);
}

runtime::Ref<runtime::EnumValue> TypingAction::command(TypingCommand::Tag command) {
  const runtime::Dynamic args[] = {runtime::toDynamic(TypingCommand::of(command))};
  return info().createByIndex(COMMAND, args);
}

RUNTIME_REGISTER() { TypingAction::info(); }

}  // namespace flixel::text

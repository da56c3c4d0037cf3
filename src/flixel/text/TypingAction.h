#pragma once
// What the input text manager hands the focused field: ADD_TEXT(text),
// MOVE_CURSOR(move, shift held) or COMMAND(command).

#include <string>

#include "flixel/text/MoveCursorAction.h"
#include "flixel/text/TypingCommand.h"

namespace flixel::text {

struct TypingAction {
  enum Tag : int { ADD_TEXT, MOVE_CURSOR, COMMAND };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> addText(const std::string& text);
  static runtime::Ref<runtime::EnumValue> moveCursor(MoveCursorAction::Tag move, bool shift);
  static runtime::Ref<runtime::EnumValue> command(TypingCommand::Tag command);
};

}  // namespace flixel::text

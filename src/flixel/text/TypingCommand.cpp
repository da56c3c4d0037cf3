/*
 * Registers the editing commands as a runtime enumeration; the names must keep the order of Tag,
 * because of() looks values up by tag.
 */
#include "flixel/text/TypingCommand.h"

#include "runtime/Bind.h"

namespace flixel::text {

const runtime::EnumInfo& TypingCommand::info() {
  static const runtime::EnumInfo& info =
      *runtime::defineEnum<TypingCommand::Tag>("flixel.text.TypingCommand", {"NEW_LINE", "DELETE_LEFT", "DELETE_RIGHT", "COPY", "CUT", "PASTE", "SELECT_ALL"}, "TypingCommand.");
  return info;
}

RUNTIME_REGISTER() { TypingCommand::info(); }

}  // namespace flixel::text

/*
 * Registers the caret moves as a runtime enumeration; the names must keep the order of Tag,
 * because of() looks values up by tag.
 */
#include "flixel/text/MoveCursorAction.h"

#include "runtime/Bind.h"

namespace flixel::text {

const runtime::EnumInfo& MoveCursorAction::info() {
  static const runtime::EnumInfo& info =
      *runtime::defineEnum<MoveCursorAction::Tag>("flixel.text.MoveCursorAction", {"LEFT", "RIGHT", "UP", "DOWN", "TOP", "BOTTOM", "LINE_LEFT", "LINE_RIGHT", "WORD_LEFT", "WORD_RIGHT"}, "MoveCursorAction.");
  return info;
}

RUNTIME_REGISTER() { MoveCursorAction::info(); }

}  // namespace flixel::text

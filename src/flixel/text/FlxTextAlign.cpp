/*
 * Translates both ways between the alignment strings and the text field's alignment values, and
 * registers the strings as static fields for scripts. Neither direction reports a value it doesn't
 * know; both answer left.
 */
#include "flixel/text/FlxTextAlign.h"

#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::text {

using platform::text::TextFormatAlign;

TextFormatAlign FlxTextAlign::toOpenFL(const std::optional<std::string>& align) {
  if (!align) return TextFormatAlign::LEFT;
  // Compares characters, not addresses, because std::string is on the left; case counts, so
  // "Center" falls through to left.
  if (*align == CENTER) return TextFormatAlign::CENTER;
  if (*align == JUSTIFY) return TextFormatAlign::JUSTIFY;
  if (*align == RIGHT) return TextFormatAlign::RIGHT;
  return TextFormatAlign::LEFT;
}

std::string FlxTextAlign::fromOpenFL(std::optional<TextFormatAlign> align) {
  if (!align) return LEFT;
  switch (*align) {
    case TextFormatAlign::CENTER: return CENTER;
    case TextFormatAlign::JUSTIFY: return JUSTIFY;
    case TextFormatAlign::RIGHT: return RIGHT;
    default: return LEFT;
  }
}

namespace {
// Script-visible holder of the constants; the conversions take the text
std::string kLeft = FlxTextAlign::LEFT, kCenter = FlxTextAlign::CENTER, kRight = FlxTextAlign::RIGHT,
            kJustify = FlxTextAlign::JUSTIFY;
}  // namespace

RUNTIME_REGISTER() {
  // The builder receives addresses, so the strings it points at live at namespace scope and last
  // for the whole run.
  runtime::StaticsBuilder("flixel.text.FlxTextAlign")
      .staticField("LEFT", &kLeft)
      .staticField("CENTER", &kCenter)
      .staticField("RIGHT", &kRight)
      .staticField("JUSTIFY", &kJustify);
}

}  // namespace flixel::text

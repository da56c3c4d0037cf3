#pragma once
// The editors' text field: the kit's field with the system clipboard on
// Ctrl+C (copy the selection, or the whole text when none), Ctrl+X (cut
// it) and Ctrl+V (paste at the caret, over the selection), each reported
// to the screen with its own event as well.

#include <optional>
#include <string>

#include "flixel/addons/ui/FlxUIInputText.h"

namespace extensions {

class FlxUIInputTextEx : public flixel::addons::ui::FlxUIInputText {
  RUNTIME_OBJECT(FlxUIInputTextEx)
 public:
  static const std::string COPY_ACTION;
  static const std::string PASTE_ACTION;
  static const std::string CUT_ACTION;
  static const std::string COPY_EVENT;
  static const std::string PASTE_EVENT;
  static const std::string CUT_EVENT;

  void construct(double x = 0, double y = 0, double width = 150, const std::optional<std::string>& text = {},
                 int32_t size = 8, uint32_t textColor = 0xFF000000, uint32_t backgroundColor = 0xFFFFFFFF,
                 bool embeddedFont = true) {
    FlxUIInputText::construct(x, y, width, text, size, textColor, backgroundColor, embeddedFont);
  }

  void onKeyDown(const platform::input::KeyboardEvent& event) override;
  void onChange(const std::string& action) override;
};

}  // namespace extensions

#pragma once
// A button with a text label: dark grey 8-pixel text, centred over an
// 80-pixel field, three pixels below the button's top.

#include <optional>
#include <string>

#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxTypedButton.h"

namespace flixel::ui {

class FlxButton : public FlxTypedButton {
  RUNTIME_OBJECT(FlxButton)
 public:
  static constexpr int32_t NORMAL = FlxButtonState::NORMAL;
  static constexpr int32_t HIGHLIGHT = FlxButtonState::HIGHLIGHT;
  static constexpr int32_t PRESSED = FlxButtonState::PRESSED;
  static constexpr int32_t DISABLED = FlxButtonState::DISABLED;

  void construct(double x = 0, double y = 0, const std::optional<std::string>& text = {},
                 runtime::Ref<runtime::Function> onClick = nullptr);
  void resetHelpers() override;
  void initLabel(const std::optional<std::string>& text);
  std::optional<std::string> get_text() const;
  std::optional<std::string> set_text(const std::optional<std::string>& text);
  text::FlxText* textLabel() const { return dynamic_cast<text::FlxText*>(label.get()); }
};

}  // namespace flixel::ui

#pragma once
// A button whose label is any sprite; it can render a text into a plain
// sprite label once.

#include <optional>
#include <string>

#include "flixel/ui/FlxTypedButton.h"

namespace flixel::ui {

class FlxSpriteButton : public FlxTypedButton {
  RUNTIME_OBJECT(FlxSpriteButton)
 public:
  void construct(double x = 0, double y = 0, runtime::Ref<FlxSprite> label = nullptr,
                 runtime::Ref<runtime::Function> onClick = nullptr);
  FlxSpriteButton* createTextLabel(const std::optional<std::string>& text, const std::optional<std::string>& font = {},
                                   int32_t size = 8, uint32_t color = 0x333333,
                                   const std::optional<std::string>& align = std::string("center"));
};

}  // namespace flixel::ui

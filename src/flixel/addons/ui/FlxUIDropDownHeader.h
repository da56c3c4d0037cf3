#pragma once
// The closed face of a drop-down: a box showing the chosen label and an
// arrow button at its right end. The box's height is the list's row height.

#include <cstdint>

#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"

namespace flixel::addons::ui {

class FlxUIDropDownHeader : public group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(FlxUIDropDownHeader)
 public:
  static constexpr int32_t HEIGHT = 20;

  void construct(int32_t width = 120, runtime::Ref<FlxSprite> background = nullptr,
                 runtime::Ref<text::FlxText> text = nullptr, runtime::Ref<flixel::ui::FlxButton> button = nullptr);

  runtime::Ref<FlxSprite> background;
  runtime::Ref<text::FlxText> text;
  runtime::Ref<flixel::ui::FlxButton> button;
};

}  // namespace flixel::addons::ui

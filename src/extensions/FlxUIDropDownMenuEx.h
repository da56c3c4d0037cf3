#pragma once
// The editors' drop-down: long lists scroll a row at a time with the mouse
// wheel and the Up and Down keys, rows above the first shown are moved out
// of sight, and the list always opens downward and from its top.

#include <cstdint>

#include "flixel/addons/ui/FlxUIDropDownMenu.h"

namespace extensions {

class FlxUIDropDownMenuEx : public flixel::addons::ui::FlxUIDropDownMenu {
  RUNTIME_OBJECT(FlxUIDropDownMenuEx)
 public:
  // Where rows above the first shown go.
  static constexpr double OUT_OF_SIGHT = -99999;

  void construct(double x = 0, double y = 0, runtime::Ref<runtime::Array> dataList = nullptr,
                 runtime::Ref<runtime::Function> callback = nullptr,
                 runtime::Ref<flixel::addons::ui::FlxUIDropDownHeader> header = nullptr,
                 runtime::Ref<flixel::FlxSprite> dropPanel = nullptr,
                 runtime::Ref<runtime::Array> buttonList = nullptr,
                 runtime::Ref<runtime::Function> uiControlCallback = nullptr);

  void updateButtonPositions() override;
  void checkClickOff() override;
  void showList(bool show) override;

  int32_t currentScroll = 0;
  bool canScroll = true;
};

}  // namespace extensions

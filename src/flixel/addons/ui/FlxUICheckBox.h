#pragma once
// A check box with a label. A press of the left mouse button on the box or
// its label flips `checked`, runs `callback`, then tells the screen
// "click_check_box" with the new state; setting `checked` in code tells
// no one.

#include <cstdint>
#include <string>

#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/text/FlxText.h"
#include "runtime/Array.h"
#include "runtime/Function.h"

namespace flixel::addons::ui {

class FlxUICheckBox : public group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(FlxUICheckBox)
 public:
  static constexpr const char* CLICK_EVENT = "click_check_box";
  static constexpr int32_t BOX_SIZE = 16;

  void construct(double x = 0, double y = 0, const std::string& label = {}, int32_t labelWidth = 100);
  void destroy() override;
  void update(double elapsed) override;

  bool get_checked() const { return checked; }
  bool set_checked(bool value);
  std::string get_text() const;
  std::string set_text(const std::string& value);
  text::FlxText* getLabel() const { return label.get(); }
  // What a click does.
  void click();

  bool checked = false;
  runtime::Ref<runtime::Function> callback;
  std::string name;
  runtime::Ref<runtime::Array> params;
  runtime::Ref<FlxSprite> box;
  runtime::Ref<FlxSprite> mark;
  runtime::Ref<text::FlxText> label;
};

}  // namespace flixel::addons::ui

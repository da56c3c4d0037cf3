#pragma once
// A horizontal slider bound to a numeric field of an object, by name: the
// handle follows the field, and dragging it writes the field, then tells
// the screen "change_slider". Labels show the field's name, the value and
// the two ends of the range.

#include <cstdint>
#include <string>

#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/text/FlxText.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace flixel::addons::ui {

class FlxUISlider : public group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(FlxUISlider)
 public:
  static constexpr const char* CHANGE_EVENT = "change_slider";

  void construct(const runtime::Dynamic& object, const std::string& varString, double x = 0, double y = 0,
                 double minValue = 0, double maxValue = 10, int32_t width = 100, int32_t height = 15,
                 int32_t thickness = 3, uint32_t color = 0xFF000000, uint32_t handleColor = 0xFF828282);
  void destroy() override;
  void update(double elapsed) override;

  double get_value() const { return value; }
  // Writes the bound field; tells no one.
  double set_value(double v);
  // The value at a horizontal position in the world.
  double valueAt(double worldX) const;

  runtime::Dynamic object;
  std::string varString;
  double minValue = 0;
  double maxValue = 10;
  int32_t decimals = 2;
  double value = 0;
  bool dragging = false;
  std::string name;
  runtime::Ref<runtime::Array> params;
  runtime::Ref<runtime::Function> callback;
  runtime::Ref<FlxSprite> body;
  runtime::Ref<FlxSprite> handle;
  runtime::Ref<text::FlxText> nameLabel;
  runtime::Ref<text::FlxText> valueLabel;
  runtime::Ref<text::FlxText> minLabel;
  runtime::Ref<text::FlxText> maxLabel;

 private:
  double readField() const;
  void writeField(double v);
  void placeHandle();
  std::string shown(double v) const;
  int32_t width_ = 100;
};

}  // namespace flixel::addons::ui

#pragma once
// A number with a text field and "-" / "+" buttons. A button steps the
// value by `stepSize`; a typed value counts once committed (Enter, or the
// field losing the keyboard). Either way the value is brought into
// `min` .. `max` and rounded to `decimals`, the field shows it with exactly
// that many decimals, and the screen hears "change_numeric_stepper". Text
// that is no number puts the value back and tells no one; setting `value`
// in code tells no one either.

#include <cstdint>
#include <string>

#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/ui/FlxButton.h"
#include "runtime/Array.h"

namespace flixel::addons::ui {

class FlxUINumericStepper : public group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(FlxUINumericStepper)
 public:
  static constexpr const char* CHANGE_EVENT = "change_numeric_stepper";
  // The editors place steppers 60 px apart and count two stepper widths
  // as 100 px: the field holds a BPM with three decimals, and "+" stands
  // over "-" beside it, so the whole stepper is 53 px wide.
  static constexpr int32_t FIELD_WIDTH = 40;
  static constexpr int32_t BUTTON_WIDTH = 12;

  void construct(double x = 0, double y = 0, double stepSize = 1, double defaultValue = 0, double min = -999,
                 double max = 999, int32_t decimals = 0);
  void destroy() override;
  void update(double elapsed) override;

  double get_value() const { return value; }
  double set_value(double v);
  // The value as the field shows it.
  std::string format(double v) const;
  // A whole number text, finite; nothing else.
  static std::optional<double> parse(const std::string& typed);
  // Takes what the field holds, as a commit does.
  void commit();
  void step(double direction);

  double stepSize = 1;
  double min = -999;
  double max = 999;
  int32_t decimals = 0;
  double value = 0;
  std::string name;
  runtime::Ref<runtime::Array> params;
  runtime::Ref<FlxUIInputText> text_field;
  runtime::Ref<flixel::ui::FlxButton> button_plus;
  runtime::Ref<flixel::ui::FlxButton> button_minus;

 private:
  double bounded(double v) const;
  void broadcast();
  bool wasTyping_ = false;
};

}  // namespace flixel::addons::ui

/*
 * Holds a bounded, rounded number and shows it in a text field with plus and minus buttons. Writes
 * to the number go through set_value, which limits it and rewrites the field. User changes arrive
 * through step for the buttons and commit for typed text, and both end in broadcast; calling
 * set_value directly sends no event. Typed text stays provisional until Enter or loss of focus,
 * which update notices by comparing with the previous frame.
 */
#include "flixel/addons/ui/FlxUINumericStepper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUIAssets.h"
#include "runtime/Bind.h"

namespace flixel::addons::ui {

using flixel::ui::FlxButton;
using runtime::Dynamic;
using runtime::Ref;

namespace {
// The upper limit construct sets on decimals; a request for 12 becomes 10.
constexpr int32_t kMaxDecimals = 10;
}

void FlxUINumericStepper::construct(double x_, double y_, double stepSize_, double defaultValue, double min_,
                                    double max_, int32_t decimals_) {
  FlxTypedSpriteGroup::construct(x_, y_);
  stepSize = stepSize_;
  // Swapped limits are put in order, because std::clamp requires the lower one first: (10, 0)
  // becomes 0 to 10.
  min = std::min(min_, max_);
  max = std::max(min_, max_);
  decimals = std::clamp(decimals_, 0, kMaxDecimals);
  text_field = runtime::make<FlxUIInputText>(0, 0, FIELD_WIDTH, std::string(), 8);
  // Silences the field's own change event, so the screen hears from the stepper and not from each
  // keystroke.
  text_field->broadcastToFlxUI = false;
  Ref<FlxUINumericStepper> self(this);
  text_field->callback = runtime::makeFunction([self](runtime::Args args) {
    // Other edits are ignored, so a half-typed number is not parsed.
    if (args.size() > 1 && args[1].toString() == FlxUIInputText::ENTER_ACTION) self->commit();
    return Dynamic();
  });
  // "+" over "-", together as tall as the field.
  const int32_t buttonHeight = std::max(6, int32_t(std::floor(text_field->get_height() / 2)));
  // The direction, 1 or -1, is captured for the click and multiplies stepSize in step.
  auto makeButton = [&](double at, const char* caption, double direction) {
    auto onClick = runtime::makeFunction([self, direction](runtime::Args) {
      self->step(direction);
      return Dynamic();
    });
    auto button = runtime::make<FlxButton>(FIELD_WIDTH + 1, at, std::string(caption), onClick);
    FlxUIAssets::skinButton(*button, BUTTON_WIDTH, buttonHeight);
    if (text::FlxText* t = button->textLabel()) {
      t->set_color(FlxUIAssets::TEXT);
      // The sign's glyph sits in the middle of its line.
      for (math::FlxPoint& offset : button->labelOffsets) offset->y = (buttonHeight - t->get_height()) / 2.0;
    }
    button->labelAlphas = {1, 1, 1, 0.5};
    return button;
  };
  button_plus = makeButton(0, "+", 1);
  button_minus = makeButton(buttonHeight, "-", -1);
  add(text_field.get());
  add(button_minus.get());
  add(button_plus.get());
  // Comes last because it needs the limits, the decimals and the field. A default of 0 in a range
  // of 5 to 10 starts at 5.
  set_value(defaultValue);
}

void FlxUINumericStepper::destroy() {
  params = nullptr;
  // The callback holds a Ref to this stepper while the stepper holds the field, so clearing it
  // breaks the loop.
  if (text_field) text_field->callback = nullptr;
  FlxTypedSpriteGroup::destroy();
  text_field = nullptr;
  button_plus = button_minus = nullptr;
}

// A value that is not finite keeps the current one. With one decimal, 2.37 becomes 24 / 10 = 2.4.
// If scaling overflows, the unrounded value is used. Clamping comes last, so a limit wins over
// rounding: 1.25 with a maximum of 1.25 rounds to 1.3 and returns to 1.25.
double FlxUINumericStepper::bounded(double v) const {
  if (!std::isfinite(v)) v = value;
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(v * scale) / scale;
  return std::clamp(std::isfinite(rounded) ? rounded : v, min, max);
}

std::string FlxUINumericStepper::format(double v) const {
  // Rounding can produce negative zero, for instance from -0.04 with one decimal.
  if (v == 0) v = 0;  // no "-0"
  // The largest double has 309 digits before the point; with sign, point and 10 decimals that is
  // 321 characters.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

double FlxUINumericStepper::set_value(double v) {
  value = bounded(v);
  if (text_field) text_field->set_text(format(value));
  return value;
}

std::optional<double> FlxUINumericStepper::parse(const std::string& typed) {
  size_t start = 0, end = typed.size();
  while (start < end && std::isspace(static_cast<unsigned char>(typed[start]))) ++start;
  while (end > start && std::isspace(static_cast<unsigned char>(typed[end - 1]))) --end;
  const std::string trimmed = typed.substr(start, end - start);
  if (trimmed.empty() || trimmed.size() > 64) return std::nullopt;
  // Plain decimal notation only: no hexadecimal, infinity or NaN words.
  if (trimmed.find_first_not_of("+-0123456789.eE") != std::string::npos) return std::nullopt;
  // The whole text must be consumed: "12-3" passes the character check but strtod stops after
  // "12", so it is refused. "1e3" gives 1000, while "1e999" overflows and is refused.
  char* stop = nullptr;
  const double v = std::strtod(trimmed.c_str(), &stop);
  if (stop != trimmed.c_str() + trimmed.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

void FlxUINumericStepper::commit() {
  if (!text_field) return;
  const std::string typed = text_field->text;
  // Comparing the text avoids a second event when Enter has already committed it and focus is lost
  // later.
  if (typed == format(value)) return;
  const std::optional<double> parsed = parse(typed);
  if (!parsed) {
    // Unreadable text is replaced by the last good value, with no event.
    text_field->set_text(format(value));
    return;
  }
  set_value(*parsed);
  broadcast();
}

// Starts from the stored value, not the typed text. At a limit the value stays put, but the event
// is still sent.
void FlxUINumericStepper::step(double direction) {
  set_value(value + direction * stepSize);
  broadcast();
}

void FlxUINumericStepper::broadcast() {
  FlxUI::event(CHANGE_EVENT, Dynamic(Ref<FlxUINumericStepper>(this)), Dynamic(value), params);
}

void FlxUINumericStepper::update(double elapsed) {
  // The group updates first because the field changes its focus during its own update.
  FlxTypedSpriteGroup::update(elapsed);
  if (!text_field) return;
  const bool typing = text_field->hasFocus;
  // True for the single frame in which focus was lost, so the text is committed once.
  if (wasTyping_ && !typing) commit();
  wasTyping_ = typing;
}

namespace {
std::string kChange = FlxUINumericStepper::CHANGE_EVENT;
}

RUNTIME_REGISTER() {
  using T = FlxUINumericStepper;
  runtime::ClassBuilder<T>("flixel.addons.ui.FlxUINumericStepper", "flixel.group.FlxTypedSpriteGroup")
      .constructor<double, double, double, double, double, double, int32_t>(
          {Dynamic(0), Dynamic(0), Dynamic(1), Dynamic(0), Dynamic(-999), Dynamic(999), Dynamic(0)})
      .staticField("CHANGE_EVENT", &kChange)
      .property("value", &T::get_value, &T::set_value)
      .field("stepSize", &T::stepSize)
      .field("min", &T::min)
      .field("max", &T::max)
      .field("decimals", &T::decimals)
      .field("name", &T::name)
      .field("params", &T::params)
      .field("text_field", &T::text_field)
      .field("button_plus", &T::button_plus)
      .field("button_minus", &T::button_minus)
      .method("commit", &T::commit);
}

}  // namespace flixel::addons::ui

/*
 * Adds a text label to the typed button, creating it on demand and giving scripts a text property.
 * The label lives in the base class as a plain sprite, and each method here finds it again through
 * textLabel, which yields null for another kind of sprite. Position and later alpha changes stay
 * with the base class.
 */
#include "flixel/ui/FlxButton.h"

#include "flixel/text/FlxTextAlign.h"
#include "runtime/Bind.h"

namespace flixel::ui {

void FlxButton::construct(double x_, double y_, const std::optional<std::string>& text_,
                          runtime::Ref<runtime::Function> onClick) {
  FlxTypedButton::construct(x_, y_, std::move(onClick));
  // Must precede initLabel, which places the text by these offsets. The pressed offset, 1 in the
  // base class, becomes 4.
  for (math::FlxPoint& offset : labelOffsets) offset->y += 3;
  initLabel(text_);
}

void FlxButton::initLabel(const std::optional<std::string>& text_) {
  if (!text_) return;
  const math::FlxPoint& offset = labelOffsets[FlxButtonState::NORMAL];
  set_label(runtime::make<text::FlxText>(x + offset->x, y + offset->y, 80, *text_));
  text::FlxText* t = textLabel();
  t->setFormat(std::nullopt, 8, 0x333333, std::string(text::FlxTextAlign::CENTER));
  // With status NORMAL this picks labelAlphas[0], 0.8; a status outside the table gives 0.
  t->set_alpha(status >= 0 && size_t(status) < labelAlphas.size() ? labelAlphas[size_t(status)] : 0);
  t->drawFrame(true);
}

void FlxButton::resetHelpers() {
  FlxTypedButton::resetHelpers();
  text::FlxText* t = textLabel();
  if (!t) return;
  t->frameWidth = int32_t(get_width());
  t->set_fieldWidth(int32_t(get_width()));
  t->set_size(t->get_size());
}

std::optional<std::string> FlxButton::get_text() const {
  text::FlxText* t = textLabel();
  return t ? std::optional<std::string>(t->text) : std::nullopt;
}

// With a text label present, null empties it but keeps it. Without one, null creates nothing,
// while a string makes a new label that replaces a non-text sprite.
std::optional<std::string> FlxButton::set_text(const std::optional<std::string>& text_) {
  if (text::FlxText* t = textLabel()) {
    t->set_text(text_.value_or(""));
  } else {
    initLabel(text_);
  }
  return text_;
}

namespace {
// Static fields are registered by address, so the compile-time constants are copied into
// variables.
int32_t kNormal = FlxButton::NORMAL, kHighlight = FlxButton::HIGHLIGHT, kPressed = FlxButton::PRESSED,
        kDisabled = FlxButton::DISABLED;
}  // namespace

RUNTIME_REGISTER() {
  using T = FlxButton;
  const runtime::Dynamic none, zero(0);
  runtime::ClassBuilder<T>("flixel.ui.FlxButton", "flixel.ui.FlxTypedButton")
      .constructor<double, double, std::optional<std::string>, runtime::Ref<runtime::Function>>(
          {zero, zero, none, none})
      .staticField("NORMAL", &kNormal)
      .staticField("HIGHLIGHT", &kHighlight)
      .staticField("PRESSED", &kPressed)
      .staticField("DISABLED", &kDisabled)
      .property("text", &T::get_text, &T::set_text)
      .method("initLabel", &T::initLabel);
}

}  // namespace flixel::ui

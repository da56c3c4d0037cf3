/*
 * Draws one outlined line of text and, when it is flagged as a menu item, moves it each frame
 * towards a height worked out from its distance to the selected row. The owning menu changes
 * targetY and the text glides there by itself.
 */
#include "tempra/data/options/ControlText.h"

#include "flixel/FlxG.h"
#include "flixel/math/FlxMath.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"

namespace tempra::data::options {

using flixel::FlxG;
using flixel::math::FlxMath;
using flixel::text::FlxTextBorderStyle;

void ControlText::construct(double x, double y, const std::optional<std::string>& text) {
  forceX = -std::numeric_limits<double>::infinity();
  targetY = 0;
  yMult = 120;
  xAdd = yAdd = 0;
  isMenuItem = false;
  FlxText::construct(x, y, 0, text.value_or(""), 25);
  // The mod's own "fonts/bahn.ttf" when it ships one.
  setFormat(Paths::font("bahn.ttf"), 25, 0xFFFFFF, std::string("left"),
            FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE), 0xFF000000);
}

// One place is 1.3 * yMult pixels: 156 with the default 120, 39 with 30. A targetY of 0 sits at
// 48% of the screen height.
double ControlText::targetYPosition() const {
  return FlxMath::remapToRange(targetY, 0, 1, 0, 1.3) * yMult + FlxG::height * 0.48 + yAdd;
}

void ControlText::snap() { y = targetYPosition(); }

void ControlText::update(double elapsed) {
  if (isMenuItem) {
    const double lerp = FlxMath::getElapsedLerp(0.16, elapsed);
    y += (targetYPosition() - y) * lerp;
    // Negative infinity stands for unset, so 0 and negative numbers remain usable positions. A set
    // forceX is applied at once, without the glide y gets.
    if (forceX != -std::numeric_limits<double>::infinity())
      x = forceX;
    else
      x += ((targetY * 20 + 90 + xAdd) - x) * lerp;
  }
  FlxText::update(elapsed);
}

RUNTIME_REGISTER() {
  using T = ControlText;
  using runtime::Dynamic;
  runtime::ClassBuilder<T>("tempra.data.options.ControlText", "flixel.text.FlxText")
      .constructor<double, double, std::optional<std::string>>({Dynamic(0), Dynamic(0), Dynamic()})
      .field("forceX", &T::forceX)
      .field("targetY", &T::targetY)
      .field("yMult", &T::yMult)
      .field("xAdd", &T::xAdd)
      .field("yAdd", &T::yAdd)
      .field("isMenuItem", &T::isMenuItem)
      .method("snap", &T::snap)
      .method("update", &T::update);
}

}  // namespace tempra::data::options

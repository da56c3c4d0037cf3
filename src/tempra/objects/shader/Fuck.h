#pragma once
// Horizontal slices shifted sideways and one colour channel read from a
// shifted point; the pattern changes in steps of 1 / (60 * `speed`) of
// `iTime`. `amount` (`AMT`) sets how many slices and how far they move,
// meant for 0 to 1.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class Fuck : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(Fuck)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  // Element 0 of `AMT` and `SPEED`, 0 while they have none.
  double get_amount() const;
  double set_amount(double value);
  double get_speed() const;
  double set_speed(double value);

  Param AMT;
  Param SPEED;
  Param iTime;
};

}  // namespace tempra::objects::shader

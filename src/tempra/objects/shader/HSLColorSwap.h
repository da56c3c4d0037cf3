#pragma once
// Recolours a sprite through its `shader` in the HSL model: hue in turns,
// saturation and lightness as fractions, each written by its setter.

#include "runtime/Object.h"
#include "tempra/objects/shader/HSLColorSwapShader.h"

namespace tempra::objects::shader {

class HSLColorSwap : public runtime::Object {
  RUNTIME_OBJECT(HSLColorSwap)
 public:
  void construct();

  const runtime::Ref<HSLColorSwapShader>& get_shader() const { return shader; }
  double set_hue(double value);
  double set_saturation(double value);
  double set_lightness(double value);

  runtime::Ref<HSLColorSwapShader> shader;
  double hue = 0;
  double saturation = 0;
  double lightness = 0;
};

}  // namespace tempra::objects::shader

/*
 * Keeps three recolouring numbers beside the shader that uses them. Each setter writes the shader
 * first and then its own copy, and reading a field gives that copy without asking the shader.
 */
#include "tempra/objects/shader/HSLColorSwap.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void HSLColorSwap::construct() {
  hue = saturation = lightness = 0;
  shader = runtime::make<HSLColorSwapShader>();
}

double HSLColorSwap::set_hue(double value) {
  // Assigning `hue` directly in C++ would change the copy and not the picture, so changes must go
  // through the setter. The copy keeps the number as given; wrapping happens in the shader.
  writeElement(shader->hue.get(), 0, runtime::Dynamic(value));
  return hue = value;
}

double HSLColorSwap::set_saturation(double value) {
  writeElement(shader->saturation.get(), 0, runtime::Dynamic(value));
  return saturation = value;
}

double HSLColorSwap::set_lightness(double value) {
  writeElement(shader->lightness.get(), 0, runtime::Dynamic(value));
  return lightness = value;
}

RUNTIME_REGISTER() {
  using S = HSLColorSwap;
  runtime::ClassBuilder<S>("tempra.objects.shader.HSLColorSwap")
      .constructor<>()
      .getter("shader", &S::get_shader)
      .field("hue", &S::hue)
      .setter("hue", &S::set_hue)
      .field("saturation", &S::saturation)
      .setter("saturation", &S::set_saturation)
      .field("lightness", &S::lightness)
      .setter("lightness", &S::set_lightness)
      .method("set_hue", &S::set_hue)
      .method("set_saturation", &S::set_saturation)
      .method("set_lightness", &S::set_lightness);
}

}  // namespace tempra::objects::shader

/*
 * Holds four colour settings next to the shader that applies them. Each setter writes the shader's
 * parameter and then its own copy, so the two agree as long as changes go through the setters.
 */
#include "tempra/objects/shader/AdjustColorShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void AdjustColorShader::construct(double hueValue, double saturationValue, double brightnessValue,
                                  double contrastValue) {
  hue = saturation = brightness = contrast = 0;
  // Has to come before the setters, which use `shader` without a check.
  shader = runtime::make<AdjustColorShaderShader>();
  set_hue(hueValue);
  set_saturation(saturationValue);
  set_brightness(brightnessValue);
  set_contrast(contrastValue);
}

// Writes element 0 of the parameter, then keeps the value for reading back. Assigning `hue`
// directly in C++ would leave the picture unchanged; the other three setters work the same way.
double AdjustColorShader::set_hue(double value) {
  writeElement(shader->hue.get(), 0, runtime::Dynamic(value));
  return hue = value;
}

double AdjustColorShader::set_saturation(double value) {
  writeElement(shader->saturation.get(), 0, runtime::Dynamic(value));
  return saturation = value;
}

double AdjustColorShader::set_brightness(double value) {
  writeElement(shader->brightness.get(), 0, runtime::Dynamic(value));
  return brightness = value;
}

double AdjustColorShader::set_contrast(double value) {
  writeElement(shader->contrast.get(), 0, runtime::Dynamic(value));
  return contrast = value;
}

RUNTIME_REGISTER() {
  using S = AdjustColorShader;
  // Binding each field with its setter makes a script's plain assignment reach the shader too.
  runtime::ClassBuilder<S>("tempra.objects.shader.AdjustColorShader")
      .constructor<double, double, double, double>({0.0, 0.0, 0.0, 0.0})
      .field("shader", &S::shader)
      .field("hue", &S::hue)
      .setter("hue", &S::set_hue)
      .field("saturation", &S::saturation)
      .setter("saturation", &S::set_saturation)
      .field("brightness", &S::brightness)
      .setter("brightness", &S::set_brightness)
      .field("contrast", &S::contrast)
      .setter("contrast", &S::set_contrast)
      .method("set_hue", &S::set_hue)
      .method("set_saturation", &S::set_saturation)
      .method("set_brightness", &S::set_brightness)
      .method("set_contrast", &S::set_contrast);
}

}  // namespace tempra::objects::shader

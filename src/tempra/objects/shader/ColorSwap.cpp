/*
 * Keeps the recolouring settings twice, as plain numbers to read back and as uniform values the
 * shader draws with. The constructor puts both in the neutral state, and each setter then updates
 * a number and its uniform together. Hue, saturation and brightness share one uniform; alpha and
 * flash have their own.
 */
#include "tempra/objects/shader/ColorSwap.h"

#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void ColorSwap::construct() {
  // Plain assignments, not the setters, since those write through a shader that is not made until
  // below.
  hue = saturation = brightness = flash = 0;
  daAlpha = 1;
  shader = runtime::make<ColorSwapShader>();
  using runtime::Dynamic;
  // One element each for hue, saturation and brightness, in the order of the setters' indices 0, 1
  // and 2.
  shader->uTime->value = runtime::makeArray({Dynamic(0.0), Dynamic(0.0), Dynamic(0.0)});
  writeSingle(shader->daAlpha.get(), Dynamic(1.0));
  writeSingle(shader->flash.get(), Dynamic(0.0));
  writeSingle(shader->awesomeOutline.get(), Dynamic(false));
}

double ColorSwap::set_hue(double value) {
  hue = value;
  writeNumber(shader->uTime.get(), 0, value);
  return value;
}

double ColorSwap::set_saturation(double value) {
  saturation = value;
  writeNumber(shader->uTime.get(), 1, value);
  return value;
}

double ColorSwap::set_brightness(double value) {
  brightness = value;
  // The shader adds 1 to this, so -0.25 scales the brightness by 0.75 and 0 leaves it alone.
  writeNumber(shader->uTime.get(), 2, value);
  return value;
}

double ColorSwap::set_daAlpha(double value) {
  daAlpha = value;
  writeNumber(shader->daAlpha.get(), 0, value);
  return value;
}

double ColorSwap::set_flash(double value) {
  flash = value;
  writeNumber(shader->flash.get(), 0, value);
  return value;
}

// The properties are registered with their setters so that the uniforms follow; C++ code that
// assigns a field directly leaves its uniform behind.
RUNTIME_REGISTER() {
  using S = ColorSwap;
  runtime::ClassBuilder<S>("tempra.objects.shader.ColorSwap")
      .constructor<>()
      .getter("shader", &S::get_shader)
      .field("hue", &S::hue)
      .setter("hue", &S::set_hue)
      .field("saturation", &S::saturation)
      .setter("saturation", &S::set_saturation)
      .field("brightness", &S::brightness)
      .setter("brightness", &S::set_brightness)
      .field("daAlpha", &S::daAlpha)
      .setter("daAlpha", &S::set_daAlpha)
      .field("flash", &S::flash)
      .setter("flash", &S::set_flash)
      .method("set_hue", &S::set_hue)
      .method("set_saturation", &S::set_saturation)
      .method("set_brightness", &S::set_brightness)
      .method("set_daAlpha", &S::set_daAlpha)
      .method("set_flash", &S::set_flash);
}

}  // namespace tempra::objects::shader

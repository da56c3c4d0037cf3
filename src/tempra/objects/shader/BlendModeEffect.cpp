/*
 * Splits a packed ARGB colour into four floats and keeps them in a shader the caller supplies. The
 * uniform is found by name when the effect is built and again on each colour change, so a shader
 * put into the field later is the one written to. The constructor prepares the value array, then
 * hands over to the colour setter.
 */
#include "tempra/objects/shader/BlendModeEffect.h"

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

namespace {

platform::display::ShaderParameter* findBlendColor(platform::display::Shader* shader) {
  if (!shader) return nullptr;
  auto* p = dynamic_cast<platform::display::ShaderParameter*>(
      shader->get_data()->get(runtime::Symbol("uBlendColor")).asObject());
  // A uniform of another type under that name counts as absent, so the constructor rejects it just
  // like a missing one.
  return p && p->_isFloat ? p : nullptr;
}

}  // namespace

void BlendModeEffect::construct(runtime::Ref<platform::display::Shader> given, int32_t value) {
  platform::display::ShaderParameter* p = findBlendColor(given.get());
  if (!p)
    throw runtime::Error(given ? "BlendModeEffect: the shader declares no float uniform uBlendColor"
                               : "BlendModeEffect: no shader to take uBlendColor");
  p->value = runtime::makeArray();
  // Stored before set_color, which looks the uniform up through this field.
  shader = std::move(given);
  set_color(value);
}

platform::display::ShaderParameter* BlendModeEffect::blendColor() const { return findBlendColor(shader.get()); }

int32_t BlendModeEffect::set_color(int32_t value) {
  const uint32_t argb = uint32_t(value);
  platform::display::ShaderParameter* p = blendColor();
  writeElement(p, 0, runtime::Dynamic(double((argb >> 16) & 0xFF) / 255.0));
  writeElement(p, 1, runtime::Dynamic(double((argb >> 8) & 0xFF) / 255.0));
  writeElement(p, 2, runtime::Dynamic(double(argb & 0xFF) / 255.0));
  // Alpha sits in the top byte but goes last: 0x80FF0000 gives 1, 0, 0 and 128/255, about 0.5.
  writeElement(p, 3, runtime::Dynamic(double((argb >> 24) & 0xFF) / 255.0));
  return color = value;
}

RUNTIME_REGISTER() {
  using S = BlendModeEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.BlendModeEffect")
      .constructor<runtime::Ref<platform::display::Shader>, int32_t>({0})
      .field("shader", &S::shader)
      .field("color", &S::color)
      .setter("color", &S::set_color)
      .method("set_color", &S::set_color);
}

}  // namespace tempra::objects::shader

#pragma once
// Recolours a sprite through its `shader`: hue in turns, saturation and
// brightness as fractions, plus a flash towards white and an overall alpha.
// Each property's setter writes its uniform at once.

#include <array>

#include "runtime/Object.h"
#include "runtime/Slab.h"
#include "tempra/objects/shader/ColorSwapShader.h"

namespace tempra::objects::shader {

class ColorSwap : public runtime::Object {
  RUNTIME_OBJECT(ColorSwap)
 public:
  RUNTIME_SLAB_ALLOCATION
  void construct();

  const runtime::Ref<ColorSwapShader>& get_shader() const { return shader; }
  double set_hue(double value);
  double set_saturation(double value);
  double set_brightness(double value);
  double set_daAlpha(double value);
  double set_flash(double value);
  // What writing the alpha, or the flash, reads on its way to the element,
  // in order; null past a missing step. Asked after every note's write, so
  // inline.
  std::array<const void*, 4> alphaPath() const { return pathTo(&ColorSwapShader::daAlpha); }
  std::array<const void*, 4> flashPath() const { return pathTo(&ColorSwapShader::flash); }

  runtime::Ref<ColorSwapShader> shader;
  double hue = 0;
  double saturation = 0;
  double brightness = 0;
  double daAlpha = 1;
  double flash = 0;

 private:
  std::array<const void*, 4> pathTo(runtime::Ref<platform::display::ShaderParameter> ColorSwapShader::*member) const {
    std::array<const void*, 4> path{};
    if (!shader) return path;
    const runtime::Ref<platform::display::ShaderParameter>& param = (*shader).*member;
    path[0] = &param;
    const platform::display::ShaderParameter* p = param.get();
    if (!p) return path;
    path[1] = &p->value;
    if (!p->value) return path;
    path[2] = &p->value->items;
    path[3] = p->value->items.data();
    return path;
  }
};

}  // namespace tempra::objects::shader

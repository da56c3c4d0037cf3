#pragma once
// Hue (degrees), saturation and contrast (percent) and brightness (steps of
// 1/255) of a sprite through an AdjustColorShaderShader, each property
// written through by its setter.

#include "runtime/Object.h"
#include "tempra/objects/shader/AdjustColorShaderShader.h"

namespace tempra::objects::shader {

class AdjustColorShader : public runtime::Object {
  RUNTIME_OBJECT(AdjustColorShader)
 public:
  void construct(double hue = 0, double saturation = 0, double brightness = 0, double contrast = 0);

  double set_hue(double value);
  double set_saturation(double value);
  double set_brightness(double value);
  double set_contrast(double value);

  runtime::Ref<AdjustColorShaderShader> shader;
  double hue = 0;
  double saturation = 0;
  double brightness = 0;
  double contrast = 0;
};

}  // namespace tempra::objects::shader

#pragma once
// Feeds a colour into the `uBlendColor` uniform (a vec4 of float channels)
// of a shader its caller supplies, typically one compiled at run time.

#include <cstdint>

#include "platform/display/Shader.h"
#include "platform/display/ShaderParameter.h"
#include "runtime/Object.h"

namespace tempra::objects::shader {

class BlendModeEffect : public runtime::Object {
  RUNTIME_OBJECT(BlendModeEffect)
 public:
  // Throws runtime::Error naming `uBlendColor` when the shader is null or
  // declares no float uniform of that name; nothing is built then.
  void construct(runtime::Ref<platform::display::Shader> shader, int32_t color = 0);

  // 0xAARRGGBB into the four channels, each divided by 255.
  int32_t set_color(int32_t value);

  runtime::Ref<platform::display::Shader> shader;
  int32_t color = 0;

 private:
  platform::display::ShaderParameter* blendColor() const;
};

}  // namespace tempra::objects::shader

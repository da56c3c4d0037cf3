#pragma once
// A filter that draws a display object's finished picture through a shader:
// the picture is the shader's `bitmap`, its other parameters are the
// shader's own.

#include "platform/display/Shader.h"
#include "runtime/Object.h"

namespace platform::display {

class ShaderFilter : public runtime::Object {
  RUNTIME_OBJECT(ShaderFilter)
 public:
  void construct(runtime::Ref<Shader> shader = nullptr) { this->shader = std::move(shader); }

  runtime::Ref<Shader> shader;
};

}  // namespace platform::display

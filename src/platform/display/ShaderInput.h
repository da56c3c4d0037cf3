#pragma once
// A sampler of a shader's source, found by name, and the bitmap it reads.
// Besides `bitmap` (the batch's own texture) every input binds as a further
// sampler; its texture follows the bitmap's pixels.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"

namespace platform::gl {
class GLDevice;
class Texture;
}  // namespace platform::gl

namespace platform::display {

class ShaderInput : public runtime::Object {
  RUNTIME_OBJECT(ShaderInput)
 public:
  std::string name;
  runtime::Ref<BitmapData> input;
  bool _isUniform = false;

  // The input's pixels as a texture of `device`; null without a bitmap.
  std::shared_ptr<gl::Texture> texture(gl::GLDevice& device);

  std::string toString() const override;

 private:
  std::shared_ptr<gl::Texture> texture_;
  gl::GLDevice* textureDevice_ = nullptr;
  const BitmapData* uploadedFrom_ = nullptr;
};

}  // namespace platform::display

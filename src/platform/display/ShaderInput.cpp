/*
 * Turns the bitmap of a shader's sampler into a texture and keeps that texture between calls.
 */
#include "platform/display/ShaderInput.h"

#include "platform/gl/GLDevice.h"
#include "platform/gl/Texture.h"
#include "runtime/Bind.h"

namespace platform::display {

std::shared_ptr<gl::Texture> ShaderInput::texture(gl::GLDevice& device) {
  // A missing or disposed bitmap yields null before the cached texture is looked at.
  if (!input || input->disposed()) return nullptr;
  // A new bitmap may share the old one's version number: start afresh.
  if (!texture_ || textureDevice_ != &device || uploadedFrom_ != input.get()) {
    // The device and bitmap pointers are remembered for comparison only; they own nothing. A
    // change in either one replaces the texture.
    texture_ = device.createTexture();
    textureDevice_ = &device;
    uploadedFrom_ = input.get();
  }
  // Runs on each call, also for a kept texture, and passes the version along with the pixels.
  texture_->upload(input->data(), input->width(), input->height(), input->version());
  return texture_;
}

std::string ShaderInput::toString() const { return "[ShaderInput " + name + "]"; }

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ShaderInput>("openfl.display.ShaderInput")
      .constructor<>()
      .field("name", &ShaderInput::name)
      .field("input", &ShaderInput::input)
      .field("__isUniform", &ShaderInput::_isUniform);
}

}  // namespace platform::display

#pragma once
// A fixed picture that exercises every drawing path of the GL device (quads,
// tint, alpha, blend modes, scissor and turned clips, repeating triangles, a
// render target). The program shows it until the engine's first state
// exists; tests compare it with a reference image.

#include <memory>

namespace platform::gl {
class GLDevice;
class Texture;
class RenderTarget;
}  // namespace platform::gl

namespace platform::app {

class TestScene {
 public:
  // The scene's own coordinates; it is scaled to fill the target.
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  explicit TestScene(gl::GLDevice& device);
  ~TestScene();
  // Draws into the device's current target (which it leaves current).
  void draw();

 private:
  gl::GLDevice& device_;
  std::shared_ptr<gl::Texture> checker_;
  std::shared_ptr<gl::RenderTarget> offscreen_;
};

}  // namespace platform::app

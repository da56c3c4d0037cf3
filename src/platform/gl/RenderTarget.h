#pragma once
// An offscreen picture to draw into (a camera's canvas before its filters, or
// the whole game before a full-screen shader), then to draw with as a texture.
// Rows are stored top first, like uploaded textures.

#include <memory>

namespace platform::gl {

class Texture;

class RenderTarget {
 public:
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const;
  int height() const;
  // Drawing with the target's contents; premultiplied like every texture.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Changes the size; the contents are lost.
  void resize(int width, int height);

 private:
  friend class GLDevice;
  RenderTarget(std::shared_ptr<const bool> alive, int maxSize, int width, int height);

  std::shared_ptr<const bool> alive_;
  std::shared_ptr<Texture> texture_;
  uint32_t framebuffer_ = 0;
  uint32_t depthStencil_ = 0;
};

}  // namespace platform::gl

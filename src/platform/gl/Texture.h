#pragma once
// A GL texture made from CPU pixels. Pixels arrive as straight-alpha ARGB and
// are stored premultiplied. A version number lets the owner of a bitmap
// upload again only when its pixels changed.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/image/Image.h"

namespace platform::gl {

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool uploaded() const { return uploaded_; }
  std::optional<uint64_t> version() const { return version_; }
  // True when the last upload had this version.
  bool isCurrent(uint64_t version) const { return uploaded_ && version_ == version; }

  // Uploads unless `version` equals that of the last upload of the same size.
  // Returns whether it uploaded. Throws runtime::Error for a size beyond the
  // device's largest texture or below 1.
  bool upload(const uint32_t* argb, int width, int height, std::optional<uint64_t> version = {});
  // Opaque pixels as bytes R, G, B, A, rows `rowPixels` apart, handed to GL
  // as they are: no conversion and no copy on the CPU, the layout the
  // driver keeps. For video frames.
  void uploadOpaque(const uint8_t* rgba, int width, int height, int rowPixels);

  uint32_t glName() const { return name_; }

  // The texture's pixels read back as straight-alpha ARGB, top row first;
  // an empty image once the device is gone or before the first upload.
  image::Image readBack() const;
  // Textures alive in the process, to see that released graphics free theirs.
  static int liveCount();

 private:
  friend class GLDevice;
  friend class RenderTarget;
  friend class ShaderProgram;
  Texture(std::shared_ptr<const bool> alive, int maxSize);
  void allocate(int width, int height);
  void setSampling(bool smooth, int wrap);

  std::shared_ptr<const bool> alive_;
  int maxSize_ = 0;
  uint32_t name_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool uploaded_ = false;
  std::optional<uint64_t> version_;
  int filter_ = -1;
  int wrap_ = -1;
};

}  // namespace platform::gl

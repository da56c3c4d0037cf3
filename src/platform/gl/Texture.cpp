/*
 * Owns one GL texture name and moves pixels between it and CPU memory. upload premultiplies ARGB
 * words into a scratch buffer first, uploadOpaque hands its bytes straight to GL, and readBack
 * goes through a temporary framebuffer and undoes the premultiplying. Both uploads compare the new
 * size with width_, height_ and uploaded_ to choose between rewriting the existing storage and
 * specifying it anew, while version_ lets upload skip unchanged pixels. All of the GL work needs
 * the texture's context to be current on the calling thread.
 */
#include "platform/gl/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/Error.h"

namespace platform::gl {

namespace {

// ARGB straight alpha to RGBA bytes, premultiplied.
void premultiply(const uint32_t* argb, size_t count, std::vector<uint8_t>& out) {
  out.resize(count * 4);
  uint8_t* o = out.data();
  for (size_t i = 0; i < count; ++i, o += 4) {
    uint32_t p = argb[i];
    uint32_t a = p >> 24;
    uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (a != 255) {
      // Adding 127 before the division rounds to the nearest value: red 100 at alpha 128 gives
      // (12800 + 127) / 255 = 50.
      r = (r * a + 127) / 255;
      g = (g * a + 127) / 255;
      b = (b * a + 127) / 255;
    }
    o[0] = static_cast<uint8_t>(r);
    o[1] = static_cast<uint8_t>(g);
    o[2] = static_cast<uint8_t>(b);
    o[3] = static_cast<uint8_t>(a);
  }
}

// Counts objects, not GL names: a texture that outlives its device still counts until its
// destructor runs.
int gLive = 0;

}  // namespace

int Texture::liveCount() { return gLive; }

Texture::Texture(std::shared_ptr<const bool> alive, int maxSize)
    : alive_(std::move(alive)), maxSize_(maxSize) {
  ++gLive;
  GLuint name = 0;
  glGenTextures(1, &name);
  name_ = name;
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Recorded by hand so that setSampling sees no wrap change and sets only the filters. GL's
  // default minifying filter expects mipmaps, which are not made here, and sampling would fail
  // without this replacement.
  wrap_ = GL_CLAMP_TO_EDGE;
  setSampling(false, wrap_);
}

Texture::~Texture() {
  --gLive;
  // Once the device is gone its context is too, so the name must not be passed to GL any more.
  if (alive_ && *alive_ && name_) {
    GLuint name = name_;
    glDeleteTextures(1, &name);
  }
}

void Texture::allocate(int width, int height) {
  if (width < 1 || height < 1 || width > maxSize_ || height > maxSize_) {
    throw runtime::Error("Cannot make a texture of " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels: the largest texture is " +
                         std::to_string(maxSize_) + " pixels wide and high");
  }
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  width_ = width;
  height_ = height;
}

bool Texture::upload(const uint32_t* argb, int width, int height, std::optional<uint64_t> version) {
  // Skipping takes a version on both sides; a call without one uploads each time. The size is
  // compared as well, because other dimensions need other storage.
  if (uploaded_ && version && version_ == version && width == width_ && height == height_) return false;
  // Reached only with a size that allocate rejects by the same test, so this call always throws.
  if (width < 1 || height < 1 || width > maxSize_ || height > maxSize_) allocate(width, height);
  // Shared by all textures uploaded on this thread. The limit below, 64 MiB, is exactly one 4096 x
  // 4096 picture at 4 bytes a pixel.
  static thread_local std::vector<uint8_t> scratch;
  premultiply(argb, static_cast<size_t>(width) * static_cast<size_t>(height), scratch);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (width == width_ && height == height_ && uploaded_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
    width_ = width;
    height_ = height;
  }
  uploaded_ = true;
  version_ = version;
  // The buffer is kept for the next upload, but not at the size of the
  // largest picture ever sent.
  if (scratch.capacity() > (size_t(64) << 20)) std::vector<uint8_t>().swap(scratch);
  return true;
}

void Texture::uploadOpaque(const uint8_t* rgba, int width, int height, int rowPixels) {
  if (width < 1 || height < 1 || width > maxSize_ || height > maxSize_) allocate(width, height);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows of exactly the width take the driver's plain copy.
  if (rowPixels != width) glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
  if (width == width_ && height == height_ && uploaded_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    width_ = width;
    height_ = height;
  }
  // Row length is context state, not texture state. Left set, it would make the next upload step
  // through its tightly packed rows at the wrong distance.
  if (rowPixels != width) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  uploaded_ = true;
  // These pixels carry no version, so a later versioned upload must not be skipped on the strength
  // of an older one.
  version_.reset();
}

image::Image Texture::readBack() const {
  image::Image img;
  if (!alive_ || !*alive_ || !uploaded_) return img;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    img.width = width_;
    img.height = height_;
    img.pixels.resize(static_cast<size_t>(width_) * height_);
    // Uploads keep rows top first, so row 0 of the read is the top row.
    for (size_t i = 0; i < img.pixels.size(); ++i) {
      const uint8_t* p = rgba.data() + i * 4;
      uint32_t a = p[3];
      // Leaves the pixel at the 0 that resize gave it, and keeps the division below from dividing
      // by zero.
      if (a == 0) continue;
      // Rounds to nearest: stored 50 at alpha 128 gives (12750 + 64) / 128 = 100. The cap matters
      // when a colour exceeds its alpha, as 200 at alpha 100 would give 510 and spill into the
      // neighbouring channel.
      auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      img.pixels[i] = (a << 24) | (straight(p[0]) << 16) | (straight(p[1]) << 8) | straight(p[2]);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glDeleteFramebuffers(1, &fbo);
  return img;
}

// Changes whichever texture is bound to GL_TEXTURE_2D, so this one must be bound first. filter_
// and wrap_ mirror the GL state to save repeated calls.
void Texture::setSampling(bool smooth, int wrap) {
  int filter = smooth ? GL_LINEAR : GL_NEAREST;
  if (filter != filter_) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    filter_ = filter;
  }
  if (wrap != wrap_) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    wrap_ = wrap;
  }
}

}  // namespace platform::gl

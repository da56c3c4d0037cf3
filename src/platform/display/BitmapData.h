#pragma once
// A CPU bitmap: 32-bit straight-alpha ARGB pixels, row-major, with a
// transparency flag. What sprites, text and effects paint into before the
// GL side uploads it; `version()` tells the uploader that pixels changed.
//
// Coordinates given as floats follow the runtime's float-to-int rule and are
// then clipped: reads outside give 0, writes outside do nothing. A disposed
// bitmap has no pixels: it reads as 0 and ignores every change.
//
// A texture-only bitmap keeps its pixels in a GL texture and none in main
// memory. Drawing uses that texture; the first pixel access reads it back
// into memory, and the first change leaves the texture behind (from then on
// the bitmap is an ordinary one and is uploaded like any other).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/Image.h"
#include "runtime/Object.h"

namespace platform::gl {
class Texture;
}

namespace platform::display {

class DisplayObject;

// Channel bits for `copyChannel`.
namespace BitmapDataChannel {
constexpr uint32_t RED = 1;
constexpr uint32_t GREEN = 2;
constexpr uint32_t BLUE = 4;
constexpr uint32_t ALPHA = 8;
}  // namespace BitmapDataChannel

class BitmapData : public runtime::Object {
  RUNTIME_OBJECT(BitmapData)

 public:
  ~BitmapData() override;
  // Sizes below 1, beyond the platform limit on a side or past kMaxPixels
  // in all are refused with an error, and so is a bitmap made during a call
  // into a script that would take the scripts' pictures past
  // `scriptPictureBudget`.
  void construct(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
  void construct(image::Image image, bool transparent = true);

  static runtime::Ref<BitmapData> fromImage(image::Image image, bool transparent = true);
  static runtime::Ref<BitmapData> fromFile(const std::string& path);
  static runtime::Ref<BitmapData> fromBytes(std::span<const uint8_t> png);
  // The texture must hold an upload; its size is the bitmap's.
  static runtime::Ref<BitmapData> fromTexture(std::shared_ptr<gl::Texture> texture,
                                             bool transparent = true);

  static constexpr int kMaxSide = 16384;
  // A blank bitmap of 8192 x 8192 takes 256 MiB; a screen-sized one at
  // 1920 x 1080 takes 8 MiB, so the game's and honest mods' own pictures
  // stay far below either bound.
  static constexpr int64_t kMaxPixels = int64_t(8192) * 8192;
  // 512 MiB: sixty-four screens at 1920 x 1080, two pictures at the bound.
  static int64_t scriptPictureBudget;
  // Why a blank bitmap of that size cannot be made, or "" when it can
  // (the scripts' budget aside).
  static std::string sizeRefusal(double width, double height);
  // Bytes held by bitmaps made during calls into scripts, while they live.
  static int64_t scriptPictureBytes();

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  bool disposed() const { return disposed_; }
  geom::Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
  // The pixels, straight alpha; null once disposed.
  const uint32_t* data() const;
  // The texture that holds the current pixels of a texture-only bitmap;
  // null for an ordinary one or once its pixels changed.
  std::shared_ptr<gl::Texture> texture() const;
  // Whether a copy of the pixels is in main memory.
  bool pixelsInMemory() const { return !pixels_.empty(); }
  std::vector<uint32_t> premultipliedPixels() const;
  // Grows with every change of the pixels.
  uint64_t version() const { return version_; }

  uint32_t getPixel(double x, double y) const { return getPixel32(x, y) & 0xFFFFFF; }
  uint32_t getPixel32(double x, double y) const;
  // Keeps the pixel's alpha (opaque for a new pixel in an opaque bitmap).
  void setPixel(double x, double y, uint32_t rgb);
  void setPixel32(double x, double y, uint32_t argb);
  // 4 bytes a pixel in A, R, G, B order, the rectangle clipped to the bitmap.
  std::vector<uint8_t> getPixels(const geom::Rectangle& area) const;
  void setPixels(const geom::Rectangle& area, std::span<const uint8_t> argbBytes);

  void fillRect(const geom::Rectangle& area, uint32_t argb);
  // Copies `sourceRect` of `source` to `destPoint`. With `alphaBitmap` the
  // copied alpha is scaled by its alpha at `alphaPoint` (+ offset into the
  // rectangle); with `mergeAlpha` the pixels are blended over the old ones.
  void copyPixels(const BitmapData& source, const geom::Rectangle& sourceRect,
                  const geom::Point& destPoint, const BitmapData* alphaBitmap = nullptr,
                  const geom::Point* alphaPoint = nullptr, bool mergeAlpha = false);
  void copyChannel(const BitmapData& source, const geom::Rectangle& sourceRect,
                   const geom::Point& destPoint, uint32_t sourceChannel, uint32_t destChannel);
  void colorTransform(const geom::Rectangle& area, const geom::ColorTransform& transform);

  void draw(const BitmapData& source, const geom::Matrix* matrix = nullptr,
            const geom::ColorTransform* transform = nullptr, BlendMode blend = BlendMode::NORMAL,
            const geom::Rectangle* clipRect = nullptr, bool smoothing = false);
  void draw(const DisplayObject& source, const geom::Matrix* matrix = nullptr,
            const geom::ColorTransform* transform = nullptr, BlendMode blend = BlendMode::NORMAL,
            const geom::Rectangle* clipRect = nullptr, bool smoothing = false);

  runtime::Ref<BitmapData> clone() const;
  void dispose();
  // Batch markers kept for callers; a CPU bitmap needs neither.
  void lock() {}
  void unlock() {}

  image::Image toImage() const;
  std::vector<uint8_t> encodePng() const;

  // The colour at bitmap coordinates (u, v), pixel centres at +0.5: nearest
  // or bilinear; outside the bitmap the edge repeats, or the whole bitmap
  // tiles with `repeat`.
  uint32_t sample(double u, double v, bool smooth, bool repeat) const;

  // For painters that write pixels directly (the rasteriser, text): the
  // caller has clipped to the bitmap. Counts as a change.
  uint32_t* mutablePixels();
  void blendPixel(int x, int y, uint32_t argb, uint32_t coverage, BlendMode mode);

 private:
  bool inside(int x, int y) const {
    return !disposed_ && x >= 0 && y >= 0 && x < width_ && y < height_;
  }
  uint32_t& at(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
  uint32_t at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  uint32_t stored(uint32_t argb) const { return transparent_ ? argb : argb | 0xFF000000; }
  void touch() { ++version_; }
  // Brings a texture-only bitmap's pixels into memory.
  void loadPixels() const;
  void releaseScriptBytes();

  int width_ = 0;
  int height_ = 0;
  bool transparent_ = true;
  bool disposed_ = false;
  uint64_t version_ = 0;
  // What this bitmap counts against the scripts' budget until it goes.
  int64_t scriptBytes_ = 0;
  mutable std::vector<uint32_t> pixels_;
  std::shared_ptr<gl::Texture> texture_;
};

}  // namespace platform::display

/*
 * Keeps a picture as 32-bit ARGB pixels in rows and edits, samples and composites them in
 * software. Area operations share one path: fetch the pixels if they still live in a texture, turn
 * the rectangle into a Span, clip it, loop over it and call touch. Because of that fetch, even
 * const reads may fill pixels_. After dispose the size is 0 and operations return early or give
 * empty results. Drawing a display object is handed to Renderer, while bitmap onto bitmap is done
 * here.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/display/Pixel.h"
#include "platform/gl/Texture.h"
#include "platform/display/Renderer.h"
#include "platform/image/PngCodec.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/ScriptBudget.h"

namespace platform::display {

namespace {

using runtime::num::floatToInt;

// A pixel span [x0, x1) x [y0, y1) in 64-bit so that clipping cannot wrap.
struct Span {
  int64_t x0, y0, x1, y1;
  // Clipping can leave the ends crossed: columns 120 to 130 in a picture 100 wide become x0 = 120,
  // x1 = 100. Hence >= and not ==.
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Origin and size are converted separately and then added, so the span's width does not depend on
// the fraction in r.x.
Span toSpan(const geom::Rectangle& r) {
  int64_t x = floatToInt(r.x);
  int64_t y = floatToInt(r.y);
  return {x, y, x + floatToInt(r.width), y + floatToInt(r.height)};
}

Span clipTo(Span s, int64_t w, int64_t h) {
  return {std::max<int64_t>(s.x0, 0), std::max<int64_t>(s.y0, 0), std::min(s.x1, w),
          std::min(s.y1, h)};
}

uint32_t channelValue(uint32_t p, uint32_t channel) {
  switch (channel) {
    case BitmapDataChannel::RED: return pixel::red(p);
    case BitmapDataChannel::GREEN: return pixel::green(p);
    case BitmapDataChannel::BLUE: return pixel::blue(p);
    case BitmapDataChannel::ALPHA: return pixel::alpha(p);
  }
  return 0;
}

// Gives -1 for anything but one single channel, which copyChannel takes as a reason to do nothing.
int channelShift(uint32_t channel) {
  switch (channel) {
    case BitmapDataChannel::RED: return 16;
    case BitmapDataChannel::GREEN: return 8;
    case BitmapDataChannel::BLUE: return 0;
    case BitmapDataChannel::ALPHA: return 24;
  }
  return -1;
}

// Bitmaps may go on other threads than the one that made them.
std::atomic<int64_t> gScriptPictureBytes{0};

// Rounds up, so 1,048,577 bytes read as 2 MiB and a message never understates a size.
std::string mib(int64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB"; }

}  // namespace

int64_t BitmapData::scriptPictureBudget = int64_t(512) << 20;

// Returns an empty string when the size is allowed, else the message to show. It takes doubles so
// that a size can be judged before it is narrowed to int.
std::string BitmapData::sizeRefusal(double width, double height) {
  auto text = [](double v) { return std::isfinite(v) ? runtime::num::formatFloat(std::ceil(v)) : std::string("?"); };
  const std::string size = text(width) + "x" + text(height);
  // Written as a negated "all in range" so that NaN, which fails each comparison, is refused too.
  if (!(width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide))
    return "Invalid BitmapData size " + size + ": each side must be from 1 to " + std::to_string(kMaxSide) +
           " pixels";
  // Each side may be within its limit while the area is not. The product is taken in double, where
  // it cannot wrap as an int would.
  if (std::ceil(width) * std::ceil(height) > double(kMaxPixels))
    return "Invalid BitmapData size " + size + ": a picture may have at most " + std::to_string(kMaxPixels) +
           " pixels (" + mib(kMaxPixels * 4) + ")";
  return {};
}

int64_t BitmapData::scriptPictureBytes() { return gScriptPictureBytes.load(); }

BitmapData::~BitmapData() { releaseScriptBytes(); }

// Zeroing scriptBytes_ makes a second call subtract nothing, so dispose followed by the destructor
// gives the bytes back once.
void BitmapData::releaseScriptBytes() {
  gScriptPictureBytes -= scriptBytes_;
  scriptBytes_ = 0;
}

void BitmapData::construct(int width, int height, bool transparent, uint32_t fillColor) {
  // Checked before anything is counted or stored, so a refused size leaves the running total as it
  // was.
  if (const std::string refused = sizeRefusal(width, height); !refused.empty()) throw runtime::Error(refused);
  const int64_t bytes = int64_t(width) * height * 4;
  // What scripts make has a bound in all, so a loop of large pictures fails
  // with an error at the one that passes it instead of exhausting memory.
  if (runtime::ScriptBudget::active()) {
    if (gScriptPictureBytes.load() + bytes > scriptPictureBudget)
      throw runtime::Error("A picture of " + std::to_string(width) + "x" + std::to_string(height) +
                           " would take the pictures scripts made to " + mib(gScriptPictureBytes.load() + bytes) +
                           ", past the " + mib(scriptPictureBudget) + " they may hold in all");
    gScriptPictureBytes += bytes;
    // Remembers the amount charged, so that the release returns just that, whether or not a script
    // is active by then. A bitmap made outside a script keeps 0.
    scriptBytes_ = bytes;
  }
  width_ = width;
  height_ = height;
  transparent_ = transparent;
  pixels_.assign(size_t(width) * height, stored(fillColor));
}

void BitmapData::construct(image::Image image, bool transparent) {
  // The pixel count must match the sides exactly, since later indexing is computed from width_ and
  // height_ alone.
  if (image.width < 1 || image.height < 1 || image.width > kMaxSide || image.height > kMaxSide ||
      image.pixels.size() != size_t(image.width) * image.height)
    throw runtime::Error("Invalid image for BitmapData");
  width_ = image.width;
  height_ = image.height;
  transparent_ = transparent;
  pixels_ = std::move(image.pixels);
  // An opaque bitmap holds alpha 255 in each pixel, whatever the image brought.
  if (!transparent)
    for (uint32_t& p : pixels_) p |= 0xFF000000;
}

runtime::Ref<BitmapData> BitmapData::fromImage(image::Image image, bool transparent) {
  return runtime::make<BitmapData>(std::move(image), transparent);
}

runtime::Ref<BitmapData> BitmapData::fromFile(const std::string& path) {
  return fromImage(image::PngCodec::load(path));
}

runtime::Ref<BitmapData> BitmapData::fromBytes(std::span<const uint8_t> png) {
  return fromImage(image::PngCodec::decode(png));
}

runtime::Ref<BitmapData> BitmapData::fromTexture(std::shared_ptr<gl::Texture> texture, bool transparent) {
  if (!texture || !texture->uploaded()) throw runtime::Error("A texture-only bitmap needs an uploaded texture");
  // Made as 1x1 to get a valid object, then given the texture's size with its pixels dropped. An
  // empty pixels_ beside a texture_ is the mark loadPixels looks for.
  auto bitmap = runtime::make<BitmapData>(1, 1, transparent, 0u);
  bitmap->width_ = texture->width();
  bitmap->height_ = texture->height();
  bitmap->pixels_.clear();
  bitmap->pixels_.shrink_to_fit();
  bitmap->texture_ = std::move(texture);
  return bitmap;
}

// Reads the texture back on first need; once pixels_ is filled, later calls return at once. Code
// that indexes pixels_ has to call this first.
void BitmapData::loadPixels() const {
  if (disposed_ || !texture_ || !pixels_.empty()) return;
  image::Image img = texture_->readBack();
  // A read-back of another size is replaced by transparent black of the expected size, so that
  // indexing by width_ and height_ stays within the vector.
  if (img.width == width_ && img.height == height_)
    pixels_ = std::move(img.pixels);
  else
    pixels_.assign(size_t(width_) * height_, 0);
}

const uint32_t* BitmapData::data() const {
  if (disposed_) return nullptr;
  loadPixels();
  return pixels_.data();
}

std::shared_ptr<gl::Texture> BitmapData::texture() const {
  // The texture holds the pixels only until the first change.
  return version_ == 0 && !disposed_ ? texture_ : nullptr;
}

std::vector<uint32_t> BitmapData::premultipliedPixels() const {
  if (disposed_) return {};
  loadPixels();
  std::vector<uint32_t> out(pixels_.size());
  std::transform(pixels_.begin(), pixels_.end(), out.begin(), pixel::premultiply);
  return out;
}

// Outside the picture the result is 0. copyPixels builds on this: where its alpha bitmap does not
// reach, the source pixel gets alpha 0.
uint32_t BitmapData::getPixel32(double x, double y) const {
  loadPixels();
  int ix = floatToInt(x);
  int iy = floatToInt(y);
  return inside(ix, iy) ? at(ix, iy) : 0;
}

void BitmapData::setPixel(double x, double y, uint32_t rgb) {
  loadPixels();
  int ix = floatToInt(x);
  int iy = floatToInt(y);
  if (!inside(ix, iy)) return;
  // Only the colour is replaced; the pixel keeps the alpha it had.
  at(ix, iy) = stored((at(ix, iy) & 0xFF000000) | (rgb & 0xFFFFFF));
  touch();
}

void BitmapData::setPixel32(double x, double y, uint32_t argb) {
  loadPixels();
  int ix = floatToInt(x);
  int iy = floatToInt(y);
  if (!inside(ix, iy)) return;
  at(ix, iy) = stored(argb);
  touch();
}

// Bytes come row by row as alpha, red, green, blue: 0x80112233 gives 80 11 22 33 in hex. Parts of
// the area outside the picture are left out, not filled with zeros.
std::vector<uint8_t> BitmapData::getPixels(const geom::Rectangle& area) const {
  loadPixels();
  std::vector<uint8_t> out;
  if (disposed_) return out;
  Span s = clipTo(toSpan(area), width_, height_);
  if (s.empty()) return out;
  out.reserve(size_t((s.x1 - s.x0) * (s.y1 - s.y0) * 4));
  for (int64_t y = s.y0; y < s.y1; ++y)
    for (int64_t x = s.x0; x < s.x1; ++x) {
      uint32_t p = at(int(x), int(y));
      out.insert(out.end(), {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    }
  return out;
}

// The bytes are read in the layout getPixels gives for the same area, that is, for the clipped
// rectangle. When they run out, the remaining pixels stay as they are, and a trailing group of
// fewer than four bytes is ignored.
void BitmapData::setPixels(const geom::Rectangle& area, std::span<const uint8_t> bytes) {
  loadPixels();
  if (disposed_) return;
  Span s = clipTo(toSpan(area), width_, height_);
  size_t i = 0;
  for (int64_t y = s.y0; y < s.y1; ++y)
    for (int64_t x = s.x0; x < s.x1 && i + 4 <= bytes.size(); ++x, i += 4)
      at(int(x), int(y)) =
          stored(pixel::pack(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]));
  touch();
}

void BitmapData::fillRect(const geom::Rectangle& area, uint32_t argb) {
  loadPixels();
  if (disposed_) return;
  Span s = clipTo(toSpan(area), width_, height_);
  // Leaves before the loop asks for the address of a pixel past the edge.
  if (s.empty()) return;
  uint32_t value = stored(argb);
  for (int64_t y = s.y0; y < s.y1; ++y)
    std::fill_n(&at(int(s.x0), int(y)), s.x1 - s.x0, value);
  touch();
}

void BitmapData::copyPixels(const BitmapData& source, const geom::Rectangle& sourceRect,
                            const geom::Point& destPoint, const BitmapData* alphaBitmap,
                            const geom::Point* alphaPoint, bool mergeAlpha) {
  loadPixels();
  source.loadPixels();
  if (disposed_ || source.disposed_) return;
  Span src = toSpan(sourceRect);
  // dx and dy lead from source to destination coordinates. They are taken before clipping, so
  // cutting the span does not move the picture.
  int64_t dx = floatToInt(destPoint.x) - src.x0;
  int64_t dy = floatToInt(destPoint.y) - src.y0;
  // Clip in source space against both bitmaps.
  src = clipTo(src, source.width_, source.height_);
  // With a destination 100 wide, a source rectangle from x = 10 and a target x of 95, dx is 85 and
  // x1 is held to 15: source columns 10 to 14 land on 95 to 99.
  src = {std::max(src.x0, -dx), std::max(src.y0, -dy), std::min(src.x1, width_ - dx),
         std::min(src.y1, height_ - dy)};
  if (src.empty()) return;
  bool useAlpha = alphaBitmap && !alphaBitmap->disposed_;
  int64_t ax = 0, ay = 0;
  if (useAlpha) {
    // Measured from the corner of the rectangle as given, not the clipped one, so the alpha bitmap
    // stays lined up when the left or top is cut off.
    ax = (alphaPoint ? floatToInt(alphaPoint->x) : 0) - floatToInt(sourceRect.x);
    ay = (alphaPoint ? floatToInt(alphaPoint->y) : 0) - floatToInt(sourceRect.y);
  }
  // Copy out first so that copying a bitmap onto itself reads old pixels.
  std::vector<uint32_t> row(size_t(src.x1 - src.x0));
  for (int64_t y = src.y0; y < src.y1; ++y) {
    std::copy_n(source.pixels_.data() + size_t(y) * source.width_ + size_t(src.x0), row.size(), row.begin());
    for (int64_t x = src.x0; x < src.x1; ++x) {
      uint32_t p = row[size_t(x - src.x0)];
      if (!source.transparent_) p |= 0xFF000000;
      if (useAlpha) {
        uint32_t a = alphaBitmap->getPixel32(double(x + ax), double(y + ay)) >> 24;
        // Multiplies the two alphas with rounding: 255 and 128 give 128, while 0 on either side
        // gives 0.
        p = (p & 0xFFFFFF) | ((pixel::alpha(p) * a + 127) / 255) << 24;
      }
      uint32_t& d = at(int(x + dx), int(y + dy));
      // Without merging or an alpha bitmap the source replaces the destination, transparent pixels
      // included.
      d = stored(mergeAlpha || useAlpha ? pixel::blend(d, p, 255, BlendMode::NORMAL) : p);
    }
  }
  touch();
}

void BitmapData::copyChannel(const BitmapData& source, const geom::Rectangle& sourceRect,
                             const geom::Point& destPoint, uint32_t sourceChannel,
                             uint32_t destChannel) {
  loadPixels();
  source.loadPixels();
  int shift = channelShift(destChannel);
  if (disposed_ || source.disposed_ || shift < 0 || channelShift(sourceChannel) < 0) return;
  // Writing alpha into an opaque bitmap would break its rule that alpha is 255, so the call does
  // nothing.
  if (shift == 24 && !transparent_) return;
  Span src = toSpan(sourceRect);
  int64_t dx = floatToInt(destPoint.x) - src.x0;
  int64_t dy = floatToInt(destPoint.y) - src.y0;
  src = clipTo(src, source.width_, source.height_);
  src = {std::max(src.x0, -dx), std::max(src.y0, -dy), std::min(src.x1, width_ - dx),
         std::min(src.y1, height_ - dy)};
  if (src.empty()) return;
  // Taken whole before the first write, so a bitmap copied onto itself in an overlapping area
  // gives its old values.
  std::vector<uint32_t> copy(source.pixels_);
  for (int64_t y = src.y0; y < src.y1; ++y)
    for (int64_t x = src.x0; x < src.x1; ++x) {
      uint32_t v = channelValue(copy[size_t(y) * source.width_ + size_t(x)], sourceChannel);
      uint32_t& d = at(int(x + dx), int(y + dy));
      // Clears the target's eight bits and puts the value there; with shift 8, 0x40 becomes 0x4000
      // and the other three channels stay.
      d = (d & ~(0xFFu << shift)) | v << shift;
    }
  touch();
}

void BitmapData::colorTransform(const geom::Rectangle& area,
                                const geom::ColorTransform& transform) {
  loadPixels();
  if (disposed_) return;
  Span s = clipTo(toSpan(area), width_, height_);
  if (s.empty()) return;
  for (int64_t y = s.y0; y < s.y1; ++y)
    for (int64_t x = s.x0; x < s.x1; ++x) {
      uint32_t& p = at(int(x), int(y));
      p = stored(transform.apply(p));
    }
  touch();
}

// u and v are in pixels, not 0 to 1. Without smoothing the pixel containing the point is returned,
// otherwise a blend of the four nearest.
uint32_t BitmapData::sample(double u, double v, bool smooth, bool repeat) const {
  loadPixels();
  auto wrap = [repeat](int64_t i, int n) -> int {
    // The second modulo handles negative indices, whose remainder is negative in C++: with n = 4,
    // -1 becomes 3. Without repeat it becomes 0, the edge pixel.
    if (repeat) return int(((i % n) + n) % n);
    return int(std::clamp<int64_t>(i, 0, n - 1));
  };
  // Must come before wrap is used: a disposed bitmap has width 0, and a non-finite value has no
  // defined conversion to an integer.
  if (!std::isfinite(u) || !std::isfinite(v) || disposed_) return 0;
  u = std::clamp(u, -1e9, 1e9);
  v = std::clamp(v, -1e9, 1e9);
  if (!smooth) return at(wrap(int64_t(std::floor(u)), width_), wrap(int64_t(std::floor(v)), height_));
  // Pixel centres lie at halves. u = 2.5 gives x0 = 2 and tx = 0, pixel 2 alone; u = 3 gives x0 =
  // 2 and tx = 0.5, an even mix of pixels 2 and 3.
  double fu = u - 0.5, fv = v - 0.5;
  int64_t x0 = int64_t(std::floor(fu)), y0 = int64_t(std::floor(fv));
  double tx = fu - double(x0), ty = fv - double(y0);
  uint32_t q[4] = {at(wrap(x0, width_), wrap(y0, height_)), at(wrap(x0 + 1, width_), wrap(y0, height_)),
                   at(wrap(x0, width_), wrap(y0 + 1, height_)),
                   at(wrap(x0 + 1, width_), wrap(y0 + 1, height_))};
  double w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
  // Weighted in premultiplied form so transparent neighbours add no colour.
  double acc[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    uint32_t p = pixel::premultiply(q[i]);
    acc[0] += w[i] * pixel::alpha(p);
    acc[1] += w[i] * pixel::red(p);
    acc[2] += w[i] * pixel::green(p);
    acc[3] += w[i] * pixel::blue(p);
  }
  auto r = [](double c) { return uint32_t(std::clamp(c + 0.5, 0.0, 255.0)); };
  return pixel::unpremultiply(pixel::pack(r(acc[0]), r(acc[1]), r(acc[2]), r(acc[3])));
}

// Walks the destination pixels and maps each centre back into the source, so enlarging or rotating
// leaves no holes.
void BitmapData::draw(const BitmapData& source, const geom::Matrix* matrix,
                      const geom::ColorTransform* transform, BlendMode blend,
                      const geom::Rectangle* clipRect, bool smoothing) {
  loadPixels();
  source.loadPixels();
  if (disposed_ || source.disposed_) return;
  geom::Matrix m = matrix ? *matrix : geom::Matrix();
  geom::Matrix inverse = m;
  inverse.invert();
  // With these four terms zero, each destination pixel would map to the same source point, so
  // there is nothing to draw.
  if (inverse.a == 0 && inverse.b == 0 && inverse.c == 0 && inverse.d == 0) return;
  // The destination pixels the transformed source can reach.
  double w = source.width_, h = source.height_;
  geom::Point corners[4] = {m.transformPoint({0, 0}), m.transformPoint({w, 0}),
                            m.transformPoint({0, h}), m.transformPoint({w, h})};
  double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const auto& c : corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  // One test covers all four: an infinity or NaN in any of them leaves the sum non-finite.
  if (!std::isfinite(minX + maxX + minY + maxY)) return;
  // Limited to just outside the picture before the conversion, so that huge coordinates fit the
  // integer type.
  Span s{int64_t(std::floor(std::max(minX, -1.0))), int64_t(std::floor(std::max(minY, -1.0))),
         int64_t(std::ceil(std::min(maxX, double(width_) + 1))),
         int64_t(std::ceil(std::min(maxY, double(height_) + 1)))};
  s = clipTo(s, width_, height_);
  if (clipRect) {
    Span c = toSpan(*clipRect);
    s = {std::max(s.x0, c.x0), std::max(s.y0, c.y0), std::min(s.x1, c.x1), std::min(s.y1, c.y1)};
  }
  if (s.empty()) return;
  const BitmapData* from = &source;
  runtime::Ref<BitmapData> copy;
  // Drawing onto itself reads from a copy, since pixels already written would otherwise be sampled
  // again. copy holds the reference that keeps from valid through the loop.
  if (from == this) copy = clone(), from = copy.get();
  bool colour = transform && !transform->isIdentity();
  for (int64_t y = s.y0; y < s.y1; ++y)
    for (int64_t x = s.x0; x < s.x1; ++x) {
      geom::Point p = inverse.transformPoint({double(x) + 0.5, double(y) + 0.5});
      // Under rotation the bounding box also holds pixels the source does not cover; these are
      // skipped. The negated form skips NaN as well.
      if (!(p.x >= 0 && p.y >= 0 && p.x < w && p.y < h)) continue;
      uint32_t c = from->sample(p.x, p.y, smoothing, false);
      if (!from->transparent_) c |= 0xFF000000;
      if (colour) c = transform->apply(c);
      uint32_t& d = at(int(x), int(y));
      d = stored(pixel::blend(d, c, 255, blend));
    }
  touch();
}

void BitmapData::draw(const DisplayObject& source, const geom::Matrix* matrix,
                      const geom::ColorTransform* transform, BlendMode blend,
                      const geom::Rectangle* clipRect, bool smoothing) {
  loadPixels();
  if (disposed_) return;
  Renderer::render(source, *this, matrix ? *matrix : geom::Matrix(),
                   transform ? *transform : geom::ColorTransform(), blend, clipRect, smoothing);
}

runtime::Ref<BitmapData> BitmapData::clone() const {
  loadPixels();
  // A disposed bitmap has size 0, which construct refuses, so a 1x1 copy is made and then disposed
  // to match.
  auto copy = runtime::make<BitmapData>(std::max(width_, 1), std::max(height_, 1), transparent_,
                                        0u);
  if (disposed_) {
    copy->dispose();
    return copy;
  }
  copy->pixels_ = pixels_;
  return copy;
}

// Gives back the script bytes and the pixel memory at once, without waiting for the last reference
// to go. The zero size also makes later clipping come out empty.
void BitmapData::dispose() {
  releaseScriptBytes();
  disposed_ = true;
  texture_.reset();
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = height_ = 0;
  touch();
}

image::Image BitmapData::toImage() const {
  loadPixels();
  return {width_, height_, disposed_ ? std::vector<uint32_t>() : pixels_};
}

std::vector<uint8_t> BitmapData::encodePng() const { return image::PngCodec::encode(toImage()); }

// Null after dispose. touch is called once here and not for each write, so ask for the pointer
// again before a later round of changes.
uint32_t* BitmapData::mutablePixels() {
  loadPixels();
  touch();
  return disposed_ ? nullptr : pixels_.data();
}

// Meant for inner loops: unlike setPixel32 it calls neither loadPixels nor inside nor touch, so
// the caller must have the pixels loaded, keep x and y within the picture and call touch itself.
void BitmapData::blendPixel(int x, int y, uint32_t argb, uint32_t coverage, BlendMode mode) {
  uint32_t& d = at(x, y);
  d = stored(pixel::blend(d, argb, coverage, mode));
}

}  // namespace platform::display

/*
 * Measures the visible children in target pixels, paints them into a bitmap of that size when the
 * cached picture no longer fits, and draws its texture as one quad. The canvas, the texture and
 * the recorded version and matrix form the cache and have to change together. Position and overall
 * opacity are applied when the quad is drawn.
 */
#include "platform/display/OverlayPresenter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PixelIndex.h"
#include "platform/display/Renderer.h"
#include "platform/gl/DrawState.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/QuadList.h"
#include "platform/gl/Texture.h"

namespace platform::display {

OverlayPresenter::OverlayPresenter() = default;
OverlayPresenter::~OverlayPresenter() = default;

bool OverlayPresenter::present(const DisplayObjectContainer& root, gl::GLDevice& device,
                               std::optional<uint64_t> pictureVersion) {
  // Reset first, so that lastArea is empty whenever nothing is drawn.
  area_ = {};
  if (!root.visible || root.alpha <= 0) return false;
  // The union of what the visible children cover, in target pixels.
  const geom::Matrix toTarget = root.localMatrix();
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (const auto& child : root.children()) {
    if (!child->visible || child->alpha <= 0) continue;
    const geom::Rectangle b = child->getBounds(&root);
    // Written as a negation so that NaN sizes are skipped as well.
    if (!(b.width > 0 && b.height > 0)) continue;
    // Under rotation or skew any corner can be the outermost, so all four are transformed.
    const geom::Point corners[] = {{b.x, b.y}, {b.x + b.width, b.y}, {b.x, b.y + b.height},
                                   {b.x + b.width, b.y + b.height}};
    for (const geom::Point& c : corners) {
      const geom::Point p = toTarget.transformPoint(c);
      if (!any) {
        left = right = p.x;
        top = bottom = p.y;
        any = true;
      }
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  if (!any) return false;
  const int x0 = std::max(0, floorPixel(left)), y0 = std::max(0, floorPixel(top));
  const int x1 = std::min(device.targetWidth(), ceilPixel(right));
  const int y1 = std::min(device.targetHeight(), ceilPixel(bottom));
  const int w = std::min(x1 - x0, BitmapData::kMaxSide), h = std::min(y1 - y0, BitmapData::kMaxSide);
  if (w <= 0 || h <= 0) return false;

  geom::Matrix paint = toTarget;
  // Moves the area's top left corner to canvas pixel (0,0). If the root moves from x = 10 to 11
  // without clipping, x0 follows and this matrix stays equal, so only the quad moves and nothing
  // is repainted.
  paint.translate(-x0, -y0);
  // A texture belongs to the device that created it; for another device the recorded version is
  // void.
  if (!texture_ || textureDevice_ != &device) {
    texture_ = device.createTexture();
    textureDevice_ = &device;
    paintedVersion_.reset();
  }
  // Without a version this is false, so the children are painted on each call.
  const bool same = pictureVersion && paintedVersion_ == pictureVersion && paintedMatrix_ == paint &&
                    canvas_ && canvas_->width() == w && canvas_->height() == h && texture_->uploaded();
  if (!same) {
    if (!canvas_ || canvas_->width() != w || canvas_->height() != h) {
      canvas_ = runtime::make<BitmapData>(w, h, true, 0u);
    } else {
      // A reused canvas is cleared to transparent, or the previous picture would show through.
      canvas_->fillRect({0, 0, double(w), double(h)}, 0u);
    }
    Renderer::render(root, *canvas_, paint, geom::ColorTransform(), BlendMode::NORMAL, nullptr, false);
    ++paints_;
    texture_->upload(canvas_->data(), w, h, canvas_->version());
    paintedVersion_ = pictureVersion;
    paintedMatrix_ = paint;
  }
  gl::DrawState state;
  state.texture = texture_.get();
  // Opacity goes on the finished quad, so the cache test above does not look at it.
  state.objectAlpha = float(std::clamp(root.alpha, 0.0, 1.0));
  const float rect[4] = {0, 0, float(w), float(h)};
  // No scaling: one canvas pixel covers one target pixel, offset by (x0, y0).
  const float transform[6] = {1, 0, 0, 1, float(x0), float(y0)};
  gl::QuadList quads;
  quads.rects = rect;
  quads.transforms = transform;
  quads.count = 1;
  device.drawQuads(state, quads);
  area_ = {double(x0), double(y0), double(w), double(h)};
  return true;
}

}  // namespace platform::display

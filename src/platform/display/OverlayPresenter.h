#pragma once
// Puts the display list's visible children (sound tray, splash, custom
// cursor) on the screen over what the GL device drew. The children are
// painted on the CPU into a bitmap that covers just their bounds, which is
// uploaded and drawn as one quad; with nothing visible nothing is painted.

#include <memory>

#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"

namespace platform::gl {
class GLDevice;
class Texture;
}  // namespace platform::gl

namespace platform::display {

class BitmapData;
class DisplayObjectContainer;

class OverlayPresenter {
 public:
  OverlayPresenter();
  ~OverlayPresenter();

  // Draws the children of `root` in target pixels onto the device's current
  // target, the root's own position applied. Returns whether anything was
  // drawn.
  bool present(const DisplayObjectContainer& root, gl::GLDevice& device);

  // The area painted by the last present, in target pixels.
  const geom::Rectangle& lastArea() const { return area_; }

 private:
  runtime::Ref<BitmapData> canvas_;
  std::shared_ptr<gl::Texture> texture_;
  gl::GLDevice* textureDevice_ = nullptr;
  geom::Rectangle area_;
};

}  // namespace platform::display

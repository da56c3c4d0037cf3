#pragma once
// Puts the display list's visible children (sound tray, splash, custom
// cursor) on the screen over what the GL device drew. The children are
// painted on the CPU into a bitmap that covers just their bounds, which is
// uploaded and drawn as one quad; with nothing visible nothing is painted.
// A caller that can tell when its children's look changed passes a version
// of it, and the picture is painted and uploaded again only when that
// version, the matrix or the area changed.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/geom/Matrix.h"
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
  // drawn. `pictureVersion`: the caller vouches that the children paint
  // the same picture for as long as it stays the same; none repaints.
  bool present(const DisplayObjectContainer& root, gl::GLDevice& device,
               std::optional<uint64_t> pictureVersion = {});

  // The area painted by the last present, in target pixels.
  const geom::Rectangle& lastArea() const { return area_; }
  // How many times the children were painted on the CPU.
  int paints() const { return paints_; }

 private:
  runtime::Ref<BitmapData> canvas_;
  std::shared_ptr<gl::Texture> texture_;
  gl::GLDevice* textureDevice_ = nullptr;
  geom::Rectangle area_;
  // What the texture shows: painted under this matrix at this version.
  std::optional<uint64_t> paintedVersion_;
  geom::Matrix paintedMatrix_;
  int paints_ = 0;
};

}  // namespace platform::display

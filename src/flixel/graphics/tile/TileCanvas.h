#pragma once
// A camera's canvas in tile mode: it records, in order, the solid fills
// (background, flash, fade) and the batches of one frame, and replays them
// onto the GL device when the frame is complete, through one transform from
// canvas coordinates to target pixels, the camera's clip, and the canvas's
// own alpha and colour transform. Recording keeps references only; the
// batches stay untouched until the camera clears its stack.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/gl/BlendMode.h"
#include "platform/gl/Clip.h"

namespace platform::display {
class Shader;
}
namespace platform::gl {
class GLDevice;
class RenderTarget;
}  // namespace platform::gl
namespace runtime {
class Array;
}

namespace flixel::graphics::tile {

class FlxDrawQuadsItem;
class FlxDrawTrianglesItem;

class TileCanvas : public platform::display::Sprite {
  RUNTIME_OBJECT(TileCanvas)
 public:
  struct Command {
    enum class Kind { Fill, Quads, Triangles };
    Kind kind = Kind::Fill;
    // Fill: straight RGB and alpha over a rectangle in canvas coordinates.
    uint32_t rgb = 0;
    double alpha = 1;
    double x = 0, y = 0, width = 0, height = 0;
    const FlxDrawQuadsItem* quads = nullptr;
    const FlxDrawTrianglesItem* triangles = nullptr;
    bool smoothing = false;
  };

  // The device canvases draw on; set by whoever owns the GL context.
  static void setDevice(platform::gl::GLDevice* device);
  static platform::gl::GLDevice* device();

  void clear() { commands_.clear(); }
  void fillRect(uint32_t rgb, double alpha, double x, double y, double width, double height);
  void drawQuads(const FlxDrawQuadsItem& item, bool smoothing);
  void drawTriangles(const FlxDrawTrianglesItem& item, bool smoothing);
  const std::vector<Command>& commands() const { return commands_; }

  // Draws every command onto the device's current target. Without a device
  // nothing happens.
  void present(const platform::geom::Matrix& toTarget, const platform::gl::Clip& clip);
  // The same picture drawn first into a target of the clip's size, then
  // through the shader of each shader filter in `filters` in turn, the last
  // onto the current target. Entries of other kinds are passed over.
  void presentFiltered(const runtime::Array& filters, const platform::geom::Matrix& toTarget,
                       const platform::gl::Clip& clip);
  // Whether `filters` holds a shader filter with a shader.
  static bool hasShaderFilter(const runtime::Array* filters);

  // The canvas's own colour transform (the camera's tint); its alpha is
  // `alpha`.
  platform::geom::ColorTransform colorTransform;

 private:
  std::vector<Command> commands_;
  // Two pictures for the filter passes and the list of the filters'
  // shaders, kept between frames.
  std::shared_ptr<platform::gl::RenderTarget> passes_[2];
  std::vector<platform::display::Shader*> filterShaders_;
};

}  // namespace flixel::graphics::tile

#pragma once
// A rectangular view onto the game world: where it sits on the game window
// (position and size), how far the world is scrolled, and how much it is
// magnified. This holds the view geometry that objects and the camera front
// end read; drawing, effects and following live with the renderer.

#include <cstdint>

#include "flixel/FlxBasic.h"
#include "flixel/math/FlxPoint.h"

namespace flixel::math {
class FlxRect;
}

namespace flixel {

class FlxCamera : public FlxBasic {
  RUNTIME_OBJECT(FlxCamera)
 public:
  // The zoom used wherever a zoom of 0 is given.
  static double defaultZoom;
  // The cameras that objects without cameras of their own draw to. The
  // camera front end installs its `defaults` here, and groups put their own
  // list in place while their members draw. Null means none.
  static CameraList* _defaultCameras;
  static const CameraList* get_defaultCameras() { return _defaultCameras; }
  static CameraList* set_defaultCameras(CameraList* cameras) { return _defaultCameras = cameras; }

  // A width or height of 0 or less fills the game at the given zoom; a zoom
  // of 0 means `defaultZoom`.
  void construct(double x = 0, double y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);
  void destroy() override;

  // A camera is never drawn as an object, so it has no cameras itself.
  FlxCamera* get_camera() const override;
  FlxCamera* set_camera(FlxCamera* camera) override;
  const CameraList* get_cameras() const override;
  const CameraList* set_cameras(const CameraList* cameras) override;

  double set_x(double value) { return x = value; }
  double set_y(double value) { return y = value; }
  void setPosition(double x = 0, double y = 0);
  void setSize(int32_t width, int32_t height);
  // Values of 0 or less, and the current value, change nothing.
  int32_t set_width(int32_t value);
  int32_t set_height(int32_t value);
  double set_zoom(double zoom);
  void setScale(double x, double y);
  void calcMarginX();
  void calcMarginY();
  // After a window resize.
  void onResize();

  double get_viewMarginLeft() const { return viewMarginX; }
  double get_viewMarginTop() const { return viewMarginY; }
  double get_viewMarginRight() const { return width - viewMarginX; }
  double get_viewMarginBottom() const { return height - viewMarginY; }
  double get_viewWidth() const { return width - 2 * viewMarginX; }
  double get_viewHeight() const { return height - 2 * viewMarginY; }
  double get_viewLeft() const { return scroll->x + viewMarginX; }
  double get_viewTop() const { return scroll->y + viewMarginY; }
  double get_viewRight() const { return scroll->x + get_viewMarginRight(); }
  double get_viewBottom() const { return scroll->y + get_viewMarginBottom(); }

  // The rectangle as the renderer sees it; unchanged while drawing batches
  // tiles.
  math::FlxRect* transformRect(math::FlxRect* rect) const { return rect; }

  double x = 0;
  double y = 0;
  double scaleX = 0;
  double scaleY = 0;
  math::FlxPoint scroll;
  // Whether the camera renders whole pixels; objects may override it.
  bool pixelPerfectRender = false;
  uint32_t bgColor = 0xFF000000;
  bool useBgAlphaBlending = false;
  int32_t width = 0;
  int32_t height = 0;
  double zoom = 0;
  double viewMarginX = 0;
  double viewMarginY = 0;
  double initialZoom = 1;
};

}  // namespace flixel

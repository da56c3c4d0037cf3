#include "flixel/FlxCamera.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel {

double FlxCamera::defaultZoom = 1.0;
CameraList* FlxCamera::_defaultCameras = nullptr;

namespace {

void dispatchResized(FlxCamera* camera) {
  if (FlxG::cameras) FlxG::cameras->cameraResized.dispatch(runtime::Ref<FlxCamera>(camera));
}

}  // namespace

void FlxCamera::construct(double x, double y, int32_t width, int32_t height, double zoom) {
  scroll = math::FlxPoint::get();
  set_x(x);
  set_y(y);
  if (zoom == 0) zoom = defaultZoom;
  if (width <= 0) width = static_cast<int32_t>(std::ceil(FlxG::width / zoom));
  if (height <= 0) height = static_cast<int32_t>(std::ceil(FlxG::height / zoom));
  set_width(width);
  set_height(height);
  pixelPerfectRender = FlxG::renderBlit;
  initialZoom = zoom;
  set_zoom(zoom);
  bgColor = FlxG::cameras ? FlxG::cameras->get_bgColor() : 0xFF000000;
}

void FlxCamera::destroy() {
  FlxBasic::destroy();
  scroll = util::FlxDestroyUtil::put(scroll.ref());
}

FlxCamera* FlxCamera::get_camera() const { throw runtime::Error("don't reference camera.camera"); }
FlxCamera* FlxCamera::set_camera(FlxCamera*) { throw runtime::Error("don't reference camera.camera"); }
const CameraList* FlxCamera::get_cameras() const { throw runtime::Error("don't reference camera.cameras"); }
const CameraList* FlxCamera::set_cameras(const CameraList*) { throw runtime::Error("don't reference camera.cameras"); }

void FlxCamera::setPosition(double x, double y) {
  set_x(x);
  set_y(y);
}

void FlxCamera::setSize(int32_t width, int32_t height) {
  set_width(width);
  set_height(height);
}

int32_t FlxCamera::set_width(int32_t value) {
  if (value != width && value > 0) {
    width = value;
    calcMarginX();
    dispatchResized(this);
  }
  return value;
}

int32_t FlxCamera::set_height(int32_t value) {
  if (value != height && value > 0) {
    height = value;
    calcMarginY();
    dispatchResized(this);
  }
  return value;
}

double FlxCamera::set_zoom(double value) {
  zoom = value == 0 ? defaultZoom : value;
  setScale(zoom, zoom);
  return zoom;
}

void FlxCamera::setScale(double x, double y) {
  scaleX = x;
  scaleY = y;
  calcMarginX();
  calcMarginY();
  dispatchResized(this);
}

void FlxCamera::calcMarginX() { viewMarginX = scaleX == 0 ? 0 : 0.5 * width * (scaleX - initialZoom) / scaleX; }

void FlxCamera::calcMarginY() { viewMarginY = scaleY == 0 ? 0 : 0.5 * height * (scaleY - initialZoom) / scaleY; }

void FlxCamera::onResize() { setScale(scaleX, scaleY); }

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  runtime::ClassBuilder<FlxCamera>("flixel.FlxCamera", "flixel.FlxBasic")
      .constructor<double, double, int32_t, int32_t, double>({Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0)})
      .staticField("defaultZoom", &FlxCamera::defaultZoom)
      .field("x", &FlxCamera::x)
      .setter("x", &FlxCamera::set_x)
      .field("y", &FlxCamera::y)
      .setter("y", &FlxCamera::set_y)
      .field("scaleX", &FlxCamera::scaleX)
      .field("scaleY", &FlxCamera::scaleY)
      .field("scroll", &FlxCamera::scroll)
      .field("pixelPerfectRender", &FlxCamera::pixelPerfectRender)
      .field("bgColor", &FlxCamera::bgColor)
      .field("useBgAlphaBlending", &FlxCamera::useBgAlphaBlending)
      .field("width", &FlxCamera::width)
      .setter("width", &FlxCamera::set_width)
      .field("height", &FlxCamera::height)
      .setter("height", &FlxCamera::set_height)
      .field("zoom", &FlxCamera::zoom)
      .setter("zoom", &FlxCamera::set_zoom)
      .field("viewMarginX", &FlxCamera::viewMarginX)
      .field("viewMarginY", &FlxCamera::viewMarginY)
      .field("initialZoom", &FlxCamera::initialZoom)
      .getter("viewMarginLeft", &FlxCamera::get_viewMarginLeft)
      .getter("viewMarginTop", &FlxCamera::get_viewMarginTop)
      .getter("viewMarginRight", &FlxCamera::get_viewMarginRight)
      .getter("viewMarginBottom", &FlxCamera::get_viewMarginBottom)
      .getter("viewWidth", &FlxCamera::get_viewWidth)
      .getter("viewHeight", &FlxCamera::get_viewHeight)
      .getter("viewLeft", &FlxCamera::get_viewLeft)
      .getter("viewX", &FlxCamera::get_viewLeft)
      .getter("viewTop", &FlxCamera::get_viewTop)
      .getter("viewY", &FlxCamera::get_viewTop)
      .getter("viewRight", &FlxCamera::get_viewRight)
      .getter("viewBottom", &FlxCamera::get_viewBottom)
      .method("setPosition", &FlxCamera::setPosition, {Dynamic(0), Dynamic(0)})
      .method("setSize", &FlxCamera::setSize)
      .method("set_zoom", &FlxCamera::set_zoom)
      .method("setScale", &FlxCamera::setScale)
      .method("onResize", &FlxCamera::onResize);
}

}  // namespace flixel

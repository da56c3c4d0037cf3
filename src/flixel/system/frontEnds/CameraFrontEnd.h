#pragma once
// The game's cameras: the ordered list that is updated and drawn every
// frame, the default draw targets of objects that name no camera, and the
// signals for cameras joining, leaving and changing size. A camera's `ID`
// is its index in `list`.

#include <cstdint>
#include <functional>

#include "flixel/FlxBasic.h"
#include "flixel/math/FlxRect.h"
#include "flixel/util/FlxAxes.h"
#include "flixel/util/FlxSignal.h"
#include "runtime/Object.h"

namespace flixel::system::frontEnds {

class CameraFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(CameraFrontEnd)
 public:
  using CameraSignal = util::FlxTypedSignal<void(runtime::Ref<FlxCamera>)>;

  // Installs `defaults` as the default cameras.
  void construct();
  ~CameraFrontEnd() override;

  // Null cameras are refused with a warning (the list never holds null).
  FlxCamera* add(FlxCamera* camera, bool defaultDrawTarget = true);
  // A negative position counts from the end, clamped to the first slot.
  FlxCamera* insert(FlxCamera* camera, int32_t position, bool defaultDrawTarget = true);
  void remove(FlxCamera* camera, bool destroy = true);
  // Destroys every camera and installs the given one (a new default camera
  // when null) as the main camera with ID 0.
  void reset(FlxCamera* newCamera = nullptr);
  void setDefaultDrawTarget(FlxCamera* camera, bool value);

  void update(double elapsed);
  void resize();

  // The frame's drawing, in this order: `lock` clears every visible
  // camera's stack and fills its background; the state draws; `render`
  // renders every visible camera's batches; `unlock` draws the flashes and
  // fades and then shows every visible camera on the GL device's current
  // target (tile mode).
  void lock();
  void render();
  void unlock();
  // Replays the cameras' canvases in list order, under the game's offset.
  void present();

  // The same effect on every camera.
  void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, std::function<void()> onComplete = {},
             bool force = false);
  void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
            std::function<void()> onComplete = {}, bool force = false);
  void shake(double intensity = 0.05, double duration = 0.5, std::function<void()> onComplete = {},
             bool force = true, util::FlxAxes axes = util::FlxAxes::XY);

  uint32_t get_bgColor() const;
  uint32_t set_bgColor(uint32_t color);

  CameraList list;
  CameraList defaults;
  CameraSignal cameraAdded;
  CameraSignal cameraRemoved;
  CameraSignal cameraResized;
  bool useBufferLocking = false;
  runtime::Ref<math::FlxRect> _cameraRect;

 private:
  void renumberFrom(size_t index);
};

}  // namespace flixel::system::frontEnds

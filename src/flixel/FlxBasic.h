#pragma once
// The root of the engine's object tree: an ID, the four life flags that the
// frame loop and groups test before updating or drawing, a kind code, the
// object's own cameras and the container that holds it. `update` and `draw`
// do nothing here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Object.h"

namespace flixel {

class FlxCamera;
using CameraList = std::vector<runtime::Ref<FlxCamera>>;

namespace group {
class FlxTypedContainer;
}

class FlxBasic : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxBasic)
 public:
  // The ID the next object receives; it only grows.
  static int32_t idEnumerator;

  FlxBasic();
  ~FlxBasic() override;

  std::string toString() const override;
  void destroy() override;
  virtual void kill();
  virtual void revive();
  virtual void update(double elapsed) {}
  virtual void draw() {}
  virtual bool set_visible(bool value) { return visible = value; }
  virtual bool set_active(bool value) { return active = value; }
  virtual bool set_exists(bool value) { return exists = value; }
  virtual bool set_alive(bool value) { return alive = value; }

  // The first of the object's own cameras, else the first default camera.
  virtual FlxCamera* get_camera() const;
  virtual FlxCamera* set_camera(FlxCamera* camera);
  // The object's own cameras, else its container's, else the defaults; null
  // when none of these exists.
  virtual const CameraList* getCameras() const;
  // As getCameras, without asking the container.
  virtual const CameraList* getCamerasLegacy() const;
  virtual const CameraList* get_cameras() const { return getCamerasLegacy(); }
  // Null restores inheritance.
  virtual const CameraList* set_cameras(const CameraList* cameras);
  virtual group::FlxTypedContainer* get_container() const;
  // Where the object draws when it names no camera: the first of its
  // cameras, else the main camera.
  FlxCamera* getDefaultCamera() const;

  int32_t ID;
  bool active = true;
  bool visible = true;
  bool alive = true;
  bool exists = true;
  // 0 plain, 1 object, 2 group, 3 tilemap, 4 sprite group.
  int32_t flixelType = 0;
  std::optional<CameraList> _cameras;
  // Set and cleared by the container; weak, so a container that goes away
  // never leaves its members pointing at freed memory.
  runtime::WeakRef<group::FlxTypedContainer> container;
  // Draw-order key for the screens that sort their members.
  int32_t zIndex = 0;
};

}  // namespace flixel

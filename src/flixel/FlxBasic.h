#pragma once
// The root of the engine's object tree: an ID, the four life flags that the
// frame loop and groups test before updating or drawing, and a kind code.
// `update` and `draw` do nothing here.

#include <cstdint>
#include <string>

#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Object.h"

namespace flixel {

class FlxBasic : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxBasic)
 public:
  // The ID the next object receives; it only grows.
  static int32_t idEnumerator;

  FlxBasic() : ID(idEnumerator++) {}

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

  int32_t ID;
  bool active = true;
  bool visible = true;
  bool alive = true;
  bool exists = true;
  // 0 plain, 1 object, 2 group, 3 tilemap, 4 sprite group.
  int32_t flixelType = 0;
  // Draw-order key for the screens that sort their members.
  int32_t zIndex = 0;
};

}  // namespace flixel

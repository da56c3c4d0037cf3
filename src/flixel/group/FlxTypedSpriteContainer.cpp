/*
 * Replaces the sprite group's pushing of camera changes into members with a temporary swap of the
 * global default camera list around the inner group's draw.
 */
#include "flixel/group/FlxTypedSpriteContainer.h"

#include "flixel/FlxCamera.h"
#include "flixel/group/SpriteContainer.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::group {

void FlxTypedSpriteContainer::initGroup(int32_t maxSize) {
  // Assigns the field directly, because set_group throws here.
  group = runtime::make<SpriteContainer>(this, maxSize);
}

FlxTypedGroup* FlxTypedSpriteContainer::set_group(runtime::Ref<FlxTypedGroup>) {
  throw runtime::Error("FlxSpriteContainer.group cannot be set in FlxSpriteContainers");
}

FlxCamera* FlxTypedSpriteContainer::set_camera(FlxCamera* camera) {
  if (camera)
    _cameras = CameraList{runtime::Ref<FlxCamera>(camera)};
  else
    _cameras.reset();
  return camera;
}

const CameraList* FlxTypedSpriteContainer::set_cameras(const CameraList* cameras) {
  // Calls FlxBasic directly, since the sprite group's version would pass the list on to every
  // member.
  return FlxBasic::set_cameras(cameras);
}

void FlxTypedSpriteContainer::draw() {
  if (!_cameras) {
    group->draw();
    return;
  }
  // Members falling back to the default cameras draw on the container's;
  // the previous defaults come back even when a member's draw throws.
  struct Restore {
    // Holds the list that was current on entry, so nested containers unwind in order: an inner one
    // gives back the outer one's cameras, not the global ones.
    CameraList* saved;
    ~Restore() { FlxCamera::_defaultCameras = saved; }
  } restore{FlxCamera::_defaultCameras};
  FlxCamera::_defaultCameras = &*_cameras;
  group->draw();
}

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  runtime::ClassBuilder<FlxTypedSpriteContainer>("flixel.group.FlxTypedSpriteContainer",
                                                 "flixel.group.FlxTypedSpriteGroup")
      .constructor<double, double, int32_t>({Dynamic(0), Dynamic(0), Dynamic(0)});
  runtime::Registry::alias("flixel.group.FlxSpriteContainer", "flixel.group.FlxTypedSpriteContainer");
}

}  // namespace flixel::group

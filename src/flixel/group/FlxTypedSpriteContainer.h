#pragma once
// The container variant of the sprite group: its members record the inner
// `SpriteContainer` as their container and, when they have no cameras of
// their own, follow the sprite container's current cameras. Camera changes
// are not copied into the members; the container lends its cameras to them
// while it draws.

#include <cstdint>

#include "flixel/group/FlxTypedSpriteGroup.h"

namespace flixel::group {

class FlxTypedSpriteContainer : public FlxTypedSpriteGroup {
  RUNTIME_OBJECT(FlxTypedSpriteContainer)
 public:
  void draw() override;
  FlxCamera* set_camera(FlxCamera* camera) override;
  const CameraList* set_cameras(const CameraList* cameras) override;
  void initGroup(int32_t maxSize) override;
  // Always fails: the inner group is the container's own.
  FlxTypedGroup* set_group(runtime::Ref<FlxTypedGroup> value) override;
};

using FlxSpriteContainer = FlxTypedSpriteContainer;

}  // namespace flixel::group

#pragma once
// The inner group of a sprite container: a container group that answers
// its members' questions about cameras and the enclosing container through
// the sprite container that owns it.

#include <cstdint>

#include "flixel/group/FlxTypedContainer.h"

namespace flixel::group {

class FlxTypedSpriteContainer;

class SpriteContainer : public FlxTypedContainer {
  RUNTIME_OBJECT(SpriteContainer)
 public:
  void construct(FlxTypedSpriteContainer* parentSprite = nullptr, int32_t maxSize = 0);

  // Its own list, else the owning sprite container's.
  const CameraList* getCameras() const override;
  const CameraList* getCamerasLegacy() const override;
  // Always the owning sprite container's container.
  FlxTypedContainer* get_container() const override;

  // Weak: the sprite container owns this group.
  runtime::WeakRef<FlxTypedSpriteContainer> parentSprite;
};

}  // namespace flixel::group

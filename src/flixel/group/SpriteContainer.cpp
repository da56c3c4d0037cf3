/*
 * Answers camera and container questions by climbing a weak link to the sprite container. Camera
 * lookups try the group's own list first, then the parent, then the base class. The container
 * lookup has no such fallback and gives null without a parent.
 */
#include "flixel/group/SpriteContainer.h"

#include "flixel/group/FlxTypedSpriteContainer.h"
#include "runtime/Bind.h"

namespace flixel::group {

void SpriteContainer::construct(FlxTypedSpriteContainer* parent, int32_t maxSize) {
  parentSprite = parent;
  FlxTypedContainer::construct(maxSize);
}

const CameraList* SpriteContainer::getCameras() const {
  // An own list wins over the parent's, and an unset one lets later changes to the parent's
  // cameras show through, because nothing is copied here.
  if (_cameras) return &*_cameras;
  FlxTypedSpriteContainer* parent = parentSprite.get();
  return parent ? parent->getCameras() : FlxTypedContainer::getCameras();
}

const CameraList* SpriteContainer::getCamerasLegacy() const {
  if (_cameras) return &*_cameras;
  FlxTypedSpriteContainer* parent = parentSprite.get();
  return parent ? parent->getCamerasLegacy() : FlxTypedContainer::getCamerasLegacy();
}

FlxTypedContainer* SpriteContainer::get_container() const {
  FlxTypedSpriteContainer* parent = parentSprite.get();
  return parent ? parent->get_container() : nullptr;
}

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  runtime::ClassBuilder<SpriteContainer> b("flixel.group.FlxSpriteContainer.SpriteContainer",
                                           "flixel.group.FlxTypedContainer");
  b.constructor<FlxTypedSpriteContainer*, int32_t>({Dynamic(), Dynamic(0)});
  runtime::FieldInfo& parent = b.info()->ownField(runtime::Symbol("parentSprite"));
  // Scripts see the plain object behind the weak reference, or null when there is no live parent.
  parent.get = [](runtime::Object* o) {
    return Dynamic(static_cast<SpriteContainer*>(o)->parentSprite.get());
  };
  // Anything but a sprite container is stored as null.
  parent.set = [](runtime::Object* o, const Dynamic& v) {
    static_cast<SpriteContainer*>(o)->parentSprite = v.as<FlxTypedSpriteContainer>();
  };
}

}  // namespace flixel::group

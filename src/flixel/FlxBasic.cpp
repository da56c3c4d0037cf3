/*
 * Gives each engine object its ID, its life flags and its choice of cameras. Flags are changed
 * through virtual setters, so subclasses can react to kill, revive and destroy. Camera lookups
 * start from the object's own list and fall back to the container or the defaults, depending on
 * the method asked. The registration at the end exposes all this to scripts, which receive copies
 * of the camera lists instead of pointers into the object.
 */
#include "flixel/FlxBasic.h"

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedContainer.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"

namespace flixel {

using util::LabelValuePair;

int32_t FlxBasic::idEnumerator = 0;

// The counter is read and then raised, so with a start of 0 the first object gets 0 and the next
// 1.
FlxBasic::FlxBasic() : ID(idEnumerator++) {}

FlxBasic::~FlxBasic() = default;

std::string FlxBasic::toString() const {
  return util::FlxStringUtil::getDebugString({
      LabelValuePair::weak("active", active),
      LabelValuePair::weak("visible", visible),
      LabelValuePair::weak("alive", alive),
      LabelValuePair::weak("exists", exists),
  });
}

void FlxBasic::destroy() {
  // Keep the container alive while it takes this object out.
  if (runtime::Ref<group::FlxTypedContainer> holder = get_container()) holder->remove(this);
  // Cleared here as well, for an object whose container did not do so.
  container = nullptr;
  set_exists(false);
  // Reset directly and not through set_cameras, which FlxCamera overrides to throw; a camera could
  // not be destroyed otherwise.
  _cameras.reset();
}

// Leaves the object in its container with its cameras, active and visible untouched, so revive can
// bring it back.
void FlxBasic::kill() {
  set_alive(false);
  set_exists(false);
}

void FlxBasic::revive() {
  set_alive(true);
  set_exists(true);
}

// Does not ask the container, unlike getCameras. An own list that is empty counts as no list here.
FlxCamera* FlxBasic::get_camera() const {
  if (_cameras && !_cameras->empty()) return (*_cameras)[0].get();
  const CameraList* defaults = FlxCamera::_defaultCameras;
  return defaults && !defaults->empty() ? (*defaults)[0].get() : nullptr;
}

FlxCamera* FlxBasic::set_camera(FlxCamera* camera) {
  // Only the first entry is replaced: setting C on a list of A and B gives C and B. An object
  // without a list gets one of its own and stops inheriting.
  if (!_cameras) _cameras.emplace();
  if (_cameras->empty())
    _cameras->emplace_back(camera);
  else
    (*_cameras)[0] = camera;
  return camera;
}

// An own list wins even when empty, which then means no cameras at all. The container answers in
// the same way, so the search climbs through nested containers. The pointer leads into the owner's
// storage and must not be kept past a change of that list.
const CameraList* FlxBasic::getCameras() const {
  if (_cameras) return &*_cameras;
  if (group::FlxTypedContainer* holder = get_container()) return holder->getCameras();
  return FlxCamera::_defaultCameras;
}

const CameraList* FlxBasic::getCamerasLegacy() const {
  return _cameras ? &*_cameras : FlxCamera::_defaultCameras;
}

const CameraList* FlxBasic::set_cameras(const CameraList* cameras) {
  // The list is copied, so the caller may change or free its own afterwards.
  if (cameras)
    _cameras = *cameras;
  else
    _cameras.reset();
  return cameras;
}

group::FlxTypedContainer* FlxBasic::get_container() const { return container.get(); }

FlxCamera* FlxBasic::getDefaultCamera() const {
  // Goes through getCameras, so a container's cameras count here too. A missing or empty list
  // leads to the main camera.
  const CameraList* cameras = getCameras();
  if (cameras && !cameras->empty()) return (*cameras)[0].get();
  return FlxG::camera.get();
}

namespace {

// The script view of the camera lists: copies, null for "inherited".
std::optional<CameraList> scriptCameras(FlxBasic* self) {
  // Calls the virtual getter, so a subclass's override decides, including the one in FlxCamera
  // that throws.
  const CameraList* cameras = self->get_cameras();
  return cameras ? std::optional<CameraList>(*cameras) : std::nullopt;
}

std::optional<CameraList> scriptSetCameras(FlxBasic* self, std::optional<CameraList> cameras) {
  self->set_cameras(cameras ? &*cameras : nullptr);
  return cameras;
}

std::optional<CameraList> scriptGetCameras(FlxBasic* self, bool legacy) {
  const CameraList* cameras = legacy ? self->getCamerasLegacy() : self->getCameras();
  return cameras ? std::optional<CameraList>(*cameras) : std::nullopt;
}

}  // namespace

RUNTIME_REGISTER() {
  using runtime::Args;
  using runtime::Dynamic;
  // Kept as a named variable because the cameras field is added through its class info further
  // down.
  runtime::ClassBuilder<FlxBasic> builder("flixel.FlxBasic");
  builder.constructor<>()
      .staticField("idEnumerator", &FlxBasic::idEnumerator)
      .field("ID", &FlxBasic::ID)
      .field("active", &FlxBasic::active)
      .setter("active", &FlxBasic::set_active)
      .field("visible", &FlxBasic::visible)
      .setter("visible", &FlxBasic::set_visible)
      .field("alive", &FlxBasic::alive)
      .setter("alive", &FlxBasic::set_alive)
      .field("exists", &FlxBasic::exists)
      .setter("exists", &FlxBasic::set_exists)
      .field("flixelType", &FlxBasic::flixelType)
      .field("zIndex", &FlxBasic::zIndex)
      .property("camera", &FlxBasic::get_camera, &FlxBasic::set_camera)
      .rawMethod("get_cameras", 0, [](FlxBasic* self, Args) { return runtime::toDynamic(scriptCameras(self)); })
      .rawMethod("set_cameras", 1,
                 [](FlxBasic* self, Args args) {
                   // A missing argument reads as null, which restores inheritance.
                   auto value = runtime::fromDynamic<std::optional<CameraList>>(args.size() ? args[0] : Dynamic());
                   return runtime::toDynamic(scriptSetCameras(self, std::move(value)));
                 })
      .rawMethod("getCameras", 0, [](FlxBasic* self, Args) { return runtime::toDynamic(scriptGetCameras(self, false)); })
      .rawMethod("getCamerasLegacy", 0,
                 [](FlxBasic* self, Args) { return runtime::toDynamic(scriptGetCameras(self, true)); })
      .method("get_container", &FlxBasic::get_container)
      .method("getDefaultCamera", &FlxBasic::getDefaultCamera)
      .method("get_camera", &FlxBasic::get_camera)
      .method("set_camera", &FlxBasic::set_camera)
      .method("toString", &FlxBasic::toString)
      .method("destroy", &FlxBasic::destroy)
      .method("kill", &FlxBasic::kill)
      .method("revive", &FlxBasic::revive)
      .method("update", &FlxBasic::update)
      .method("draw", &FlxBasic::draw)
      .method("set_visible", &FlxBasic::set_visible)
      .method("set_active", &FlxBasic::set_active)
      .method("set_exists", &FlxBasic::set_exists)
      .method("set_alive", &FlxBasic::set_alive);
  // Added by hand because the value is converted both ways. A script that alters the list it read
  // changes only its copy, and has to assign it back.
  runtime::FieldInfo& cameras = builder.info()->ownField(runtime::Symbol("cameras"));
  cameras.getter = [](runtime::Object* o) { return runtime::toDynamic(scriptCameras(static_cast<FlxBasic*>(o))); };
  cameras.setter = [](runtime::Object* o, const Dynamic& v) {
    scriptSetCameras(static_cast<FlxBasic*>(o), runtime::fromDynamic<std::optional<CameraList>>(v));
  };
}

}  // namespace flixel

/*
 * Fills a plain record of one device, renders it as text and registers its fields by name.
 */
#include "flixel/input/actions/FlxInputDeviceObject.h"

#include "runtime/Bind.h"

namespace flixel::input::actions {

void FlxInputDeviceObject::construct(FlxInputDevice device_, int32_t id_, std::optional<std::string> model_) {
  device = device_;
  id = id_;
  model = model_.value_or("");
}

// Values are neither quoted nor escaped, so this is not JSON: id 2 with model pad ends in
// ",id:2,model:pad}".
std::string FlxInputDeviceObject::toString() const {
  return "{device:" + runtime::toDynamic(device).toString() + ",id:" + std::to_string(id) + ",model:" + model + "}";
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxInputDeviceObject>("flixel.input.actions.FlxInputDeviceObject")
      .constructor<FlxInputDevice, int32_t, std::optional<std::string>>()
      .field("device", &FlxInputDeviceObject::device)
      .field("id", &FlxInputDeviceObject::id)
      .field("model", &FlxInputDeviceObject::model)
      .method("toString", &FlxInputDeviceObject::toString);
}

}  // namespace flixel::input::actions

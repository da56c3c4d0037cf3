/*
 * Converts a device to and from its registry enumeration value, defining that enumeration on first
 * use and again asking for it at registration.
 */
#include "tempra/data/Device.h"

#include "runtime/Registry.h"

namespace tempra::data {

const runtime::EnumInfo& Device::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("tempra.data.Device");
    // Constructors are added just once, in the order of `Tag`, because the conversions use the tag
    // as the constructor index.
    if (e->constructors().empty()) {
      e->addConstructor(runtime::Symbol("Keys"), 0);
      e->addConstructor(runtime::Symbol("Gamepad"), 1);
    }
    return *e;
  }();
  return info;
}

runtime::Ref<runtime::EnumValue> Device::toValue() const {
  if (tag == Gamepad) {
    runtime::Dynamic arg(id);
    return info().createByIndex(Gamepad, runtime::Args(&arg, 1));
  }
  return runtime::Ref<runtime::EnumValue>(info().value(Keys));
}

Device Device::fromValue(const runtime::Dynamic& value) {
  runtime::EnumValue* e = value.asEnum();
  if (!e || e->enumInfo() != &info() || e->index() != Gamepad) return keys();
  // A gamepad value without parameters gets id 0.
  return gamepad(e->params().empty() ? 0 : e->params()[0].asInt());
}

RUNTIME_REGISTER() { Device::info(); }

}  // namespace tempra::data

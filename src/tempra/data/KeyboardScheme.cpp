#include "tempra/data/KeyboardScheme.h"

#include "runtime/Bind.h"
#include "tempra/data/Control.h"
#include "tempra/data/Device.h"

namespace tempra::data {

namespace {

const runtime::EnumInfo& define(const char* name, std::initializer_list<std::pair<const char*, int>> constructors) {
  runtime::EnumInfo* info = runtime::Registry::defineEnum(name);
  if (info->constructors().empty())
    for (const auto& [ctor, arity] : constructors) info->addConstructor(runtime::Symbol(ctor), arity);
  return *info;
}

}  // namespace

const runtime::EnumInfo& KeyboardScheme::info() {
  static const runtime::EnumInfo& info =
      define("tempra.data.KeyboardScheme", {{"Solo", 0}, {"Duo", 1}, {"None", 0}, {"Custom", 0}});
  return info;
}

runtime::Ref<runtime::EnumValue> KeyboardScheme::toValue() const {
  if (tag == Duo) {
    runtime::Dynamic arg(first);
    return info().createByIndex(Duo, runtime::Args(&arg, 1));
  }
  return runtime::Ref<runtime::EnumValue>(info().value(tag));
}

KeyboardScheme KeyboardScheme::fromValue(const runtime::Dynamic& value) {
  runtime::EnumValue* e = value.asEnum();
  if (!e || e->enumInfo() != &info()) return none();
  auto tag = static_cast<Tag>(e->index());
  if (tag == Duo) return duo(!e->params().empty() && e->params()[0].isTrue());
  return {tag};
}

const runtime::EnumInfo& Device::info() {
  static const runtime::EnumInfo& info = define("tempra.data.Device", {{"Keys", 0}, {"Gamepad", 1}});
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
  return gamepad(e->params().empty() ? 0 : e->params()[0].asInt());
}

RUNTIME_REGISTER() {
  KeyboardScheme::info();
  Device::info();
  runtime::defineEnum<Control>("tempra.data.Control", {"UI_UP", "UI_LEFT", "UI_RIGHT", "UI_DOWN", "NOTE_UP",
                                                       "NOTE_LEFT", "NOTE_RIGHT", "NOTE_DOWN", "RESET", "ACCEPT",
                                                       "BACK", "PAUSE"});
}

}  // namespace tempra::data

#pragma once
// An input device of the controls: the keyboard, or one gamepad by id (-1
// for every gamepad where an operation takes it). Travels through the
// registry as a value of the enumeration `tempra.data.Device`.

#include <cstdint>

#include "runtime/Convert.h"
#include "runtime/Enum.h"

namespace tempra::data {

struct Device {
  enum Tag : int { Keys, Gamepad };
  Tag tag = Keys;
  int32_t id = 0;

  static Device keys() { return {Keys}; }
  static Device gamepad(int32_t id) { return {Gamepad, id}; }

  static const runtime::EnumInfo& info();
  runtime::Ref<runtime::EnumValue> toValue() const;
  // Values of other enumerations give `Keys`.
  static Device fromValue(const runtime::Dynamic& value);
};

}  // namespace tempra::data

template <>
struct runtime::Convert<tempra::data::Device> {
  static Dynamic to(const tempra::data::Device& v) { return Dynamic(v.toValue()); }
  static tempra::data::Device from(const Dynamic& v) { return tempra::data::Device::fromValue(v); }
};

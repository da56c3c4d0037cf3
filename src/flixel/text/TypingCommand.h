#pragma once
// the editing commands a field answers, a registered enumeration of constructors without arguments.

#include "runtime/Enum.h"

namespace flixel::text {

struct TypingCommand {
  enum Tag : int { NEW_LINE, DELETE_LEFT, DELETE_RIGHT, COPY, CUT, PASTE, SELECT_ALL };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag) { return runtime::Ref(info().value(tag)); }
};

}  // namespace flixel::text

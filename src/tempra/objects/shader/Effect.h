#pragma once
// The base of most effect wrappers: one way for scripts to give any
// uniform of a shader a single value by its name.

#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace tempra::objects::shader {

class Effect : public runtime::Object {
  RUNTIME_OBJECT(Effect)
 public:
  void construct() {}
  // The member `variable` of `shader` (a parameter) takes [value]. Nothing
  // happens without a shader or without such a member.
  void setValue(const runtime::Dynamic& shader, const std::string& variable, const runtime::Dynamic& value);
};

}  // namespace tempra::objects::shader

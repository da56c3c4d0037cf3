#pragma once
// One attribute or uniform of a shader's source, found by name: its kind
// (bool, int or float), GLSL type, and the value a script or a shader class
// gave it. `value` is an array the caller may keep and change; the batch
// reads it each time it draws with the shader.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ShaderParameterType.h"
#include "runtime/Array.h"
#include "runtime/Object.h"
#include "runtime/Slab.h"

namespace platform::display {

class ShaderParameter : public runtime::Object {
  RUNTIME_OBJECT(ShaderParameter)
 public:
  RUNTIME_SLAB_ALLOCATION
  std::string name;
  // Null for a GLSL type the platform does not know.
  std::optional<ShaderParameterType> type;
  // Null until set.
  runtime::Ref<runtime::Array> value;
  int32_t _arrayLength = 1;
  int32_t _length = 1;
  bool _isUniform = false;
  bool _isBool = false;
  bool _isInt = false;
  bool _isFloat = false;
  // Float parameters only: `_arrayLength` squared elements.
  std::vector<float> _uniformMatrix;

  std::string toString() const override;
};

}  // namespace platform::display

/*
 * Registers the shader parameter class and gives it a text form. The registered names with two
 * leading underscores map to members with one, so "__length" is `_length`; renaming a member need
 * not change the name scripts use.
 */
#include "platform/display/ShaderParameter.h"

#include "runtime/Bind.h"

namespace platform::display {

// Shows the name alone, so a parameter without a type or value prints too.
std::string ShaderParameter::toString() const {
  return "[ShaderParameter " + name + "]";
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ShaderParameter>("openfl.display.ShaderParameter")
      .constructor<>()
      .field("name", &ShaderParameter::name)
      .field("type", &ShaderParameter::type)
      .field("value", &ShaderParameter::value)
      .field("__arrayLength", &ShaderParameter::_arrayLength)
      .field("__length", &ShaderParameter::_length)
      .field("__isUniform", &ShaderParameter::_isUniform)
      .field("__isBool", &ShaderParameter::_isBool)
      .field("__isInt", &ShaderParameter::_isInt)
      .field("__isFloat", &ShaderParameter::_isFloat)
      .field("__uniformMatrix", &ShaderParameter::_uniformMatrix);
}

}  // namespace platform::display

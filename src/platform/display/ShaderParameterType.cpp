/*
 * Registers the enum's names with the runtime. They carry no numbers, so they stand in the
 * enumerators' order, from BOOL at 0 to MATRIX4X4 at 20.
 */
#include "platform/display/ShaderParameterType.h"

#include "runtime/Bind.h"

namespace platform::display {

RUNTIME_REGISTER() {
  runtime::defineEnum<ShaderParameterType>(
      "openfl.display.ShaderParameterType",
      {"BOOL", "BOOL2", "BOOL3", "BOOL4", "FLOAT", "FLOAT2", "FLOAT3", "FLOAT4", "INT", "INT2", "INT3", "INT4",
       "MATRIX2X2", "MATRIX2X3", "MATRIX2X4", "MATRIX3X2", "MATRIX3X3", "MATRIX3X4", "MATRIX4X2", "MATRIX4X3",
       "MATRIX4X4"},
      "ShaderParameterType.");
}

}  // namespace platform::display

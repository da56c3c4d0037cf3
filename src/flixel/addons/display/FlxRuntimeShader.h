#pragma once
// A sprite shader whose GLSL arrives at run time (a mod's shader file). The
// markers "#pragma header" and "#pragma body" in its texts stand for the
// batch shader's declarations and colour work, so a file only adds its own
// uniforms and `main`. Every attribute and uniform the texts declare is a
// parameter readable and writable by name; samplers are bitmap inputs.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "runtime/Array.h"

namespace flixel::addons::display {

class FlxRuntimeShader : public graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(FlxRuntimeShader)
 public:
  using BitmapData = platform::display::BitmapData;

  // Null or empty texts select the default sources.
  void construct(Source fragmentSource = {}, Source vertexSource = {});

  std::string toString() const override;
  // Markers substituted, then stored.
  Source set_glFragmentSource(Source value) override;
  Source set_glVertexSource(Source value) override;

  runtime::Dynamic getBool(const std::string& name);
  runtime::Dynamic setBool(const std::string& name, bool value);
  runtime::Ref<runtime::Array> getBoolArray(const std::string& name);
  runtime::Dynamic setBoolArray(const std::string& name, runtime::Ref<runtime::Array> values);
  runtime::Dynamic getFloat(const std::string& name);
  runtime::Dynamic setFloat(const std::string& name, double value);
  runtime::Ref<runtime::Array> getFloatArray(const std::string& name);
  runtime::Dynamic setFloatArray(const std::string& name, runtime::Ref<runtime::Array> values);
  runtime::Dynamic getInt(const std::string& name);
  runtime::Dynamic setInt(const std::string& name, int32_t value);
  runtime::Ref<runtime::Array> getIntArray(const std::string& name);
  runtime::Dynamic setIntArray(const std::string& name, runtime::Ref<runtime::Array> values);
  runtime::Ref<BitmapData> getSampler2D(const std::string& name);
  // A value that is not a bitmap stores null.
  runtime::Dynamic setSampler2D(const std::string& name, const runtime::Dynamic& bitmap);
};

}  // namespace flixel::addons::display

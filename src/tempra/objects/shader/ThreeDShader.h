#pragma once
// The picture on a plane seen in perspective: a ray from the eye through
// each fragment meets the plane, rotated by `xrot`, `yrot`, `zrot`
// (radians) with its centre `dept` along the view axis. Texels whose blue
// is exactly 0 are drawn transparent, all others opaque; a ray that misses
// the picture draws nothing.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class ThreeDShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(ThreeDShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param xrot;
  Param yrot;
  Param zrot;
  Param dept;
};

}  // namespace tempra::objects::shader

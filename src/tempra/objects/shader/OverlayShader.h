#pragma once
// Blends a second image over the sprite with the overlay formula; the
// overlay's alpha fades the effect in.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ShaderInput.h"

namespace tempra::objects::shader {

class OverlayShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(OverlayShader)
 public:
  static const std::string& fragmentSource();

  void construct();
  // The image sampled as the overlay.
  void setBitmapOverlay(runtime::Ref<platform::display::BitmapData> bitmap);

  runtime::Ref<platform::display::ShaderInput> bitmapOverlay;
};

}  // namespace tempra::objects::shader

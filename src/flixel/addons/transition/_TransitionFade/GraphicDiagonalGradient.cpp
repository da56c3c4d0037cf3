/*
 * Draws the diagonal fade's picture in code and embeds it under two names, so that both the bitmap
 * class and a load by asset path get the same pixels. construct looks the picture up by
 * resourceName, so the registration below has to have run first.
 */
#include "flixel/addons/transition/_TransitionFade/GraphicDiagonalGradient.h"

#include "flixel/system/frontEnds/EmbeddedImages.h"
#include "runtime/Bind.h"

namespace flixel::addons::transition::_TransitionFade {

const std::string GraphicDiagonalGradient::resourceName =
    "__ASSET__:bitmap_flixel_addons_transition__TransitionFade_GraphicDiagonalGradient";
const std::string GraphicDiagonalGradient::assetPath = "flixel/images/transitions/diagonal_gradient.png";

void GraphicDiagonalGradient::construct(int, int, bool transparent, uint32_t) {
  BitmapData::construct(system::frontEnds::EmbeddedImages::image(resourceName), transparent);
}

namespace {

// Opaque up to the row's edge, then 251 down to 3 in steps of 4, then clear.
platform::image::Image makeGradient() {
  platform::image::Image image;
  image.width = 318;
  image.height = 128;
  image.pixels.resize(size_t(image.width * image.height));
  for (int y = 0; y < image.height; ++y) {
    const int edge = 255 - y;
    for (int x = 0; x < image.width; ++x) {
      const int into = x - edge;
      // The top row has its edge at 255: x = 255 gives 251 and x = 317, the last column, gives 251
      // - 4 * 62 = 3. The bound of 63 matters, as the next step would be -1 and wrap to a huge
      // unsigned value.
      const uint32_t alpha = into < 0 ? 255 : into < 63 ? uint32_t(251 - 4 * into) : 0;
      image.pixels[size_t(y * image.width + x)] = (alpha << 24) | 0xFFFFFF;
    }
  }
  return image;
}

}  // namespace

RUNTIME_REGISTER() {
  system::frontEnds::EmbeddedImages::embed(GraphicDiagonalGradient::resourceName, makeGradient);
  system::frontEnds::EmbeddedImages::embed(GraphicDiagonalGradient::assetPath, makeGradient);
  runtime::ClassBuilder<GraphicDiagonalGradient>(
      "flixel.addons.transition._TransitionFade.GraphicDiagonalGradient")
      .constructor<int, int, bool, uint32_t>({0, 0, true, runtime::Dynamic(0xFFFFFFFFu)})
      .staticField("resourceName", &GraphicDiagonalGradient::resourceName);
}

}  // namespace flixel::addons::transition::_TransitionFade

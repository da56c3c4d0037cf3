#pragma once
// The default mouse cursor: a 24 x 32 arrow with a dark outline and a light
// grey fill, its tip at the top-left pixel. Drawn by code, so the engine
// carries no image file for it.

#include <string>

#include "platform/display/BitmapData.h"

namespace flixel::input::mouse {

class GraphicCursor : public platform::display::BitmapData {
  RUNTIME_OBJECT(GraphicCursor)
 public:
  static constexpr int WIDTH = 24;
  static constexpr int HEIGHT = 32;
  static const std::string resourceName;

  // The image always has its own size; the arguments are kept for callers
  // that pass the usual bitmap-data sizes.
  void construct(int width = 0, int height = 0);
};

}  // namespace flixel::input::mouse

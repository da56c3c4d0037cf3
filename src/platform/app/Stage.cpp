#include "platform/app/Stage.h"

#include <cmath>

namespace platform::app {

Stage& Stage::current() {
  static Stage stage;
  return stage;
}

void Stage::setSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void Stage::setFrameRate(double fps) {
  if (std::isfinite(fps) && fps > 0) frameRate_ = fps;
}

}  // namespace platform::app

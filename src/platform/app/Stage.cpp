#include "platform/app/Stage.h"

#include <cmath>

namespace platform::app {

Stage& Stage::current() {
  // Never destroyed: objects held by statics (a video, a listener) take
  // their listeners off the stage while the process exits, after function
  // statics may already be gone.
  static Stage* stage = new Stage;
  return *stage;
}

void Stage::setSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void Stage::setFrameRate(double fps) {
  if (std::isfinite(fps) && fps > 0) frameRate_ = fps;
}

}  // namespace platform::app

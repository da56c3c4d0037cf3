#pragma once
// The frame-rate and memory overlay above the game: one line of text on a
// translucent underlay. Every frame adds a time stamp; the text is rebuilt
// only after 100 ms of frame time, so about ten times a second.

#include <cstdint>
#include <vector>

#include "platform/display/Sprite.h"

namespace runtime {
class Function;
}
namespace platform::display {
class Bitmap;
}
namespace platform::text {
class TextField;
}

namespace tempra::backend {

class DebugDisplay : public platform::display::Sprite {
  RUNTIME_OBJECT(DebugDisplay)
 public:
  void construct(double x = 10, double y = 10, uint32_t color = 0x000000);
  ~DebugDisplay() override;

  // The per-frame callback; `deltaTime` in whole milliseconds.
  void __enterFrame(int32_t deltaTime);
  void __updateTxt();
  // Bytes of heap in use: objects are freed as their last reference goes,
  // so there is no collector whose figure to show.
  double get_memoryMegas() const;

  bool updating = true;
  runtime::Ref<platform::text::TextField> text;
  runtime::Ref<platform::display::Bitmap> underlay;
  int32_t currentFPS = 0;
  std::vector<double> times;
  double deltaTimeout = 0;
  // Replaceable by scripts; back to `__updateTxt` after every state switch.
  runtime::Ref<runtime::Function> updateText;

 private:
  runtime::Ref<runtime::Function> defaultUpdateText();
  runtime::Ref<runtime::Function> resetListener_;
  int32_t lastFrameTimer_ = -1;
};

}  // namespace tempra::backend

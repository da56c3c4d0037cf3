#pragma once
// The frame-rate and memory overlay above the game: one line of text on a
// translucent underlay. Every frame adds a time stamp; the text is rebuilt
// only after 100 ms of frame time, so about ten times a second, and its
// picture is painted again only when what it shows changed.

#include <cstdint>
#include <optional>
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
  // A number that changes whenever the overlay would look different: its
  // place, its children's places and what each of them shows. A child of a
  // kind it cannot see into (anything but a text field or a bitmap, or a
  // drawing of its own) makes every call a new number.
  uint64_t pictureVersion();

  bool updating = true;
  runtime::Ref<platform::text::TextField> text;
  runtime::Ref<platform::display::Bitmap> underlay;
  int32_t currentFPS = 0;
  std::vector<double> times;
  double deltaTimeout = 0;
  // Replaceable by scripts; back to `__updateTxt` after every state switch.
  runtime::Ref<runtime::Function> updateText;

 private:
  // What a node's place and paint depend on, for the nodes the overlay can
  // see into.
  struct NodeLook {
    const platform::display::DisplayObject* node = nullptr;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    platform::display::BlendMode blend = platform::display::BlendMode::NORMAL;
    std::optional<platform::geom::Rectangle> scrollRect;
    // A text field's.
    uint64_t content = 0;
    double width = 0, height = 0;
    int scrollH = 0, scrollV = 0;
    uint32_t flags = 0, backgroundColor = 0, borderColor = 0;
    // A bitmap's.
    const void* pixels = nullptr;
    uint64_t pixelsVersion = 0;
    bool operator==(const NodeLook&) const = default;
  };
  // False for a node whose look cannot be told.
  static bool lookOf(const platform::display::DisplayObject& node, NodeLook& out);

  runtime::Ref<runtime::Function> defaultUpdateText();
  runtime::Ref<runtime::Function> resetListener_;
  int32_t lastFrameTimer_ = -1;
  std::vector<NodeLook> look_;
  std::vector<NodeLook> scratch_;
  uint64_t pictureVersion_ = 0;
};

}  // namespace tempra::backend

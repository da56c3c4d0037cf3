#pragma once
// The root of the display list that overlays (sound tray, splash, loading
// screen) live in. The game draws it after its cameras; the stage sends
// "enterFrame" to every node that listens, once a frame.

#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

class Stage : public DisplayObjectContainer {
  RUNTIME_OBJECT(Stage)

 public:
  void construct(int width, int height);

  int stageWidth = 0;
  int stageHeight = 0;
  std::string scaleMode = "showAll";
  std::string align = "";

  void resize(int width, int height);
  // Sends "enterFrame" through the tree: the stage first, then each node in
  // paint order.
  void enterFrame();
  // Paints the whole list over `target`.
  void render(BitmapData& target) const;
};

}  // namespace platform::display

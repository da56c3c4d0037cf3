#pragma once
// Hands the stage's pointer and key input to the display list. A pointer
// event goes to the topmost node under the pointer (the root when nothing
// is hit) and bubbles up through its parents to the root, so listeners on
// the root hear every move, release and wheel turn. When the node under the
// pointer changes, the old one gets "mouseOut" and the new one "mouseOver".
// Key events go to the root alone.

#include <cstdint>

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

class PointerRouter {
 public:
  explicit PointerRouter(DisplayObjectContainer* root = nullptr) : root_(root) {}

  void setRoot(DisplayObjectContainer* root);
  DisplayObjectContainer* root() const { return root_.get(); }

  // Stage coordinates are the root's own space.
  void mouseDown(double stageX, double stageY);
  void mouseUp(double stageX, double stageY);
  void mouseMove(double stageX, double stageY);
  void mouseWheel(double stageX, double stageY, int delta);
  void keyDown(uint32_t keyCode, uint32_t charCode);
  void keyUp(uint32_t keyCode, uint32_t charCode);

  // The node a press at this point would reach first, or null.
  DisplayObject* nodeUnder(double stageX, double stageY) const;
  // The node the pointer was last over.
  DisplayObject* over() const { return over_.get(); }

 private:
  void pointer(const char* type, double stageX, double stageY, int delta);
  void track(DisplayObject* now, double stageX, double stageY);

  runtime::WeakRef<DisplayObjectContainer> root_;
  runtime::WeakRef<DisplayObject> over_;
};

// Sends a bubbling `event` to `target` and then each parent up to the root,
// until a listener stops it.
void dispatchBubbling(DisplayObject& target, Event& event);

}  // namespace platform::display

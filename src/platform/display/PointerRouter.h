#pragma once
// Hands the stage's pointer and key input to the display list. A pointer
// event goes to the topmost node under the pointer (the root when nothing
// is hit) and bubbles up through its parents to the root, so listeners on
// the root hear every move, release and wheel turn. When the node under the
// pointer changes, the old one gets "mouseOut" and the new one "mouseOver".
// A press on a selectable text field gives it the focus (a press anywhere
// else takes the focus away, and the field losing it hears "focusOut"); key
// events go to the focused field and bubble up to the root, or to the root
// alone when nothing has the focus. Typed text and the editing keys change
// a focused field of the input type.

#include <cstdint>
#include <string>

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
  // `modifiers` holds the platform's modifier bits (shift, ctrl, alt).
  void keyDown(uint32_t keyCode, uint32_t charCode, int modifiers = 0);
  void keyUp(uint32_t keyCode, uint32_t charCode, int modifiers = 0);
  void textInput(const std::string& text);

  // The node that receives key events, or null. Setting it tells the node
  // that had it ("focusOut").
  DisplayObject* focus() const;
  void setFocus(DisplayObject* node);

  // The node a press at this point would reach first, or null.
  DisplayObject* nodeUnder(double stageX, double stageY) const;
  // The node the pointer was last over.
  DisplayObject* over() const { return over_.get(); }

 private:
  void pointer(const char* type, double stageX, double stageY, int delta);
  void track(DisplayObject* now, double stageX, double stageY);
  // Focus follows a press (see the file comment).
  void pressFocus(DisplayObject* target, double stageX, double stageY);
  void key(const char* type, uint32_t keyCode, uint32_t charCode, int modifiers);

  runtime::WeakRef<DisplayObjectContainer> root_;
  runtime::WeakRef<DisplayObject> over_;
  runtime::WeakRef<DisplayObject> focus_;
};

// Sends a bubbling `event` to `target` and then each parent up to the root,
// until a listener stops it.
void dispatchBubbling(DisplayObject& target, Event& event);

}  // namespace platform::display

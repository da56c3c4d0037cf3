#pragma once
// What a listener learns about an event: its type, the node it is aimed at,
// the node whose listeners run now, where the pointer was and how far the
// wheel turned. Pointer events bubble from their target up to the root of
// the list; a listener may stop that walk.

#include <cstdint>
#include <string>

namespace platform::display {

class EventDispatcher;

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false) : type(std::move(type)), bubbles(bubbles) {}

  std::string type;
  bool bubbles = false;
  EventDispatcher* target = nullptr;
  EventDispatcher* currentTarget = nullptr;
  // Pointer position on the stage and in the target's own space.
  double stageX = 0;
  double stageY = 0;
  double localX = 0;
  double localY = 0;
  // Wheel steps, positive away from the user.
  int delta = 0;
  uint32_t keyCode = 0;
  uint32_t charCode = 0;
  // Modifier keys held when a key event happened.
  bool shiftKey = false;
  bool altKey = false;
  bool ctrlKey = false;

  // The nodes above the current one are not told; the current one's other
  // listeners still are.
  void stopPropagation() { stopped_ = true; }
  // Not even the current node's remaining listeners are told.
  void stopImmediatePropagation() { stopped_ = immediate_ = true; }
  bool propagationStopped() const { return stopped_; }
  bool immediatePropagationStopped() const { return immediate_; }

 private:
  bool stopped_ = false;
  bool immediate_ = false;
};

}  // namespace platform::display

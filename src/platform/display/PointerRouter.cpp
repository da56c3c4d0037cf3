/*
 * Pointer calls meet in `pointer()` and key calls in `key()`; both pick a target, fill one event
 * and send it through `dispatchBubbling` inside `guarded`. The root, the hovered node and the
 * focused node are held weakly, so the methods that run listeners lock them into strong references
 * first, since a listener may drop a node halfway. A press runs in a fixed order: pointer
 * position, hit test, out and over events, focus change, then "mouseDown" itself.
 */
#include "platform/display/PointerRouter.h"

#include <exception>
#include <string_view>
#include <vector>

#include "platform/input/KeyboardEvent.h"
#include "platform/system/Log.h"
#include "platform/text/TextField.h"

namespace platform::display {

namespace {

// An error raised by a listener ends that event's walk and is logged; it
// must not reach the stage's input delivery and end the program.
template <class F>
void guarded(const Event& event, F&& deliver) {
  try {
    deliver();
  } catch (const std::exception& e) {
    // Only the walk is lost: code after the guarded call still runs, so a field still handles its
    // key when a "keyDown" listener threw.
    system::Log::error("Error in a \"" + event.type + "\" listener: " + e.what());
  }
}

// Whether anything `node` or its visible children paint lies under
// `local`, a point in the node's own space.
bool covers(const DisplayObject& node, const geom::Point& local) {
  if (node.scrollRect && !node.scrollRect->containsPoint(local)) return false;
  if (node.paintedBounds().containsPoint(local)) return true;
  auto* container = dynamic_cast<const DisplayObjectContainer*>(&node);
  if (!container) return false;
  for (const auto& child : container->children()) {
    if (!child->visible) continue;
    // The inverse takes a point from the parent's space to the child's: for an unscaled child
    // placed at x 100, the parent's x 130 becomes 30.
    geom::Matrix m = child->matrixInParent();
    m.invert();
    if (covers(*child, m.transformPoint(local))) return true;
  }
  return false;
}

// The deepest node under `local` that takes pointer events, top child first.
DisplayObject* pick(DisplayObject& node, const geom::Point& local) {
  if (node.scrollRect && !node.scrollRect->containsPoint(local)) return nullptr;
  auto* container = dynamic_cast<DisplayObjectContainer*>(&node);
  // With `mouseChildren` off the container answers for its whole subtree, so `covers` must count
  // what the children paint, not just the container's own bounds.
  if (container && !container->mouseChildren)
    return node.mouseEnabled && covers(node, local) ? &node : nullptr;
  if (container) {
    const auto& children = container->children();
    // The test comes before the decrement, so three children are visited as 2, 1, 0 and an empty
    // list not at all, without the unsigned index wrapping inside the body.
    for (size_t i = children.size(); i-- > 0;) {
      DisplayObject& child = *children[i];
      if (!child.visible) continue;
      geom::Matrix m = child.matrixInParent();
      m.invert();
      if (DisplayObject* hit = pick(child, m.transformPoint(local))) return hit;
    }
  }
  // Reached only when no child was hit, because children paint over their parent. A node with
  // `mouseEnabled` off is passed over here, though its children could still have been picked.
  return node.mouseEnabled && node.paintedBounds().containsPoint(local) ? &node : nullptr;
}

}  // namespace

void dispatchBubbling(DisplayObject& target, Event& event) {
  std::vector<runtime::Ref<DisplayObject>> chain;  // listeners may take nodes out
  for (DisplayObject* p = &target; p; p = p->parent()) chain.emplace_back(p);
  event.target = &target;
  for (auto& node : chain) {
    node->dispatchEvent(event);
    // Checked after the dispatch, so an event that does not bubble still reaches the target
    // itself.
    if (event.propagationStopped() || !event.bubbles) break;
  }
}

void PointerRouter::setRoot(DisplayObjectContainer* root) {
  root_ = root;
  // The old hovered node gets no "mouseOut". `focus_` needs no reset, as `focus()` ignores a node
  // that is not under the current root.
  over_ = nullptr;
}

// Starts at the root's children and never returns the root, so null also means that only the
// root's own painting is there; `pointer()` then sends to the root.
DisplayObject* PointerRouter::nodeUnder(double stageX, double stageY) const {
  DisplayObjectContainer* root = root_.get();
  if (!root) return nullptr;
  // The root's children are placed in its own space.
  DisplayObject* hit = nullptr;
  const auto& children = root->children();
  for (size_t i = children.size(); i-- > 0 && !hit;) {
    DisplayObject& child = *children[i];
    if (!child.visible) continue;
    geom::Matrix m = child.matrixInParent();
    m.invert();
    hit = pick(child, m.transformPoint({stageX, stageY}));
  }
  return hit;
}

void PointerRouter::pointer(const char* type, double stageX, double stageY, int delta) {
  runtime::Ref<DisplayObjectContainer> root = root_.lock();
  if (!root) return;
  root->setPointerPosition(stageX, stageY);
  runtime::Ref<DisplayObject> target(nodeUnder(stageX, stageY));
  track(target.get(), stageX, stageY);
  DisplayObject& to = target ? *target : *root;
  // The view compares the characters, not the pointers. Focus moves before the listeners run, so a
  // "mouseDown" listener that calls `setFocus` has the last word.
  if (std::string_view(type) == "mouseDown") pressFocus(target.get(), stageX, stageY);
  Event event(type, true);
  event.stageX = stageX;
  event.stageY = stageY;
  // Local coordinates belong to the node that receives the event first and stay the same while it
  // bubbles.
  geom::Point local = to.globalToLocal({stageX, stageY});
  event.localX = local.x;
  event.localY = local.y;
  event.delta = delta;
  guarded(event, [&] { dispatchBubbling(to, event); });
}

void PointerRouter::track(DisplayObject* now, double stageX, double stageY) {
  runtime::Ref<DisplayObject> before = over_.lock();
  if (before.get() == now) return;
  // Stored before either event is sent, so a listener that asks `over()` already sees the new
  // node.
  over_ = now;
  auto send = [&](DisplayObject& node, const char* type) {
    Event event(type, true);
    event.stageX = stageX;
    event.stageY = stageY;
    geom::Point local = node.globalToLocal({stageX, stageY});
    event.localX = local.x;
    event.localY = local.y;
    guarded(event, [&] { dispatchBubbling(node, event); });
  };
  if (before) send(*before, "mouseOut");
  if (now) {
    runtime::Ref<DisplayObject> keep(now);
    send(*now, "mouseOver");
  }
}

void PointerRouter::mouseDown(double x, double y) { pointer("mouseDown", x, y, 0); }
void PointerRouter::mouseUp(double x, double y) { pointer("mouseUp", x, y, 0); }
void PointerRouter::mouseMove(double x, double y) { pointer("mouseMove", x, y, 0); }
void PointerRouter::mouseWheel(double x, double y, int delta) { pointer("mouseWheel", x, y, delta); }

DisplayObject* PointerRouter::focus() const {
  DisplayObject* node = focus_.get();
  DisplayObjectContainer* root = root_.get();
  if (!node || !root) return nullptr;
  // A node taken off the list keeps no focus.
  for (DisplayObject* p = node; p; p = p->parent())
    if (p == root) return node;
  return nullptr;
}

void PointerRouter::setFocus(DisplayObject* node) {
  runtime::Ref<DisplayObject> before = focus_.lock();
  if (before.get() == node) return;
  // Changed before "focusOut" goes out, so a listener reading `focus()` does not find the node
  // that is losing it.
  focus_ = node;
  if (!before) return;
  Event event("focusOut", true);
  guarded(event, [&] { dispatchBubbling(*before, event); });
}

void PointerRouter::pressFocus(DisplayObject* target, double stageX, double stageY) {
  // Casting a null target gives null, so a press on empty space clears the focus like a press on
  // any other kind of node.
  auto* field = dynamic_cast<text::TextField*>(target);
  if (!field || !field->selectable) {
    setFocus(nullptr);
    return;
  }
  // `setFocus` may run "focusOut" listeners that take the field off the list; it must live until
  // its selection is set.
  runtime::Ref<text::TextField> keep(field);
  setFocus(field);
  // The caret goes where the press was: before the unit under it, or at
  // the end of the text when the press lies past it.
  geom::Point local = field->globalToLocal({stageX, stageY});
  int index = field->getCharIndexAtPoint(local.x, local.y);
  if (index < 0) index = field->length();
  field->setSelection(index, index);
}

void PointerRouter::key(const char* type, uint32_t keyCode, uint32_t charCode, int modifiers) {
  runtime::Ref<DisplayObjectContainer> root = root_.lock();
  if (!root) return;
  // Taken before the listeners run: the key is typed into the field that had the focus when it
  // arrived, even if a listener moves the focus.
  runtime::Ref<DisplayObject> target(focus());
  Event event(type, true);
  event.keyCode = keyCode;
  event.charCode = charCode;
  event.shiftKey = (modifiers & input::KeyModifier::Shift) != 0;
  event.altKey = (modifiers & input::KeyModifier::Alt) != 0;
  event.ctrlKey = (modifiers & input::KeyModifier::Ctrl) != 0;
  guarded(event, [&] {
    if (target) {
      dispatchBubbling(*target, event);
    } else {
      root->dispatchEvent(event);
    }
  });
  // Editing follows the listeners, so they see the field's text as it was before this key.
  if (std::string_view(type) != "keyDown") return;
  if (auto* field = dynamic_cast<text::TextField*>(target.get())) field->typeKey(keyCode);
}

void PointerRouter::keyDown(uint32_t keyCode, uint32_t charCode, int modifiers) {
  key("keyDown", keyCode, charCode, modifiers);
}

void PointerRouter::keyUp(uint32_t keyCode, uint32_t charCode, int modifiers) {
  key("keyUp", keyCode, charCode, modifiers);
}

void PointerRouter::textInput(const std::string& text) {
  runtime::Ref<DisplayObject> target(focus());
  if (auto* field = dynamic_cast<text::TextField*>(target.get())) field->typeText(text);
}

}  // namespace platform::display

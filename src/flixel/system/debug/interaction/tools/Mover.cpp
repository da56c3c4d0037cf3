/*
 * Moves the selected objects by the distance the pointer covered since the previous update. While
 * the button is held, update first starts a drag and on later calls applies doDragging; it records
 * the pointer position last, so each step measures against the one before. The selection itself
 * belongs to the layer and is shared with the other tools.
 */
#include "flixel/system/debug/interaction/tools/Mover.h"

#include "flixel/FlxObject.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/debug/Icon.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "flixel/system/debug/interaction/tools/Pointer.h"
#include "runtime/Bind.h"

namespace flixel::system::debug::interaction::tools {

Tool* Mover::init(Interaction* layer) {
  Tool::init(layer);
  _lastCursorPosition = math::FlxPoint::get(layer ? layer->flixelPointer->x : 0, layer ? layer->flixelPointer->y : 0);
  _name = "Mover";
  _shortcut = layer && layer->macKeyboard ? "\u2318" : "Ctrl";
  setButton(runtime::toDynamic(Icon::mover));
  setCursor(Icon::mover, -5, -5);
  return this;
}

void Mover::update() {
  Interaction* layer = brain();
  if (!layer || !layer->flixelPointer) return;
  const int32_t key = layer->macKeyboard ? kCommand : kControl;
  // A running drag passes this test even after the key is let go, so that the release below is
  // still seen and ends it.
  if (!isActive() && !layer->keyPressed(key) && !_dragging) return;
  if (layer->pointerPressed) {
    // The first update of a press only starts the drag. _lastCursorPosition may be stale at that
    // point, because updates that returned early did not record it.
    if (_dragging)
      doDragging();
    else
      startDragging();
  } else if (layer->pointerJustReleased) {
    stopDragging();
  }
  // Has to come after doDragging: set any earlier, both differences would be zero and nothing
  // would move.
  if (_lastCursorPosition) _lastCursorPosition->set(layer->flixelPointer->x, layer->flixelPointer->y);
}

void Mover::startDragging() {
  if (_dragging) return;
  _dragging = true;
  // The press that starts a drag must not also pick with the pointer tool.
  Interaction* layer = brain();
  if (!layer || layer->activeTool.get() == this) return;
  if (auto* pointer = dynamic_cast<Pointer*>(layer->activeTool.get())) pointer->cancelSelection();
}

void Mover::doDragging() {
  Interaction* layer = brain();
  if (!layer || !layer->selectedItems || !_lastCursorPosition) return;
  // With the pointer at x 104 after 100, dx is 4 and an object at x 50 goes to 54.
  const double dx = layer->flixelPointer->x - _lastCursorPosition->x;
  const double dy = layer->flixelPointer->y - _lastCursorPosition->y;
  for (const runtime::Ref<FlxBasic>& member : Interaction::Members(layer->selectedItems->members)) {
    auto* object = dynamic_cast<FlxObject*>(member.get());
    if (!object) continue;
    object->set_x(object->x + dx);
    object->set_y(object->y + dy);
  }
}

RUNTIME_REGISTER() {
  using T = Mover;
  runtime::ClassBuilder<T>("flixel.system.debug.interaction.tools.Mover", "flixel.system.debug.interaction.tools.Tool")
      .constructor<>()
      .field("_dragging", &T::_dragging)
      .field("_lastCursorPosition", &T::_lastCursorPosition)
      .method("startDragging", &T::startDragging)
      .method("doDragging", &T::doDragging)
      .method("stopDragging", &T::stopDragging);
}

}  // namespace flixel::system::debug::interaction::tools

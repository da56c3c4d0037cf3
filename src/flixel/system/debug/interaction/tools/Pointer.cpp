/*
 * Turns pointer presses into changes of the layer's shared selection. A small state machine in
 * update follows the press and on release hands its state to pick, which searches the current game
 * state by point or by rectangle and passes the outcome to updateSelected, where the modifier keys
 * decide how it is merged. While a drag lasts, draw shows its rectangle. Both value types convert
 * to and from script enumerations, so scripts can read and set the tool's state or supply a
 * selection.
 */
#include "flixel/system/debug/interaction/tools/Pointer.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/debug/Icon.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "flixel/util/FlxSpriteUtil.h"
#include "platform/display/Graphics.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Registry.h"

namespace flixel::system::debug::interaction::tools {

using runtime::Dynamic;
using runtime::Ref;

namespace _Pointer {

// Constructors are added only when the registry's entry has none, so an enumeration that is
// already defined is not extended twice. Their order must match Kind, because toEnum and fromEnum
// use the kind as the constructor index: TOP is 0, ALL is 1.
const runtime::EnumInfo& Selection::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("flixel.system.debug.interaction.tools._Pointer.Selection");
    if (e->constructors().empty()) {
      e->addConstructor(runtime::Symbol("TOP"), 1);
      e->addConstructor(runtime::Symbol("ALL"), 1);
    }
    return *e;
  }();
  return info;
}

Ref<runtime::EnumValue> Selection::toEnum() const {
  Dynamic arg;
  if (kind == TOP) {
    arg = runtime::toDynamic(item);
  } else {
    auto list = runtime::makeArray();
    for (const Ref<FlxObject>& object : items) list->items.push_back(runtime::toDynamic(object));
    arg = Dynamic(list);
  }
  return info().createByIndex(kind, runtime::Args(&arg, 1));
}

Selection Selection::fromEnum(const runtime::EnumValue* value) {
  Selection out;
  if (!value || value->enumInfo() != &info() || value->params().empty()) return out;
  const Dynamic& arg = value->params()[0];
  if (value->index() == TOP) {
    out.item = Ref<FlxObject>(arg.as<FlxObject>());
    return out;
  }
  out.kind = ALL;
  // Entries that are not FlxObjects are dropped, and an argument that is no array leaves an empty
  // ALL.
  if (runtime::Array* list = arg.asArray())
    for (const Dynamic& entry : list->items)
      if (auto* object = entry.as<FlxObject>()) out.items.emplace_back(object);
  return out;
}

const runtime::EnumInfo& State::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("flixel.system.debug.interaction.tools._Pointer.State");
    if (e->constructors().empty()) {
      // The order must match Kind here too, since fromEnum casts the index straight to it: IDLE 0,
      // PRESS 1, DRAG 2.
      e->addConstructor(runtime::Symbol("IDLE"), 0);
      e->addConstructor(runtime::Symbol("PRESS"), 2);
      e->addConstructor(runtime::Symbol("DRAG"), 2);
    }
    return *e;
  }();
  return info;
}

Ref<runtime::EnumValue> State::toEnum() const {
  if (kind == IDLE) return Ref<runtime::EnumValue>(info().value(IDLE));
  const Dynamic args[] = {Dynamic::rawFloat(x), Dynamic::rawFloat(y)};
  return info().createByIndex(kind, runtime::Args(args, 2));
}

State State::fromEnum(const runtime::EnumValue* value) {
  State out;
  // Whatever cannot be read as a press or drag with both coordinates becomes IDLE.
  if (!value || value->enumInfo() != &info() || value->index() == IDLE || value->params().size() < 2) return out;
  out.kind = Kind(value->index());
  out.x = value->params()[0].asFloat();
  out.y = value->params()[1].asFloat();
  return out;
}

}  // namespace _Pointer

using _Pointer::Selection;
using _Pointer::State;

Tool* Pointer::init(Interaction* layer) {
  Tool::init(layer);
  _name = "Pointer";
  setButton(runtime::toDynamic(Icon::cross));
  setCursor(Icon::cross, -5, -5);
  return this;
}

void Pointer::update() {
  Interaction* layer = brain();
  if (!isActive() || !layer->flixelPointer) return;
  const double px = layer->flixelPointer->x, py = layer->flixelPointer->y;
  switch (_state.kind) {
    case State::IDLE:
      if (layer->pointerJustPressed) _state = {State::PRESS, px, py};
      break;
    case State::PRESS:
      // Release is tested before movement, so a pointer that moves only in the update of its
      // release still counts as a click. The pressed position is kept as the drag's first corner:
      // pressed at (40, 60) and next seen at (41, 60), the state becomes DRAG with (40, 60).
      if (layer->pointerJustReleased)
        pick(_state);
      else if (px != _state.x || py != _state.y)
        _state.kind = State::DRAG;
      break;
    case State::DRAG:
      if (layer->pointerJustReleased) pick(_state);
      break;
  }
}

void Pointer::pick(const State& from) {
  Interaction* layer = brain();
  Ref<math::FlxRect> area = math::FlxRect::get(from.x, from.y, 0, 0);
  Selection selection;
  if (from.kind == State::PRESS) {
    selection.item = layer->getTopItemWithinState(FlxG::get_state(), area.get());
  } else {
    setAbsRect(area.get(), from.x, from.y, layer->flixelPointer->x, layer->flixelPointer->y);
    selection.kind = Selection::ALL;
    selection.items = layer->getItemsWithinState(FlxG::get_state(), area.get());
  }
  area->put();
  // When update calls this, from refers to _state itself, so the reset has to follow the last read
  // of from.
  _state = {};
  updateSelected(selection);
}

void Pointer::updateSelected(const Selection& selection) {
  Interaction* layer = brain();
  if (!layer || !layer->selectedItems) return;
  group::FlxTypedGroup& selected = *layer->selectedItems;
  const bool remove = layer->keyPressed(kAlt);
  // Alt wins when both keys are held.
  const bool add = !remove && layer->keyPressed(kShift);
  auto contains = [&selected](FlxObject* object) {
    return std::any_of(selected.members.begin(), selected.members.end(),
                       [object](const Ref<FlxBasic>& m) { return m.get() == object; });
  };
  std::vector<Ref<FlxObject>> found = selection.kind == Selection::TOP
                                          ? std::vector<Ref<FlxObject>>{}
                                          : selection.items;
  if (selection.kind == Selection::TOP && selection.item) found.push_back(selection.item);

  if (found.empty()) {
    // An empty result clears the selection only without a modifier, so a Shift-click or Alt-click
    // that misses leaves it as it was.
    if (!remove && !add) layer->clearSelection();
    return;
  }
  if (remove) {
    for (const Ref<FlxObject>& object : found)
      if (contains(object.get())) selected.remove(object.get(), false);
    return;
  }
  if (add) {
    // With A and B selected, a Shift-drag over B and C gives A, B and C; a Shift-click on B then
    // leaves A and C.
    for (const Ref<FlxObject>& object : found) {
      if (!contains(object.get()))
        selected.add(object.get());
      else if (selection.kind == Selection::TOP)
        selected.remove(object.get(), false);  // a Shift-click toggles
    }
    return;
  }
  layer->clearSelection();
  for (const Ref<FlxObject>& object : found) selected.add(object.get());
}

// Accepts the corners in any order, so a drag up or to the left works too: (30, 50) and (10, 80)
// give x 10, y 50, width 20 and height 30.
void Pointer::setAbsRect(math::FlxRect* rect, double x1, double y1, double x2, double y2) {
  if (!rect) return;
  rect->x = std::min(x1, x2);
  rect->y = std::min(y1, y2);
  rect->width = std::abs(x1 - x2);
  rect->height = std::abs(y1 - y2);
}

void Pointer::draw() {
  Interaction* layer = brain();
  // This call also clears the shared surface, so nothing drawn on it earlier is copied to the
  // camera a second time below.
  platform::display::Graphics* gfx = layer ? layer->getDebugGraphics() : nullptr;
  if (!gfx) return;
  if (_state.kind == State::DRAG && layer->flixelPointer) {
    Ref<math::FlxRect> area = math::FlxRect::get();
    setAbsRect(area.get(), _state.x, _state.y, layer->flixelPointer->x, layer->flixelPointer->y);
    // World coordinates, placed on the camera's picture like the outlines.
    const double scrollX = FlxG::camera ? FlxG::camera->scroll->x : 0;
    const double scrollY = FlxG::camera ? FlxG::camera->scroll->y : 0;
    gfx->lineStyle(0.9, 0xBB0000, 1);
    gfx->drawRect(area->x - scrollX, area->y - scrollY, area->width, area->height);
    area->put();
  }
  if (FlxG::renderBlit && FlxG::camera && FlxG::camera->buffer)
    FlxG::camera->buffer->draw(*util::FlxSpriteUtil::flashGfxSprite);
}

RUNTIME_REGISTER() {
  using T = Pointer;
  // Both enumerations are defined at registration, so that scripts can find them by name before a
  // Pointer has used them.
  Selection::info();
  State::info();
  runtime::ClassBuilder<T> builder("flixel.system.debug.interaction.tools.Pointer",
                                   "flixel.system.debug.interaction.tools.Tool");
  builder.constructor<>()
      .method("cancelSelection", &T::cancelSelection)
      .rawMethod("updateSelected", 1,
                 [](T* self, runtime::Args args) {
                   self->updateSelected(Selection::fromEnum(args.size() > 0 ? args[0].asEnum() : nullptr));
                   return Dynamic();
                 })
      .staticMethod("setAbsRect", &T::setAbsRect);
  runtime::FieldInfo& state = builder.info()->ownField(runtime::Symbol("_state"));
  // _state is a native struct, so the field works through conversion: each read turns the current
  // state into an enumeration value, and assigning null puts the tool back to IDLE.
  state.getter = [](runtime::Object* o) { return runtime::toDynamic(static_cast<T*>(o)->_state.toEnum()); };
  state.setter = [](runtime::Object* o, const Dynamic& v) {
    static_cast<T*>(o)->_state = State::fromEnum(v.asEnum());
  };
}

}  // namespace flixel::system::debug::interaction::tools

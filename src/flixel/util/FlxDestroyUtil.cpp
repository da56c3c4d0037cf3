/*
 * Releases objects on behalf of scripts and C++ callers, one at a time or as a whole runtime
 * array, and detaches display children. The script wrappers cast their loosely typed arguments to
 * the interface needed; a failed cast gives null, which the helpers ignore. Script destruction
 * first refuses the game's own saves.
 */
#include "flixel/util/FlxDestroyUtil.h"

#include "flixel/util/FlxSave.h"
#include "platform/display/DisplayObjectContainer.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {
namespace {

template <class I, class F>
std::nullptr_t releaseEachThenEmpty(runtime::Array* array, F each) {
  if (!array) return nullptr;
  for (size_t i = 0; i < array->items.size(); ++i) {
    // The local copy keeps the item while `each` runs, which may itself change the array.
    runtime::Dynamic item = array->items[i];
    if (auto* target = dynamic_cast<I*>(item.asObject())) each(target);
  }
  array->items.clear();
  return nullptr;
}

// What scripts destroy: never one of the game's own save slots.
void refuseGameSaves(const runtime::Dynamic& object) {
  if (auto* save = object.as<FlxSave>()) save->refuseScript("unbind");
}

runtime::Dynamic destroyValue(runtime::Dynamic object) {
  refuseGameSaves(object);
  FlxDestroyUtil::destroy(dynamic_cast<IFlxDestroyable*>(object.asObject()));
  return {};
}

runtime::Dynamic putValue(runtime::Dynamic object) {
  FlxDestroyUtil::put(dynamic_cast<IFlxPooled*>(object.asObject()));
  return {};
}

// All items are checked before the first is destroyed, so a refusal leaves the array as it was.
runtime::Dynamic destroyArrayValue(runtime::Array* array) {
  if (array)
    for (const runtime::Dynamic& item : array->items) refuseGameSaves(item);
  FlxDestroyUtil::destroyArray(array);
  return {};
}

runtime::Dynamic putArrayValue(runtime::Array* array) {
  FlxDestroyUtil::putArray(array);
  return {};
}

runtime::Dynamic removeChildValue(runtime::Dynamic parent, runtime::Dynamic child) {
  FlxDestroyUtil::removeChild(dynamic_cast<platform::display::DisplayObjectContainer*>(parent.asObject()),
                              dynamic_cast<platform::display::DisplayObject*>(child.asObject()));
  return {};
}

}  // namespace

std::nullptr_t FlxDestroyUtil::destroyArray(runtime::Array* array) {
  return releaseEachThenEmpty<IFlxDestroyable>(array, [](IFlxDestroyable* item) { item->destroy(); });
}

std::nullptr_t FlxDestroyUtil::removeChild(platform::display::DisplayObjectContainer* parent,
                                           platform::display::DisplayObject* child) {
  // A container counts as containing itself, hence the separate test for child == parent.
  if (!parent || !child || child == parent || !parent->contains(child)) return nullptr;
  child->parent()->removeChild(child);
  return nullptr;
}

std::nullptr_t FlxDestroyUtil::putArray(runtime::Array* array) {
  return releaseEachThenEmpty<IFlxPooled>(array, [](IFlxPooled* item) { item->put(); });
}

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.util.FlxDestroyUtil")
      .staticMethod("destroy", &destroyValue)
      .staticMethod("destroyArray", &destroyArrayValue)
      .staticMethod("put", &putValue)
      .staticMethod("putArray", &putArrayValue)
      .staticMethod("removeChild", &removeChildValue);
}

}  // namespace flixel::util

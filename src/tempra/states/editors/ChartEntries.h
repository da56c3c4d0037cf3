#pragma once
// Small readers of the chart editor's data: chart records are dynamic
// objects and entries are lists, read by name and index wherever the
// editor's files touch them, and its keys are read the same way everywhere.

#include <cstdint>

#include "flixel/FlxG.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"

namespace tempra::states::editors::chart_entries {

inline runtime::Dynamic member(const runtime::Dynamic& object, const char* name) {
  return runtime::Reflect::field(object, runtime::Symbol(name));
}
inline void setMember(const runtime::Dynamic& object, const char* name, const runtime::Dynamic& value) {
  runtime::Reflect::setField(object, runtime::Symbol(name), value);
}
inline runtime::Dynamic element(const runtime::Dynamic& entry, int32_t index) {
  runtime::Array* list = entry.asArray();
  return list ? list->get(index) : runtime::Dynamic();
}
// A number, or 0 for anything else.
inline double number(const runtime::Dynamic& value) { return value.isNumber() ? value.asFloat() : 0; }
// A note's entry holds a sustain length third; an event group has no third
// element and never takes a note type.
inline bool isNoteEntry(const runtime::Dynamic& entry) {
  return entry.asArray() && !element(entry, 2).isNull() && number(element(entry, 1)) > -1;
}
inline bool held(int32_t key) { return flixel::FlxG::keys && flixel::FlxG::keys->pressed->check(key); }
inline bool pressed(int32_t key) { return flixel::FlxG::keys && flixel::FlxG::keys->justPressed->check(key); }

// A widget's callback that runs `action` on the editor while it lives: the
// widgets live inside the editor, so holding it strongly would keep it.
template <class Editor, class Action>
runtime::Ref<runtime::Function> bound(Editor* editor, Action action) {
  runtime::WeakRef<Editor> self(editor);
  return runtime::makeFunction([self, action](runtime::Args args) {
    if (runtime::Ref<Editor> live = self.lock()) action(*live, args);
    return runtime::Dynamic();
  });
}

}  // namespace tempra::states::editors::chart_entries

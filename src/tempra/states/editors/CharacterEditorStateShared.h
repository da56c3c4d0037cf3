#pragma once
// What the character editor's source files share: reading and writing the
// loosely typed animation entries and number pairs a character file holds,
// and the camera and key helpers of its screen.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/StringTools.h"

namespace tempra::states::editors::character_editor {

inline runtime::Dynamic member(const runtime::Dynamic& record, const char* name) {
  const runtime::Anon* anon = record.asAnon();
  return anon ? anon->get(runtime::Symbol(name)) : runtime::Dynamic();
}

inline void setMember(const runtime::Dynamic& record, const char* name, const runtime::Dynamic& value) {
  if (runtime::Anon* anon = record.asAnon()) anon->set(runtime::Symbol(name), value);
}

// The pieces between each `separator`; an empty text is one empty piece.
inline std::string text(const runtime::Dynamic& value) {
  return value.isNull() ? std::string() : value.toString();
}

inline double finite(const runtime::Dynamic& value, double fallback = 0) {
  return value.isNumber() && std::isfinite(value.asFloat()) ? value.asFloat() : fallback;
}

// Element `index` of a list of numbers; 0 when missing or no number.
inline double at(const runtime::Array* list, int32_t index) {
  return list && index < list->get_length() ? finite(list->items[size_t(index)]) : 0;
}

inline runtime::Ref<runtime::Array> pair(double x, double y) {
  return runtime::makeArray({runtime::Dynamic(x), runtime::Dynamic(y)});
}

inline bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

inline void onCamera(flixel::FlxBasic* object, const runtime::Ref<flixel::FlxCamera>& camera) {
  const flixel::CameraList list{camera};
  object->set_cameras(&list);
}

inline bool justPressed(int32_t key) {
  return flixel::FlxG::keys && flixel::FlxG::keys->justPressed->check(key);
}
inline bool held(int32_t key) { return flixel::FlxG::keys && flixel::FlxG::keys->pressed->check(key); }

}  // namespace tempra::states::editors::character_editor

#pragma once
// The vocabulary of save slots: a slot's status, why a write or a read
// failed, and what the shared object store answers when a slot is looked up.
// Each is a registered enumeration whose values carry arguments; the `Tag`
// of each names its constructors in their registered order.

#include <vector>

#include "runtime/Enum.h"

namespace flixel::util {

struct FlxSaveStatus {
  // BOUND(name, path); SAVE_ERROR(SaveFailureType); LOAD_ERROR(LoadFailureType);
  // ERROR(message).
  enum Tag : int { EMPTY, BOUND, SAVE_ERROR, LOAD_ERROR, ERROR };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag, std::vector<runtime::Dynamic> args = {});
};

struct SaveFailureType {
  // ENCODING(error).
  enum Tag : int { STORAGE, ENCODING };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag, std::vector<runtime::Dynamic> args = {});
};

struct LoadFailureType {
  // INVALID_NAME(name, reason or null); INVALID_PATH(path, reason or null);
  // IO(error); PARSING(raw text, error).
  enum Tag : int { INVALID_NAME, INVALID_PATH, IO, PARSING };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag, std::vector<runtime::Dynamic> args = {});
};

struct LoadResult {
  // SUCCESS(shared object); FAILURE(LoadFailureType, shared object or null).
  enum Tag : int { SUCCESS, FAILURE };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag, std::vector<runtime::Dynamic> args = {});
};

// Whether `value` is the constructor `tag` of `E`.
template <class E>
bool isCase(const runtime::EnumValue* value, typename E::Tag tag) {
  return value && value->enumInfo() == &E::info() && value->index() == tag;
}

}  // namespace flixel::util

/*
 * Registers four enumerations with the runtime and builds their values. Each info() defines its
 * enumeration on the first call and returns the same descriptor afterwards. Each of() goes through
 * info(), so a value can be made before the registration block at the end has run.
 */
#include "flixel/util/FlxSaveStatus.h"

#include <initializer_list>
#include <utility>

#include "runtime/Registry.h"

namespace flixel::util {

namespace {

using Constructors = std::initializer_list<std::pair<const char*, int>>;

// Defined on first use, so that slots made during static initialisation
// already have their status values.
const runtime::EnumInfo& define(const char* name, Constructors constructors) {
  runtime::EnumInfo* info = runtime::Registry::defineEnum(name);
  // Constructors are added only to an enumeration that has none, so defining a name again does not
  // append a second set.
  if (info->constructors().empty())
    for (const auto& [ctor, arity] : constructors) info->addConstructor(runtime::Symbol(ctor), arity);
  return *info;
}

}  // namespace

const runtime::EnumInfo& FlxSaveStatus::info() {
  // The list order must match the Tag order in the header, because of() passes the tag as the
  // index: LOAD_ERROR is 3 in both.
  static const runtime::EnumInfo& info = define(
      "flixel.util.FlxSaveStatus", {{"EMPTY", 0}, {"BOUND", 2}, {"SAVE_ERROR", 1}, {"LOAD_ERROR", 1}, {"ERROR", 1}});
  return info;
}

const runtime::EnumInfo& SaveFailureType::info() {
  static const runtime::EnumInfo& info = define("flixel.util.SaveFailureType", {{"STORAGE", 0}, {"ENCODING", 1}});
  return info;
}

const runtime::EnumInfo& LoadFailureType::info() {
  static const runtime::EnumInfo& info = define(
      "flixel.util.LoadFailureType", {{"INVALID_NAME", 2}, {"INVALID_PATH", 2}, {"IO", 1}, {"PARSING", 2}});
  return info;
}

const runtime::EnumInfo& LoadResult::info() {
  static const runtime::EnumInfo& info = define("flixel.util.LoadResult", {{"SUCCESS", 1}, {"FAILURE", 2}});
  return info;
}

runtime::Ref<runtime::EnumValue> FlxSaveStatus::of(Tag tag, std::vector<runtime::Dynamic> args) {
  return info().createByIndex(tag, args);
}
runtime::Ref<runtime::EnumValue> SaveFailureType::of(Tag tag, std::vector<runtime::Dynamic> args) {
  return info().createByIndex(tag, args);
}
runtime::Ref<runtime::EnumValue> LoadFailureType::of(Tag tag, std::vector<runtime::Dynamic> args) {
  return info().createByIndex(tag, args);
}
runtime::Ref<runtime::EnumValue> LoadResult::of(Tag tag, std::vector<runtime::Dynamic> args) {
  return info().createByIndex(tag, args);
}

// Defines the enumerations even when no value has been made yet.
RUNTIME_REGISTER() {
  FlxSaveStatus::info();
  SaveFailureType::info();
  LoadFailureType::info();
  LoadResult::info();
}

}  // namespace flixel::util

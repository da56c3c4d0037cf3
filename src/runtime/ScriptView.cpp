/*
 * Keeps a hidden mark for classes and enumerations and filters lookups by it. A class carries its
 * own mark, while enumerations are kept by address in one set here. The find functions ask the
 * registry first and then drop a hidden result.
 */
#include "runtime/ScriptView.h"

#include <unordered_set>

#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"

namespace runtime {
namespace {

// Created at the first call, so hiding works even during static initialisation.
std::unordered_set<const void*>& hidden() {
  static std::unordered_set<const void*> set;
  return set;
}

}  // namespace

void ScriptView::hide(const ClassInfo* cls) {
  if (cls) cls->hideFromScripts();
}

void ScriptView::hide(const EnumInfo* enm) {
  if (enm) hidden().insert(enm);
}

bool ScriptView::visible(const ClassInfo* cls) { return cls && !cls->hiddenFromScripts(); }
bool ScriptView::visible(const EnumInfo* enm) { return enm && !hidden().count(enm); }

const ClassInfo* ScriptView::findClass(std::string_view name) {
  const ClassInfo* cls = Registry::findClass(name);
  return visible(cls) ? cls : nullptr;
}

const EnumInfo* ScriptView::findEnum(std::string_view name) {
  const EnumInfo* enm = Registry::findEnum(name);
  return visible(enm) ? enm : nullptr;
}

}  // namespace runtime

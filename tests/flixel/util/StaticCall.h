/*
 * Looks up a registered class and one of its statics by name, then calls or reads it, so tests
 * take the same path as scripts. Each failed step throws with the names involved, so a missing
 * registration shows up as a clear message and not as a null access.
 */
#pragma once
// Calls and reads statics by name, the way scripts reach the helpers.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"
#include "runtime/Registry.h"

namespace flixel::util::test {

inline const runtime::StaticInfo& staticOf(const std::string& cls, const std::string& name) {
  const runtime::ClassInfo* info = runtime::Registry::findClass(cls);
  if (!info) throw std::runtime_error("class not registered: " + cls);
  const runtime::StaticInfo* s = info->staticMember(runtime::Symbol(name));
  if (!s) throw std::runtime_error("no static " + cls + "." + name);
  return *s;
}

inline runtime::Dynamic callStatic(const std::string& cls, const std::string& name,
                                   const std::vector<runtime::Dynamic>& args = {}) {
  const runtime::StaticInfo& s = staticOf(cls, name);
  // A static that is a plain field has no call entry, just as an unreadable one has no get.
  if (!s.call) throw std::runtime_error("static is not a function: " + cls + "." + name);
  return s.call(args);
}

inline runtime::Dynamic readStatic(const std::string& cls, const std::string& name) {
  const runtime::StaticInfo& s = staticOf(cls, name);
  if (!s.get) throw std::runtime_error("static is not readable: " + cls + "." + name);
  return s.get();
}

}  // namespace flixel::util::test

#pragma once
// What scripts may reach of the registry. Every class and enumeration is
// visible unless it was registered hidden (anything that starts processes,
// runs shells, writes raw files or opens connections, and fixtures that
// must stay out of reach); every lookup by name made for a script goes
// through here, never straight to the registry.

#include <string_view>

namespace runtime {

class ClassInfo;
class EnumInfo;

class ScriptView {
 public:
  // Hides a registered class or enumeration from scripts, under every name
  // it is known by.
  static void hide(const ClassInfo* cls);
  static void hide(const EnumInfo* enm);
  static bool visible(const ClassInfo* cls);
  static bool visible(const EnumInfo* enm);

  // Null for unknown and for hidden names.
  static const ClassInfo* findClass(std::string_view name);
  static const EnumInfo* findEnum(std::string_view name);
};

}  // namespace runtime

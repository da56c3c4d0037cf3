#pragma once
// The class registry: every class and enumeration by dotted name.
//
// Each class registers itself from its own source file with
// RUNTIME_REGISTER; the process entry (and every test program) calls
// `registerAll` once, which runs the registrations and links subclasses to
// their bases.

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class ClassInfo;
class EnumInfo;

class Registry {
 public:
  using Registration = void (*)();

  // Queues a registration; called from static initialisers.
  static bool add(Registration registration);
  // Runs every queued registration and links the classes; safe to call again.
  static void registerAll();

  static ClassInfo* defineClass(std::string name, std::string superName = {});
  static EnumInfo* defineEnum(std::string name, std::string textPrefix = {});
  // A second name for a registered class.
  static void alias(const std::string& name, const std::string& existing);

  static const ClassInfo* findClass(std::string_view name);
  static const EnumInfo* findEnum(std::string_view name);
  static std::vector<std::string> classNames();
};

}  // namespace runtime

#define RUNTIME_REGISTER_CAT2(a, b) a##b
#define RUNTIME_REGISTER_CAT(a, b) RUNTIME_REGISTER_CAT2(a, b)
// Defines this file's registration function body.
#define RUNTIME_REGISTER()                                                                       \
  static void RUNTIME_REGISTER_CAT(runtimeRegister_, __LINE__)();                                \
  [[maybe_unused]] static const bool RUNTIME_REGISTER_CAT(runtimeRegistered_, __LINE__) =        \
      ::runtime::Registry::add(&RUNTIME_REGISTER_CAT(runtimeRegister_, __LINE__));              \
  static void RUNTIME_REGISTER_CAT(runtimeRegister_, __LINE__)()

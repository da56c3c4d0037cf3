// Any byte string as an action-set document: the import never throws, and
// what it imported exports to text that imports back to the same sets.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "flixel/input/actions/FlxActionManager.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Registry.h"

namespace {

int32_t import(flixel::input::actions::FlxActionManager& manager, const std::string& text) {
  try {
    return manager.initFromJson(runtime::Dynamic(text));
  } catch (...) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    // Warnings about unreadable text are expected here; keep them quiet.
    flixel::system::debug::log::LogStyle::WARNING()->onLog.add([](runtime::Dynamic, runtime::Dynamic) {});
    return true;
  }();
  (void)ready;
  using flixel::input::actions::FlxActionManager;
  auto first = runtime::make<FlxActionManager>();
  const int32_t count = import(*first, std::string(reinterpret_cast<const char*>(data), size));
  if (count != first->get_numSets()) std::abort();
  const std::string exported = first->exportToJson();
  auto second = runtime::make<FlxActionManager>();
  if (import(*second, exported) != count) std::abort();
  if (second->exportToJson() != exported) std::abort();
  first->destroy();
  second->destroy();
  return 0;
}

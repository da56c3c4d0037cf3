/*
 * Builds scripts from source text with a given configuration, and records what reaches a log
 * static. `script` hands the record from `options` to the Iris constructor, while a LogCatch swaps
 * its own function into the slot and puts the previous one back when it ends.
 */
#include "IrisTestSupport.h"

#include "runtime/Function.h"
#include "runtime/Reflect.h"

namespace iris_test {

Dynamic options(const std::string& name, bool autoRun, bool autoPreset) {
  return Dynamic(runtime::makeAnon({{runtime::Symbol("name"), Dynamic(name)},
                                    {runtime::Symbol("autoRun"), Dynamic(autoRun)},
                                    {runtime::Symbol("autoPreset"), Dynamic(autoPreset)}}));
}

Ref<Iris> script(const std::string& code, const std::string& name, bool autoRun, bool autoPreset) {
  return runtime::make<Iris>(code, options(name, autoRun, autoPreset));
}

LogCatch::LogCatch(Dynamic& slot) : slot_(slot), previous_(slot) {
  // The function holds `this`, so the catcher must outlive each use of the slot; missing arguments
  // are stored as "" or null, which keeps both lists equally long.
  slot_ = Dynamic(runtime::makeFunction([this](runtime::Args a) {
    messages.push_back(a.empty() ? "" : a[0].toString());
    positions.push_back(a.size() > 1 ? a[1] : Dynamic());
    return Dynamic();
  }));
}

LogCatch::~LogCatch() { slot_ = previous_; }

std::string LogCatch::at(size_t i) const {
  if (i >= messages.size()) return "<no call " + std::to_string(i) + ">";
  const Dynamic& pos = positions[i];
  return runtime::Reflect::field(pos, runtime::Symbol("fileName")).toString() + ":" +
         runtime::Reflect::field(pos, runtime::Symbol("lineNumber")).toString() + " " + messages[i];
}

}  // namespace iris_test

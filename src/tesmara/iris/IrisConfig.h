#pragma once
// The configuration of one script: its name (the parse origin of every node
// and its key among the running scripts), whether it presets and runs as
// soon as it is built, and the package it declared when it last ran.

#include <string>

#include "runtime/Array.h"

namespace tesmara::iris {

using runtime::Dynamic;
using runtime::Ref;

class IrisConfig : public runtime::Object {
  RUNTIME_OBJECT(IrisConfig)
 public:
  std::string name;
  bool autoRun = true;
  bool autoPreset = true;
  runtime::Dynamic packageName;
  Ref<runtime::Array> localBlocklist;  // carried along; nothing reads it

  // A null `autoRun` or `autoPreset` counts as true, a null blocklist as an
  // empty one. A null name reads as the text "null".
  void construct(const runtime::Dynamic& scriptName, const runtime::Dynamic& run = runtime::Dynamic(),
                 const runtime::Dynamic& presetFirst = runtime::Dynamic(),
                 const runtime::Dynamic& blocklist = runtime::Dynamic());

  // `value` itself when it is a configuration; otherwise one made from its
  // fields `name`, `autoRun`, `autoPreset` and `localBlocklist` read by name.
  static Ref<IrisConfig> from(const runtime::Dynamic& value);
};

}  // namespace tesmara::iris

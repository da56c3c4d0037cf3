#pragma once
// Helpers beside the modifier manager for scripts: the songs that count as
// modcharted, the hook that would fill a manager with a song's built-in
// modchart, and a counting loop for queueing events at regular steps.

#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/Function.h"
#include "runtime/Object.h"

namespace tempra::modchart {

class ModManager;

class Modcharts {
 public:
  // The lower-case names `isModcharted` accepts; empty at start.
  static runtime::Ref<runtime::Array> get_songs();
  static runtime::Ref<runtime::Array> set_songs(runtime::Ref<runtime::Array> list);

  static bool isModcharted(const std::string& song);
  // The game has no built-in modcharts, so no song fills the manager.
  static void loadModchart(ModManager* modManager, const std::string& song);
  // func(i) for i = start, start + interval, ... while i < end. An interval
  // that never reaches the end is a script error rather than a frozen game.
  static void numericForInterval(int32_t start, int32_t end, int32_t interval, runtime::Function* func);
};

}  // namespace tempra::modchart

/*
 * Holds the script-side song list and a counting loop, and registers both with the script runtime.
 * The list lives in one function-local reference that the getter, the setter and the song check
 * all go through, so a list put in by a script is the one searched next. The loop keeps no state
 * and calls the script function synchronously.
 */
#include "tempra/modchart/Modcharts.h"

#include "runtime/Error.h"
#include "runtime/StaticsBuilder.h"
#include "runtime/Utf16.h"
#include "tempra/modchart/ModManager.h"

namespace tempra::modchart {

using runtime::Dynamic;
using runtime::Ref;

namespace {

Ref<runtime::Array>& songList() {
  // Made on first use. `get_songs` hands out this very reference, so names a script adds to the
  // list are seen by `isModcharted`.
  static Ref<runtime::Array> list = runtime::makeArray();
  return list;
}

}  // namespace

Ref<runtime::Array> Modcharts::get_songs() { return songList(); }

// A null list reads as an empty one, so `isModcharted` never meets none.
Ref<runtime::Array> Modcharts::set_songs(Ref<runtime::Array> list) {
  songList() = list ? list : runtime::makeArray();
  return songList();
}

bool Modcharts::isModcharted(const std::string& song) {
  // Only the argument is lowered. Entries are compared as they stand, so the song "Foo" matches an
  // entry "foo" but not an entry "Foo".
  const std::string name = runtime::utf16::toLowerCase(song);
  for (const Dynamic& entry : songList()->items)
    if (entry.isString() && entry.toString() == name) return true;
  return false;
}

void Modcharts::loadModchart(ModManager*, const std::string&) {}

void Modcharts::numericForInterval(int32_t start, int32_t end, int32_t interval, runtime::Function* func) {
  // An empty range returns before the other checks, so a zero interval or a null function raises
  // nothing when there is nothing to count.
  if (start >= end) return;
  if (interval <= 0)
    throw runtime::Error("numericForInterval: an interval of " + std::to_string(interval) +
                         " never gets from " + std::to_string(start) + " to " + std::to_string(end));
  if (!func) throw runtime::Error("numericForInterval: a function is needed, not null");
  // Counted in 64 bits: a step past the largest Int ends the loop.
  for (int64_t i = start; i < end; i += interval) {
    // The cast loses nothing, as `i` is below the 32-bit `end` here. From 0 to 10 by 4 the calls
    // get 0, 4 and 8.
    const Dynamic arg{int32_t(i)};
    func->call(runtime::Args(&arg, 1));
  }
}

RUNTIME_REGISTER() {
  using M = Modcharts;
  runtime::StaticsBuilder("tempra.modchart.Modcharts")
      .staticProperty("songs", &M::get_songs, &M::set_songs)
      .staticMethod("isModcharted", &M::isModcharted)
      .staticMethod("loadModchart", &M::loadModchart)
      .staticMethod("numericForInterval", &M::numericForInterval);
}

}  // namespace tempra::modchart
